// The label, edit and memo views.
#include "platform/qt/viewparts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/qt/formview.h"
#include "platform/qt/paint.h"
#include "platform/qt/qtdriver.h"
#include "platform/qt/views.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace plat::ui::qt {

namespace {

using namespace viewparts;

// ---------------------------------------------------------------- label

class LabelView : public QLabel, public View {
 public:
  LabelView(QtDriver& d, Control* c) : QLabel(nullptr), View(d, c) {
    // Markup in a caption is shown as typed. Wrapping is off because the text arrives already
    // broken into lines.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
  }
  QWidget* Widget() override { return this; }
  // Measures the text as it is shown: the widest line gives the width, and the height is one font
  // height plus a line spacing for each further line. Three lines with a height of 16 and a
  // spacing of 18 need 16 + 36 = 52. The lines are reported joined by spaces, and a label with no
  // visible width reports nothing.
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
  // Text grows away from the side it is aligned to, so right-aligned text gets longer to the left.
  // Reads the control without a test, so it needs one.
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
    // A colour of its own that equals the parent's needs no background either.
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
  // A new width can break the lines at other places, so the text is set again; SyncFont does the
  // same because of the metrics.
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
  // An ignored press would go on to the parent widget, which would then get the release too, and
  // the click would be lost here.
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
    // Both signals are needed: moving the caret with nothing selected changes no selection.
    connect(this, &QLineEdit::cursorPositionChanged, [this](int, int) { CopySelection(); });
  }
  QWidget* Widget() override { return this; }
  bool PassNative(Key k, ShiftState s) const override { return ClipboardKey(k, s); }
  void AfterNative() override { CopyBack(); }

 protected:
  Edit* E() const { return static_cast<Edit*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  // Without a selection the start is the caret and the length 0, the form in which UserSelect is
  // called.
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
    // An unchanged selection is not reported. One action can send both signals, and this leaves
    // only the first to reach the model.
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
    // The text goes before the selection, in one Input: after typing "c" behind "ab" the caret is
    // at 3, which lies past the end of the old text.
    Input([e, t, s, l] {
      e->UserSetText(t);
      e->UserSelect(s, l);
    });
  }
  void SyncCaption() override {
    QString t = ToQ(E()->Text());
    // setText moves the caret to the end and drops the undo history, so an equal text is not set
    // again. The selection is put back afterwards in either case.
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
        // 0 or less means no limit was given; QLineEdit's default of 32767 is used then.
        setMaxLength(E()->MaxLength > 0 ? E()->MaxLength : 32767);
        setAlignment(HAlign(E()->TextAlignment) | Qt::AlignVCenter);
        setFrame(E()->Border != BorderKind::None);
        // Only whether there is a password character counts; the style chooses the one that is
        // shown.
        setEchoMode(E()->PasswordChar ? QLineEdit::Password : QLineEdit::Normal);
        break;
      default: break;
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The widget finishes its own handling first, so the caret and selection are settled before
    // the click is passed on.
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
    // A "\r\n" pair becomes one '\n', and so does a '\r' on its own; a lone '\n' passes through as
    // it is.
    if (m[i] == '\r') {
      t += '\n';
      if (i + 1 < m.size() && m[i + 1] == '\n') ++i;
    } else {
      t += m[i];
    }
  }
  return ToQ(t);
}

// Turns each '\n' back into "\r\n", so "a\nb" becomes "a\r\nb". A text with lone line-end
// characters doesn't come back from the round trip unchanged.
std::string MemoModelText(const QString& q) {
  std::string t = FromQ(q), out;
  out.reserve(t.size());
  for (char c : t) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}

// Turns an offset in the model's text into one in the widget's, by not counting the '\n' of a
// pair. In "ab\r\ncd" the "c" is at 4 in the model and at 3 in the widget. An offset between '\r'
// and '\n' also gives 3, and one past the end stops at the end.
int MemoToWidget(const std::string& m, int pos) {
  int q = 0;
  for (int i = 0; i < pos && i < static_cast<int>(m.size()); ++i)
    if (!(m[i] == '\n' && i > 0 && m[i - 1] == '\r')) ++q;
  return q;
}

// The way back: a pair is stepped over as one character, so 3 in "ab\r\ncd" gives 4. The result
// never falls between '\r' and '\n', and stops at the end of the text.
int MemoToModel(const std::string& m, int q) {
  int i = 0, n = static_cast<int>(m.size());
  for (int k = 0; k < q && i < n; ++k) i += (m[i] == '\r' && i + 1 < n && m[i + 1] == '\n') ? 2 : 1;
  return i;
}

class MemoView : public QPlainTextEdit, public View {
 public:
  MemoView(QtDriver& d, Control* c) : QPlainTextEdit(nullptr), View(d, c) {
    // Unlike QLineEdit's textEdited, textChanged also comes for changes made by the program;
    // CopyBack sorts those out by Quiet() and by comparing the texts.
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
  // A key that only moves the caret leaves the text equal and CopyBack returns early, so the
  // selection is copied separately.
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
    // The offsets are worked out in the new text, as the cursor already refers to it. Selecting
    // backwards puts the anchor behind the position, hence the min and max.
    int a = MemoToModel(t, std::min(c.anchor(), c.position()));
    int b = MemoToModel(t, std::max(c.anchor(), c.position()));
    Memo* m = M();
    Input([m, t, a, b] {
      m->UserSetText(t);
      m->UserSelect(a, b - a);
    });
  }
  // Converts by the model's text, so that text must already match the widget's. AfterNative copies
  // the text first for this reason.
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
      // The common start and end are left alone. With "one\ntwo" shown and "one\ntwo\nsix" wanted,
      // pre is 7 and suf 0, so only "\nsix" is inserted at the end.
      qsizetype pre = 0, n = std::min(want.size(), have.size());
      while (pre < n && want[pre] == have[pre]) ++pre;
      // The end may not reach into the start already matched. Going from "aa" to "aaa", pre is 2
      // and suf must stay 0; counting the same letters twice would put the end of the replaced
      // part before its beginning.
      qsizetype suf = 0;
      while (suf < n - pre && want[want.size() - 1 - suf] == have[have.size() - 1 - suf]) ++suf;
      // A separate cursor makes the change; the visible caret is set from the model afterwards.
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
    // The end is converted by itself, because a line end in the selection counts two in the model
    // and one in the widget: in "ab\r\ncd", start 1 and length 4 become 1 to 4.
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
        // The bars are on or off as the model says, whether or not the text fits.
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

}  // namespace

// As with the lists, the views cast their control unchecked and rely on this pairing; other kinds
// give null.
View* viewparts::MakeTextView(QtDriver& d, Control* c) {
  switch (c->GetKind()) {
    case Kind::Label: return new LabelView(d, c);
    case Kind::Edit: return new EditView(d, c);
    case Kind::Memo: return new MemoView(d, c);
    default: return nullptr;
  }
}

}  // namespace plat::ui::qt
