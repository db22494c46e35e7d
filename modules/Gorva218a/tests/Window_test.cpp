// The certificates' window as Gorva218a.so shows it after a confirmed
// dialog, driven headless: the list over the report's file, the delete
// asking the multiple-rates question only from two sections (with its log
// lines), the numbering of a list sorted by a sum (each certificate once),
// the import refused for 2017, an empty list adding, the commands by the
// selected row.
#include <gmock/gmock.h>

#include <functional>

#include "library/base/QzAsk.h"
#include "modules/Gorva218a/P050View.h"
#include "modules/Gorva218a/tests/gorva_files.h"

namespace gorva_test {
namespace {

namespace ui = plat::ui;
using namespace p050;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Window : public ModuleTree {
 protected:
  void SetUp() override {
    ModuleTree::SetUp();
    for (const char* fake : {"QzBs10a", "Lisko08a", "Kimsa08a"}) PlaceFake("FakeOlder", root_ + "SysDll/", fake);
    Load(0);
  }
  std::string People() const { return Job() + "People.QzB"; }

  // A run: the dialog confirmed with the year given, then act on the window.
  void Run(const std::string& year, const std::function<void(ui::Form&)>& act) {
    qztest::AnswerByScript(ui_, "window FormI050Job\nset EditYear " + year + "\nclick BitBtnOK\nend\n");
    ui_->Answer("FormP050", [&](ui::Form& f) {
      act(f);
      qztest::RunScriptOn(ui_, f, "click BitBtnCancel\n");
    });
    TReportTexts texts = {"\\ \\1", "2018", "34", "1", "20190301", "0"};
    EXPECT_TRUE(report_->Execute("rep", texts));
  }
  // The list's row at index selected as by a click.
  static void Select(ui::Form& f, int index) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ASSERT_NE(list, nullptr);
    list->SetFocus();
    list->UserSelect(index);
  }
  // A menu item of the window by name.
  static ui::MenuItem* Item(ui::Form& f, std::string_view name) {
    for (ui::Component* c : f.Components())
      if (c->Name() == name) return dynamic_cast<ui::MenuItem*>(c);
    ADD_FAILURE() << "no menu item " << name;
    static ui::MenuItem none;
    return &none;
  }
  static int Rows(ui::Form& f) { return ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(); }
  // The card commands' log lines, indented by two blanks.
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    for (const std::string& l : Log0())
      if (l.starts_with("  ")) out.push_back(l.substr(2));
    return out;
  }
};

Fields Person(const char* number, const char* surname) { return {{S(kNumber), number}, {S(kSurname), surname}}; }

TEST_F(Window, DeleteAsksTheMultipleRatesQuestionOnlyFromTwoSections) {
  WriteCertificates(People(), {Certificate("1", Person("1", "A"), {{{S(kIncome), "1.00"}}}),
                               Certificate("2", Person("2", "B"), {{{S(kIncome), "1.00"}}, {{S(kIncome), "2.00"}}})});
  qztest::MsgScript messages(ui_);
  Run("2018", [&](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ASSERT_EQ(Rows(f), 3);
    Select(f, 1);  // a row of B
    messages.Then(S("Отменить"_cp));
    qztest::RunScriptOn(ui_, f, "click BitBtnDel\n");
    EXPECT_EQ(Rows(f), 3);
    EXPECT_EQ(list->ItemIndex(), 1);  // the row asked about stays selected
    messages.Then(S("Продолжить"_cp)).Then(S("Да"_cp));
    qztest::RunScriptOn(ui_, f, "click BitBtnDel\n");
    EXPECT_EQ(Rows(f), 1);
    Select(f, 0);
    messages.Then(S("Да"_cp));
    qztest::RunScriptOn(ui_, f, "click BitBtnDel\n");
    EXPECT_EQ(Rows(f), 0);
    // without a row nothing is allowed
    EXPECT_FALSE(ui::FindControl(f, "BitBtnDel")->Enabled());
  });
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("отражены несколько ставок налога"_cp)));
  EXPECT_EQ(messages.shown[0].buttons, (std::vector<std::string>{S("Продолжить"_cp), S("Отменить"_cp)}));
  EXPECT_THAT(messages.shown[1].text, HasSubstr(S("отражены несколько ставок налога"_cp)));
  EXPECT_EQ(messages.shown[2].text, S("\rПроизводить удаление справки о доходах\r(B  )?\r"_cp));
  EXPECT_THAT(messages.shown[3].text, HasSubstr(S("(A  )"_cp)));
  EXPECT_THAT(Log(), ElementsAre(S("Удаление карточки ..."_cp), S("Удаление карточки завершено"_cp),
                                 S("Удаление карточки ..."_cp), S("Удаление карточки завершено"_cp)));
}

