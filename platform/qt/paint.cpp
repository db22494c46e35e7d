/*
 * Converts the layer's texts, colours, fonts and bitmaps to their Qt kinds and paints canvas steps
 * with a QPainter. A font name becomes an installed family in FamilyFor, and ToQFont builds the
 * font from it. Measuring and drawing both go through ToQFont, so a measured width fits the text
 * that is painted. The family list, the chosen families and the metrics are kept in function
 * statics for the life of the process, without a lock around the maps.
 */
#include "platform/qt/paint.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/codepage.h"

namespace plat::ui::qt {

QString ToQ(std::string_view text) {
  std::u16string u = Cp1251ToUtf16(text);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

std::string FromQ(const QString& text) {
  return Utf16ToCp1251(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

QColor ToQColor(Color c) {
  if (c == clr::None) return QColor(Qt::transparent);
  // Red is in the low byte: 0xFF8000 gives red 0, green 128 and blue 255.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

namespace {

enum class Face { Ui, Sans, Serif, Mono };

struct Alias {
  const char* name;
  Face face;
};
// Face names the programs were designed with, and what kind of face each is
// (Ui: the other system's dialog faces).
constexpr Alias kAliases[] = {
    {"MS Sans Serif", Face::Ui},
    {"Microsoft Sans Serif", Face::Ui},
    {"Arial", Face::Sans},
    {"Tahoma", Face::Ui},
    {"Verdana", Face::Sans},
    {"System", Face::Ui},
    {"MS Shell Dlg", Face::Ui},
    {"MS Shell Dlg 2", Face::Ui},
    {"Times New Roman", Face::Serif},
    {"Courier New", Face::Mono},
    {"Courier", Face::Mono},
    {"Lucida Console", Face::Mono},
    {"Fixedsys", Face::Mono},
    {"Terminal", Face::Mono},
};

const QStringList& Families() {
  static const QStringList f = QFontDatabase::families();
  return f;
}

// The order of the names is the order of preference; when none is installed, Qt's default family
// for the style hint is taken.
QString Installed(std::initializer_list<const char*> names, QFont::StyleHint hint) {
  for (const char* n : names)
    if (Families().contains(QString::fromLatin1(n), Qt::CaseInsensitive)) return QString::fromLatin1(n);
  QFont f;
  f.setStyleHint(hint);
  return f.defaultFamily();
}

QString Substitute(Face face) {
  switch (face) {
    case Face::Ui: return Installed({"Carlito", "Liberation Sans", "DejaVu Sans"}, QFont::SansSerif);
    case Face::Serif: return Installed({"Liberation Serif", "DejaVu Serif"}, QFont::Serif);
    case Face::Mono: return Installed({"Liberation Mono", "DejaVu Sans Mono"}, QFont::Monospace);
    default: return Installed({"Liberation Sans", "DejaVu Sans"}, QFont::SansSerif);
  }
}

using MetricsKey = std::tuple<std::string, int, unsigned>;
// Colour is left out of the key because it does not change widths. The returned reference stays
// valid as the cache grows, since a std::map does not move its entries.
const QFontMetrics& Metrics(const Font& font) {
  static std::map<MetricsKey, QFontMetrics> cache;
  MetricsKey key{font.name, font.PixelHeight(), font.style};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, QFontMetrics(ToQFont(font))).first;
  return it->second;
}

}  // namespace

QString FamilyFor(const std::string& name) {
  static std::map<std::string, QString> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  QString family;
  // A name that is neither in the alias table nor installed ends up with the sans substitute.
  Face face = Face::Sans;
  for (const Alias& a : kAliases)
    if (AnsiSameText(name, a.name)) face = a.face;
  // the other system's dialog faces are always the one face the windows'
  // captions fit in, whatever else the machine has
  if (face != Face::Ui) {
    QString q = ToQ(name);
    for (const QString& f : Families())
      if (f.compare(q, Qt::CaseInsensitive) == 0) family = f;
  }
  if (family.isEmpty()) family = Substitute(face);
  cache.emplace(name, family);
  return family;
}

QFont ToQFont(const Font& font) {
  QFont f(FamilyFor(font.name));
  // Qt refuses a pixel size of zero or less, so tiny or empty heights become 1.
  f.setPixelSize(std::max(1, font.PixelHeight()));
  // advances as the face gives them, whatever hinting the machine is set to
  f.setHintingPreference(QFont::PreferVerticalHinting);
  f.setBold(font.style & fsBold);
  f.setItalic(font.style & fsItalic);
  f.setUnderline(font.style & fsUnderline);
  f.setStrikeOut(font.style & fsStrikeOut);
  return f;
}

std::vector<std::string> FontFamilies() {
  std::vector<std::string> out;
  for (const QString& f : Families()) out.push_back(FromQ(f));
  // The aliases are offered as well because FamilyFor finds a family for them. The comparison
  // ignores case and sees names added earlier, so no alias is listed beside its own installed
  // family.
  for (const Alias& a : kAliases) {
    bool present = std::any_of(out.begin(), out.end(), [&](const std::string& s) { return AnsiSameText(s, a.name); });
    if (!present) out.emplace_back(a.name);
  }
  return out;
}

int FontTextWidth(const Font& font, std::string_view text) { return Metrics(font).horizontalAdvance(ToQ(text)); }

int FontLineHeight(const Font& font) {
  const QFontMetrics& m = Metrics(font);
  // A face may have negative leading, which makes lineSpacing smaller than height; the larger
  // value keeps lines from overlapping.
  return std::max(m.height(), m.lineSpacing());
}

QImage ToQImage(const Bitmap& bmp, Color transparent) {
  QImage img(bmp.Width(), bmp.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < bmp.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < bmp.Width(); ++x) {
      Color c = bmp.Pixel(x, y);
      // Only an exact match of the colour value becomes see-through; a neighbouring shade stays
      // opaque.
      line[x] = (transparent != clr::None && c == transparent) ? qRgba(0, 0, 0, 0)
                                                               : qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
  }
  return img;
}

namespace {
// One drawing step's clipping, undone after the step.
class ClipScope {
 public:
  ClipScope(QPainter& p, const Rect* clip) : p_(p) {
    p_.save();
    // A clip already on the painter is narrowed, so a step cannot paint outside what was set
    // before it.
    if (clip) p_.setClipRect(ToQRect(*clip), p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  // The restore also takes back the pen, brush and font that the step set.
  ~ClipScope() { p_.restore(); }

 private:
  QPainter& p_;
};
}  // namespace

void PainterSink::Fill(const Rect& r, Color c, const Rect* clip) {
  if (r.Empty()) return;
  ClipScope s(p_, clip);
  p_.fillRect(ToQRect(r), ToQColor(c));
}

void PainterSink::Frame(const Rect& r, Color c, const Rect* clip) {
  if (r.Empty()) return;
  ClipScope s(p_, clip);
  p_.setPen(QPen(ToQColor(c), 1));
  p_.setBrush(Qt::NoBrush);
  // A one pixel pen draws past the given width and height by one pixel, so a frame 10 wide passes
  // 9 and covers pixels 0 to 9.
  p_.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

void PainterSink::Line(Point from, Point to, Color c, const Rect* clip) {
  ClipScope s(p_, clip);
  p_.setPen(QPen(ToQColor(c), 1));
  // a line stops short of its end point, as the canvas's lines always have
  int dx = (to.x > from.x) - (to.x < from.x), dy = (to.y > from.y) - (to.y < from.y);
  // Without this a line of no length would still leave one pixel.
  if (dx == 0 && dy == 0) return;
  // QPainter paints both ends, so the end moves back one step: from (0,0) to (5,0) is drawn to
  // (4,0), five pixels.
  p_.drawLine(from.x, from.y, to.x - dx, to.y - dy);
}

void PainterSink::Text(int x, int y, std::string_view text, const Font& font, Color background, const Rect* clip) {
  ClipScope s(p_, clip);
  QFont f = ToQFont(font);
  QString t = ToQ(text);
  const QFontMetrics& m = Metrics(font);
  if (background != clr::None)
    p_.fillRect(QRect(x, y, m.horizontalAdvance(t), FontLineHeight(font)), ToQColor(background));
  p_.setFont(f);
  p_.setPen(ToQColor(font.color));
  // The y given is the top of the line while drawText wants the baseline, so the ascent is added.
  p_.drawText(x, y + m.ascent(), t);
}

void PainterSink::Draw(int x, int y, const Bitmap& bmp, const Rect& source, Color transparent, const Rect* clip) {
  if (bmp.Empty()) return;
  ClipScope s(p_, clip);
  // The source rectangle picks a part of the bitmap, which is drawn at its own size with its top
  // left corner at x, y.
  p_.drawImage(QPoint(x, y), ToQImage(bmp, transparent), ToQRect(source));
}

}  // namespace plat::ui::qt
