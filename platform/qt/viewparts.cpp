#include "platform/qt/viewparts.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <string>

#include "platform/qt/qtdriver.h"

namespace plat::ui::qt::viewparts {

Qt::Alignment HAlign(Alignment a) {
  switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// A caption of `need` placed in `room` as the widget aligns it.
TextRoom Placed(std::string text, QSize need, const QRect& room, Qt::Alignment align) {
  return {std::move(text), QStyle::alignedRect(Qt::LeftToRight, align, need, room), room};
}

// A button's caption as the style lays it out: the accelerator mark takes no room.
QSize MnemonicSize(const QWidget& w, const QRect& room, const QString& text) {
  return w.fontMetrics().boundingRect(room, Qt::AlignVCenter | Qt::TextShowMnemonic, text).size();
}

// A group's title, as far as it stays left of the frame's far corner.
TextRoom GroupTitle(const QGroupBox& g, const QStyleOptionGroupBox& opt, std::string text) {
  const QRect label = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
  const QRect room(label.left(), label.top(), std::max(0, g.width() - 2 * label.left()), label.height());
  return {std::move(text), label, room};
}

bool LeftInside(const QWidget* w, QMouseEvent* e) {
  return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

// Keys an edit box leaves to its widget: the clipboard and undo.
bool ClipboardKey(Key k, ShiftState s) {
  if (s == ssCtrl || s == (ssCtrl | ssShift))
    return k == 'A' || k == 'C' || k == 'V' || k == 'X' || k == 'Z' || k == 'Y' || k == key::Insert;
  return s == ssShift && k == key::Insert;
}

// The model paints the control itself, with a canvas over a painter on the
// device; nothing once the control is gone or going.
void PaintModel(QPaintDevice* device, Control* c) {
  if (!c || c->Destroying()) return;
  QPainter p(device);
  PainterSink sink(p);
  Canvas canvas(&sink);
  canvas.font = c->GetFont();
  canvas.brush.color = c->GetColor();
  c->PaintTo(canvas);
}

}  // namespace plat::ui::qt::viewparts
