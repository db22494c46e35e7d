#include "modules/Dramin16a/VantorPictures.h"

#include <map>
#include <string>

#include "library/dialogs/QzImg.h"

namespace ui = plat::ui;

namespace vantor {

namespace {

ui::Bitmap Blank(std::string_view name, int width = 16) {
  ui::Bitmap b(width, 16, kSeeThrough);
  b.TransparentColor = kSeeThrough;
  b.Name = std::string(name);
  return b;
}

void Box(ui::Bitmap& b, int x0, int y0, int x1, int y1, ui::Color fill, ui::Color edge) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) b.SetPixel(x, y, x == x0 || x == x1 || y == y0 || y == y1 ? edge : fill);
}

// A card: a sheet with lines; a group: a folder. The state is a pen
// stroke (in edit) or a cross (busy) over it.
enum class TShape { Card, Group };
enum class TState { Free, Edit, Busy };

void Shape(ui::Bitmap& b, int dx, TShape shape, ui::Color fill, ui::Color edge) {
  if (shape == TShape::Card) {
    Box(b, dx + 3, 1, dx + 12, 14, fill, edge);
    for (int y = 4; y <= 11; y += 3)
      for (int x = dx + 5; x <= dx + 10; ++x) b.SetPixel(x, y, edge);
  } else {
    Box(b, dx + 1, 3, dx + 7, 5, fill, edge);
    Box(b, dx + 1, 5, dx + 14, 13, fill, edge);
  }
}

void State(ui::Bitmap& b, int dx, TState state) {
  if (state == TState::Edit)
    for (int i = 4; i <= 13; ++i) b.SetPixel(dx + i, 17 - i, ui::clr::Red);
  if (state == TState::Busy)
    for (int i = 4; i <= 13; ++i) {
      b.SetPixel(dx + i, i, ui::clr::Red);
      b.SetPixel(dx + i, 17 - i, ui::clr::Red);
    }
}

ui::Bitmap Item(std::string_view name, TShape shape, TState state) {
  ui::Bitmap b = Blank(name);
  Shape(b, 0, shape, shape == TShape::Card ? ui::clr::White : ui::clr::Yellow, ui::clr::Navy);
  State(b, 0, state);
  return b;
}

// A disabled glyph: the picture in grey, twice as wide as a picture.
ui::Bitmap Glyph(std::string_view name, TShape shape, TState state, bool cross) {
  ui::Bitmap b = Blank(name, 32);
  Shape(b, 0, shape, ui::clr::Silver, ui::clr::Gray);
  if (cross)
    for (int i = 4; i <= 11; ++i) {
      b.SetPixel(18 + i, i + 2, ui::clr::Gray);
      b.SetPixel(18 + i, 15 - i, ui::clr::Gray);
    }
  else State(b, 16, state == TState::Free ? TState::Free : state);
  return b;
}

ui::Bitmap Arrow(std::string_view name, bool up) {
  ui::Bitmap b = Blank(name);
  for (int r = 0; r < 5; ++r)
    for (int x = 8 - r; x <= 7 + r; ++x) b.SetPixel(x, up ? 5 + r : 10 - r, ui::clr::Gray);
  return b;
}

ui::Bitmap Mark(std::string_view name, bool plus) {
  ui::Bitmap b = Blank(name);
  const ui::Color c = plus ? ui::clr::Green : ui::clr::Red;
  for (int i = 3; i <= 12; ++i)
    for (int w = 7; w <= 8; ++w) {
      b.SetPixel(i, w, c);
      if (plus) b.SetPixel(w, i, c);
    }
  return b;
}

// A tick: the mark of a chosen row.
ui::Bitmap Tick(std::string_view name) {
  ui::Bitmap b = Blank(name);
  for (int i = 0; i < 4; ++i)
    for (int w = 0; w < 2; ++w) b.SetPixel(3 + i, 7 + i + w, ui::clr::Green);
  for (int i = 0; i < 7; ++i)
    for (int w = 0; w < 2; ++w) b.SetPixel(7 + i, 9 - i + w, ui::clr::Green);
  return b;
}

const std::map<std::string, ui::Bitmap, std::less<>>& Others() {
  static const std::map<std::string, ui::Bitmap, std::less<>> others = [] {
    std::map<std::string, ui::Bitmap, std::less<>> m;
    auto put = [&](ui::Bitmap b) { m.emplace(b.Name, std::move(b)); };
    put(Glyph("ImageCardD", TShape::Card, TState::Free, false));
    put(Glyph("ImageCardEditD", TShape::Card, TState::Edit, false));
    put(Glyph("ImageCardDelD", TShape::Card, TState::Free, true));
    put(Glyph("ImageGrpD", TShape::Group, TState::Free, false));
    put(Glyph("ImageGrpEditD", TShape::Group, TState::Edit, false));
    put(Glyph("ImageGrpDelD", TShape::Group, TState::Free, true));
    put(Item("ImageNormal", TShape::Group, TState::Free));
    put(Mark("ImageAdd", true));
    put(Mark("ImageDel", false));
    put(Tick("ImageSelect"));
    return m;
  }();
  return others;
}

}  // namespace

const std::array<ui::Bitmap, 10>& ListPictures() {
  static const std::array<ui::Bitmap, 10> pictures = {
      Arrow("Image09", true),
      Arrow("Image90", false),
      Item("ImageCard", TShape::Card, TState::Free),
      Item("ImageCardEdit", TShape::Card, TState::Edit),
      Item("ImageCardBusy", TShape::Card, TState::Busy),
      Item("ImageGrp", TShape::Group, TState::Free),
      Item("ImageGrpEdit", TShape::Group, TState::Edit),
      Item("ImageGrpBusy", TShape::Group, TState::Busy),
      Mark("ImagePlusGreen", true),
      Mark("ImageMinusRed", false),
  };
  return pictures;
}

const ui::Bitmap& Picture(std::string_view name) {
  for (const ui::Bitmap& b : ListPictures())
    if (b.Name == name) return b;
  static const ui::Bitmap none;
  const auto& others = Others();
  const auto at = others.find(name);
  return at == others.end() ? none : at->second;
}

void ImagesOf(TQzImageList& list, std::initializer_list<std::string_view> names) {
  list.Clear();
  TQzImageItem* chain = nullptr;
  int index = int(names.size());
  for (auto it = std::rbegin(names); it != std::rend(names); ++it) {
    // the list does not own them: the pictures live as long as the module
    auto* bitmap = const_cast<ui::Bitmap*>(&Picture(*it));
    chain = TQzImageList::ItemAdd(--index, bitmap, false, kSeeThrough, chain);
  }
  list.Head->Next = chain;
}

}  // namespace vantor
