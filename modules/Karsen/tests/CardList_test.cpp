// The card list of the built Karsen16a as a host shows it (Execute and
// ExecuteCard through TDllKarsen16a), its window worked with the window
// script's commands: what it opens on, choosing and closing, an empty month,
// the commands' texts and keys with and without the quick search, and a card
// that another program edits meanwhile, and a card file that cannot be
// prepared.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/records/QzBCnt.h"
#include "library/tests/msg_script.h"
#include "modules/Karsen/tests/card_list.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
namespace key = plat::ui::key;

class KarsenCardList : public qztest::CardListFixture {
 protected:
  // The commands' menu items: "+" enabled or "-", then the key, then "h" when hidden.
  static std::string State(ui::MenuItem* m) {
    std::string s = m->Enabled() ? "+" : "-";
    const ui::ShortCut k = m->GetShortCut();
    if (k == ui::MakeShortCut(key::Return)) s += "Enter";
    else if (k == ui::MakeShortCut(key::Space)) s += "Space";
    else if (k == ui::MakeShortCut(key::Insert)) s += "Ins";
    else if (k == ui::MakeShortCut(key::Delete)) s += "Del";
    else if (k == ui::MakeShortCut(key::Escape)) s += "Esc";
    else if (k != 0) s += "?";
    if (!m->Visible()) s += "h";
    return s;
  }
  // Choose, close, add, edit, delete, unlock.
  static std::vector<std::string> Commands(ui::Form& f) {
    std::vector<std::string> out;
    for (const char* name :
         {"MenuFileOK", "MenuFileCancel", "MenuEditAdd", "MenuEditEdit", "MenuEditDel", "MenuEditUnlock"})
      out.push_back(State(Item(f, name)));
    return out;
  }
  static bool Enabled(ui::Form& f, const char* name) { return ui::FindControl(f, name)->Enabled(); }
};

using ::testing::ElementsAre;

TEST_F(KarsenCardList, ExecuteOpensWithNoRowAndAChoiceClosesItWithOK) {
  MakeFixture(2017);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Карточки (Версия 2018.02.20)"_cp));
    EXPECT_EQ(f.Width(), 600);
    EXPECT_EQ(f.Height(), 480);
    EXPECT_EQ(ui::FindControl(f, "PanelEdit")->Width(), 128);
    EXPECT_EQ(ui::FindControl(f, "PanelResult")->Height(), 33);
    EXPECT_EQ(List(f)->ItemIndex(), -1);
    EXPECT_THAT(Commands(f), ElementsAre("-", "+Esc", "+Ins", "-h", "-h", "-h"));
    // the cards as the file holds them: number, name, dismissal date, key
    const auto rows = Rows(f);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_THAT(rows[1].texts, ElementsAre("7", S("ПЕТРОВА АННА"_cp), "31.03.2017", "20171"));
    EXPECT_EQ(rows[1].picture, "ImageNormal");
    Script(f, "select PanelMainQzColLiListBox #1\n"
              "key PanelMainQzColLiListBox Enter\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 1);
  ui_->Answer("FormMain", [&](ui::Form& f) { Script(f, "key PanelMainQzColLiListBox Esc\n"); });
  EXPECT_EQ(host->Dll().Execute(), 0);
}

TEST_F(KarsenCardList, ExecuteCardSelectsTheKeyAndAnswersTheChosenOne) {
  MakeFixture(2017);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  struct Case {
    const char* name;
    std::string key;
    int opensOn;         // the row selected at first; -1 none
    const char* script;  // then
    bool chosen;
    std::string out;
  } cases[] = {
      {"its card selected, another chosen by a double click", "20171", 1, "dblclick #2", true, "20172"},
      {"its card chosen with the OK button", "20170", 0, "click BitBtnOK\n", true, "20170"},
      {"a key not in the file: no row, nothing to choose; closed", "99999", -1, "click BitBtnCancel\n", false, "99999"},
      {"no key, closed from the menu", "", -1, "menu MenuFileCancel\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->Answer("FormMain", [&](ui::Form& f) {
      EXPECT_EQ(List(f)->ItemIndex(), c.opensOn);
      const bool row = c.opensOn >= 0;
      EXPECT_EQ(Item(f, "MenuFileOK")->Enabled(), row);
      EXPECT_EQ(Enabled(f, "BitBtnOK"), row);
      EXPECT_EQ(Enabled(f, "ToolButtonOK"), row);
      if (std::string(c.script) == "dblclick #2") {
        Script(f, "select PanelMainQzColLiListBox #2\n");
        ui::DblClick(List(f));
      } else {
        Script(f, c.script);
      }
    });
    std::string key = c.key;
    EXPECT_EQ(host->Dll().ExecuteCard(key), c.chosen);
    EXPECT_EQ(key, c.out);
  }
  // a cancel leaves the caller's buffer as it was
  RawModule raw(QZ_KARSEN16A);
  ui_->Answer("FormMain", [&](ui::Form& f) { Script(f, "click BitBtnCancel\n"); });
  const qztest::RawAnswer a = qztest::RawCall(raw, host->Dll().Clone, "ExecuteCard", {}, "20171", 1023);
  EXPECT_FALSE(a.ok);
  EXPECT_TRUE(a.untouched);
  EXPECT_EQ(a.length, 1023);
}

