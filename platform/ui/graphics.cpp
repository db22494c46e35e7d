#include "platform/ui/graphics.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/ui/driver.h"
#include "platform/ui/forms.h"

namespace plat::ui {

Rect Rect::Intersect(const Rect& o) const {
  Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

Bitmap::Bitmap(int width, int height, Color fill) { SetSize(width, height, fill); }

void Bitmap::SetSize(int width, int height, Color fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

Color Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clr::None;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Bitmap::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

namespace {
std::uint32_t Le(std::string_view d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}
}  // namespace

bool Bitmap::LoadFromBmpData(std::string_view d) {
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  std::uint32_t offset = Le(d, 10, 4);
  std::uint32_t header = Le(d, 14, 4);
  if (header < 40) return false;
  std::int32_t w = static_cast<std::int32_t>(Le(d, 18, 4));
  std::int32_t h = static_cast<std::int32_t>(Le(d, 22, 4));
  int bpp = static_cast<int>(Le(d, 28, 2));
  std::uint32_t compression = Le(d, 30, 4);
  if (w <= 0 || h == 0 || w > 16384 || std::abs(h) > 16384) return false;
  if (compression != 0 || (bpp != 8 && bpp != 24 && bpp != 32)) return false;
  bool bottomUp = h > 0;
  int rows = std::abs(h);
  std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
  if (offset + stride * rows > d.size()) return false;
  std::vector<Color> palette;
  if (bpp == 8) {
    std::uint32_t colours = Le(d, 46, 4);
    if (colours == 0) colours = 256;
    std::size_t pal = 14 + header;
    if (pal + colours * 4 > d.size()) return false;
    for (std::uint32_t i = 0; i < colours; ++i)
      palette.push_back(Rgb(static_cast<unsigned char>(d[pal + i * 4 + 2]),
                            static_cast<unsigned char>(d[pal + i * 4 + 1]),
                            static_cast<unsigned char>(d[pal + i * 4])));
  }
  SetSize(w, rows);
  for (int r = 0; r < rows; ++r) {
    std::size_t row = offset + stride * (bottomUp ? rows - 1 - r : r);
    for (int x = 0; x < w; ++x) {
      Color c;
      if (bpp == 8) {
        unsigned idx = static_cast<unsigned char>(d[row + x]);
        c = idx < palette.size() ? palette[idx] : clr::Black;
      } else {
        std::size_t p = row + static_cast<std::size_t>(x) * (bpp / 8);
        c = Rgb(static_cast<unsigned char>(d[p + 2]), static_cast<unsigned char>(d[p + 1]),
                static_cast<unsigned char>(d[p]));
      }
      SetPixel(x, r, c);
    }
  }
  return true;
}

bool Bitmap::LoadFromBmpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadFromBmpData(data);
}

void Canvas::FillRect(const Rect& r) {
  if (sink_) sink_->Fill(r, brush.color, Clip());
}

void Canvas::FrameRect(const Rect& r) {
  if (sink_) sink_->Frame(r, brush.color, Clip());
}

void Canvas::Rectangle(const Rect& r) {
  if (!sink_) return;
  if (!brush.clear) sink_->Fill(r, brush.color, Clip());
  sink_->Frame(r, pen.color, Clip());
}

void Canvas::LineTo(int x, int y) {
  if (sink_) sink_->Line(pos_, {x, y}, pen.color, Clip());
  pos_ = {x, y};
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (sink_) sink_->Text(x, y, text, font, brush.clear ? clr::None : brush.color, Clip());
  pos_ = {x + TextWidth(text), y};
}

void Canvas::TextRect(const Rect& r, int x, int y, std::string_view text) {
  if (!sink_) return;
  Rect clip = hasClip_ ? r.Intersect(clip_) : r;
  if (!brush.clear) sink_->Fill(r, brush.color, &clip);
  sink_->Text(x, y, text, font, clr::None, &clip);
}

void Canvas::Draw(int x, int y, const Bitmap& bmp) {
  if (sink_ && !bmp.Empty()) sink_->Draw(x, y, bmp, Rect{0, 0, bmp.Width(), bmp.Height()}, clr::None, Clip());
}

void Canvas::DrawTransparent(int x, int y, const Bitmap& bmp, Color transparent, const Rect& clip) {
  if (!sink_ || bmp.Empty()) return;
  Rect c = hasClip_ ? clip.Intersect(clip_) : clip;
  sink_->Draw(x, y, bmp, Rect{0, 0, bmp.Width(), bmp.Height()}, transparent, &c);
}

int Canvas::TextWidth(std::string_view text) const { return ui::TextWidth(font, text); }
int Canvas::TextHeight(std::string_view) const { return ui::TextHeight(font); }

namespace {
DrawOp Op(DrawOp::Type t, const Rect& r, Color c, const Rect* clip) {
  DrawOp op;
  op.type = t;
  op.rect = r;
  op.color = c;
  if (clip) {
    op.clip = *clip;
    op.clipped = true;
  }
  return op;
}
}  // namespace

void RecordingSink::Fill(const Rect& r, Color c, const Rect* clip) {
  ops.push_back(Op(DrawOp::Type::Fill, r, c, clip));
}
void RecordingSink::Frame(const Rect& r, Color c, const Rect* clip) {
  ops.push_back(Op(DrawOp::Type::Frame, r, c, clip));
}
void RecordingSink::Line(Point from, Point to, Color c, const Rect* clip) {
  ops.push_back(Op(DrawOp::Type::Line, Rect{from.x, from.y, to.x, to.y}, c, clip));
}
void RecordingSink::Text(int x, int y, std::string_view text, const Font& font, Color background, const Rect* clip) {
  DrawOp op = Op(DrawOp::Type::Text, Rect::Of(x, y, ui::TextWidth(font, text), ui::TextHeight(font)), font.color, clip);
  op.text = std::string(text);
  op.font = font;
  op.background = background;
  ops.push_back(std::move(op));
}
void RecordingSink::Draw(int x, int y, const Bitmap& bmp, const Rect& source, Color transparent, const Rect* clip) {
  DrawOp op = Op(DrawOp::Type::Bitmap, Rect::Of(x, y, source.Width(), source.Height()), 0, clip);
  op.text = bmp.Name;
  op.transparent = transparent;
  ops.push_back(std::move(op));
}

std::vector<std::string> RecordingSink::Texts() const {
  std::vector<std::string> out;
  for (const DrawOp& op : ops)
    if (op.type == DrawOp::Type::Text) out.push_back(op.text);
  return out;
}

int TextWidth(const Font& font, std::string_view text) { return App().Drv().TextWidth(font, text); }
int TextHeight(const Font& font) { return App().Drv().TextHeight(font); }

}  // namespace plat::ui
