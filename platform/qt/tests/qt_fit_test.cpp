// Captions in the Qt driver (offscreen): the other system's dialog faces as
// the one installed face, each caption shown whole where the room beside its
// control allows (the model's geometry unchanged), tool buttons packed when
// their bar is too short, and what still does not show whole listed.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/codepage.h"
#include "platform/qt/paint.h"
#include "platform/qt/tests/qt_person.h"
#include "platform/qt/views.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace {

namespace ui = plat::ui;
namespace qt = plat::ui::qt;

constexpr std::string_view kLong = "Производить расчет с начала месяца"_cp;

template <class T>
T* Put(ui::Form& f, ui::WinControl* parent, std::string_view name, std::string_view caption, int left, int top,
       int width, int height) {
  auto* c = new T(&f);
  c->SetName(name);
  c->SetParent(parent);
  c->SetCaption(caption);
  if constexpr (std::is_same_v<T, ui::Label>) c->SetAutoSize(false);
  c->SetBounds(left, top, width, height);
  return c;
}

class QtFitTest : public ::testing::Test {
 protected:
  QtFitTest() {
    f.SetName("FormFit");
    f.SetClientSize(400, 300);
  }
  // The widget of a control, with every pending fitting done.
  QRect Shown(ui::Control* c) {
    qt_->Flush();
    return qt_->WidgetOf(c)->geometry();
  }
  std::vector<std::string> Cut() {
    std::vector<std::string> out;
    for (const qt::TextMisfit& m : qt_->Misfits(&f)) out.push_back(m.control + " " + m.why);
    return out;
  }
  // What a control's caption needs at least: its text in its face.
  int Need(ui::Control* c) { return ui::TextWidth(c->GetFont(), ui::StripAmpersands(c->Caption())); }

  qztest::QtScope qt_;
  ui::Form f;
};

TEST_F(QtFitTest, TheDialogFacesAreTheInstalledUiFaceAtTheirSize) {
  for (const char* name :
       {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "System"}) {
    SCOPED_TRACE(name);
    const QFont font = qt::ToQFont(ui::Font{name, 8});
    EXPECT_EQ(qt::FamilyFor(name), QStringLiteral("Carlito"));
    // the face the machine draws with: the one the suite installs
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Carlito"));
    EXPECT_EQ(font.pixelSize(), 11);
  }
  // faces of their own metrics keep theirs
  EXPECT_EQ(QFontInfo(qt::ToQFont(ui::Font{"Arial", 8})).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(QFontInfo(qt::ToQFont(ui::Font{"Times New Roman", 8})).family(), QStringLiteral("Liberation Serif"));
  // the advances are the face's own, whatever hinting the machine is set to
  QFont full = qt::ToQFont(ui::Font{"MS Sans Serif", 8});
  full.setHintingPreference(QFont::PreferNoHinting);
  EXPECT_EQ(ui::TextWidth(ui::Font{"MS Sans Serif", 8}, std::string(kLong)),
            QFontMetrics(full).horizontalAdvance(qt::ToQ(kLong)));
}

// A caption too wide for its control: the widget widens into the free room,
// the side its text is aligned to first; the model keeps its geometry.
TEST_F(QtFitTest, ACaptionWiderThanItsControlTakesTheFreeRoomBeside) {
  struct Case {
    const char* what;
    ui::Kind kind;
    ui::Alignment align;
    int left, width;    // the control, on a row of its own
    int neighbourLeft;  // a button level with it on its right; 0 none
    int wantLeft;       // where the widget begins; its width is what the caption needs
  };
  // the caption needs about 170 pixels (checked below)
  const Case cases[] = {
      {"label, room on the right", ui::Kind::Label, ui::Alignment::Left, 20, 60, 0, 20},
      {"label, a neighbour on the right", ui::Kind::Label, ui::Alignment::Left, 100, 60, 230, 230 - 170},
      {"label aligned right", ui::Kind::Label, ui::Alignment::Right, 300, 60, 0, 360 - 170},
      {"check box", ui::Kind::CheckBox, ui::Alignment::Left, 20, 60, 0, 20},
      {"button, both sides", ui::Kind::Button, ui::Alignment::Center, 150, 60, 0, -1},
  };
  int top = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Control* ctl = nullptr;
    if (c.kind == ui::Kind::Label) {
      auto* l = Put<ui::Label>(f, &f, "", kLong, c.left, top, c.width, 16);
      l->SetAlignment(c.align);
      ctl = l;
    } else if (c.kind == ui::Kind::CheckBox) {
      ctl = Put<ui::CheckBox>(f, &f, "", kLong, c.left, top, c.width, 17);
    } else {
      ctl = Put<ui::Button>(f, &f, "", kLong, c.left, top, c.width, 25);
    }
    if (c.neighbourLeft) Put<ui::Button>(f, &f, "", "OK", c.neighbourLeft, top, 60, 25);
    f.Show();
    const QRect w = Shown(ctl);
    const int need = qt_->ViewOf(ctl)->WidthForTexts();
    EXPECT_GT(need, c.width);
    EXPECT_NEAR(need, 170, 25);
    EXPECT_EQ(w.width(), need);
    if (c.wantLeft >= 0) {
      EXPECT_EQ(w.left(), c.wantLeft + (c.neighbourLeft || c.align == ui::Alignment::Right ? 170 - need : 0));
    } else {
      // centred: as much on either side
      EXPECT_LE(std::abs((c.left - w.left()) - (w.right() + 1 - c.left - c.width)), 1);
    }
    EXPECT_EQ(ctl->Width(), c.width);
    EXPECT_EQ(ctl->Left(), c.left);
    top += 30;
  }
  EXPECT_EQ(Cut(), std::vector<std::string>{});
}

