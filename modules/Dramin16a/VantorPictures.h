#pragma once
// The pictures of the card file's windows, drawn once: the ten images of the
// card list (sort arrows, card and group in their three states, the marks of
// a value present or missing), the disabled-state glyphs of the edit commands
// (32 x 16) and the editors' pictures. Olive is see-through.

#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/ui/graphics.h"

class TQzImageList;

namespace vantor {

inline constexpr plat::ui::Color kSeeThrough = plat::ui::clr::Olive;

// The card list's images by their numbers: Image09, Image90, ImageCard,
// ImageCardEdit, ImageCardBusy, ImageGrp, ImageGrpEdit, ImageGrpBusy,
// ImagePlusGreen, ImageMinusRed.
const std::array<plat::ui::Bitmap, 10>& ListPictures();
inline constexpr int kImageCard = 2, kImageCardEdit = 3, kImageCardBusy = 4, kImageGroup = 5, kImageGroupEdit = 6,
                     kImageGroupBusy = 7, kImagePlus = 8, kImageMinus = 9;

// A picture by its name: the list's, the glyphs ImageCardD, ImageCardEditD,
// ImageCardDelD, ImageGrpD, ImageGrpEditD, ImageGrpDelD, and the editors'
// ImageNormal, ImageAdd, ImageDel, and the writers' mark ImageSelect. An empty one for any other name.
const plat::ui::Bitmap& Picture(std::string_view name);

// An image list of the pictures named, numbered from 0 in that order.
void ImagesOf(TQzImageList& list, std::initializer_list<std::string_view> names);

}  // namespace vantor
