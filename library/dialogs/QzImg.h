#pragma once
// A small numbered list of bitmaps: the row-state pictures of the list views.
// A chain of items behind a dummy head item; lists are built back to front
// (the last picture first) and hung after Head.

#include <cstdint>

#include "platform/ui/graphics.h"

struct TQzImageItem {
  std::int32_t Index = -1;  // -1: empty item
  plat::ui::Bitmap* Bitmap = nullptr;
  bool Owned = false;  // the list frees the bitmap
  plat::ui::Color TransparentColour = 0;
  TQzImageItem* Next = nullptr;
};

class TQzImageList {
 public:
  TQzImageList();
  ~TQzImageList();
  TQzImageList(const TQzImageList&) = delete;
  TQzImageList& operator=(const TQzImageList&) = delete;

  TQzImageItem* Head;

  static void ItemInit(TQzImageItem* item);
  static TQzImageItem* ItemNew();
  static void ItemClear(TQzImageItem* item);
  // Frees every item of a chain (and the bitmaps they own); chain becomes null.
  static void ItemsFree(TQzImageItem*& chain);
  // Frees every item after the head.
  void Clear();
  // The first item with that index: its bitmap and colour; none and 0 for
  // index -1 or an index no item has. True when found.
  bool Find(std::int32_t index, plat::ui::Bitmap*& bitmap, plat::ui::Color& colour) const;
  // A new item in front of `next`, whose items are renumbered index+1, index+2, ...
  static TQzImageItem* ItemAdd(std::int32_t index, plat::ui::Bitmap* bitmap, bool owned, plat::ui::Color colour,
                               TQzImageItem* next);
};