TEST_F(QtFitTest, ANeighbourOnBothSidesLeavesTheCaptionCutAndListed) {
  auto* left = Put<ui::Button>(f, &f, "ButtonLeft", "<", 8, 10, 30, 25);
  auto* label = Put<ui::Label>(f, &f, "LabelTight", kLong, 40, 14, 60, 16);
  auto* right = Put<ui::Button>(f, &f, "ButtonRight", ">", 104, 10, 30, 25);
  f.Show();
  // as wide as the room between them, and listed
  EXPECT_EQ(Shown(label), QRect(left->Left() + left->Width(), 14, 104 - 38, 16));
  const std::vector<std::string> cut = Cut();
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].rfind("FormFit.LabelTight shows 66x", 0), 0u) << cut[0];

  // a hidden neighbour takes no room; shown again, it does
  right->SetVisible(false);
  EXPECT_EQ(Shown(label).width(), qt_->ViewOf(label)->WidthForTexts());
  EXPECT_EQ(Cut(), std::vector<std::string>{});
  right->SetVisible(true);
  EXPECT_EQ(Shown(label).width(), 66);
}

// A label whose far end lies under the control it labels moves out from
// under it into the free room on its other side.
TEST_F(QtFitTest, ALabelUnderTheControlBesideItMovesOutFromUnderIt) {
  auto* label = new ui::Label(&f);
  label->SetName("LabelRate");
  label->SetParent(&f);
  label->SetBounds(120, 12, 10, 13);
  label->SetCaption(kLong);  // as wide as its caption
  auto* edit = new ui::Edit(&f);
  edit->SetName("EditRate");
  edit->SetParent(&f);
  edit->SetBounds(200, 8, 90, 21);
  f.Show();
  ASSERT_GT(label->Left() + label->Width(), edit->Left());
  const QRect w = Shown(label);
  EXPECT_EQ(w.right() + 1, edit->Left());
  EXPECT_EQ(w.width(), Need(label));
  EXPECT_EQ(Cut(), std::vector<std::string>{});
  // with too little room on its other side it takes what there is, and is listed
  Put<ui::Button>(f, &f, "ButtonFar", "X", 0, 8, 110, 25);
  Shown(label);
  const std::vector<std::string> cut = Cut();
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].rfind("FormFit.LabelRate shows 90x", 0), 0u) << cut[0];
}

