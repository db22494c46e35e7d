#include "platform/qt/views.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/qt/formview.h"
#include "platform/qt/paint.h"
#include "platform/qt/qtdriver.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace plat::ui::qt {

// ---------------------------------------------------------------- View

View::View(QtDriver& driver, Control* control) : drv_(driver), ctl_(control), driverAlive_(driver.Token()) {}

View::~View() {
  if (driverAlive_) drv_.Forget(this);
}

void View::Input(const std::function<void()>& fn) {
  if (!ctl_ || quiet_ > 0) return;
  drv_.Deliver(fn);
}

void View::ClickInput() {
  Control* c = ctl_;
  // as a person's click: a control whose focus an exit handler refused at
  // the press takes no click
  if (auto* w = dynamic_cast<WinControl*>(c); w && w->CanFocus())
    if (Form* f = w->ParentForm(); f && f->ActiveControl() != w) return;
  Input([c] { c->UserClick(); });
}

void View::DblClickInput() {
  Control* c = ctl_;
  Input([c] { c->UserDblClick(); });
}

void View::SyncAll() {
  if (!ctl_) return;
  Hush h(*this);
  QWidget* w = Widget();
  if (auto* wc = dynamic_cast<WinControl*>(ctl_); wc && wc->Focusable())
    w->setFocusPolicy(wc->TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  else w->setFocusPolicy(Qt::NoFocus);
  for (Prop p : {Prop::Bounds, Prop::Font, Prop::Color, Prop::Style, Prop::Items, Prop::Columns, Prop::Sections,
                 Prop::Caption, Prop::Hint, Prop::Enabled, Prop::ItemIndex, Prop::Selection, Prop::ReadOnly,
                 Prop::Checked, Prop::Value, Prop::Picture, Prop::Menu, Prop::Alpha, Prop::Visible})
    Sync(p);
}

void View::Sync(Prop p) {
  if (!ctl_) return;
  Hush h(*this);
  switch (p) {
    case Prop::Bounds: SyncGeometry(); break;
    case Prop::Visible: SyncVisible(); break;
    case Prop::Enabled: SyncEnabled(); break;
    case Prop::Caption: SyncCaption(); break;
    case Prop::Hint: SyncHint(); break;
    case Prop::Font:
      SyncFont();
      SyncColor();
      break;
    case Prop::Color: SyncColor(); break;
    case Prop::Parent: break;  // the driver places it
    default: SyncOwn(p); break;
  }
}

void View::SyncGeometry() {
  if (PlacedByParent()) return;
  Widget()->setGeometry(ToQRect(ctl_->BoundsRect()));
}

void View::SyncVisible() {
  if (PlacedByParent()) return;
  QWidget* w = Widget();
  // a widget without a parent would become a window of its own
  w->setVisible(ctl_->Visible() && w->parentWidget() && !overflowed_);
}

void View::SetOverflowed(bool o) {
  if (o == overflowed_) return;
  overflowed_ = o;
  if (ctl_) Sync(Prop::Visible);
}

void View::SyncEnabled() { Widget()->setEnabled(ctl_->Enabled()); }

void View::SyncFont() { Widget()->setFont(ToQFont(ctl_->GetFont())); }

void View::SyncColor() {
  QWidget* w = Widget();
  QPalette pal = w->palette();
  QColor text = ToQColor(ctl_->GetFont().color);
  for (auto group : {QPalette::Active, QPalette::Inactive})
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(group, role, text);
  Surface s = SurfaceKind();
  QColor back = ToQColor(ctl_->GetColor());
  if (s == Surface::Window) pal.setColor(QPalette::Window, back);
  if (s == Surface::Base) pal.setColor(QPalette::Base, back);
  w->setAutoFillBackground(s == Surface::Window);
  w->setPalette(pal);
}

void View::SyncHint() {
  std::string h = ctl_->Hint();
  if (auto bar = h.find('|'); bar != std::string::npos) h.resize(bar);
  Widget()->setToolTip(ctl_->ShowHint && App().ShowHint ? ToQ(h) : QString());
}

int View::WidthForTexts() {
  int w = 0;
  QWidget* widget = Widget();
  // what lies around a text's room (frame, check mark, margins) stays as wide
  for (const TextRoom& t : Texts()) w = std::max(w, t.box.width() + widget->width() - t.room.width());
  return w;
}

namespace {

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

// ---------------------------------------------------------------- painted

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

// A control the model paints itself (panels, images, paint boxes, the status
// bar, tool bars): PaintTo with a canvas over the widget's painter.
class PaintedView : public QWidget, public View {
 public:
  PaintedView(QtDriver& d, Control* c) : QWidget(nullptr), View(d, c) {}
  QWidget* Widget() override { return this; }
  // a panel's caption, where none of its controls lies over it
  std::vector<TextRoom> Texts() override {
    auto* p = dynamic_cast<Panel*>(ctl_);
    if (!p || p->Caption().empty()) return {};
    const Rect ar = p->AlignRect();
    const int w = FontTextWidth(p->GetFont(), p->Caption()), h = FontLineHeight(p->GetFont());
    const int x = p->CaptionAlignment == Alignment::Right    ? ar.right - w
                  : p->CaptionAlignment == Alignment::Center ? ar.left + (ar.Width() - w) / 2
                                                             : ar.left;
    const QRect box(x, (p->Height() - h) / 2, w, h);
    for (Control* c : p->Controls())
      if (c->Visible() && ToQRect(c->BoundsRect()).intersects(box)) return {};
    return {{p->Caption(), box, ToQRect(ar)}};
  }

 protected:
  void paintEvent(QPaintEvent*) override { PaintModel(this, ctl_); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (LeftInside(this, e)) ClickInput();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) DblClickInput();
  }
};

class SplitterView : public PaintedView {
 public:
  using PaintedView::PaintedView;

 protected:
  bool Vertical() const { return ctl_ && (ctl_->GetAlign() == Align::Top || ctl_->GetAlign() == Align::Bottom); }
  void SyncOwn(Prop) override { setCursor(Vertical() ? Qt::SplitVCursor : Qt::SplitHCursor); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) from_ = e->globalPosition().toPoint();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !ctl_) return;
    QPoint d = e->globalPosition().toPoint() - from_;
    int delta = Vertical() ? d.y() : d.x();
    auto* s = static_cast<Splitter*>(ctl_);
    if (delta != 0) Input([s, delta] { s->UserDrag(delta); });
  }

 private:
  QPoint from_;
};

// ---------------------------------------------------------------- label

