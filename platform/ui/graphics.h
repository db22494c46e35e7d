#pragma once
// Bitmaps and the canvas that owner drawing goes through. A canvas paints into
// a sink of the driver: the headless driver records the operations, the Qt
// driver paints them.
#pragma GCC visibility push(default)

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

namespace plat::ui {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = clr::White);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  void SetSize(int width, int height, Color fill = clr::White);
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  const std::vector<Color>& Pixels() const { return pixels_; }
  // Uncompressed 24- and 32-bit and 8-bit palette BMP files; false on anything else.
  bool LoadFromBmpFile(const std::string& path);
  bool LoadFromBmpData(std::string_view data);
  // Baseline and progressive JPEG (colour or grey) through libjpeg; false on
  // anything it cannot decode, the bitmap then empty.
  bool LoadFromJpegData(std::string_view data);
  // The colour shown as see-through when drawn transparently; clr::None: none.
  Color TransparentColor = clr::None;
  std::string Name;  // what the picture shows, for tests and the script driver

 private:
  int width_ = 0, height_ = 0;
  std::vector<Color> pixels_;
};

// One drawing step as recorded by the headless driver.
struct DrawOp {
  enum class Type { Fill, Frame, Text, Bitmap, Line };
  Type type = Type::Fill;
  Rect rect;  // Fill/Frame: the area; Text: where the text's box lies; Bitmap: target; Line: from-to
  Rect clip;  // effective clipping rectangle (empty rect = none)
  bool clipped = false;
  Color color = 0;               // fill, frame, line colour or text colour
  Color background = clr::None;  // opaque text background, clr::None when transparent
  std::string text;              // Text: the text as drawn (1251); Bitmap: the bitmap's Name
  Font font;
  Color transparent = clr::None;  // Bitmap
};

// What a driver implements to receive drawing.
class CanvasSink {
 public:
  virtual ~CanvasSink() = default;
  virtual void Fill(const Rect& r, Color c, const Rect* clip) = 0;
  virtual void Frame(const Rect& r, Color c, const Rect* clip) = 0;
  virtual void Line(Point from, Point to, Color c, const Rect* clip) = 0;
  virtual void Text(int x, int y, std::string_view text, const Font& font, Color background, const Rect* clip) = 0;
  virtual void Draw(int x, int y, const Bitmap& bmp, const Rect& source, Color transparent, const Rect* clip) = 0;
};

class Canvas {
 public:
  struct Brush {
    Color color = clr::Window;
    bool clear = false;  // no background behind text
  };
  struct Pen {
    Color color = clr::Black;
    int width = 1;
  };

  explicit Canvas(CanvasSink* sink = nullptr) : sink_(sink) {}
  void SetSink(CanvasSink* sink) { sink_ = sink; }
  CanvasSink* Sink() const { return sink_; }

  Font font;
  Brush brush;
  Pen pen;

  void FillRect(const Rect& r);
  void FrameRect(const Rect& r);
  void Rectangle(const Rect& r);  // pen frame, brush inside
  void MoveTo(int x, int y) { pos_ = {x, y}; }
  void LineTo(int x, int y);
  // Text with its top-left at (x, y) over the brush (unless the brush is clear).
  void TextOut(int x, int y, std::string_view text);
  // The same, clipped to r (the brush fills r first unless clear).
  void TextRect(const Rect& r, int x, int y, std::string_view text);
  void Draw(int x, int y, const Bitmap& bmp);
  // Draws the bitmap leaving out pixels of the transparent colour, clipped to clip.
  void DrawTransparent(int x, int y, const Bitmap& bmp, Color transparent, const Rect& clip);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text = "Wg") const;

  // Clipping applied to every step (none by default).
  void SetClip(const Rect& r) {
    clip_ = r;
    hasClip_ = true;
  }
  void ClearClip() { hasClip_ = false; }

 private:
  const Rect* Clip() const { return hasClip_ ? &clip_ : nullptr; }
  CanvasSink* sink_;
  Point pos_;
  Rect clip_;
  bool hasClip_ = false;
};

// A sink that records: the headless driver paints into it, tests read it.
class RecordingSink : public CanvasSink {
 public:
  std::vector<DrawOp> ops;
  void Fill(const Rect& r, Color c, const Rect* clip) override;
  void Frame(const Rect& r, Color c, const Rect* clip) override;
  void Line(Point from, Point to, Color c, const Rect* clip) override;
  void Text(int x, int y, std::string_view text, const Font& font, Color background, const Rect* clip) override;
  void Draw(int x, int y, const Bitmap& bmp, const Rect& source, Color transparent, const Rect* clip) override;
  // The texts drawn, in order.
  std::vector<std::string> Texts() const;
};

// Font metrics through the current driver.
int TextWidth(const Font& font, std::string_view text);
int TextHeight(const Font& font);

}  // namespace plat::ui

#pragma GCC visibility pop
