// The alimony certificate's dialog from the menu over fake card and code-book
// modules under the real names: the period on activation, the person and a
// code chosen with each module's own set-up, the months' sums, a month's
// lines, the certificate handed to the viewer, and the failures (a missing
// module, a data folder that refuses the file). Then with the real card
// module and code book over the fixture year, the refusing folder among them.
#include "orvel/Spravka.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "library/base/QzDate.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/totals/Totals.h"
#include "orvel/tests/orvel_tree.h"
#include "orvel/tests/totals_lines.h"
#include "orvel/tests/year_files.h"

namespace {

class CertificateDialog : public qztest::OrvelTree {
 protected:
  CertificateDialog() {
    Settings(2019, 3);
    YearFolder(2019);
    for (const char* m : {"Karsen16a", "Tessar12a"}) Fake(m);
    Month("2019/Soval01.QzB", {{"K7", "601", S("Алименты"_cp), "1000.25"},
                               {"K7", "101", S("Оклад"_cp), "5000"},
                               {"K1", "601", S("Алименты"_cp), "999"}});
    Month("2019/Soval03.QzB", {{"K7", "601", S("Алименты"_cp), "234.25"}});
    Start();
  }

  void Month(const std::string& file, const std::vector<std::array<std::string, 4>>& lines) {
    qztest::TotalsLinesWrite(Data() + file, lines);
  }
  // The menu command, act on the dialog, then closed; false when it was not shown.
  bool Run(const std::function<void(TFormSpravka&)>& act) {
    bool shown = false;
    ui->Answer("FormSpravka", [&](plat::ui::Form& f) {
      shown = true;
      act(dynamic_cast<TFormSpravka&>(f));
      plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, "BitBtnCancel"));
    });
    Click("N24");
    return shown;
  }
  static void Press(plat::ui::Control* c) { plat::ui::Click(c); }
  static std::vector<std::string> Items(plat::ui::ListBox* l) {
    std::vector<std::string> items;
    for (int i = 0; i < l->Count(); ++i) items.push_back(l->Items()[i]);
    return items;
  }
  std::vector<std::string> SetUp(const std::string& module) const {
    std::vector<std::string> steps;
    for (const std::string& l : journal.Lines(module))
      if (l.find("Set(") != std::string::npos && !l.starts_with("Log")) steps.push_back(l);
    return steps;
  }
  std::string Document() const { return Data() + "Spravka.rtf"; }
  // The one question asked when the document cannot be made: the file named,
  // in lines of at most 40; nothing handed to the viewer.
  void ExpectRefused(const qztest::AskAnswers& asks) const {
    ASSERT_EQ(asks.asked.size(), 1u);
    const std::string& text = asks.asked[0].text;
    EXPECT_TRUE(text.starts_with(S("\rОшибка создания файла:\r"_cp))) << text;
    EXPECT_NE(text.find("Spravka.rtf"), std::string::npos);
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\r', from)) != std::string::npos; from = at + 1)
      EXPECT_LE(at - from, 40u) << text;
    EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
  }

  qztest::RecorderOnPath viewer_;
  const qztest::TempDir& tools_ = viewer_.tools;
};