class LabelView : public QLabel, public View {
 public:
  LabelView(QtDriver& d, Control* c) : QLabel(nullptr), View(d, c) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
  }
  QWidget* Widget() override { return this; }
  std::vector<TextRoom> Texts() override {
    if (!ctl_) return {};
    const std::vector<std::string> lines = L()->Lines();
    const QFontMetrics fm = fontMetrics();
    std::string shown;
    int w = 0;
    for (const std::string& l : lines) {
      w = std::max(w, fm.horizontalAdvance(ToQ(l)));
      shown += (shown.empty() ? "" : " ") + l;
    }
    if (w == 0) return {};
    const QSize need(w, fm.height() + (static_cast<int>(lines.size()) - 1) * fm.lineSpacing());
    return {Placed(shown, need, contentsRect(), alignment())};
  }
  Grow Growth() const override {
    switch (L()->GetAlignment()) {
      case Alignment::Right: return Grow::Left;
      case Alignment::Center: return Grow::Both;
      default: return Grow::Right;
    }
  }

 protected:
  Label* L() const { return static_cast<Label*>(ctl_); }
  // a label shows its parent's colour unless it was given one of its own
  // (the default colour stands for the parent's)
  Surface SurfaceKind() const override {
    if (L()->Transparent || L()->GetColor() == clr::BtnFace) return Surface::None;
    WinControl* p = L()->Parent();
    return p && p->GetColor() == L()->GetColor() ? Surface::None : Surface::Window;
  }
  // the model breaks the lines (with this driver's metrics): shown as they are
  void SyncCaption() override {
    QStringList lines;
    for (const std::string& l : L()->Lines()) lines << ToQ(l);
    setText(lines.join(QLatin1Char('\n')));
    Qt::Alignment v = L()->VerticalLayout == Layout::Center   ? Qt::AlignVCenter
                      : L()->VerticalLayout == Layout::Bottom ? Qt::AlignBottom
                                                              : Qt::AlignTop;
    setAlignment(HAlign(L()->GetAlignment()) | v);
  }
  void SyncGeometry() override {
    View::SyncGeometry();
    SyncCaption();
  }
  void SyncFont() override {
    View::SyncFont();
    SyncCaption();
  }
  void SyncOwn(Prop p) override {
    if (p == Prop::Style) {
      SyncCaption();
      SyncColor();
    }
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (LeftInside(this, e)) ClickInput();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) DblClickInput();
  }
};

// ---------------------------------------------------------------- edit

class EditView : public QLineEdit, public View {
 public:
  EditView(QtDriver& d, Control* c) : QLineEdit(nullptr), View(d, c) {
    // what the widget changed by itself (pasting from its menu, dragging)
    connect(this, &QLineEdit::textEdited, [this](const QString&) { CopyBack(); });
    connect(this, &QLineEdit::selectionChanged, [this] { CopySelection(); });
    connect(this, &QLineEdit::cursorPositionChanged, [this](int, int) { CopySelection(); });
  }
  QWidget* Widget() override { return this; }
  bool PassNative(Key k, ShiftState s) const override { return ClipboardKey(k, s); }
  void AfterNative() override { CopyBack(); }

 protected:
  Edit* E() const { return static_cast<Edit*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void Selection(int& start, int& length) const {
    if (hasSelectedText()) {
      start = selectionStart();
      length = static_cast<int>(selectedText().size());
    } else {
      start = cursorPosition();
      length = 0;
    }
  }
  void CopySelection() {
    if (Quiet() || !ctl_) return;
    int s, l;
    Selection(s, l);
    if (s == E()->SelStart() && l == E()->SelLength()) return;
    Edit* e = E();
    Input([e, s, l] { e->UserSelect(s, l); });
  }
  void CopyBack() {
    if (Quiet() || !ctl_) return;
    std::string t = FromQ(text());
    int s, l;
    Selection(s, l);
    Edit* e = E();
    Input([e, t, s, l] {
      e->UserSetText(t);
      e->UserSelect(s, l);
    });
  }
  void SyncCaption() override {
    QString t = ToQ(E()->Text());
    if (text() != t) setText(t);
    SyncSelection();
  }
  void SyncSelection() {
    int s = E()->SelStart(), l = E()->SelLength();
    if (l > 0) setSelection(s, l);
    else setCursorPosition(s);
  }
  void SyncOwn(Prop p) override {
    switch (p) {
      case Prop::Selection: SyncSelection(); break;
      case Prop::ReadOnly: setReadOnly(E()->ReadOnly()); break;
      case Prop::Value:
        setMaxLength(E()->MaxLength > 0 ? E()->MaxLength : 32767);
        setAlignment(HAlign(E()->TextAlignment) | Qt::AlignVCenter);
        setFrame(E()->Border != BorderKind::None);
        setEchoMode(E()->PasswordChar ? QLineEdit::Password : QLineEdit::Normal);
        break;
      default: break;
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLineEdit::mouseReleaseEvent(e);
    if (LeftInside(this, e)) ClickInput();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) DblClickInput();
  }
};

// ---------------------------------------------------------------- memo

// The model keeps lines joined by "\r\n"; the widget by "\n".
QString MemoText(const std::string& m) {
  std::string t;
  t.reserve(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == '\r') {
      t += '\n';
      if (i + 1 < m.size() && m[i + 1] == '\n') ++i;
    } else {
      t += m[i];
    }
  }
  return ToQ(t);
}

std::string MemoModelText(const QString& q) {
  std::string t = FromQ(q), out;
  out.reserve(t.size());
  for (char c : t) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}

int MemoToWidget(const std::string& m, int pos) {
  int q = 0;
  for (int i = 0; i < pos && i < static_cast<int>(m.size()); ++i)
    if (!(m[i] == '\n' && i > 0 && m[i - 1] == '\r')) ++q;
  return q;
}

int MemoToModel(const std::string& m, int q) {
  int i = 0, n = static_cast<int>(m.size());
  for (int k = 0; k < q && i < n; ++k) i += (m[i] == '\r' && i + 1 < n && m[i + 1] == '\n') ? 2 : 1;
  return i;
}

