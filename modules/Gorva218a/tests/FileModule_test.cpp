// The files the main window writes and reads, through Gorva218a.so as the
// summary-reports host loads it, with the real reference modules over the
// installed books: "Сведения" from its menu item, its button and its tool
// button writes the return, saved under its prescribed name, that the
// schema accepts; "Сервис" exports the certificate file as it is and
// imports such a file into the report under fresh codes, the data file
// deleted or kept as answered.
#include <gmock/gmock.h>

#include <algorithm>

#include "library/tests/print_readback.h"
#include "library/tests/xsd_errors.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/Gorva218a/tests/gorva_files.h"

namespace gorva_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class FileTree : public WorkTree {
 protected:
  // One run of the report: the parameters confirmed, then the main window
  // answered by main before it is closed.
  void Run(const std::function<void(plat::ui::Form&)>& main) {
    ui_->Answer("FormI050Job", [&](plat::ui::Form& f) { qztest::RunScriptOn(ui_, f, "click BitBtnOK\n"); });
    ui_->Answer("FormP050", [&](plat::ui::Form& f) {
      main(f);
      plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
    });
    TReportTexts texts = kTexts;
    EXPECT_TRUE(report_->Execute("rep", texts));
    EXPECT_THAT(ui_->UnusedAnswers(), ::testing::IsEmpty());
  }
  // The rows the main window's list shows.
  static int Rows(plat::ui::Form& f) {
    return static_cast<plat::ui::ListBox*>(plat::ui::FindControl(f, "PanelMainQzColLiListBox"))->Count();
  }
  std::string People() const { return Job() + "People.QzB"; }
};

TEST_F(FileTree, TheReturnOfEveryCommandIsSavedAndPassesTheSchema) {
  Load(1);
  qztest::MsgScript messages(ui_);
  // the checks' final list: only the advice on the dividends' rate
  std::vector<std::string> advice;
  ui_->Answer(
      "FormQzInfo",
      [&](plat::ui::Form& f) {
        advice.push_back(plat::ui::FindControl(f, "MemoMain")->Text());
        plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
      },
      -1);
  const char* commands[] = {"menu MenuFileFile\n", "click BitBtnFile\n", "click ToolButtonFile\n"};
  std::vector<std::string> names;
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    std::string offered, saved;
    ui_->AnswerFile("SaveDialog1", [&](plat::ui::FileDialog& d) {
      offered = d.InitialDir + "|" + d.FileName;
      saved = d.InitialDir + d.FileName;
      d.FileName = saved;
      return true;
    });
    messages.Then(S("Продолжить"_cp)).Then("OK");  // the warnings, saved
    ui_->Answer("FormP050File", [&](plat::ui::Form& f) {
      // the generation starts from the window's timer
      ui_->Advance(200);
      plat::ui::Click(plat::ui::FindControl(f, "BitBtnSave"));
      plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
    });
    Run([&](plat::ui::Form& f) { qztest::RunScriptOn(ui_, f, command); });
    EXPECT_TRUE(messages.Done());
    ASSERT_FALSE(saved.empty());
    // offered in the report's folder under the prescribed name
    const std::string name = saved.substr(Job().size());
    EXPECT_EQ(offered, Job() + "|" + name);
    EXPECT_EQ(name.rfind("NO_NDFL2_", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".xml");
    names.push_back(name);
    EXPECT_EQ(qztest::SchemaErrors(QZ_XSD_NDFL2, saved), "");
    const std::string text = qztest::ReadAll(saved);
    // the certificate of two rows written once
    for (const std::string& each : {S("<НДФЛ-2 "_cp), S("Фамилия=\"ИВАНОВ\""_cp), S("Фамилия=\"АНТОНОВ\""_cp)})
      EXPECT_EQ(Count(text, each), each == S("<НДФЛ-2 "_cp) ? 2u : 1u) << plat::Cp1251ToUtf8(each);
  }
  // nothing else: the list's window, back when the writer's goes, reads its file again
  EXPECT_EQ(messages.unexpected, 0);
  ASSERT_EQ(advice.size(), std::size(commands));
  for (const std::string& text : advice) {
    EXPECT_THAT(text, HasSubstr(S("Сообщение. Для \"Дивидендов\""_cp)));
    EXPECT_THAT(text, Not(HasSubstr(S("Исправить"_cp))));
    EXPECT_THAT(text, Not(HasSubstr(S("Ошибка"_cp))));
  }
  EXPECT_THAT(Log0(), Contains(S("  Формирование сведений завершено"_cp)));
  // each run a file of its own
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST_F(FileTree, TheExportIsTheCertificateFile) {
  Load(1);
  qztest::MsgScript messages(ui_);
  const std::string data = dir_ / "NDFL2._nd";
  std::string offered;
  ui_->AnswerFile(S("Выгрузить файл данных"_cp), [&](plat::ui::FileDialog& d) {
    offered = d.InitialDir + "|" + d.FileName + "|" + d.DefaultExt;
    d.FileName = data;
    return true;
  });
  messages.Then(S("Продолжить"_cp));
  Run([&](plat::ui::Form& f) { qztest::RunScriptOn(ui_, f, "menu MenuServiceSave\n"); });
  EXPECT_EQ(offered, root_ + "Ulmar/Temp/|NDFL2._nd|_nd");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("Файл данных выгружен успешно."_cp)));
  EXPECT_EQ(qztest::ReadAll(data), qztest::ReadAll(People()));
  EXPECT_THAT(Log0(), Contains(S("   файл \""_cp) + data + S("\" выгружен"_cp)));
}