TEST_F(CertificateDialog, PersonCodesMonthsLinesAndTheCertificate) {
  EXPECT_TRUE(Run([&](TFormSpravka& f) {
    const std::string today = DateTodayDMY();
    EXPECT_EQ(f.EditFinish->Text(), today);
    EXPECT_EQ(f.EditStart->Text(), "01.01." + today.substr(6, 4));
    EXPECT_FALSE(f.BitBtnRtf->Enabled());
    Press(f.ButtonTn);
    EXPECT_EQ(f.LabelTn->Caption(), "K7");
    EXPECT_EQ(f.EditFio->Text(), S("Петров П. П."_cp));
    f.EditNU->SetText("601");
    Press(f.Button2);
    EXPECT_EQ(f.EditNU->Text(), "601,2001");
    f.EditStart->SetText("15.01.2019");
    f.EditFinish->SetText("10.03.2019");
    Press(f.Button1);
    EXPECT_EQ(Items(f.ListBoxY), (std::vector<std::string>{"2019", "2019", "2019"}));
    EXPECT_EQ(Items(f.ListBoxM), (std::vector<std::string>{S("Январь"_cp), S("Февраль"_cp), S("Март"_cp)}));
    EXPECT_EQ(Items(f.ListBoxSym), (std::vector<std::string>{"1000.25", "", "234.25"}));
    EXPECT_EQ(f.LabelProp->Caption(), S("Одна тысяча двести тридцать четыре рубля 50 копеек"_cp));
    EXPECT_TRUE(f.BitBtnRtf->Enabled());
    // the lists move together; the month's lines of the chosen row
    f.ListBoxM->UserSelect(2);
    EXPECT_EQ(f.ListBoxY->ItemIndex(), 2);
    EXPECT_EQ(f.ListBoxSym->ItemIndex(), 2);
    f.ListBoxSym->UserSelect(0);
    f.ListBoxSym->UserDblClickItem(0);
    EXPECT_TRUE(f.GroupBoxKor->Visible());
    EXPECT_EQ(f.GroupBoxKor->Caption(), S("Начисления и удержания за Январь 2019 г."_cp));
    EXPECT_EQ(Items(f.ListBoxKor), (std::vector<std::string>{S(" 601 Алименты 1000.25"_cp), S(" 101 Оклад 5000"_cp)}));
    Press(f.BitBtnRtf);
  }));
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
  const std::string rtf = qztest::ReadAll(Document());
  EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
  EXPECT_NE(rtf.find("1000.25"), std::string::npos);
  EXPECT_NE(rtf.find("234.25"), std::string::npos);

  const THeadVar& hv = HV();
  const auto Q = [](std::string_view text) { return FakeQuote(text); };
  EXPECT_EQ(
      SetUp("Tessar12a"),
      (std::vector<std::string>{"PathAppSet(0," + Q(hv.PathApp) + ")", "PathSystemSet(0," + Q(hv.PathSystem) + ")",
                                "PathKimsaSet(0," + Q(hv.PathKimsa) + ")", "PathSysDllSet(0," + Q(hv.PathSysDll) + ")",
                                "PathDataSet(0," + Q(hv.PathData) + ")", "YearSet(0,2019)", "MonthSet(0,3)",
                                "PrnAppSet(0,\"\")", "PrnPathSet(0," + Q(hv.PathPrn) + ")"}));
  EXPECT_EQ(SetUp("Karsen16a"),
            (std::vector<std::string>{
                "PathQzBaseSet(0," + Q(hv.PathApp + "..\\") + ")", "PathBDSet(0," + Q(hv.PathData + "..\\..\\") + ")",
                "PathSysSet(0," + Q(hv.PathSystem + "..\\") + ")", "PathExpSet(0," + Q(hv.PathData + "..\\..\\") + ")",
                "PrnAppSet(0,\"xdg-open\")", "YearSet(0,2019)", "MonthSet(0,3)"}));
}

TEST_F(CertificateDialog, ChoosingThePersonClearsTheSumsAndAMissingModuleChangesNothingElse) {
  std::filesystem::remove(App() + "Dll/Tessar12a.so");
  for (const auto& e : std::filesystem::directory_iterator(App() + "Dll/"))
    if (e.path().filename().string().find("Tessar12a") != std::string::npos) std::filesystem::remove(e.path());
  qztest::AskAnswers asks;
  EXPECT_TRUE(Run([&](TFormSpravka& f) {
    f.EditNU->SetText("601");
    f.EditStart->SetText("01.01.2019");
    f.EditFinish->SetText("31.01.2019");
    Press(f.Button1);
    f.ListBoxSym->UserSelect(0);
    f.ListBoxSym->UserDblClickItem(0);
    Press(f.Button2);
    ASSERT_EQ(asks.asked.size(), 1u);
    EXPECT_NE(asks.asked[0].text.find("Tessar12a"), std::string::npos) << asks.asked[0].text;
    EXPECT_EQ(f.EditNU->Text(), "601");
    Press(f.ButtonTn);
    EXPECT_EQ(f.ListBoxSym->Count(), 0);
    EXPECT_EQ(f.ListBoxKor->Count(), 0);
    EXPECT_FALSE(f.GroupBoxKor->Visible());
    EXPECT_FALSE(f.BitBtnRtf->Enabled());
    // no row selected: a double click shows nothing
    f.ListBoxSym->OnDblClick(f.ListBoxSym);
    EXPECT_FALSE(f.GroupBoxKor->Visible());
  }));
}