TEST_F(KarsenCardList, AnEmptyMonthEnablesAddOnly) {
  MakeFixture(2017);  // March; April has no file yet
  auto host = Host(qztest::kKarsen16a, 2017, 4);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(List(f)->Count(), 0);
    EXPECT_THAT(Commands(f), ElementsAre("-", "+Esc", "+Ins", "-h", "-h", "-h"));
    for (const char* b : {"BitBtnOK", "ToolButtonOK", "BitBtnEdit", "ToolButtonEdit", "BitBtnDel", "BitBtnUnlock"})
      EXPECT_FALSE(Enabled(f, b)) << b;
    EXPECT_TRUE(Enabled(f, "BitBtnAdd"));
    EXPECT_TRUE(Enabled(f, "ToolButtonAdd"));
    // the prints of all cards follow the window; the parameters never are
    EXPECT_TRUE(Item(f, "MenuServPrnNDFL1")->Enabled());
    EXPECT_TRUE(Item(f, "MenuServPrnKarSpr")->Enabled());
    EXPECT_FALSE(Item(f, "MenuServParam")->Enabled());
    EXPECT_FALSE(Enabled(f, "BitBtnParam"));
    EXPECT_FALSE(Enabled(f, "ToolButtonParam"));
    EXPECT_EQ(ui::FindControl(f, "BitBtnParam")->Hint(), S("Параметры табеля"_cp));
    Script(f, "click BitBtnCancel\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_TRUE(std::filesystem::exists(qztest::CardFile(Data(), 2017, 4)));  // made by the window
}

TEST_F(KarsenCardList, TheCommandsTextsAndTheKeysTheQuickSearchTakes) {
  MakeFixture(2017);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    Script(f, "select PanelMainQzColLiListBox #0\n");
    EXPECT_THAT(Commands(f), ElementsAre("+Enter", "+Esc", "+Ins", "+Space", "+Del", "+"));
    EXPECT_EQ(Item(f, "MenuFileOK")->Caption(), S("Открыть карточку"_cp));
    EXPECT_EQ(Item(f, "MenuEditAdd")->Caption(), S("Добавить карточку"_cp));
    EXPECT_EQ(Item(f, "MenuEditEdit")->Caption(), S("Исправить карточку"_cp));
    EXPECT_EQ(Item(f, "MenuEditDel")->Caption(), S("Удалить карточку"_cp));
    EXPECT_EQ(Item(f, "MenuEditUnlock")->Caption(), S("Разрешить доступ к карточке"_cp));
    // the buttons keep their captions and take the texts as hints
    EXPECT_EQ(ui::FindControl(f, "BitBtnUnlock")->Caption(), S("Раз&блокировать"_cp));
    EXPECT_EQ(ui::FindControl(f, "BitBtnUnlock")->Hint(), S("Разрешить доступ к карточке"_cp));
    EXPECT_EQ(ui::FindControl(f, "ToolButtonOK")->Hint(), S("Открыть карточку"_cp));
    EXPECT_EQ(ui::FindControl(f, "BitBtnOK")->Caption(), S("Выбрать"_cp));

    // a digit opens the quick search on the number; letters go nowhere
    Script(f, "key PanelMainQzColLiListBox 0\n"
              "key PanelMainQzColLiEditSearch a\n"
              "expect PanelMainQzColLiEditSearch 0\n");
    EXPECT_EQ(List(f)->ItemIndex(), IndexShowing(f, "007"));
    EXPECT_THAT(Commands(f), ElementsAre("+", "+", "+Ins", "+", "+", "+"));
    // Space and Delete stay in the edit (no card, no question); Enter and
    // Esc close the search, not the window; the keys come back
    ui::Control* search = ui::FindControl(f, "PanelMainQzColLiEditSearch");
    Script(f, "key PanelMainQzColLiEditSearch Space\n"
              "key PanelMainQzColLiEditSearch Del\n");
    EXPECT_TRUE(search->Showing());
    Script(f, "key PanelMainQzColLiEditSearch Enter\n");
    EXPECT_FALSE(search->Showing());
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    EXPECT_THAT(Commands(f), ElementsAre("+Enter", "+Esc", "+Ins", "+Space", "+Del", "+"));
    Script(f, "key PanelMainQzColLiListBox 1\n"
              "key PanelMainQzColLiEditSearch Esc\n");
    EXPECT_FALSE(search->Showing());
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    EXPECT_EQ(List(f)->ItemIndex(), IndexShowing(f, "12"));
    EXPECT_THAT(Commands(f), ElementsAre("+Enter", "+Esc", "+Ins", "+Space", "+Del", "+"));
    Script(f, "click BitBtnCancel\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
}

TEST_F(KarsenCardList, ACardEditedElsewhereShowsItsPictureUntilTheRefresh) {
  MakeFixture(2017);
  const std::string file = qztest::CardFile(Data(), 2017, 3);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    Script(f, "select PanelMainQzColLiListBox #1\n");
    CardFieldSet(file, "20170", kQzFieldEdit, "1");
    EXPECT_EQ(Rows(f)[0].picture, "ImageNormal");  // not yet
    ui_->Advance(1100);
    EXPECT_EQ(Rows(f)[0].picture, "ImageEdit");
    EXPECT_EQ(Rows(f)[1].picture, "ImageNormal");
    EXPECT_EQ(List(f)->ItemIndex(), 1);  // the refill keeps the selection
    CardFieldSet(file, "20170", kQzFieldEdit, "");
    ui_->Advance(1100);
    EXPECT_EQ(Rows(f)[0].picture, "ImageNormal");
    Script(f, "click BitBtnCancel\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
}

}  // namespace

namespace {

TEST_F(KarsenCardList, AFileThatCannotBePreparedShowsNoWindowAndAnswersFalse) {
  std::filesystem::create_directories(Data() + "2017");
  qztest::WriteAll(qztest::CardFile(Data(), 2017, 3), "not a record file");
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Завершить"_cp)).Then(S("Завершить"_cp));
  EXPECT_EQ(host->Dll().Execute(), 0);  // no FormMain is answered
  std::string key = "20170";
  EXPECT_FALSE(host->Dll().ExecuteCard(key));
  EXPECT_EQ(key, "20170");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, S("Системная ошибка"_cp));
}

}  // namespace