TEST_F(Window, ADoubleClickMakesTheCertificateTheOneSelectedAtEachActivation) {
  WriteCertificates(People(), {Certificate("1", Person("1", "A"), {}), Certificate("2", Person("2", "B"), {})});
  qztest::MsgScript messages(ui_);
  Run("2018", [&](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetFocus();
    list->UserDblClickItem(1);
    Select(f, 0);
    // a message over the window: it is active again afterwards
    messages.Then("OK");
    AskOK("", "OK", "");
    EXPECT_EQ(list->ItemIndex(), 1);
  });
}

TEST_F(Window, NumberingOfAListSortedByASumGivesEachCertificateOneNumber) {
  // A's sections have the smallest and the largest income: apart when sorted by it
  WriteCertificates(People(), {Certificate("1", Person("", "A"), {{{S(kIncome), "1.00"}}, {{S(kIncome), "9.00"}}}),
                               Certificate("2", Person("", "B"), {{{S(kIncome), "5.00"}}})});
  qztest::MsgScript messages(ui_);
  Run("2018", [&](ui::Form& f) {
    auto* header = ui::FindIn<ui::HeaderControl>(f, "PanelMainQzColLiHeaderTop");
    ASSERT_NE(header, nullptr);
    for (int column : {kP050Number, kP050Surname}) header->UserSectionClick(column);  // their order off
    header->UserSectionClick(kP050Income);
    qztest::RunScriptOn(ui_, f, "set EditRenum 5\n");
    messages.Then(S("Выполнить"_cp)).Then(S("Продолжить"_cp));
    qztest::RunScriptOn(ui_, f, "click BitBtnRenum\n");
    EXPECT_EQ(ui::FindControl(f, "LabelProgress")->Caption(), "");
  });
  EXPECT_THAT(CertificateValues(People(), {S(kSurname), S(kNumber)}), ElementsAre("A/5", "B/6"));
  EXPECT_THAT(messages.shown[0].text, HasSubstr("\"5\"."));
}

TEST_F(Window, TheImportRefusesAYearBefore2018) {
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  Run("2017", [&](ui::Form& f) {
    EXPECT_TRUE(ui::FindControl(f, "BitBtnImpOrvel")->Enabled());
    qztest::RunScriptOn(ui_, f, "click BitBtnImpOrvel\n");
    EXPECT_TRUE(f.Enabled());
  });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            S("\rОтчетный год: 2017.\r\rФорма действует, начиная\rналогового периода 2018 года!\r"_cp));
}

// A certificate is added to the file, not to a row: an empty list adds too.
TEST_F(Window, AnEmptyListAddsACertificate) {
  WriteCertificates(People(), {});
  std::string caption;
  ui_->Answer("FormP050Job", [&](ui::Form& card) {
    caption = card.Caption();
    qztest::RunScriptOn(ui_, card, "click BitBtnCancel\n");
  });
  Run("2018", [&](ui::Form& f) {
    ASSERT_EQ(Rows(f), 0);
    EXPECT_TRUE(ui::FindControl(f, "BitBtnAdd")->Enabled());
    EXPECT_TRUE(Item(f, "MenuEditAdd")->Enabled());
    EXPECT_FALSE(ui::FindControl(f, "BitBtnEdit")->Enabled());
    qztest::RunScriptOn(ui_, f, "click BitBtnAdd\n");
    EXPECT_EQ(Rows(f), 0);  // cancelled
  });
  EXPECT_THAT(caption, HasSubstr(S("Добавление"_cp)));
}

TEST_F(Window, TheCommandsFollowTheSelectedRowAndTheNoun) {
  WriteCertificates(People(), {Certificate("1", Person("1", "A"), {})});
  Run("2018", [&](ui::Form& f) {
    Select(f, 0);
    EXPECT_TRUE(ui::FindControl(f, "BitBtnEdit")->Enabled());
    EXPECT_EQ(ui::FindControl(f, "BitBtnEdit")->Hint(), S("Исправить справку о доходах"_cp));
    EXPECT_FALSE(ui::FindControl(f, "BitBtnOK")->Enabled());  // no choosing here
    EXPECT_FALSE(Item(f, "MenuFileOK")->Visible());
    EXPECT_EQ(Item(f, "MenuEditUnlock")->Caption(), S("Разрешить доступ к справке о доходах"_cp));
    EXPECT_EQ(Item(f, "PopupMenuEdit")->Caption(), S("Исправить справку о доходах"_cp));
    EXPECT_FALSE(Item(f, "MenuServiceKimsaEnable")->Visible());
    EXPECT_FALSE(ui::FindControl(f, "PanelKimsa")->Visible());
  });
}

}  // namespace
}  // namespace gorva_test
