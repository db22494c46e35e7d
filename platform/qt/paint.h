#pragma once
// What the Qt driver converts at the edge: 1251 texts to UTF-16 and back,
// colours, the fonts the programs name to installed families, bitmaps, and
// the canvas of the layer painting with a QPainter.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphics.h"

class QPainter;

namespace plat::ui::qt {

QString ToQ(std::string_view text);
// Characters 1251 lacks become the layer's unmappable byte.
std::string FromQ(const QString& text);
QColor ToQColor(Color c);
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect FromQRect(const QRect& r) { return Rect::Of(r.x(), r.y(), r.width(), r.height()); }

// The installed family that shows a font name. The other system's dialog
// faces ("MS Sans Serif" and its kin) are always Carlito, the face the
// windows' captions fit in; another name is itself when the system has it,
// else the family standing in for it (the other system's sans, serif and
// fixed-width faces map to the metric-compatible Liberation ones).
QString FamilyFor(const std::string& name);
QFont ToQFont(const Font& font);
// Families of the system, and the other system's face names that map to one.
std::vector<std::string> FontFamilies();
int FontTextWidth(const Font& font, std::string_view text);
// Height of one line: what a label or list gives each line.
int FontLineHeight(const Font& font);

// The bitmap as an image; pixels of `transparent` become see-through.
QImage ToQImage(const Bitmap& bmp, Color transparent = clr::None);

class PainterSink : public CanvasSink {
 public:
  explicit PainterSink(QPainter& painter) : p_(painter) {}
  void Fill(const Rect& r, Color c, const Rect* clip) override;
  void Frame(const Rect& r, Color c, const Rect* clip) override;
  void Line(Point from, Point to, Color c, const Rect* clip) override;
  void Text(int x, int y, std::string_view text, const Font& font, Color background, const Rect* clip) override;
  void Draw(int x, int y, const Bitmap& bmp, const Rect& source, Color transparent, const Rect* clip) override;

 private:
  QPainter& p_;
};

}  // namespace plat::ui::qt