TEST_F(FileTree, TheImportAddsTheCertificatesUnderFreshCodes) {
  const std::vector<std::string> codes = {S(qztest::kK), S(p050::kNumber), S(p050::kSurname)};
  const struct {
    std::string answer;  // to the question whether the data file goes
    bool kept;
  } cases[] = {{S("Удалить"_cp), false}, {S("Оставить"_cp), true}};
  Load(1);
  qztest::MsgScript messages(ui_);
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::Cp1251ToUtf8(c.answer));
    // the report's two certificates, and a data file of another report with two
    WriteCertificates(People(), Passing());
    const std::string data = dir_ / "other._nd";
    WriteCertificates(data, {Certificate("1", PassingPerson("5", "ПЕТРОВ"_cp), {}),
                             Certificate("7", PassingPerson("6", "СИДОРОВ"_cp), {})});
    ui_->AnswerFile(S("Загрузить файл данных"_cp), [&](plat::ui::FileDialog& d) {
      d.FileName = data;
      return true;
    });
    const std::size_t before = messages.shown.size();
    messages.Then(S("Продолжить"_cp)).Then(c.answer);
    int rows = 0;
    Run([&](plat::ui::Form& f) {
      qztest::RunScriptOn(ui_, f, "menu MenuServiceLoad\n");
      rows = Rows(f);
    });
    ASSERT_EQ(messages.shown.size(), before + 2);
    EXPECT_THAT(messages.shown[before].text, HasSubstr(S("Файл данных загружен успешно."_cp)));
    // the list read again: the four certificates, the first in two rows
    EXPECT_EQ(rows, 5);
    EXPECT_THAT(CertificateValues(People(), codes),
                ElementsAre(S("1/1/ИВАНОВ"_cp), S("2/2/АНТОНОВ"_cp), S("0/5/ПЕТРОВ"_cp), S("3/6/СИДОРОВ"_cp)));
    EXPECT_EQ(fs::exists(data), c.kept);
    const std::vector<std::string> log = Log0();
    EXPECT_THAT(log, Contains(S("    (5) ПЕТРОВ ИВАН ИВАНОВИЧ (TN=) К=(0) Старый=(1)"_cp)));
    EXPECT_THAT(log, Contains(S("    (6) СИДОРОВ ИВАН ИВАНОВИЧ (TN=) К=(3) Старый=(7)"_cp)));
    EXPECT_EQ(std::count(log.begin(), log.end(), S("   файл \""_cp) + data + S("\" НЕ УДАЛЕН"_cp)), c.kept ? 1 : 0);
  }
  EXPECT_EQ(messages.unexpected, 0);
}

}  // namespace
}  // namespace gorva_test