TEST_F(QtFitTest, CaptionsCutByAParentOrBeyondATabRowAreListedNotWhatAScrollBoxScrollsTo) {
  auto* panel = Put<ui::Panel>(f, &f, "PanelRates", "", 0, 0, 200, 60);
  Put<ui::Label>(f, panel, "LabelPast", "Стр.=22%"_cp, 190, 8, 60, 16);  // past the panel's edge
  auto* box = new ui::ScrollBox(&f);
  box->SetName("ScrollBoxAll");
  box->SetParent(&f);
  box->SetBounds(0, 70, 200, 60);
  Put<ui::Label>(f, box, "LabelBelow", "Ниже"_cp, 8, 200, 60, 16);  // scrolled to
  auto* pages = new ui::PageControl(&f);
  pages->SetName("PageControlMany");
  pages->SetParent(&f);
  pages->SetBounds(0, 140, 160, 100);
  for (std::string_view c : {"Основное"_cp, "Дополнительные"_cp, "Группа"_cp}) {
    auto* t = new ui::TabSheet(&f);
    t->SetCaption(c);
    t->SetPageControl(pages);
  }
  f.Show();
  const std::vector<std::string> cut = Cut();
  auto listed = [&](const std::string& start) {
    return std::count_if(cut.begin(), cut.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; });
  };
  EXPECT_EQ(listed("FormFit.PanelRates.LabelPast shows 10x"), 1);
  EXPECT_GE(listed("FormFit.PageControlMany shows"), 1);  // a tab past the row's end
  EXPECT_EQ(listed("FormFit.ScrollBoxAll"), 0);
}

TEST_F(QtFitTest, ToolButtonsPastTheirBarsEndArePackedCloser) {
  auto* bar = new ui::ToolBar(&f);
  bar->SetParent(&f);
  bar->SetAlign(ui::Align::Top);
  bar->ShowCaptions = true;
  std::vector<ui::ToolButton*> buttons;
  int x = 0;
  for (std::string_view c :
       {"Выбрать карточку"_cp, "Закрыть"_cp, "Добавить карточку"_cp, "Исправить карточку"_cp, "Параметры"_cp}) {
    auto* t = new ui::ToolButton(&f);
    t->SetParent(bar);
    t->SetCaption(c);
    buttons.push_back(t);
  }
  for (ui::ToolButton* t : buttons) {
    const int w = Need(t) + 24;  // more room than the captions take
    t->SetBounds(x, 2, w, 22);
    x += w;
  }
  ASSERT_GT(x, 400);
  ASSERT_LT(x - 5 * 16, 400);
  f.Show();
  Shown(buttons[0]);
  EXPECT_EQ(Cut(), std::vector<std::string>{});
  int end = 0;
  for (ui::ToolButton* t : buttons) {
    SCOPED_TRACE(t->Caption());
    const QRect w = qt_->WidgetOf(t)->geometry();
    EXPECT_EQ(w.left(), end);  // side by side, in their order
    EXPECT_LT(w.width(), t->Width());
    end = w.right() + 1;
  }
  EXPECT_LE(end, 400);
  // a wider window gives them their width again
  f.SetClientSize(x + 10, 300);
  EXPECT_EQ(Shown(buttons[4]), qt::ToQRect(buttons[4]->BoundsRect()));
}

// What the driver measures is what Qt draws: a control as wide as its
// caption needs draws all of it, one a few pixels narrower does not.
TEST_F(QtFitTest, TheMeasuredWidthIsWhatTheCaptionIsDrawnIn) {
  auto* label = Put<ui::Label>(f, &f, "", kLong, 0, 0, 300, 16);
  auto* button = Put<ui::Button>(f, &f, "", kLong, 0, 30, 300, 25);
  auto* check = Put<ui::CheckBox>(f, &f, "", kLong, 0, 60, 300, 17);
  f.Show();
  for (ui::Control* c : std::initializer_list<ui::Control*>{label, button, check}) {
    SCOPED_TRACE(ui::KindName(c->GetKind()));
    QWidget* w = qt_->WidgetOf(c);
    // from the first column with a dark pixel (the caption's; frames and
    // marks are lighter) to the last
    auto inked = [&](int width) {
      w->resize(width, w->height());
      const QImage img = w->grab().toImage();
      int first = -1, last = -1;
      for (int x = 0; x < img.width(); ++x)
        if (qztest::DarkPixels(img, QRect(x, 0, 1, img.height())) > 0) {
          if (first < 0) first = x;
          last = x;
        }
      return first < 0 ? 0 : last - first + 1;
    };
    const int need = qt_->ViewOf(c)->WidthForTexts();
    const int whole = inked(300);
    EXPECT_GT(whole, 150);
    EXPECT_GE(inked(need), whole - 1);  // a blank column of the last letter's advance may go
    EXPECT_LT(inked(need - 6), whole - 2);
  }
}

}  // namespace
