#pragma once
// What the views of the Qt driver share: the captions' rooms, the keys an
// edit leaves to its widget, painting through the model, and the makers of
// each group of views (one source file per group).
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyleOptionGroupBox>
#include <string>

#include "platform/qt/paint.h"
#include "platform/qt/views.h"
#include "platform/ui/controls.h"

namespace plat::ui::qt::viewparts {

Qt::Alignment HAlign(Alignment a);
// A caption of `need` placed in `room` as the widget aligns it.
TextRoom Placed(std::string text, QSize need, const QRect& room, Qt::Alignment align);
// A button's caption as the style lays it out: the accelerator mark takes no room.
QSize MnemonicSize(const QWidget& w, const QRect& room, const QString& text);
// A group's title, as far as it stays left of the frame's far corner.
TextRoom GroupTitle(const QGroupBox& g, const QStyleOptionGroupBox& opt, std::string text);
bool LeftInside(const QWidget* w, QMouseEvent* e);
// Keys an edit box leaves to its widget: the clipboard and undo.
bool ClipboardKey(Key k, ShiftState s);
// The model paints the control itself, with a canvas over a painter on the
// device; nothing once the control is gone or going.
void PaintModel(QPaintDevice* device, Control* c);

// Runs an owner-draw event with the control's own canvas painting on `p`,
// the brush and font colours set for a selected or plain item.
template <class Fn>
void OwnerDraw(QPainter& p, Canvas& own, const Control& c, bool selected, Fn fn) {
  PainterSink sink(p);
  CanvasSink* saved = own.Sink();
  own.SetSink(&sink);
  own.font = c.GetFont();
  own.brush.clear = false;
  own.brush.color = selected ? clr::Highlight : clr::Window;
  own.font.color = selected ? clr::HighlightText : c.GetFont().color;
  p.save();
  fn();
  p.restore();
  own.SetSink(saved);
}

// The views of one group, by the control's kind.
View* MakeTextView(QtDriver& d, Control* c);       // label, edit, memo
View* MakeButtonView(QtDriver& d, Control* c);     // buttons, tool buttons, check and radio boxes, radio groups
View* MakeContainerView(QtDriver& d, Control* c);  // group and scroll boxes, page controls and their sheets
View* MakeListView(QtDriver& d, Control* c);       // combo and list boxes, headers, trees and lists

}  // namespace plat::ui::qt::viewparts