class MemoView : public QPlainTextEdit, public View {
 public:
  MemoView(QtDriver& d, Control* c) : QPlainTextEdit(nullptr), View(d, c) {
    connect(this, &QPlainTextEdit::textChanged, [this] { CopyBack(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, [this] { CopySelection(); });
    connect(this, &QPlainTextEdit::selectionChanged, [this] { CopySelection(); });
  }
  QWidget* Widget() override { return this; }
  bool PassNative(Key k, ShiftState s) const override {
    if (ClipboardKey(k, s)) return true;
    // moving between lines: the model has no lines of its own
    return (s == 0 || s == ssShift) && (k == key::Up || k == key::Down || k == key::Prior || k == key::Next);
  }
  void AfterNative() override {
    CopyBack();
    CopySelection();
  }

 protected:
  Memo* M() const { return static_cast<Memo*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void CopyBack() {
    if (Quiet() || !ctl_) return;
    QString have = toPlainText();
    if (have == MemoText(M()->Text())) return;
    std::string t = MemoModelText(have);
    QTextCursor c = textCursor();
    int a = MemoToModel(t, std::min(c.anchor(), c.position()));
    int b = MemoToModel(t, std::max(c.anchor(), c.position()));
    Memo* m = M();
    Input([m, t, a, b] {
      m->UserSetText(t);
      m->UserSelect(a, b - a);
    });
  }
  void CopySelection() {
    if (Quiet() || !ctl_) return;
    const std::string& t = M()->Text();
    QTextCursor c = textCursor();
    int a = MemoToModel(t, std::min(c.anchor(), c.position()));
    int b = MemoToModel(t, std::max(c.anchor(), c.position()));
    if (a == M()->SelStart() && b - a == M()->SelLength()) return;
    Memo* m = M();
    Input([m, a, b] { m->UserSelect(a, b - a); });
  }
  // only the changed middle is replaced: appending a line stays cheap and
  // the view keeps its place
  void SyncCaption() override {
    QString want = MemoText(M()->Text());
    QString have = toPlainText();
    if (want != have) {
      qsizetype pre = 0, n = std::min(want.size(), have.size());
      while (pre < n && want[pre] == have[pre]) ++pre;
      qsizetype suf = 0;
      while (suf < n - pre && want[want.size() - 1 - suf] == have[have.size() - 1 - suf]) ++suf;
      QTextCursor c(document());
      c.setPosition(static_cast<int>(pre));
      c.setPosition(static_cast<int>(have.size() - suf), QTextCursor::KeepAnchor);
      c.insertText(want.mid(pre, want.size() - pre - suf));
    }
    SyncSelection();
  }
  void SyncSelection() {
    const std::string& t = M()->Text();
    QTextCursor c = textCursor();
    c.setPosition(MemoToWidget(t, M()->SelStart()));
    c.setPosition(MemoToWidget(t, M()->SelStart() + M()->SelLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
    if (hasFocus()) ensureCursorVisible();
  }
  void SyncOwn(Prop p) override {
    switch (p) {
      case Prop::Selection: SyncSelection(); break;
      case Prop::ReadOnly: setReadOnly(M()->ReadOnly()); break;
      case Prop::Value: {
        setLineWrapMode(M()->WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        ScrollBars b = M()->Bars;
        bool h = b == ScrollBars::Horizontal || b == ScrollBars::Both;
        bool v = b == ScrollBars::Vertical || b == ScrollBars::Both;
        setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setFrameShape(M()->Border == BorderKind::None ? QFrame::NoFrame : QFrame::StyledPanel);
        break;
      }
      default: break;
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QPlainTextEdit::mouseReleaseEvent(e);
    if (LeftInside(this, e)) ClickInput();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) DblClickInput();
  }
};

// ---------------------------------------------------------------- buttons

QIcon GlyphIcon(const BitBtn& b, QStyle* style) {
  if (!b.Glyph.Empty()) {
    // several pictures side by side: the first is the normal look; the
    // bottom-left pixel's colour is see-through
    const Bitmap& g = b.Glyph;
    int n = std::max(1, b.NumGlyphs), w = g.Width() / n;
    Color t = g.TransparentColor != clr::None ? g.TransparentColor : g.Pixel(0, g.Height() - 1);
    return QIcon(QPixmap::fromImage(ToQImage(g, t).copy(0, 0, w, g.Height())));
  }
  static const std::pair<const char*, QStyle::StandardPixmap> named[] = {
      {"OK", QStyle::SP_DialogOkButton},         {"Cancel", QStyle::SP_DialogCancelButton},
      {"Yes", QStyle::SP_DialogYesButton},       {"No", QStyle::SP_DialogNoButton},
      {"Retry", QStyle::SP_DialogRetryButton},   {"Abort", QStyle::SP_DialogAbortButton},
      {"Ignore", QStyle::SP_DialogIgnoreButton}, {"Close", QStyle::SP_DialogCloseButton},
      {"Help", QStyle::SP_DialogHelpButton},
  };
  for (auto& [name, sp] : named)
    if (AnsiSameText(b.Glyph.Name, name)) return style->standardIcon(sp);
  return QIcon();
}

class ButtonView : public QPushButton, public View {
 public:
  ButtonView(QtDriver& d, Control* c) : QPushButton(nullptr), View(d, c) {
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, [this] { Clicked(); });
  }
  QWidget* Widget() override { return this; }
  // the caption and the glyph before it, centred together
  std::vector<TextRoom> Texts() override {
    if (!ctl_ || text().isEmpty()) return {};
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    QSize need = MnemonicSize(*this, room, text());
    if (!icon().isNull()) need.rwidth() += icon().actualSize(iconSize()).width() + 4;
    return {Placed(StripAmpersands(ctl_->Caption()), need, room, Qt::AlignCenter)};
  }
  Grow Growth() const override { return Grow::Both; }

 protected:
  Button* B() const { return static_cast<Button*>(ctl_); }
  void Clicked() {
    if (Quiet() || !ctl_) return;
    Button* b = B();
    // as a person's click: the focus first (a mouse press moved it already);
    // a focus an exit handler refused takes the click with it
    bool pressed = drv_.Pressed() == b;
    Input([b, pressed] {
      Form* f = b->ParentForm();
      if (b->CanFocus() && f && f->ActiveControl() != b) {
        if (pressed) return;
        if (!f->Active()) f->Activate();
        b->SetFocus();
        if (f->ActiveControl() != b) return;
      }
      b->UserClick();
    });
  }
  void SyncCaption() override { setText(ToQ(B()->Caption())); }
  void SyncOwn(Prop p) override {
    if (p == Prop::Style) setDefault(B()->Default());
    if (p == Prop::Picture || p == Prop::Value) {
      if (auto* bb = dynamic_cast<BitBtn*>(B())) setIcon(GlyphIcon(*bb, style()));
    }
  }
};

class ToolButtonView : public QToolButton, public View {
 public:
  ToolButtonView(QtDriver& d, Control* c) : QToolButton(nullptr), View(d, c) {
    setAutoRaise(true);
    connect(this, &QAbstractButton::clicked, [this] {
      if (Quiet()) return;
      SyncOwn(Prop::Checked);
      ClickInput();
    });
  }
  QWidget* Widget() override { return this; }
  std::vector<TextRoom> Texts() override {
    if (!ctl_ || text().isEmpty()) return {};
    const int fw = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect room = rect().adjusted(fw, fw, -fw, -fw);
    return {Placed(StripAmpersands(ctl_->Caption()), MnemonicSize(*this, room, text()), room, Qt::AlignCenter)};
  }

 protected:
  ToolButton* T() const { return static_cast<ToolButton*>(ctl_); }
  // shown without its accelerator mark; a "&" left from "&&" is doubled, or
  // Qt would take it for a mnemonic again
  void SyncCaption() override {
    setText(ToQ(StripAmpersands(T()->Caption())).replace(QLatin1Char('&'), QStringLiteral("&&")));
  }
  void SyncOwn(Prop) override {
    if (!ctl_) return;
    Hush h(*this);
    setCheckable(T()->Style == ToolButtonStyle::Check);
    setChecked(T()->Down);
  }
};

// A check box or a radio button: a click toggles the model; the widget then
// shows what the model holds.
template <class Box>
class ToggleView : public Box, public View {
 public:
  ToggleView(QtDriver& d, Control* c) : Box(nullptr), View(d, c) {
    QObject::connect(this, &QAbstractButton::clicked, [this] {
      if (Quiet()) return;
      ClickInput();
      if (ctl_) Sync(Prop::Checked);
    });
  }
  QWidget* Widget() override { return this; }
  // the caption right of the mark
  std::vector<TextRoom> Texts() override {
    if (!ctl_ || this->text().isEmpty()) return {};
    QStyleOptionButton opt;
    this->initStyleOption(&opt);
    const QRect room = this->style()->subElementRect(
        std::is_same_v<Box, QRadioButton> ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, this);
    return {Placed(StripAmpersands(ctl_->Caption()), MnemonicSize(*this, room, this->text()), room,
                   Qt::AlignLeft | Qt::AlignVCenter)};
  }
  Grow Growth() const override { return Grow::Right; }
};

class CheckView : public ToggleView<QCheckBox> {
 public:
  using ToggleView::ToggleView;

 protected:
  CheckBox* C() const { return static_cast<CheckBox*>(ctl_); }
  void SyncCaption() override { setText(ToQ(C()->Caption())); }
  void SyncOwn(Prop p) override {
    if (p != Prop::Checked && p != Prop::Value) return;
    setTristate(C()->AllowGrayed || C()->State() == CheckState::Grayed);
    switch (C()->State()) {
      case CheckState::Checked: setCheckState(Qt::Checked); break;
      case CheckState::Grayed: setCheckState(Qt::PartiallyChecked); break;
      default: setCheckState(Qt::Unchecked); break;
    }
  }
};

class RadioView : public ToggleView<QRadioButton> {
 public:
  RadioView(QtDriver& d, Control* c) : ToggleView(d, c) { setAutoExclusive(false); }

 protected:
  RadioButton* R() const { return static_cast<RadioButton*>(ctl_); }
  void SyncCaption() override { setText(ToQ(R()->Caption())); }
  void SyncOwn(Prop p) override {
    if (p == Prop::Checked || p == Prop::Value) setChecked(R()->Checked());
  }
};

class RadioGroupView : public QGroupBox, public View {
 public:
  RadioGroupView(QtDriver& d, Control* c) : QGroupBox(nullptr), View(d, c) {}
  QWidget* Widget() override { return this; }
  // the title and each item's caption right of its mark
  std::vector<TextRoom> Texts() override {
    std::vector<TextRoom> out;
    if (!ctl_) return out;
    if (!title().isEmpty()) {
      QStyleOptionGroupBox opt;
      initStyleOption(&opt);
      out.push_back(GroupTitle(*this, opt, StripAmpersands(ctl_->Caption())));
    }
    for (QRadioButton* r : radios_) {
      QStyleOptionButton opt;
      opt.initFrom(r);
      opt.text = r->text();
      const QRect room = style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, r).translated(r->pos());
      out.push_back(Placed(StripAmpersands(FromQ(r->text())), MnemonicSize(*r, room, r->text()), room,
                           Qt::AlignLeft | Qt::AlignVCenter));
    }
    return out;
  }

 protected:
  RadioGroup* G() const { return static_cast<RadioGroup*>(ctl_); }
  void SyncCaption() override { setTitle(ToQ(G()->Caption())); }
  void SyncGeometry() override {
    View::SyncGeometry();
    Arrange();
  }
  void SyncOwn(Prop p) override {
    if (p == Prop::Items) Rebuild();
    if (p == Prop::Items || p == Prop::ItemIndex || p == Prop::Value)
      for (int i = 0; i < static_cast<int>(radios_.size()); ++i) radios_[i]->setChecked(i == G()->ItemIndex());
  }
  void Rebuild() {
    for (QRadioButton* r : radios_) delete r;
    radios_.clear();
    for (int i = 0; i < G()->Items().Count(); ++i) {
      auto* r = new QRadioButton(ToQ(G()->Items()[i]), this);
      r->setAutoExclusive(false);
      r->setFocusPolicy(Qt::NoFocus);
      connect(r, &QAbstractButton::clicked, [this, i] {
        if (Quiet() || !ctl_) return;
        RadioGroup* g = G();
        Input([g, i] { g->UserSelect(i); });
        if (ctl_) Sync(Prop::ItemIndex);
      });
      r->show();
      radios_.push_back(r);
    }
    Arrange();
  }
  void Arrange() {
    int n = static_cast<int>(radios_.size());
    if (n == 0) return;
    int cols = std::max(1, G()->Columns), rows = (n + cols - 1) / cols;
    int lh = fontMetrics().height();
    int top = lh + 2, room = std::max(0, height() - top - 4);
    int rowH = std::max(lh + 4, room / rows), colW = std::max(1, (width() - 16) / cols);
    for (int i = 0; i < n; ++i) radios_[i]->setGeometry(8 + (i / rows) * colW, top + (i % rows) * rowH, colW, lh + 4);
  }

 private:
  std::vector<QRadioButton*> radios_;
};

// ---------------------------------------------------------------- containers

class GroupBoxView : public QGroupBox, public View {
 public:
  GroupBoxView(QtDriver& d, Control* c) : QGroupBox(nullptr), View(d, c) {}
  QWidget* Widget() override { return this; }
  std::vector<TextRoom> Texts() override {
    if (!ctl_ || title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    return {GroupTitle(*this, opt, StripAmpersands(ctl_->Caption()))};
  }

 protected:
  void SyncCaption() override { setTitle(ToQ(ctl_->Caption())); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (LeftInside(this, e)) ClickInput();
  }
};

class ScrollBoxView : public QScrollArea, public View {
 public:
  ScrollBoxView(QtDriver& d, Control* c) : QScrollArea(nullptr), View(d, c) {
    inner_ = new QWidget;
    setWidget(inner_);
    setWidgetResizable(false);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
      if (ctl_ && !Quiet()) S()->HorzScrollBar.position = v;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
      if (ctl_ && !Quiet()) S()->VertScrollBar.position = v;
    });
  }
  QWidget* Widget() override { return this; }
  QWidget* Host() override { return inner_; }
  void ChildMoved() override {
    if (!ctl_) return;
    Size s = S()->ContentSize();
    int w = S()->HorzScrollBar.range > 0 ? S()->HorzScrollBar.range : s.width;
    int h = S()->VertScrollBar.range > 0 ? S()->VertScrollBar.range : s.height;
    inner_->resize(std::max(w, viewport()->width()), std::max(h, viewport()->height()));
  }

 protected:
  ScrollBox* S() const { return static_cast<ScrollBox*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Window; }
  void SyncColor() override {
    View::SyncColor();
    inner_->setAutoFillBackground(true);
    inner_->setPalette(palette());
  }
  void SyncOwn(Prop p) override {
    if (p != Prop::Value) return;
    setFrameShape(S()->Border == BorderKind::None ? QFrame::NoFrame : QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(S()->HorzScrollBar.visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(S()->VertScrollBar.visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ChildMoved();
    horizontalScrollBar()->setValue(S()->HorzScrollBar.position);
    verticalScrollBar()->setValue(S()->VertScrollBar.position);
  }
  void resizeEvent(QResizeEvent* e) override {
    QScrollArea::resizeEvent(e);
    ChildMoved();
  }

 private:
  QWidget* inner_;
};

class TabSheetView : public QWidget, public View {
 public:
  TabSheetView(QtDriver& d, Control* c) : QWidget(nullptr), View(d, c) {}
  QWidget* Widget() override { return this; }
  bool PlacedByParent() const override { return true; }

 protected:
  void SyncCaption() override;
  void SyncVisible() override { SyncCaption(); }  // the tab's own visibility
};

class PageControlView : public QTabWidget, public View {
 public:
  PageControlView(QtDriver& d, Control* c) : QTabWidget(nullptr), View(d, c) {
    connect(this, &QTabWidget::currentChanged, [this](int i) {
      if (Quiet() || !ctl_) return;
      PageControl* pc = P();
      Input([pc, i] { pc->UserSelectPage(i); });
      if (ctl_) Sync(Prop::ItemIndex);  // a refused change goes back
    });
  }
  QWidget* Widget() override { return this; }
  // each shown tab within the tab row
  std::vector<TextRoom> Texts() override {
    std::vector<TextRoom> out;
    const QTabBar* bar = tabBar();
    const QRect row(bar->mapTo(this, QPoint(0, 0)), bar->size());
    for (int i = 0; i < count(); ++i)
      if (isTabVisible(i))
        out.push_back({StripAmpersands(FromQ(tabText(i))), bar->tabRect(i).translated(row.topLeft()), row});
    return out;
  }
  PageControl* P() const { return static_cast<PageControl*>(ctl_); }
  void Rebuild() {
    if (!ctl_) return;
    Hush h(*this);
    while (count() > 0) removeTab(0);
    for (int i = 0; i < P()->PageCount(); ++i) {
      TabSheet* s = P()->Page(i);
      View* v = drv_.EnsureView(s);
      if (!v) continue;
      addTab(v->Widget(), ToQ(s->Caption()));
      setTabVisible(i, s->TabVisible());
    }
    setCurrentIndex(P()->ActivePageIndex());
    FitTabs();
  }
  void UpdateTab(TabSheet* s) {
    Hush h(*this);
    int i = s->PageIndex();
    if (i < 0 || i >= count()) return;
    setTabText(i, ToQ(s->Caption()));
    setTabVisible(i, s->TabVisible());
    FitTabs();
  }
  void FitTabs();

 protected:
  void SyncOwn(Prop p) override {
    if (p == Prop::Items) Rebuild();
    if (p == Prop::ItemIndex) setCurrentIndex(P()->ActivePageIndex());
  }
  void resizeEvent(QResizeEvent* e) override {
    QTabWidget::resizeEvent(e);
    FitTabs();
  }
};

// Tabs with less room on either side of their captions, for a tab row too
// short for the tabs as the style spaces them.
class CompactTabs : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    if (m == PM_TabBarTabHSpace) return 10;
    return QProxyStyle::pixelMetric(m, o, w);
  }
};

void PageControlView::FitTabs() {
  static CompactTabs* compact = [] {
    auto* s = new CompactTabs;  // lives as long as the process
    s->setParent(qApp);
    return s;
  }();
  QTabBar* bar = tabBar();
  if (bar->style() == compact) bar->setStyle(nullptr);
  // as the style spaces them: do they fit the row?
  if (bar->sizeHint().width() > width()) bar->setStyle(compact);
}

void TabSheetView::SyncCaption() {
  auto* s = static_cast<TabSheet*>(ctl_);
  if (auto* pv = dynamic_cast<PageControlView*>(drv_.ViewOf(s->Pages()))) pv->UpdateTab(s);
}

// ---------------------------------------------------------------- combo box

class ComboView;
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(ComboView& v, QObject* parent) : QStyledItemDelegate(parent), v_(v) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;

 private:
  ComboView& v_;
};

class ComboView : public QComboBox, public View {
 public:
  ComboView(QtDriver& d, Control* c) : QComboBox(nullptr), View(d, c) {
    connect(this, &QComboBox::activated, [this](int i) {
      if (Quiet() || !ctl_) return;
      ComboBox* cb = Cb();
      Input([cb, i] { cb->UserSelect(i); });
      if (ctl_) Sync(Prop::ItemIndex);
    });
  }
  QWidget* Widget() override { return this; }
  ComboBox* Cb() const { return static_cast<ComboBox*>(ctl_); }
  bool OwnerDrawn() const {
    return ctl_ && (Cb()->Style == ComboStyle::OwnerDrawFixed || Cb()->Style == ComboStyle::OwnerDrawVariable);
  }
  bool PassNative(Key k, ShiftState s) const override {
    if (k == key::F4 && s == 0) return true;
    if ((k == key::Down || k == key::Up) && s == ssAlt) return true;
    return isEditable() && ClipboardKey(k, s);
  }
  void AfterNative() override { CopyBack(); }
  void showPopup() override {
    if (ctl_ && !Quiet()) {
      ComboBox* cb = Cb();
      Input([cb] { cb->UserDropDown(true); });
    }
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (ctl_ && !Quiet()) {
      ComboBox* cb = Cb();
      Input([cb] { cb->UserDropDown(false); });
    }
  }

 protected:
  Surface SurfaceKind() const override { return Surface::Base; }
  void CopyBack() {
    if (Quiet() || !ctl_ || !isEditable()) return;
    std::string t = FromQ(lineEdit()->text());
    if (t == Cb()->Text()) return;
    ComboBox* cb = Cb();
    Input([cb, t] { cb->UserSetText(t); });
  }
  void SyncCaption() override {
    if (isEditable() && lineEdit()->text() != ToQ(Cb()->Text())) setEditText(ToQ(Cb()->Text()));
  }
  void SyncOwn(Prop p) override {
    switch (p) {
      case Prop::Value: {
        bool editable = Cb()->Style == ComboStyle::DropDown || Cb()->Style == ComboStyle::Simple;
        if (editable != isEditable()) {
          setEditable(editable);
          if (editable) connect(lineEdit(), &QLineEdit::textEdited, [this](const QString&) { CopyBack(); });
        }
        setMaxVisibleItems(std::max(1, Cb()->DropDownCount));
        if (OwnerDrawn() && !dynamic_cast<OwnerDrawDelegate*>(itemDelegate()))
          setItemDelegate(new OwnerDrawDelegate(*this, this));
        break;
      }
      case Prop::Items: {
        clear();
        QStringList items;
        for (int i = 0; i < Cb()->Items().Count(); ++i) items << ToQ(Cb()->Items()[i]);
        addItems(items);
        [[fallthrough]];
      }
      case Prop::ItemIndex:
        setCurrentIndex(Cb()->ItemIndex());
        SyncCaption();
        break;
      default: break;
    }
  }
  void paintEvent(QPaintEvent* e) override {
    if (!OwnerDrawn() || !Cb()->OnDrawItem) return QComboBox::paintEvent(e);
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    int i = Cb()->ItemIndex();
    if (i < 0) return;
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    p.setClipRect(field);
    ComboBox* cb = Cb();
    OwnerDraw(p, cb->GetCanvas(), *cb, false, [&] { cb->OnDrawItem(cb, i, FromQRect(field), 0); });
  }
};

void OwnerDrawDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  ComboBox* cb = v_.Cb();
  if (!cb || !cb->OnDrawItem) return QStyledItemDelegate::paint(p, o, i);
  bool selected = o.state & QStyle::State_Selected;
  unsigned state = (selected ? unsigned(odSelected) : 0u) |
                   ((o.state & QStyle::State_HasFocus) ? unsigned(odFocused) : 0u);
  OwnerDraw(*p, cb->GetCanvas(), *cb, selected, [&] { cb->OnDrawItem(cb, i.row(), FromQRect(o.rect), state); });
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const {
  QSize s = QStyledItemDelegate::sizeHint(o, i);
  if (ComboBox* cb = v_.Cb()) s.setHeight(cb->ItemHeight);
  return s;
}

// ---------------------------------------------------------------- list box

// The model lays out and paints the rows (owner-drawn ones through their
// event); the widget scrolls and turns clicks into rows.
class ListBoxView : public QAbstractScrollArea, public View {
 public:
  ListBoxView(QtDriver& d, Control* c) : QAbstractScrollArea(nullptr), View(d, c) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
      if (Quiet() || !ctl_) return;
      ListBox* lb = Lb();
      Input([lb, v] { lb->SetTopIndex(v); });
    });
  }
  QWidget* Widget() override { return this; }
  void Repaint() override { viewport()->update(); }

