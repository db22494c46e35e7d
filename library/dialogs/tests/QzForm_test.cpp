#include "library/dialogs/QzForm.h"

#include <gtest/gtest.h>

#include <memory>

#include "library/dialogs/QzImg.h"
#include "library/dialogs/QzInfo.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

class BaseForms : public ::testing::Test {
 protected:
  BaseForms() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~BaseForms() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }
  ui::HeadlessScope ui_;
};

struct CardForm : TQzFormMain {
  explicit CardForm(ui::Component* owner) : TQzFormMain(owner) {
    Edit = new ui::Edit(this);
    Edit->SetParent(this);
    Edit->SetHint("Card field");
  }
  ui::Edit* Edit;
};

TEST_F(BaseForms, NewFormKnowsNoCloneAndNoRow) {
  TQzForm f;
  EXPECT_EQ(f.CloneNo, -1);
  EXPECT_EQ(f.RowIndex, -1);
  EXPECT_EQ(f.RowKey, "");
  std::unique_ptr<CardForm> c(CreateFor<CardForm>(nullptr, 3));
  EXPECT_EQ(c->CloneNo, 3);
}

TEST_F(BaseForms, FontIsTheFirstTheSystemHas) {
  struct Case {
    std::vector<std::string> fonts;
    const char* expected;
    bool bold;
  };
  const Case cases[] = {
      {{"Microsoft Sans Serif", "MS Sans Serif", "Arial"}, "Microsoft Sans Serif", true},
      {{"MS Sans Serif", "Arial"}, "MS Sans Serif", true},
      {{"Arial"}, "Arial", true},
      {{"Courier New"}, "MS Sans Serif", false},  // none of the three: as designed
  };
  for (const Case& c : cases) {
    ui_->SetFonts(c.fonts);
    TQzFormMain f;
    EXPECT_EQ(f.GetFont().name, c.expected);
    EXPECT_EQ(f.GetFont().Bold(), c.bold);
    if (c.bold) {
      EXPECT_EQ(f.GetFont().size, 8);
      EXPECT_EQ(f.GetFont().charset, ui::kCharsetRussian);
    }
  }
}

TEST_F(BaseForms, StatusBarAndHintComponentExist) {
  TQzFormMain f;
  f.SetClientSize(400, 300);
  EXPECT_EQ(f.FindComponent("StatusBarQz"), f.StatusBar);
  EXPECT_EQ(f.FindComponent("ApplicationEventsQz"), f.AppEvents);
  EXPECT_TRUE(f.StatusBar->SimplePanel());
  EXPECT_EQ(f.StatusBar->SimpleText(), "");
  EXPECT_EQ(f.StatusBar->BoundsRect().bottom, f.ClientHeight());
}

TEST_F(BaseForms, HintsShowOnlyInTheActiveForm) {
  CardForm a(nullptr), b(nullptr);
  b.Edit->SetHint("Other field");
  a.Show();
  b.Show();  // b is active now
  ui::Hover(a.Edit);
  EXPECT_EQ(a.StatusBar->SimpleText(), "");
  EXPECT_EQ(b.StatusBar->SimpleText(), "Card field");
  a.Activate();
  ui::Hover(b.Edit);
  EXPECT_EQ(a.StatusBar->SimpleText(), "Other field");
  EXPECT_EQ(b.StatusBar->SimpleText(), "Card field");
}

// A form whose client panel's resize handler works on the derived form's own
// parts, as the suite's forms do.
struct PanelForm : TQzFormMain {
  PanelForm(int& resized) : TQzFormMain(nullptr), Resized(resized) {
    Panel = new ui::Panel(this);
    Panel->SetParent(this);
    Panel->SetAlign(ui::Align::Client);
    Panel->OnResize = [this](ui::Object*) { ++Resized; };
    SetClientSize(400, 300);
  }
  int& Resized;
  ui::Panel* Panel;
};

TEST_F(BaseForms, TheStatusBarLeavingAGoingFormResizesNothing) {
  int resized = 0;
  {
    PanelForm f(resized);
    f.SetClientSize(500, 300);
    ASSERT_GT(resized, 0);  // the handler is wired
    resized = 0;
  }
  // the derived form was gone when the status bar left: its handler must not run
  EXPECT_EQ(resized, 0);
}

