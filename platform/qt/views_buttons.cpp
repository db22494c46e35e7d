// The button, check box and radio views.
#include "platform/qt/viewparts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <algorithm>
#include <type_traits>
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

// ---------------------------------------------------------------- buttons

QIcon GlyphIcon(const BitBtn& b, QStyle* style) {
  // The button's own bitmap comes first, then a standard icon chosen by the glyph's name, and
  // otherwise a null icon, for which Texts adds no width.
  if (!b.Glyph.Empty()) {
    // several pictures side by side: the first is the normal look; the
    // bottom-left pixel's colour is see-through
    const Bitmap& g = b.Glyph;
    // At least 1, so the division holds when the count is 0. A bitmap 36 wide with 2 glyphs gives
    // w = 18, and the copy below takes columns 0 to 17.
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

// A click passes through Clicked, not ClickInput, because a button pressed by key or accelerator
// may still have to take the focus before the model sees the click.
class ButtonView : public QPushButton, public View {
 public:
  ButtonView(QtDriver& d, Control* c) : QPushButton(nullptr), View(d, c) {
    // Otherwise a push button in a dialog may act as the default by itself; which one is the
    // default comes from the model, in SyncOwn.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, [this] { Clicked(); });
  }
  QWidget* Widget() override { return this; }
  // the caption and the glyph before it, centred together
  std::vector<TextRoom> Texts() override {
    if (!ctl_ || text().isEmpty()) return {};
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The glyph counts as part of the text: a caption of 60 with an icon 16 wide needs 60 + 16 + 4
    // = 80.
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    QSize need = MnemonicSize(*this, room, text());
    if (!icon().isNull()) need.rwidth() += icon().actualSize(iconSize()).width() + 4;
    return {Placed(StripAmpersands(ctl_->Caption()), need, room, Qt::AlignCenter)};
  }
  // The content is centred, so widening on both sides keeps it where it was.
  Grow Growth() const override { return Grow::Both; }

 protected:
  Button* B() const { return static_cast<Button*>(ctl_); }
  void Clicked() {
    if (Quiet() || !ctl_) return;
    Button* b = B();
    // as a person's click: the focus first (a mouse press moved it already);
    // a focus an exit handler refused takes the click with it
    bool pressed = drv_.Pressed() == b;
    // Whether the mouse pressed this button is read before the closure runs, as the state at the
    // moment of the click.
    Input([b, pressed] {
      Form* f = b->ParentForm();
      if (b->CanFocus() && f && f->ActiveControl() != b) {
        // A mouse press has already tried to move the focus. If another control is still active,
        // the move was refused, and trying again would run the exit handler a second time.
        if (pressed) return;
        // No press came before, so the form is activated and the focus moved here. The active
        // control is compared again afterwards, since an exit handler can still refuse, and then
        // the click is dropped.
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
    // Only a BitBtn has a glyph; for a plain Button the cast gives null and the icon is left
    // alone.
    if (p == Prop::Picture || p == Prop::Value) {
      if (auto* bb = dynamic_cast<BitBtn*>(B())) setIcon(GlyphIcon(*bb, style()));
    }
  }
};

class ToolButtonView : public QToolButton, public View {
 public:
  ToolButtonView(QtDriver& d, Control* c) : QToolButton(nullptr), View(d, c) {
    setAutoRaise(true);
    // Qt has already flipped a checkable button when this arrives. The model's Down is put back
    // first, so the lasting state is what the model makes of the click.
    connect(this, &QAbstractButton::clicked, [this] {
      if (Quiet()) return;
      SyncOwn(Prop::Checked);
      ClickInput();
    });
  }
  QWidget* Widget() override { return this; }
  std::vector<TextRoom> Texts() override {
    if (!ctl_ || text().isEmpty()) return {};
    // The room is the widget less the style's frame on each side: with a frame of 2, a button of
    // 80 by 24 leaves 76 by 20.
    const int fw = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect room = rect().adjusted(fw, fw, -fw, -fw);
    return {Placed(StripAmpersands(ctl_->Caption()), MnemonicSize(*this, room, text()), room, Qt::AlignCenter)};
  }

 protected:
  ToolButton* T() const { return static_cast<ToolButton*>(ctl_); }
  // shown without its accelerator mark; a "&" left from "&&" is doubled, or
  // Qt would take it for a mnemonic again
  void SyncCaption() override {
    // "Save && &Close" is stripped to "Save & Close", then doubled to "Save && Close", which Qt
    // draws as "Save & Close".
    setText(ToQ(StripAmpersands(T()->Caption())).replace(QLatin1Char('&'), QStringLiteral("&&")));
  }
  // Ignores which property changed and copies both. Checkable has to come first, because Qt
  // ignores setChecked on a button that is not checkable.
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
  // Qt changes the mark before it signals. After the model has handled the click, the mark is set
  // again from the model, which undoes a change the model did not make. ctl_ is tested once more
  // because the click may have detached the view.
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
    // The "this->" is needed: text() comes from the template parameter Box, and the compiler would
    // not look for it there without it.
    if (!ctl_ || this->text().isEmpty()) return {};
    QStyleOptionButton opt;
    this->initStyleOption(&opt);
    const QRect room = this->style()->subElementRect(
        std::is_same_v<Box, QRadioButton> ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, this);
    return {Placed(StripAmpersands(ctl_->Caption()), MnemonicSize(*this, room, this->text()), room,
                   Qt::AlignLeft | Qt::AlignVCenter)};
  }
  // The mark stands at the left with the caption after it, so growing to the right leaves the mark
  // in place.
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
    // A program may set the grey state even where the user may not reach it, so three states are
    // also allowed while the model is Grayed. They are withdrawn at the next sync after it leaves
    // that state.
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
  // Qt would otherwise uncheck the other radio buttons of the same parent by itself. Which one is
  // on is the model's decision, and each button is synced from it.
  RadioView(QtDriver& d, Control* c) : ToggleView(d, c) { setAutoExclusive(false); }

 protected:
  RadioButton* R() const { return static_cast<RadioButton*>(ctl_); }
  void SyncCaption() override { setText(ToQ(R()->Caption())); }
  void SyncOwn(Prop p) override {
    if (p == Prop::Checked || p == Prop::Value) setChecked(R()->Checked());
  }
};

// One control in the model, but several widgets here: the frame and one radio button per item,
// where the position in radios_ is the item's index.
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
      // A radio button's own initStyleOption is protected, so the option is filled from outside.
      // The room comes out in the button's pixels and is moved by its position into the group's.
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
    // The rebuild must come before the marks are set, because new buttons start unchecked. An
    // ItemIndex that matches no button, such as -1, leaves them all off.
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
      // The buttons take no focus themselves, since the model knows only the group as a control.
      r->setFocusPolicy(Qt::NoFocus);
      connect(r, &QAbstractButton::clicked, [this, i] {
        if (Quiet() || !ctl_) return;
        RadioGroup* g = G();
        Input([g, i] { g->UserSelect(i); });
        // Puts the marks back to the model's index, since Qt has already changed the clicked
        // button and, without exclusivity, leaves the old one on.
        if (ctl_) Sync(Prop::ItemIndex);
      });
      // A child added to a parent that is already visible stays hidden until it is shown.
      r->show();
      radios_.push_back(r);
    }
    Arrange();
  }
  // Items run down each column first. With 5 items in 2 columns, rows = (5 + 1) / 2 = 3, so item 4
  // lies in column 1, row 1; in a group 216 wide, colW is 100 and its x is 108. No items means no
  // rows, hence the early return before the division.
  void Arrange() {
    int n = static_cast<int>(radios_.size());
    if (n == 0) return;
    int cols = std::max(1, G()->Columns), rows = (n + cols - 1) / cols;
    int lh = fontMetrics().height();
    int top = lh + 2, room = std::max(0, height() - top - 4);
    // Rows share the height but never get lower than a line plus 4. With lh 16 and 3 rows, a
    // height of 100 gives 78 / 3 = 26; a height of 60 gives 12, raised to 20, and the last rows
    // run past the bottom instead of over each other.
    int rowH = std::max(lh + 4, room / rows), colW = std::max(1, (width() - 16) / cols);
    for (int i = 0; i < n; ++i) radios_[i]->setGeometry(8 + (i / rows) * colW, top + (i % rows) * rowH, colW, lh + 4);
  }

 private:
  std::vector<QRadioButton*> radios_;
};

}  // namespace

// Gives null for a kind outside this group. MakeView sends tool buttons here only in the Button
// and Check styles.
View* viewparts::MakeButtonView(QtDriver& d, Control* c) {
  switch (c->GetKind()) {
    case Kind::Button:
    case Kind::BitBtn: return new ButtonView(d, c);
    case Kind::ToolButton: return new ToolButtonView(d, c);
    case Kind::CheckBox: return new CheckView(d, c);
    case Kind::RadioButton: return new RadioView(d, c);
    case Kind::RadioGroup: return new RadioGroupView(d, c);
    default: return nullptr;
  }
}

}  // namespace plat::ui::qt