 protected:
  ListBox* Lb() const { return static_cast<ListBox*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void SyncOwn(Prop p) override {
    if (p == Prop::Items || p == Prop::ItemIndex || p == Prop::Value || p == Prop::Selection) {
      UpdateBar();
      viewport()->update();
    }
  }
  void UpdateBar() {
    Hush h(*this);
    int rows = std::max(1, Lb()->VisibleRows());
    QScrollBar* sb = verticalScrollBar();
    sb->setRange(0, std::max(0, Lb()->Count() - rows));
    sb->setPageStep(rows);
    sb->setValue(Lb()->TopIndex());
  }
  void paintEvent(QPaintEvent*) override { PaintModel(viewport(), ctl_); }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    if (ctl_) UpdateBar();
  }
  // The item under the left button; -1 for none or another button.
  int LeftItemAt(QMouseEvent* e) const {
    if (!ctl_ || e->button() != Qt::LeftButton) return -1;
    QPoint at = e->position().toPoint();
    return Lb()->ItemAtPos({at.x(), at.y()});
  }
  void mousePressEvent(QMouseEvent* e) override {
    ListBox* lb = Lb();
    if (int i = LeftItemAt(e); i >= 0) Input([lb, i] { lb->UserSelect(i); });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    ListBox* lb = Lb();
    if (int i = LeftItemAt(e); i >= 0) Input([lb, i] { lb->UserDblClickItem(i); });
  }
  void wheelEvent(QWheelEvent* e) override {
    if (!ctl_) return;
    int rows = -e->angleDelta().y() / 40;  // three rows a notch
    ListBox* lb = Lb();
    int to = lb->TopIndex() + rows;
    if (rows != 0) Input([lb, to] { lb->SetTopIndex(std::max(0, to)); });
  }
};

