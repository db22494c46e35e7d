#pragma once
// Plain values of the window layer: geometry, colours, fonts, keys, results.
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <string>

namespace plat::ui {

// Colours are 0x00BBGGRR (red in the low byte).
using Color = std::uint32_t;
constexpr Color Rgb(int r, int g, int b) { return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16); }
namespace clr {
inline constexpr Color Black = 0x000000, Maroon = 0x000080, Green = 0x008000, Olive = 0x008080, Navy = 0x800000,
                       Purple = 0x800080, Teal = 0x808000, Gray = 0x808080, Silver = 0xC0C0C0, Red = 0x0000FF,
                       Lime = 0x00FF00, Yellow = 0x00FFFF, Blue = 0xFF0000, Fuchsia = 0xFF00FF, Aqua = 0xFFFF00,
                       White = 0xFFFFFF;
// The look of the standard parts of windows.
inline constexpr Color Window = White, WindowText = Black, BtnFace = 0xF0F0F0, BtnShadow = 0xA0A0A0,
                       Highlight = 0xD77800, HighlightText = White, GrayText = Gray;
// "No colour": a bitmap drawn with it keeps every pixel.
inline constexpr Color None = 0x1FFFFFFF;
}  // namespace clr

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  static constexpr Rect Of(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr Rect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect Intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Date {
  int year = 0, month = 0, day = 0;  // 0 = none
  bool Empty() const { return year == 0; }
  friend bool operator==(const Date&, const Date&) = default;
};

enum class Align { None, Top, Bottom, Left, Right, Client };
enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using Anchors = unsigned;
enum class Alignment { Left, Right, Center };
enum class Layout { Top, Center, Bottom };

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
inline constexpr int kCharsetDefault = 1, kCharsetRussian = 204;

struct Font {
  std::string name = "MS Sans Serif";
  int size = 8;    // points
  int height = 0;  // pixels when set (a font given by pixel height), else from size
  unsigned style = 0;
  int charset = kCharsetDefault;
  Color color = clr::WindowText;
  int PixelHeight() const { return height > 0 ? height : (size * 96 + 36) / 72; }
  bool Bold() const { return style & fsBold; }
  friend bool operator==(const Font&, const Font&) = default;
};

// Virtual key codes.
using Key = std::uint16_t;
namespace key {
inline constexpr Key Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Space = 32,
                     Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45,
                     Delete = 46, F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
                     F9 = 120, F10 = 121, F11 = 122, F12 = 123;
}  // namespace key
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using ShiftState = unsigned;
// A menu shortcut: key in the low 16 bits, shift state above.
using ShortCut = std::uint32_t;
constexpr ShortCut MakeShortCut(Key k, ShiftState s = 0) { return ShortCut(k) | (ShortCut(s) << 16); }

// Modal results.
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7;

// Root of everything that can be an event's sender.
class Object {
 public:
  virtual ~Object() = default;
};

using NotifyEvent = std::function<void(Object* sender)>;
using KeyEvent = std::function<void(Object* sender, Key& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Object* sender, char& key)>;

}  // namespace plat::ui

#pragma GCC visibility pop
