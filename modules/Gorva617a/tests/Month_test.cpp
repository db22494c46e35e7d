// End to end on the installed tree: January and February of 2019 keyed and
// calculated in the payroll program (orvel/tests/month_run.h), then the
// summary-reports host Ulmarsk runs Gorva617a for the first quarter under
// the script driver: the organisation chosen in the directory, the import
// from the real totals module Soval16a (the leave-document modules it reads
// dates from are the kit's fakes), the return written and the document
// saved. The return validates against the official schema; its section 1
// is the two months of the hand-computed table, section 2 one line a month.
#include <gmock/gmock.h>

#include "library/records/QzBase.h"
#include "library/tests/scripted_run.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "modules/Gorva617a/tests/d060_schema.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "orvel/tests/month_run.h"
#include "outside/Ulmar/Ulmarsk.h"

namespace d060test {
namespace {

class D060Month : public orvelmonth::OrvelMonthTree {
 protected:
  std::string Root() const { return tree.path() + "/"; }
  // The host on the report "rep" of Gorva617a, first quarter of 2019, organisation 1.
  void Report() {
    fs::create_directories(Root() + "Ulmar/Data");
    WriteFirms(Root() + "Ulmar/Data/Firm.QzB");
    TUlmarskReport kept(Root() + "Ulmar/Data/Ulmarsk.QzB", "rep");
    kept.Module = kept.Kind = "Gorva617a";
    kept.Texts = {"", "2019", "21", "0", "20190410", ""};
    ASSERT_TRUE(kept.Save());
    // no vacation or sick-leave documents in these months: the kit's modules stand in
    PlaceFake("FakeOlder", Root() + "WinOrvel/Dll/Brenik16a/", "Brenik16a");
    PlaceFake("FakeOlder", Root() + "WinOrvel/", "Lumev10a");
  }
  qztest::ProgramRun Ulmarsk(const std::string& script) {
    return qztest::RunScripted(scripts, script, Root() + "Ulmar/Ulmarsk", {"Gorva617a", "rep"});
  }
  // The fields of the document's record, "code=value" (1251).
  std::vector<std::string> Document() {
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(Root() + "Ulmar/Data/rep/Main.QzB");
    EXPECT_TRUE(b.BaseOpen());
    if (b.RecordGo(1) && b.RecordFind(qztest::kK, S(kD060Record)) && b.RecordRead())
      for (const TQzBInfoList* f = b.FieldsHead(); f; f = f->Next) out.push_back(f->Code + "=" + f->Value);
    b.BaseClose();
    return out;
  }
};

TEST_F(D060Month, TheQuarterImportedFromTheTwoMonthsWrittenAndSaved) {
  JanuaryAndFebruary([](const std::string&) {});
  if (HasFatalFailure()) return;
  Report();
  if (HasFatalFailure()) return;
  // Each message answered with its button; its text printed, then checked to hold `text`, in order.
  std::vector<std::string> texts;
  std::string script = "window FormD060\n"
                       "click BitBtnFirm\n"
                       "click BitBtnImport\n"
                       "expect Edit060 2\n"
                       "expect Edit070 20436\n"
                       "expect Edit080 0\n"
                       "expect EditR2DownSum 160000.00\n"
                       "select PageControl1 #1\n"
                       "select ComboBoxKodPlace #5\n"
                       "click BitBtnFile\n"
                       "click BitBtnOK\n"
                       "end\n"
                       "window FormGavro\nselect PanelMainQzColLiListBox #0\nclick BitBtnChoose\nend\n";
  const auto answer = [&](std::string_view text, std::string_view button) {
    texts.push_back(U(text));
    script += "window FormQzMsg\nprint Label1\nclick \"" + U(button) + "\"\nend\n";
  };
  // the totals module: March has no totals yet
  answer("Нет информации за \"03-Март 2019\"!"_cp, "Продолжить"_cp);
  // the import: the question, both sections cleared, the advice
  answer("Выполнить Импорт?"_cp, "Выполнить"_cp);
  answer("Раздел 1 ОЧИСТИТЬ"_cp, "Очистить"_cp);
  answer("Раздел 2 ОЧИСТИТЬ"_cp, "Очистить"_cp);
  script += "window FormQzInfo\nclick " + U("Закрыть"_cp) + "\nend\n";
  // the return saved into the tree's root under its prescribed name
  script += "window FormD060File\nwait 300\nclick BitBtnSave\nclick BitBtnCancel\nend\nfile * " + Root() +
            "return.xml\n";
  answer("Имя файла не должно изменяться!"_cp, "Да"_cp);
  answer("сохранен успешно."_cp, "OK");
  const auto run = Ulmarsk(script);
  ASSERT_EQ(run.exitCode, kUlmarskOk) << run.err << run.out;
  std::size_t at = 0;
  for (const std::string& text : texts) {
    at = run.out.find(text, at);
    ASSERT_NE(at, std::string::npos) << text << "\n" << run.out;
  }

  std::vector<std::string> returns;
  for (const auto& e : fs::directory_iterator(Root()))
    if (e.path().filename().string().starts_with("NO_NDFL6_7707_7707_7707083893770701001_20190410_"))
      returns.push_back(e.path().string());
  ASSERT_EQ(returns.size(), 1u);
  EXPECT_EQ(SchemaErrors(returns[0]), "");
  // Section 1 is the table's two months: 160000.00 paid, 2800.00 deducted,
  // 7618 and 2600 a month, February's withheld under the budgets' codes 821
  // and 822; section 2 one line a month with its 10218.
  const std::vector<std::string> document = Document();
  const std::vector<std::string> sections(std::find(document.begin(), document.end(), "R1_%=13"), document.end());
  EXPECT_THAT(sections, ::testing::ElementsAreArray(
                            {"R1_%=13",       "R1_A=160000.00", "R1_D=0.00",     "R1_V=2800.00",  "R1_a=20436",
                             "R1_d=0",        "R1_p=0",         "R1_060=2",      "R1_070=20436",  "R1_080=0",
                             "R1_090=0",      "R2_1=20190131",  "R2_1=20190228", "R2_2=20190201", "R2_2=20190301",
                             "R2_3=20190202", "R2_3=20190302",  "R2_S=80000.00", "R2_S=80000.00", "R2_T=10218",
                             "R2_T=10218",    "R2_V= ",         "R2_V= "}));
}

}  // namespace
}  // namespace d060test