// ---------------------------------------------------------------- header

class HeaderCtlView : public QHeaderView, public View {
 public:
  HeaderCtlView(QtDriver& d, Control* c) : QHeaderView(Qt::Horizontal, nullptr), View(d, c) {
    model_ = new QStandardItemModel(this);
    setModel(model_);
    setSectionsClickable(true);
    setStretchLastSection(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(0);
    connect(this, &QHeaderView::sectionClicked, [this](int i) {
      if (Quiet() || !ctl_) return;
      HeaderControl* hc = H();
      Input([hc, i] { hc->UserSectionClick(i); });
    });
    connect(this, &QHeaderView::sectionResized, [this](int i, int, int w) {
      if (Quiet() || !ctl_ || i >= H()->SectionCount()) return;
      // followed while dragging; the model hears of it when the drag ends
      resizing_ = i;
      H()->SetSectionWidth(i, w);
    });
  }
  QWidget* Widget() override { return this; }

 protected:
  HeaderControl* H() const { return static_cast<HeaderControl*>(ctl_); }
  void SyncOwn(Prop p) override {
    if (p != Prop::Sections) return;
    int n = H()->SectionCount();
    if (model_->columnCount() != n) model_->setColumnCount(n);
    for (int i = 0; i < n; ++i) {
      const HeaderSection& s = H()->Section(i);
      model_->setHeaderData(i, Qt::Horizontal, ToQ(s.text), Qt::DisplayRole);
      model_->setHeaderData(i, Qt::Horizontal, QVariant::fromValue(HAlign(s.alignment) | Qt::AlignVCenter),
                            Qt::TextAlignmentRole);
      if (sectionSize(i) != s.width) resizeSection(i, s.width);
    }
    viewport()->update();
  }
  void paintSection(QPainter* p, const QRect& rect, int i) const override {
    // the base leaves the painter's clipping behind: kept apart
    p->save();
    QHeaderView::paintSection(p, rect, i);
    p->restore();
    if (!ctl_ || i >= H()->SectionCount()) return;
    HeaderControl* hc = H();
    HeaderSection& s = hc->Section(i);
    if (s.style != SectionStyle::OwnerDraw || !hc->OnDrawSection) return;
    p->setClipRect(rect);
    OwnerDraw(*p, hc->GetCanvas(), *hc, false, [&] {
      hc->GetCanvas().brush.color = clr::BtnFace;
      hc->OnDrawSection(hc, s, FromQRect(rect), false);
    });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QHeaderView::mouseReleaseEvent(e);
    if (resizing_ < 0 || !ctl_) return;
    int i = resizing_;
    resizing_ = -1;
    HeaderControl* hc = H();
    int w = hc->Section(i).width;
    Input([hc, i, w] { hc->UserSectionResize(i, w); });
    if (ctl_) Sync(Prop::Sections);
  }

 private:
  QStandardItemModel* model_;
  int resizing_ = -1;
};

// ---------------------------------------------------------------- trees and lists

// Rows are rebuilt once the model's changes are over (posted), and signals of
// rows not yet rebuilt are not input.
class TreeViewView : public QTreeWidget, public View {
 public:
  TreeViewView(QtDriver& d, Control* c) : QTreeWidget(nullptr), View(d, c) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
      if (Quiet() || !ctl_ || stale_ || !cur) return;
      TreeView* t = T();
      TreeNode* n = NodeOf(cur);
      Input([t, n] { t->UserSelect(n); });
      if (ctl_) Sync(Prop::ItemIndex);
    });
    auto toggle = [this](QTreeWidgetItem* item) {
      if (Quiet() || !ctl_ || stale_) return;
      TreeView* t = T();
      TreeNode* n = NodeOf(item);
      if (n->Expanded() == item->isExpanded()) return;
      Input([t, n] { t->UserToggle(n); });
      Hush h(*this);
      if (ctl_ && !stale_) item->setExpanded(n->Expanded());
    };
    connect(this, &QTreeWidget::itemExpanded, toggle);
    connect(this, &QTreeWidget::itemCollapsed, toggle);
  }
  QWidget* Widget() override { return this; }
  void Flush() {
    if (!stale_ || !ctl_) return;
    Hush h(*this);
    clear();
    items_.clear();
    for (TreeNode* n = T()->Items().GetFirstNode(); n; n = n->NextSibling()) Add(nullptr, n);
    stale_ = false;
    SyncCurrent();
  }

 protected:
  TreeView* T() const { return static_cast<TreeView*>(ctl_); }
  static TreeNode* NodeOf(QTreeWidgetItem* i) {
    // the node rides in the item's data as an integer
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<TreeNode*>(i->data(0, Qt::UserRole).value<quintptr>());
  }
  Surface SurfaceKind() const override { return Surface::Base; }
  void Add(QTreeWidgetItem* parent, TreeNode* n) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, ToQ(n->Text()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n)));
    item->setChildIndicatorPolicy(n->HasChildren() ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicator);
    items_[n] = item;
    for (int i = 0; i < n->Count(); ++i) Add(item, n->Item(i));
    item->setExpanded(n->Expanded());
  }
  void SyncCurrent() {
    auto it = items_.find(T()->Selected());
    setCurrentItem(it == items_.end() ? nullptr : it->second);
  }
  void SyncOwn(Prop p) override {
    if (p == Prop::Items) {
      stale_ = true;
      drv_.Later(this, [this] { Flush(); });
    }
    if (p == Prop::ItemIndex && !stale_) SyncCurrent();
  }

 private:
  bool stale_ = true;
  std::unordered_map<TreeNode*, QTreeWidgetItem*> items_;
};