TEST_F(CertificateDialog, ADataFolderThatRefusesTheFileIsToldInLinesOf40) {
  std::filesystem::create_directories(Document());  // a folder in its place
  qztest::AskAnswers asks;
  EXPECT_TRUE(Run([&](TFormSpravka& f) {
    Press(f.Button1);
    Press(f.BitBtnRtf);
  }));
  ExpectRefused(asks);
}

// The real Karsen16a and Tessar12a over the fixture year: the person and the
// alimony code chosen in the modules' own lists, the months' sums, the
// certificate handed to the viewer as its one argument, or, when the data
// folder refuses the file, told in lines of 40.
class CertificateRealModules : public CertificateDialog, public ::testing::WithParamInterface<bool> {};

TEST_P(CertificateRealModules, PersonAndCodeFromTheRealModules) {
  const bool refused = GetParam();
  if (refused) std::filesystem::create_directories(Document());  // a folder in its place
  qztest::AskAnswers asks;
  for (const char* m : {"Karsen16a", "Tessar12a"}) {
    std::filesystem::remove(App() + "Dll/" + m + ".so");
    std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", App() + "Dll/" + m + ".so");
  }
  qztest::YearWrite(Data());
  qztest::WriteCodeBook(Data() + "2019/Tessar.QzB", true,
                        {qztest::Code("1", "101", S("Оклад"_cp)), qztest::Code("2", "102", S("Премия"_cp)),
                         qztest::Code("3", "601", S("Алименты"_cp)), qztest::Code("4", "930", S("НДФЛ"_cp))});
  qztest::MsgScript modules(ui);  // what the modules themselves show
  std::vector<std::string> lists;
  ui->Answer(
      "FormMain",
      [&](plat::ui::Form& f) {
        auto* list = plat::ui::FindIn<plat::ui::ListBox>(f, "PanelMainQzColLiListBox");
        lists.push_back(std::to_string(list->Count()));
        list->UserSelect(2);  // ВАСИЛЬЕВ, then the code 601
        plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, "BitBtnOK"));
      },
      2);
  EXPECT_TRUE(Run([&](TFormSpravka& f) {
    Press(f.ButtonTn);
    EXPECT_EQ(f.LabelTn->Caption(), "K3");
    EXPECT_EQ(f.EditFio->Text(), qztest::YearPeople()[2].Name);
    f.EditNU->SetText("");
    Press(f.Button2);
    EXPECT_EQ(f.EditNU->Text(), qztest::kYearAlimonyCode);
    f.EditStart->SetText("01.11.2018");
    f.EditFinish->SetText("31.03.2019");
    Press(f.Button1);
    std::vector<std::string> want;
    for (const auto& [year, month] : {std::pair{2018, 11}, {2018, 12}, {2019, 1}, {2019, 2}, {2019, 3}})
      for (const auto& [code, sum] : qztest::YearLinesOf(2, year, month))
        if (code == qztest::kYearAlimonyCode) want.push_back(sum);
    EXPECT_EQ(Items(f.ListBoxSym), want);
    Press(f.BitBtnRtf);
  }));
  EXPECT_EQ(lists, (std::vector<std::string>{"5", "4"}));
  for (const qztest::Shown& m : modules.shown) ADD_FAILURE() << qztest::U(m.title) << ": " << qztest::U(m.text);
  if (refused) {
    ExpectRefused(asks);
    return;
  }
  EXPECT_TRUE(asks.asked.empty());
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Folder, CertificateRealModules, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Refused" : "Free"); });

}  // namespace