TEST(ImageList, ItemAddRenumbersTheChain) {
  TQzImageList list;
  TQzImageItem* chain = TQzImageList::ItemAdd(7, nullptr, false, 0, nullptr);
  chain->Next = TQzImageList::ItemAdd(8, nullptr, false, 0, nullptr);
  TQzImageItem* first = TQzImageList::ItemAdd(1, nullptr, false, 0, chain);
  EXPECT_EQ(first->Index, 1);
  EXPECT_EQ(first->Next->Index, 2);
  EXPECT_EQ(first->Next->Next->Index, 3);
  list.Head->Next = first;
}

TEST(ImageList, FindByIndexNeverForMinusOne) {
  TQzImageList list;
  auto* b0 = new ui::Bitmap(16, 16);
  auto* b1 = new ui::Bitmap(16, 16);
  ui::Bitmap keep(4, 4);
  // built back to front as the lists do
  TQzImageItem* chain = TQzImageList::ItemAdd(0, &keep, false, 0, nullptr);
  chain = TQzImageList::ItemAdd(0, b1, true, 32896, chain);
  chain = TQzImageList::ItemAdd(0, b0, true, 32896, chain);
  list.Head->Next = chain;
  ui::Bitmap* found;
  ui::Color colour;
  EXPECT_TRUE(list.Find(1, found, colour));
  EXPECT_EQ(found, b1);
  EXPECT_EQ(colour, ui::Rgb(128, 128, 0));
  EXPECT_FALSE(list.Find(9, found, colour));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(colour, 0u);
  list.Head->Next->Next->Next->Index = -1;  // an item numbered -1
  EXPECT_FALSE(list.Find(-1, found, colour));
  EXPECT_EQ(found, nullptr);
  list.Clear();  // frees b0 and b1, not `keep`
  EXPECT_EQ(list.Head->Next, nullptr);
  EXPECT_EQ(keep.Width(), 4);
}

TEST_F(BaseForms, InfoTextSplitsAtItsLeadingSeparator) {
  EXPECT_EQ(InfoTextLines("|one|two").Join(","), "one,two");
  EXPECT_EQ(InfoTextLines("|one||two three").Join(","), "one,,two three");
  EXPECT_EQ(InfoTextLines("").Count(), 0);
  ui_->Answer("FormQzInfo", [](ui::Form& f) {
    auto& info = static_cast<TFormQzInfo&>(f);
    EXPECT_EQ(info.MemoMain->Lines().ToVector(), (std::vector<std::string>{"one", "", "two three"}));
    EXPECT_FALSE(info.BitBtnOK->Visible());
    EXPECT_EQ(info.BitBtnCancel->Caption(), "Close");
    EXPECT_EQ(f.Caption(), "Title");
    EXPECT_TRUE(info.MemoMain->ReadOnly());
    ui::PressEsc();
  });
  InfoShowText("Title", "Close", "|one||two three");
}

TEST_F(BaseForms, InfoAskAnswersAndSizes) {
  ui_->Answer("FormQzInfo", [](ui::Form& f) {
    auto& info = static_cast<TFormQzInfo&>(f);
    EXPECT_EQ(f.Width(), 600);
    EXPECT_EQ(f.Height(), 300);  // 0: as designed
    EXPECT_EQ(info.MemoMain->GetFont().name, "Courier New");
    EXPECT_EQ(info.BitBtnOK->Caption(), "Yes");
    EXPECT_EQ(info.BitBtnCancel->BoundsRect().right, info.PanelDown->ClientWidth() - 8);
    ui::Click(info.BitBtnOK);
  });
  plat::StringList lines;
  lines.Add("a");
  EXPECT_EQ(InfoAskListEx("T", "Yes", "No", 600, 0, "Courier New", lines), ui::mrOk);
  ui_->Answer("FormQzInfo", [](ui::Form& f) { ui::CloseForm(&f); });
  EXPECT_EQ(InfoAskText("T", "Yes", "No", "|x"), ui::mrCancel);
  // too small a size stays at the window's minimum
  ui_->Answer("FormQzInfo", [](ui::Form& f) {
    EXPECT_EQ(f.Width(), 480);
    ui::PressEnter();
  });
  EXPECT_EQ(InfoAskTextEx("T", "Yes", "No", 100, 100, "", "|x"), ui::mrOk);
}

}  // namespace