class ListViewView : public QTreeWidget, public View {
 public:
  ListViewView(QtDriver& d, Control* c) : QTreeWidget(nullptr), View(d, c) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    connect(this, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
      if (Quiet() || !ctl_ || stale_ || !cur) return;
      ListView* lv = Lv();
      int i = indexOfTopLevelItem(cur);
      Input([lv, i] { lv->UserSelect(i); });
      if (ctl_) Sync(Prop::ItemIndex);
    });
    connect(this, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* item, int column) {
      if (Quiet() || !ctl_ || stale_ || column != 0) return;
      ListView* lv = Lv();
      int i = indexOfTopLevelItem(item);
      if (i < 0 || i >= lv->Count() || (item->checkState(0) == Qt::Checked) == lv->Item(i)->Checked()) return;
      Input([lv, i] { lv->UserToggleCheck(i); });
    });
    connect(header(), &QHeaderView::sectionClicked, [this](int col) {
      if (Quiet() || !ctl_) return;
      ListView* lv = Lv();
      Input([lv, col] { lv->UserColumnClick(col); });
    });
  }
  QWidget* Widget() override { return this; }
  void Flush() {
    if (!stale_ || !ctl_) return;
    Hush h(*this);
    clear();
    int cols = std::max<int>(1, static_cast<int>(Lv()->Columns().size()));
    for (int i = 0; i < Lv()->Count(); ++i) {
      ListItem* it = Lv()->Item(i);
      auto* row = new QTreeWidgetItem(this);
      row->setText(0, ToQ(it->Caption()));
      for (int c = 1; c < cols && c - 1 < it->SubItems.Count(); ++c) row->setText(c, ToQ(it->SubItems[c - 1]));
      for (int c = 0; c < static_cast<int>(Lv()->Columns().size()); ++c)
        row->setTextAlignment(c, HAlign(Lv()->Columns()[c].alignment) | Qt::AlignVCenter);
      if (Lv()->Checkboxes) row->setCheckState(0, it->Checked() ? Qt::Checked : Qt::Unchecked);
    }
    stale_ = false;
    SyncCurrent();
  }

 protected:
  ListView* Lv() const { return static_cast<ListView*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void SyncCurrent() {
    int i = Lv()->ItemIndex();
    setCurrentItem(i >= 0 && i < topLevelItemCount() ? topLevelItem(i) : nullptr);
  }
  void SyncOwn(Prop p) override {
    if (p == Prop::Columns) {
      auto& cols = Lv()->Columns();
      setColumnCount(std::max<int>(1, static_cast<int>(cols.size())));
      QStringList labels;
      for (auto& c : cols) labels << ToQ(c.caption);
      setHeaderLabels(labels);
      setHeaderHidden(cols.empty() || Lv()->Style != ViewStyle::Report);
      for (int i = 0; i < static_cast<int>(cols.size()); ++i) setColumnWidth(i, cols[i].width);
    }
    if (p == Prop::Items || p == Prop::Columns) {
      stale_ = true;
      drv_.Later(this, [this] { Flush(); });
    }
    if (p == Prop::ItemIndex && !stale_) SyncCurrent();
  }

 private:
  bool stale_ = true;
};

