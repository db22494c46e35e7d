/*
 * Keeps bitmaps in a singly linked chain and looks them up by number. ItemAdd only builds chains;
 * the caller hangs the result after Head, where Find searches and Clear frees.
 */
#include "library/dialogs/QzImg.h"

TQzImageList::TQzImageList() : Head(ItemNew()) {}

TQzImageList::~TQzImageList() { ItemsFree(Head); }

// Overwrites the item without freeing its bitmap; ItemClear is the one that releases an owned
// bitmap first.
void TQzImageList::ItemInit(TQzImageItem* item) {
  if (!item) return;
  *item = TQzImageItem{};
}

TQzImageItem* TQzImageList::ItemNew() { return new TQzImageItem{}; }

void TQzImageList::ItemClear(TQzImageItem* item) {
  if (!item) return;
  if (item->Owned) delete item->Bitmap;
  ItemInit(item);
}

void TQzImageList::ItemsFree(TQzImageItem*& chain) {
  while (chain) {
    // Has to be read first, since ItemClear resets Next to null.
    TQzImageItem* next = chain->Next;
    ItemClear(chain);
    delete chain;
    chain = next;
  }
}

void TQzImageList::Clear() {
  if (Head) ItemsFree(Head->Next);
}

bool TQzImageList::Find(std::int32_t index, plat::ui::Bitmap*& bitmap, plat::ui::Color& colour) const {
  bitmap = nullptr;
  colour = 0;
  if (index == -1 || !Head) return false;
  for (TQzImageItem* i = Head->Next; i; i = i->Next)
    if (i->Index == index) {
      bitmap = i->Bitmap;
      colour = i->TransparentColour;
      return true;
    }
  return false;
}

TQzImageItem* TQzImageList::ItemAdd(std::int32_t index, plat::ui::Bitmap* bitmap, bool owned, plat::ui::Color colour,
                                    TQzImageItem* next) {
  TQzImageItem* item = ItemNew();
  item->Index = index;
  item->Bitmap = bitmap;
  item->Owned = owned;
  item->TransparentColour = colour;
  item->Next = next;
  std::int32_t n = index;
  // With index 0 the items behind become 1, 2 and so on, whatever numbers they had.
  for (TQzImageItem* i = next; i; i = i->Next) i->Index = ++n;
  return item;
}
