// Pelkor18a.so loaded through the host side of the report exports, as the
// summary-reports host loads it and hands it its folders, on a tree of the
// test's own with the directory's stand-in and the organisation cards; its
// windows answered headless: the exports, a cancelled and a saved run, the
// busy mark of the insurer while the window is open, the window without the
// address module, and no directory at all; the print button.
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "library/modules/QzDllFrm.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"
#include "modules/Pelkor18a/tests/pelkor_host.h"
#include "modules/Pelkor18a/tests/xsd_check.h"
#include "modules/common/reports/ReportHost.h"
#include "modules/common/reports/tests/report_hand.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"
#include "platform/ui/menus.h"

namespace {

namespace fs = std::filesystem;
std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using pelkorhost::BusyOf;

// On the headless driver.
class PelkorHost : public pelkorhost::PelkorHostTree {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    PelkorHostTree::SetUp();
  }
  void Script(const std::string& script) { qztest::AnswerByScript(ui_, script); }
  plat::ui::HeadlessScope ui_;
};

TEST_F(PelkorHost, TheExportsOfTheModule) {
  TReportDll& r = Load();
  for (const char* name : TReportDll::kExports) EXPECT_TRUE(dll_.ProcExists(name)) << name;
  EXPECT_EQ(r.Version(), "20190201");
  std::string list = "kept";
  EXPECT_TRUE(r.VidiChangePossible("Pelkor17a", ",", list));
  EXPECT_EQ(list, "Pelkor18a");
  EXPECT_TRUE(r.VidiChangePossible("Pelkor18a", ",", list));
  EXPECT_EQ(list, "Pelkor17a");
  list = "kept";
  EXPECT_FALSE(r.VidiChangePossible("", ",", list));
  EXPECT_EQ(list, "kept");
  // a switch leaves the stored document as it is and says nothing
  std::ofstream(Document(), std::ios::binary) << "stored bytes";
  qztest::MsgScript messages(ui_);
  EXPECT_FALSE(r.VidiChange("Pelkor18a", "Pelkor18a"));
  EXPECT_TRUE(r.VidiChange("Pelkor17a", "Pelkor18a"));
  EXPECT_TRUE(messages.shown.empty());
  std::ifstream in(Document(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "stored bytes");
}

TEST_F(PelkorHost, ACancelledRunThenASavedOne) {
  TReportDll& r = Load();
  TReportTexts texts = kHost;
  std::string caption, firm, numPfr, pfr, busy;
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    caption = f.Caption();
    firm = plat::ui::FindControl(f, "EditFirm")->Text();
    numPfr = plat::ui::FindControl(f, "EditNumPFR")->Text();
    pfr = plat::ui::FindControl(f, "EditPFR")->Text();
    busy = std::to_string(BusyOf(Firms(), "1"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(r.Execute("any caption", texts));
  EXPECT_EQ(texts, kHost);
  EXPECT_EQ(caption, S("ПФР СЗВ-СТАЖ (2017) (Версия 2019.02.01)"_cp));
  EXPECT_THAT(firm, HasSubstr(S("Ромашка"_cp)));
  EXPECT_EQ(numPfr, "087-012-003456");
  EXPECT_EQ(pfr, "087012");
  EXPECT_EQ(busy, "1");
  EXPECT_EQ(BusyOf(Firms(), "1"), 0);
  const std::string log = Log();
  const std::size_t closed = log.rfind(S("Отчет закрыт"_cp));
  ASSERT_NE(closed, std::string::npos);
  EXPECT_EQ(log.find(S("- Организация"_cp), closed), std::string::npos);  // nothing more after a cancel

  Script("window FormMain\nset EditNameK \"" + U("Ромашка"_cp) + "\"\nclick BitBtnOK\nend\n");
  // the checks find the document incomplete; it is saved as it stands
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp)).Then(S("Сохранить"_cp));
  ASSERT_TRUE(r.Execute("any caption", texts));
  EXPECT_EQ(messages.unexpected, 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_THAT(messages.shown[1].text, HasSubstr(S("Обнаружены ОШИБКИ!"_cp)));
  EXPECT_EQ(texts, (TReportTexts{"\\ \\1", "2018", "0", "0", "20190305", ""}));
  EXPECT_NE(Log().find(S("- Организация"_cp), Log().rfind(S("Отчет закрыт"_cp))), std::string::npos);
  EXPECT_TRUE(fs::exists(Document()));
}

// "Фа&йл" runs the checks first: a failed one opens no file window; a
// document that passes them is written and the file validates.
TEST_F(PelkorHost, TheFileButtonChecksThenSaves) {
  TReportDll& r = Load();
  TReportTexts texts = kHost;
  const std::string job = root_ + "Ulmar/Data/rep/";
  qztest::MsgScript messages(ui_);
  messages
      .Then(S("Вернуться"_cp))     // the form's type missing: no file window
      .Then(S("Оставить так"_cp))  // no persons
      .Then(S("OK"));              // saved
  std::string saved;
  ui_->AnswerFile("SaveDialog1", [&](plat::ui::FileDialog& d) {
    saved = d.InitialDir + d.FileName;
    d.FileName = d.InitialDir + d.FileName;
    return true;
  });
  ui_->Answer("FormEFFile", [&](plat::ui::Form& f) {
    ui_->Advance(100);
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnSave"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    qztest::RunScriptOn(ui_, f,
                        "set EditKPP 770701001\nset EditPodpisant1Job " + U("Директор"_cp) +
                            "\nset EditPodpisant1Name0 " + U("Иванов"_cp) + "\nset EditPodpisant1Name1 " +
                            U("Иван"_cp) + "\nset EditPodpisant1Name2 " + U("Иванович"_cp) + "\n");
    EXPECT_TRUE(plat::ui::FindControl(f, "BitBtnFile")->Enabled());
    EXPECT_TRUE(plat::ui::FindControl(f, "BitBtnPrint")->Enabled());
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnFile"));
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\nselect ComboBoxR2TipForm #0\n");
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnFile"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  messages.Then(S("Отменить"_cp));  // the close question after the changes
  EXPECT_FALSE(r.Execute("rep", texts));
  EXPECT_EQ(messages.unexpected, 0);
  ASSERT_GE(messages.shown.size(), 3u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("Тип формы\" СЗВ-СТАЖ"_cp)));
  const std::string name = plat::Cp1251ToUtf8(saved);
  EXPECT_EQ(name.rfind(job + U("ПФР_087-012-003456_087012_СЗВ-СТАЖ_20190305_"_cp), 0), 0u) << name;
  ASSERT_TRUE(fs::exists(name));
  EXPECT_TRUE(pelkortest::ValidatesFile(name));
}

TEST_F(PelkorHost, TheBusyMarkFollowsTheInsurer) {
  TReportDll& r = Load();
  TReportTexts texts = kHost;
  std::vector<int> marks;
  std::string signer, job;
  Script("window FormGavro\nselect PanelMainQzColLiListBox #1\nclick BitBtnChoose\nend\n");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отменить"_cp));  // the close question after the change
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    marks.push_back(BusyOf(Firms(), "1"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnFirm"));
    marks.push_back(BusyOf(Firms(), "1"));
    marks.push_back(BusyOf(Firms(), "2"));
    signer = plat::ui::FindControl(f, "EditPodpisant1Name0")->Text();
    job = plat::ui::FindControl(f, "EditPodpisant1Job")->Text();
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(r.Execute("rep", texts));
  EXPECT_THAT(marks, ElementsAre(1, 0, 1));
  EXPECT_EQ(BusyOf(Firms(), "1"), 0);
  EXPECT_EQ(BusyOf(Firms(), "2"), 0);
  // an entrepreneur without signer names signs with their own
  EXPECT_EQ(signer, S("ИВАНОВ"_cp));
  EXPECT_EQ(job, S("Индивидуальный предприниматель"_cp));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("В декларацию были внесены изменения!"_cp)));
}

TEST_F(PelkorHost, NoDirectoryNoWindow) {
  fs::remove(root_ + "Ulmar/Gavro08a.so");
  TReportDll& r = Load();
  TReportTexts texts = kHost;
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(r.Execute("rep", texts));
  EXPECT_EQ(texts, kHost);
  EXPECT_FALSE(fs::exists(Document()));
}

}  // namespace

namespace {

// The whole path a user takes: cards of the personnel file imported, a
// period edited, a section 5 line with a code from the book, saved; the
// next run shows it all, and the record holds it.
// The report saved by the import path: cards of the personnel file
// imported, a period edited, a section 5 line with a code from the book.
class PelkorImported : public PelkorHost {
 protected:
  // messages: the test's one script, answered here for the saving run.
  TReportDll& ImportedAndSaved(qztest::MsgScript& messages) {
    pelkortest::MakeCards(
        root_ + "Bestor/Data/2018/Main.QzB",
        {{"1", "10", S("ИВАНОВ"_cp), S("ИВАН"_cp), S("ИВАНОВИЧ"_cp), "112-233-445 95", {{"20150712", "20190102", ""}}},
         {"2",
          "11",
          S("ПЕТРОВА"_cp),
          S("АННА"_cp),
          S("СЕРГЕЕВНА"_cp),
          "123-456-789 64",
          {{"20180301", "20180630", "27-1"}}}});
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/WorkCond.QzB", root_ + "System/WorkCond.QzB");
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/DosrPens.QzB", root_ + "System/DosrPens.QzB");
    fs::copy_file(QZ_COLVI08A, root_ + "SysDll/Colvi08a.so");
    fs::copy_file(QZ_QZBS10A, root_ + "SysDll/QzBs10a.so");
    TReportDll& r = Load();
    TReportTexts texts = kHost;
    Script(pelkortest::ImportEditScript("", ""));
    // section 5's totals let stand, the form's type missing: saved as it stands
    messages.Then(S("Продолжить"_cp))
        .Then(S("Оставить так"_cp))
        .Then(S("Оставить так"_cp))
        .Then(S("Вернуться"_cp))
        .Then(S("Сохранить"_cp));
    EXPECT_TRUE(r.Execute("rep", texts));
    EXPECT_EQ(messages.unexpected, 0);
    return r;
  }
};

// The whole path a user takes: the report saved by the import path; the
// next run shows it all, and the record holds it.
TEST_F(PelkorImported, ImportEditSaveAndTheNextRun) {
  qztest::MsgScript messages(ui_);
  TReportDll& r = ImportedAndSaved(messages);
  TReportTexts texts = kHost;
  std::vector<std::string> persons, lines, prefixed;
  std::string stg;
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    auto painted = [&](const char* page, const char* list, std::vector<std::string>& out) {
      qztest::RunScriptOn(ui_, f, std::string("select PageControl1 ") + page + "\n");
      for (const std::string& t : plat::ui::PaintedTexts(plat::ui::FindControl(f, list)))
        if (!t.empty()) out.push_back(t);
    };
    painted("#3", "PanelR2QzMasterPanelMainQzColLiListBox", persons);
    painted("#2", "PanelODV1R5QzMasterPanelMainQzColLiListBox", lines);
    stg = plat::ui::FindControl(f, "EditStg")->Text();
    // a surname prefix from the lists' menu, then closing without a save
    plat::ui::ClickMenu(dynamic_cast<plat::ui::MenuItem*>(f.FindDeep("PopupMenuMinusAdd")));
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\n");
    prefixed = plat::ui::PaintedTexts(plat::ui::FindControl(f, "PanelR2QzMasterPanelMainQzColLiListBox"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  messages.Then(S("Добавить"_cp)).Then(S("Отменить"_cp));
  EXPECT_FALSE(r.Execute("rep", texts));
  EXPECT_THAT(prefixed, testing::Contains(S("-ИВАНОВ"_cp)));
  ASSERT_EQ(messages.shown.size(), 7u);
  EXPECT_THAT(messages.shown[6].text, HasSubstr(S("В декларацию были внесены изменения!"_cp)));
  EXPECT_EQ(stg, "2");
  EXPECT_THAT(persons, ElementsAre(S("ИВАНОВ"_cp), S("ИВАН"_cp), S("ИВАНОВИЧ"_cp), "112-233-445 95",
                                   S("12.07.2015-<Открыт>"_cp), S("ПЕТРОВА"_cp), S("АННА"_cp), S("СЕРГЕЕВНА"_cp),
                                   "123-456-789 64", S("01.03.2018-31.05.2018 Особый"_cp)));
  EXPECT_THAT(lines,
              ElementsAre("1", S("Цех"_cp), S("Сварщик"_cp), "2", "2", "x", "y", S("ОУТ/ВЛ=\"27-1\" КПС=\"2110\""_cp)));
  // the record read back with the library
  TQzBase b;
  b.Assign(Document());
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordFind(S("К"_cp), S("Основные"_cp)));
  ASSERT_TRUE(b.RecordRead());
  EXPECT_EQ(b.FieldGet("NumPFR", ""), "087-012-003456");
  EXPECT_EQ(b.FieldGet("PFR", ""), "087012");
  EXPECT_EQ(b.FieldGet("Year", ""), "2018");
  EXPECT_EQ(b.FieldGet(S("СТЖД"_cp), ""), "2");
  EXPECT_EQ(b.FieldCount(S("R2_qColvi"_cp)), 2);
  EXPECT_EQ(b.FieldGet(S("ODV1R5_q89"_cp), ""), S("\r\tОУТ\t27-1\tКПС\t2110"_cp));
  EXPECT_EQ(b.FieldGet("GUID", "").size(), 36u);
  b.BaseClose();
}

}  // namespace

namespace {

// "Пе&чать" on the report the import path saved: after the checks the
// document is written into the job folder and opened by the desktop's
// opener found on PATH, or, with the host's print program set, by that
// program with the file as its one argument; a job folder that refuses the
// file gives the message and starts nothing, and the button comes back.
TEST_F(PelkorImported, ThePrintButtonOpensTheDocument) {
  qztest::MsgScript messages(ui_);
  TReportDll& r = ImportedAndSaved(messages);
  TReportTexts texts = kHost;
  qztest::TempDir opener, viewer;
  qztest::Recorder(opener, "xdg-open");
  qztest::Recorder(viewer, "viewer");
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  const std::string document = root_ + "Ulmar/Data/rep/Pelkor.RTF";
  std::string opened;
  bool refusedNothing = false;
  bool enabledAfter = false;
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\nselect ComboBoxR2TipForm #0\n");
    plat::ui::Control* print = plat::ui::FindControl(f, "BitBtnPrint");
    EXPECT_TRUE(print->Enabled());
    plat::ui::Click(print);
    opened = qztest::Seen(opener);
    fs::remove(opener / "seen.txt");
    // a folder where the file should go
    fs::remove(document);
    fs::create_directory(document);
    plat::ui::Click(print);
    refusedNothing = qztest::NothingSeen(opener);
    enabledAfter = print->Enabled();
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  // each print runs the checks: section 5's two totals let stand
  const std::string letStand = S("Оставить так"_cp);
  messages.Then(letStand).Then(letStand).Then(letStand).Then(letStand).Then(S("Отмена"_cp));
  messages.Then(S("Отменить"_cp));  // the close question after the form type's choice
  EXPECT_FALSE(r.Execute("rep", texts));
  setenv("PATH", kept.c_str(), 1);
  EXPECT_EQ(opened, document + "\n");
  EXPECT_TRUE(refusedNothing);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(messages.unexpected, 0);
  ASSERT_GE(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[messages.shown.size() - 2].text, S("\rОшибка создания файла:\r"_cp) + document + "\r");
  EXPECT_THAT(Log(), HasSubstr(S("Печать..."_cp)));
  EXPECT_THAT(Log(), HasSubstr(S("Печать завершена"_cp)));

  // the host's print program
  fs::remove(document);
  r.PrintSet(viewer / "viewer");
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\nselect ComboBoxR2TipForm #0\n");
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnPrint"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  messages.Then(letStand).Then(letStand).Then(S("Отменить"_cp));
  EXPECT_FALSE(r.Execute("rep", texts));
  EXPECT_EQ(messages.unexpected, 0);
  EXPECT_EQ(qztest::Seen(viewer), document + "\n");
  std::ifstream in(document, std::ios::binary);
  std::string head(6, '\0');
  in.read(head.data(), 6);
  EXPECT_EQ(head, "{\\rtf1");
}

}  // namespace