// ---------------------------------------------------------------- gauge, dates

class GaugeView : public QProgressBar, public View {
 public:
  GaugeView(QtDriver& d, Control* c) : QProgressBar(nullptr), View(d, c) { setFormat("%p%"); }
  QWidget* Widget() override { return this; }

 protected:
  Gauge* G() const { return static_cast<Gauge*>(ctl_); }
  void SyncOwn(Prop p) override {
    if (p != Prop::Value) return;
    setOrientation(G()->Style == GaugeKind::VerticalBar ? Qt::Vertical : Qt::Horizontal);
    setRange(G()->MinValue(), G()->MaxValue());
    setValue(G()->Progress());
    setTextVisible(G()->ShowText);
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, ToQColor(G()->ForeColor));
    pal.setColor(QPalette::Base, ToQColor(G()->BackColor));
    setPalette(pal);
  }
};

QDate ToQDate(Date d) { return d.Empty() ? QDate() : QDate(d.year, d.month, d.day); }
Date FromQDate(QDate d) { return d.isValid() ? Date{d.year(), d.month(), d.day()} : Date{}; }

class CalendarView : public QCalendarWidget, public View {
 public:
  CalendarView(QtDriver& d, Control* c) : QCalendarWidget(nullptr), View(d, c) {
    connect(this, &QCalendarWidget::clicked, [this](QDate q) {
      if (Quiet() || !ctl_) return;
      MonthCalendar* m = M();
      Date dt = FromQDate(q);
      Input([m, dt] { m->UserPick(dt); });
    });
    connect(this, &QCalendarWidget::activated, [this](QDate) {
      if (Quiet() || !ctl_) return;
      DblClickInput();
    });
    connect(this, &QCalendarWidget::selectionChanged, [this] {
      if (Quiet() || !ctl_) return;
      M()->SetDate(FromQDate(selectedDate()));  // moved by keys: no event, as there
    });
  }
  QWidget* Widget() override { return this; }
  bool PassNative(Key, ShiftState) const override { return true; }

