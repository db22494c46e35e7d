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

std::string Answer(std::string_view window, std::string_view button) {
  return "window " + std::string(window) + "\nclick \"" + U(button) + "\"\nend\n";
}

TEST_F(D060Month, TheQuarterImportedFromTheTwoMonthsWrittenAndSaved) {
  JanuaryAndFebruary([](const std::string&) {});
  if (HasFatalFailure()) return;
  Report();
  if (HasFatalFailure()) return;
  const std::string xml = Root() + "return.xml";
  const auto run = Ulmarsk(
      "window FormD060\n"
      "click BitBtnFirm\n"
      "click BitBtnImport\n"
      "click BitBtnFile\n"
      "click BitBtnOK\n"
      "end\n"
      "window FormGavro\nselect PanelMainQzColLiListBox #0\nclick BitBtnChoose\nend\n" +
      // the totals module: March has no totals yet
      Answer("FormQzMsg", "Продолжить"_cp) +
      // the import: the question, both sections cleared, the advice
      Answer("FormQzMsg", "Выполнить"_cp) + Answer("FormQzMsg", "Очистить"_cp) + Answer("FormQzMsg", "Очистить"_cp) +
      Answer("FormQzInfo", "Закрыть"_cp) +
      "window FormD060File\nwait 300\nclick BitBtnSave\nclick BitBtnCancel\nend\n"
      "file * " + xml + "\n");
  ASSERT_EQ(run.exitCode, kUlmarskOk) << run.err << run.out;
  EXPECT_EQ(SchemaErrors(xml), "");
  EXPECT_THAT(Document(), ::testing::IsSupersetOf({S("R1_%=13"), S("R1_A=160000.00"), S("R1_V=2800.00"),
                                                   S("R1_a=20436"), S("R1_060=2"), S("R1_070=20436")}));
}

}  // namespace
}  // namespace d060test