 protected:
  MonthCalendar* M() const { return static_cast<MonthCalendar*>(ctl_); }
  void SyncOwn(Prop p) override {
    if (p == Prop::Value) setSelectedDate(ToQDate(M()->Date()));
  }
};

class DatePickerView : public QDateEdit, public View {
 public:
  DatePickerView(QtDriver& d, Control* c) : QDateEdit(nullptr), View(d, c) {
    setCalendarPopup(true);
    setDisplayFormat("dd.MM.yyyy");
    connect(this, &QDateEdit::userDateChanged, [this](QDate q) {
      if (Quiet() || !ctl_) return;
      DatePicker* p = P();
      Date dt = FromQDate(q);
      Input([p, dt] { p->UserSetDate(dt); });
    });
  }
  QWidget* Widget() override { return this; }
  // the model has no typing of dates: the widget's own editing serves
  bool PassNative(Key, ShiftState) const override { return true; }

 protected:
  DatePicker* P() const { return static_cast<DatePicker*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void SyncOwn(Prop p) override {
    if (p == Prop::Value && !P()->Date().Empty()) setDate(ToQDate(P()->Date()));
  }
};

}  // namespace

// ---------------------------------------------------------------- factory

View* MakeView(QtDriver& d, Control* c) {
  switch (c->GetKind()) {
    case Kind::Form: return new FormView(d, static_cast<Form*>(c));
    case Kind::Label: return new LabelView(d, c);
    case Kind::Edit: return new EditView(d, c);
    case Kind::Memo: return new MemoView(d, c);
    case Kind::Button:
    case Kind::BitBtn: return new ButtonView(d, c);
    case Kind::CheckBox: return new CheckView(d, c);
    case Kind::RadioButton: return new RadioView(d, c);
    case Kind::RadioGroup: return new RadioGroupView(d, c);
    case Kind::GroupBox: return new GroupBoxView(d, c);
    case Kind::ScrollBox: return new ScrollBoxView(d, c);
    case Kind::ComboBox: return new ComboView(d, c);
    case Kind::ListBox: return new ListBoxView(d, c);
    case Kind::HeaderControl: return new HeaderCtlView(d, c);
    case Kind::TreeView: return new TreeViewView(d, c);
    case Kind::ListView: return new ListViewView(d, c);
    case Kind::PageControl: return new PageControlView(d, c);
    case Kind::TabSheet: return new TabSheetView(d, c);
    case Kind::MonthCalendar: return new CalendarView(d, c);
    case Kind::DatePicker: return new DatePickerView(d, c);
    case Kind::Splitter: return new SplitterView(d, c);
    case Kind::Gauge: {
      auto s = static_cast<Gauge*>(c)->Style;
      if (s == GaugeKind::HorizontalBar || s == GaugeKind::VerticalBar) return new GaugeView(d, c);
      return new PaintedView(d, c);
    }
    case Kind::ToolButton: {
      auto s = static_cast<ToolButton*>(c)->Style;
      if (s == ToolButtonStyle::Button || s == ToolButtonStyle::Check) return new ToolButtonView(d, c);
      return new PaintedView(d, c);
    }
    default: return new PaintedView(d, c);
  }
}

bool AdoptInto(View* parent, View* child) {
  if (auto* pc = dynamic_cast<PageControlView*>(parent)) {
    (void)child;
    pc->Rebuild();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- menus

void FillMenu(QtDriver& driver, QWidget* menu, Component* owner, MenuItem* root) {
  auto* bar = qobject_cast<QMenuBar*>(menu);
  auto* box = qobject_cast<QMenu*>(menu);
  for (MenuItem* it : root->Items()) {
    if (!it->Visible()) continue;
    if (it->IsLine()) {
      if (box) box->addSeparator();
      continue;
    }
    QString text = ToQ(it->Caption());
    if (it->GetShortCut() && box) text += QLatin1Char('\t') + ToQ(ShortCutText(it->GetShortCut()));
    QAction* a;
    if (it->Count() > 0) {
      auto* sub = new QMenu(text, menu);
      FillMenu(driver, sub, owner, it);
      // filled again each time it opens: what the model holds then
      QObject::connect(sub, &QMenu::aboutToShow, sub, [&driver, sub, owner, it] {
        if (!driver.MenuReachable(owner, it)) return;
        sub->clear();
        FillMenu(driver, sub, owner, it);
      });
      a = bar ? bar->addMenu(sub) : box->addMenu(sub);
    } else {
      a = bar ? bar->addAction(text) : box->addAction(text);
      QObject::connect(a, &QAction::triggered, a, [&driver, owner, it] { driver.MenuClicked(owner, it); });
    }
    a->setEnabled(it->Enabled());
    if (it->Checked() || it->RadioItem) {
      a->setCheckable(true);
      a->setChecked(it->Checked());
    }
    QObject::connect(a, &QAction::hovered, a, [&driver, owner, it] { driver.MenuHovered(owner, it); });
  }
}

}  // namespace plat::ui::qt
