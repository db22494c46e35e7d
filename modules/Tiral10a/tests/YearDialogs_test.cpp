// The 2010 build's year dialogs under the headless driver, their picks
// through the Holven_060 stand-in, the real Brimo_060 and Vilta10a laid out
// in a tree as the build finds them: a category empties the rates that hang
// on it, a rate row fills them, the social-insurance list opens on the
// edit's rate, a missing library says so and changes nothing, a library
// absent at the first pick stays refused, the reference folder is defined
// once; the settings dialog opens the dialog of the year shown, and the 2012
// dialog's cancel leaves ЗАР "1" unsaved; the money keys of a rate edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Brimo_060/tests/brimo_files.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/YearPicks.h"
#include "modules/Vilta10a/tests/vilta_files.h"
#include "modules/common/tests/mirel_files.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

const std::string kMain = S("Основные"_cp);

class YearDialogs : public ::testing::Test {
 protected:
  YearDialogs() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    for (const char* f : {"Tiral10/Dll", "Tiral10/Data", "System"}) fs::create_directories(root_ / f);
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/Mirel.QzB", root_ / "System/Mirel.QzB");
    qztest::WriteBrimoRows(root_);
    qztest::WriteFssRates(root_ / "System/FssTax.QzB",
                          {{"1", S("Основной"_cp), "2010", "2010", "415000", "0", "2.9", "0", "01"},
                           {"2", S("Инвалиды"_cp), "201001", "2010", "", "0", "0.2", "", "01", "M"}});
    Install("Holven_060", QZ_HOLVEN_060);
    Install("Brimo_060", QZ_BRIMO_060);
    Install("Dll/Vilta10a", QZ_VILTA10A);
    std::int32_t n = -1;
    frame_.CloneCreate(&n);
    clone_ = frame_.HeadVarItemOf(n);
    clone_->PathQzBase = clone_->PathBD = clone_->PathSys = clone_->PathExp = root_ / "";
    frame_.AppIcon = ui::Bitmap(16, 16, ui::clr::Teal);
    EXPECT_EQ(frame_.AlarmOlder(n), 1);
    EXPECT_TRUE(frame_.SetYearPaths(n, "2011"));
    records_ = std::make_unique<tiral::TTiralRecords>(settings_);
    job_ = tiral10a::Tiral10aJob(*records_, *clone_, frame_, holven_, brimo_);
  }
  ~YearDialogs() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  void Install(const std::string& name, const char* built) {
    fs::copy_file(built, root_ / ("Tiral10/" + name + ".so"), fs::copy_options::overwrite_existing);
  }
  // The category list answered: its codes read, the row chosen (-1: cancelled).
  void HolvenAnswer(int row, std::string* caption = nullptr, std::vector<std::string>* codes = nullptr) {
    ui_->Answer("FormHolven", [=, this](ui::Form& f) {
      if (caption) *caption = f.Caption();
      if (codes) *codes = dynamic_cast<TFormQzBook&>(f).View().Shown(0);
      qztest::RunScriptOn(ui_, f,
                          row < 0
                              ? "click BitBtnCancel\n"
                              : "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnChoose\n");
    });
  }
  // A reference window of the library (Brimo_060, Vilta10a) answered.
  void ListAnswer(int row, int* rows = nullptr, int* opened = nullptr) {
    ui_->Answer("FormMain", [=](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      if (rows) *rows = list->Count();
      if (opened) *opened = list->ItemIndex();
      if (row < 0) {
        ui::Click(ui::FindControl(f, "BitBtnCancel"));
        return;
      }
      ui::Focus(list);
      list->UserSelect(row);
      ui::PressEnter();
    });
  }

  QzBuildScope build_{QzBuildOf("Tiral10a")};
  ui::HeadlessScope ui_;
  qztest::TempDir root_;
  TTiral10a frame_;
  tiral::THeadVarItem* clone_ = nullptr;
  const tiral::TTiralSettings settings_ = tiral10a::Tiral10aSettings();
  std::unique_ptr<tiral::TTiralRecords> records_;
  tiral10a::TRefLoader holven_{"Holven_060"}, brimo_{"Brimo_060"};
  tiral::TSettingsJob job_;
};

TEST_F(YearDialogs, ACategoryEmptiesItsRatesAndARateRowFillsThem) {
  tiral::TOlderYearJobModel m(job_);
  m.Load();
  m.EditFb = m.EditFoms = m.EditToms = m.EditFss = "1";
  m.EditPFRFInv = m.EditFOInv = m.EditTOInv = m.EditFssInv = "2";
  std::string caption;
  std::vector<std::string> codes;
  HolvenAnswer(1, &caption, &codes);
  m.CategoryPick(tiral::kOlderRatesMain);
  EXPECT_EQ(caption, S("Категория предприятия"_cp));
  EXPECT_EQ(codes, (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_EQ(m.EditKod, "02");
  EXPECT_EQ(m.EditName, S("УСН, основной тариф"_cp));
  EXPECT_EQ(m.EditFb + m.EditFoms + m.EditToms, "");
  EXPECT_EQ(m.EditFss, "1");  // the social-insurance rate is not the category's
  // for disabled persons the social-insurance figure too
  HolvenAnswer(0, &caption);
  m.CategoryPick(tiral::kOlderRatesDisabled);
  EXPECT_EQ(caption, S("Категория предприятия"_cp));
  EXPECT_EQ(m.EditKodInv, "01");
  EXPECT_EQ(m.EditPFRFInv + m.EditFOInv + m.EditTOInv + m.EditFssInv, "");
  // a cancelled list changes nothing
  HolvenAnswer(-1);
  m.CategoryPick(tiral::kOlderRatesMain);
  EXPECT_EQ(m.EditKod, "02");

  // the rows of the category shown (a blank before it is another one)
  m.EditKod = " 12 ";
  int rows = 0;
  ListAnswer(0, &rows);
  m.RatePick(tiral::kOlderRatesMain);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(m.EditFb, "20");
  EXPECT_EQ(m.EditFoms, "1.1");
  EXPECT_EQ(m.EditToms, "2");
  EXPECT_EQ(m.EditFss, "1");
  m.EditKodInv = "01";
  ListAnswer(0, &rows);
  m.RatePick(tiral::kOlderRatesDisabled);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(m.EditPFRFInv, "6");
  EXPECT_EQ(m.EditFOInv, "0");
  // both libraries stay loaded, each folder defined once
  EXPECT_TRUE(holven_.Held());
  EXPECT_TRUE(brimo_.Held());
  EXPECT_EQ(holven_.Paths(), 1);
  EXPECT_EQ(brimo_.Paths(), 1);
}

TEST_F(YearDialogs, TheSocialInsuranceListOpensOnTheEditsRate) {
  tiral::TOlderYearJobModel m(job_);
  m.EditFss = "0.2";
  int opened = -2;
  ListAnswer(0, nullptr, &opened);
  m.SocialPick(tiral::kOlderRatesMain);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(m.EditFss, "2.9");
  m.EditFssInv = "";
  ListAnswer(-1, nullptr, &opened);
  m.SocialPick(tiral::kOlderRatesDisabled);
  EXPECT_EQ(opened, -1);
  EXPECT_EQ(m.EditFssInv, "");
}

TEST_F(YearDialogs, AMissingLibrarySaysSoAndTheValuesStay) {
  for (const char* f : {"Holven_060.so", "Brimo_060.so", "Dll/Vilta10a.so"})
    fs::remove(root_ / ("Tiral10/" + std::string(f)));
  tiral::TOlderYearJobModel m(job_);
  m.EditKod = "12", m.EditName = "n", m.EditFb = "20", m.EditFss = "0.2";
  {
    qztest::MsgScript msg(ui_);
    msg.Then(S("Отмена"_cp)).Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
    m.CategoryPick(tiral::kOlderRatesMain);
    m.RatePick(tiral::kOlderRatesMain);
    m.SocialPick(tiral::kOlderRatesMain);
    EXPECT_TRUE(msg.Done());
    ASSERT_EQ(msg.shown.size(), 3u);
    EXPECT_EQ(msg.shown[0].title, S("Внимание! Ошибка!"_cp));
    EXPECT_EQ(msg.shown[0].text, S("\rНедоступно!\r\rНеобходима библиотека \"Holven_060.so\"\r"_cp));
    EXPECT_EQ(msg.shown[1].text, S("\rНедоступно!\r\rНеобходима библиотека серии \"Brimo_060.so\"\r"_cp));
    EXPECT_EQ(msg.shown[2].text, S("\rВыполнение невозможно!\rНеобходим модуль \"Vilta10a.so\".\r\r"_cp
                                   "Обратитесь к обслуживающему персоналу.\r"_cp));
  }
  EXPECT_EQ(m.EditKod + m.EditName + m.EditFb + m.EditFss, "12n200.2");

  // installed now: still refused while this module stays loaded
  Install("Holven_060", QZ_HOLVEN_060);
  qztest::MsgScript again(ui_);
  again.Then(S("Отмена"_cp));
  m.CategoryPick(tiral::kOlderRatesMain);
  EXPECT_TRUE(again.Done());
  EXPECT_FALSE(holven_.Held());
  EXPECT_EQ(m.EditKod, "12");
  // a loader of its own (the module loaded again) finds it
  tiral10a::TRefLoader fresh("Holven_060");
  EXPECT_TRUE(fresh.Load(clone_->PathApp));
}

TEST_F(YearDialogs, TheDllFolderAloneIsFoundAndTheFolderDefinedOnce) {
  fs::rename(root_ / "Tiral10/Holven_060.so", root_ / "Tiral10/Dll/Holven_060.so");
  tiral::TOlderYearJobModel m(job_);
  HolvenAnswer(0);
  m.CategoryPick(tiral::kOlderRatesMain);
  EXPECT_EQ(m.EditKod, "01");
  // the second pick keeps the folder of the first: a data folder elsewhere is not told
  const std::string data = clone_->PathData;
  clone_->PathData = root_ / "Elsewhere/Tiral10/Data/";
  std::vector<std::string> codes;
  HolvenAnswer(2, nullptr, &codes);
  m.CategoryPick(tiral::kOlderRatesMain);
  clone_->PathData = data;
  EXPECT_EQ(codes.size(), 3u);
  EXPECT_EQ(m.EditKod, "03");
  EXPECT_EQ(holven_.Uses(), 2);
  EXPECT_EQ(holven_.Paths(), 1);
}

TEST_F(YearDialogs, ACodeTheReferenceDoesNotKnowLeavesTheCodeEmpty) {
  qztest::WriteTariffs(root_ / "System/Mirel.QzB", {{"1", "", S("Без кода"_cp), "20100101", "20131231"}});
  tiral::TOlderYearJobModel m(job_);
  m.EditKod = "01";
  HolvenAnswer(0);
  m.CategoryPick(tiral::kOlderRatesMain);
  EXPECT_EQ(m.EditKod, "");
  EXPECT_EQ(m.EditName, S("Без кода"_cp));
}

// The 2012 dialog's three tariff buttons, each list titled by its button;
// nothing else is emptied.
TEST_F(YearDialogs, The2012DialogsTariffButtons) {
  tiral::TYearJobModel m(job_);
  m.EditFss = "0.2";
  m.EditFssInv = "60";
  struct Case {
    tiral::TYearCode which;
    std::string_view caption;
    std::string tiral::TYearJobModel::*code;
  } cases[] = {{tiral::kYearCodeMain, "Код тарифа"_cp, &tiral::TYearJobModel::EditKod},
               {tiral::kYearCodeForeign, "Код тарифа иностранцев"_cp, &tiral::TYearJobModel::EditKodNer},
               {tiral::kYearCodeDisabled, "Код тарифа инвалидов"_cp, &tiral::TYearJobModel::EditKodInv}};
  int row = 0;
  for (const Case& c : cases) {
    std::string caption;
    HolvenAnswer(row, &caption);
    m.CodePick(c.which);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(m.*c.code, "0" + std::to_string(++row));
  }
  EXPECT_EQ(m.EditFss, "0.2");
  EXPECT_EQ(m.EditFssInv, "60");
}

// "Параметры года...": 2011 the dialog before 2012, 2012 the 2012 dialog,
// no refusal either way.
TEST_F(YearDialogs, TheSettingsDialogOpensTheDialogOfTheYearShown) {
  for (const char* year : {"2011", "2012"}) {
    SCOPED_TRACE(year);
    records_->WorkYear.Year = year;
    ASSERT_TRUE(records_->WorkYear.Save());
    tiral::TFormInitJob form(nullptr, job_);
    form.Model.Load();
    form.EditYear->SetText(form.Model.EditYear);
    const char* expected = std::string(year) == "2011" ? "FormIniYJob" : "FormIniYJob2012";
    std::string opened;
    ui_->Answer(expected, [&](ui::Form& f) {
      opened = f.Name();
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qztest::MsgScript msg(ui_);
    form.ButtonIniYClick();
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_EQ(opened, expected);
  }
}

TEST_F(YearDialogs, CancellingThe2012DialogLeavesItsPayrollTypeUnsaved) {
  const std::string file = root_ / "Tiral10/Data/2011/Init.QzB";
  qztest::MakeCoded(file, {{{S("К"_cp), kMain}, {S("ЗАР"_cp), "0"}, {S("ФСС"_cp), "0.4"}}});
  tiral::TFormIniYJob2012 form(nullptr, job_);
  bool hidden = false;
  ui_->Answer("FormIniYJob2012", [&](ui::Form&) {
    hidden = !form.PanelPriority->Visible() && !form.PanelPriority->Enabled();
    EXPECT_EQ(form.EditFss->Text(), "0.4");
    EXPECT_EQ(form.Button2->Caption(), S("Код тарифа"_cp));
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.Edit());
  EXPECT_TRUE(hidden);
  EXPECT_EQ(records_->Year.PayrollType, "1");
  EXPECT_EQ(qztest::ValuesOf(file, kMain, S("ЗАР"_cp)), "0");
  ASSERT_TRUE(records_->Year.Load());
  EXPECT_EQ(records_->Year.PayrollType, "0");
}

// The dialog before 2012: loaded, its radio buttons by ЗАР, saved with the
// year as shown; a rate edit refuses a second "." and a third decimal.
TEST_F(YearDialogs, TheDialogBefore2012SavesAndFiltersItsRates) {
  const std::string file = root_ / "Tiral10/Data/2011/Init.QzB";
  qztest::MakeCoded(file, {{{S("К"_cp), kMain}, {S("ЗАР"_cp), " 1"}, {S("ФБ"_cp), "20"}, {S("КОДИНВ"_cp), "03"}}});
  records_->Year.Year = "2011";
  tiral::TFormIniYJob form(nullptr, job_);
  ui_->Answer("FormIniYJob", [&](ui::Form&) {
    EXPECT_TRUE(form.RadioButtonNew->Checked());
    EXPECT_EQ(form.EditFb->Text(), "20");
    EXPECT_EQ(form.EditKodInv->Text(), "03");
    EXPECT_TRUE(form.EditYear->ReadOnly());
    form.EditFoms->SetText("");
    ui::Focus(form.EditFoms);
    ui::Type(form.EditFoms, "1.2.345");
    form.EditOrg->SetText(S(" Ромашка "_cp));
    ui::Click(form.RadioButtonOld);
    ui::Click(form.BitBtnOK);
  });
  EXPECT_TRUE(form.Execute());
  EXPECT_EQ(form.EditFoms->Text(), "1.23");
  EXPECT_EQ(qztest::ValuesOf(file, kMain, S("ФОМС"_cp)), "1.23");
  EXPECT_EQ(qztest::ValuesOf(file, kMain, S("ЗАР"_cp)), "0");
  EXPECT_EQ(qztest::ValuesOf(file, kMain, S("ПРД"_cp)), S("Ромашка"_cp));
  EXPECT_EQ(qztest::ValuesOf(file, kMain, S("ГОД"_cp)), "2011");
  EXPECT_EQ(qztest::ValuesOf(file, kMain, S("КОДИНВ"_cp)), "03");
  // cancelled: nothing written
  ui_->Answer("FormIniYJob", [&](ui::Form&) {
    form.EditFb->SetText("7");
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.Execute());
  EXPECT_EQ(qztest::ValuesOf(file, kMain, S("ФБ"_cp)), "20");
}

// A loader's counts: each load counted, the folder defined once per load,
// the library freed at the last release; a missing export answers false and
// leaves its result; a library not found is counted too.
TEST(RefLoader, ItsCountsAndAMissingExport) {
  qztest::TempDir dir;
  fs::copy_file(QZ_HOLVEN_060, dir / "Holven_060.so");
  tiral10a::TRefLoader l("Holven_060");
  EXPECT_FALSE(l.Held());
  ASSERT_TRUE(l.Load(dir / ""));
  ASSERT_TRUE(l.Load(dir / ""));
  EXPECT_EQ(l.Uses(), 2);
  EXPECT_TRUE(l.PathDefine(dir / "", "", ""));
  EXPECT_TRUE(l.PathDefine(dir / "none/", "", ""));
  EXPECT_EQ(l.Paths(), 1);
  std::string rate = "x";
  EXPECT_FALSE(l.Find("FindFbOf", "1", rate));
  EXPECT_EQ(rate, "x");
  l.HolvenSet("01");  // not Holven_060's: nothing
  l.Release();
  EXPECT_TRUE(l.Held());
  l.Release();
  EXPECT_FALSE(l.Held());
  EXPECT_EQ(l.Paths(), 0);
  l.Release();
  EXPECT_EQ(l.Uses(), 0);

  tiral10a::TRefLoader none("Brimo_060");
  EXPECT_FALSE(none.Load(dir / ""));
  EXPECT_EQ(none.Uses(), 1);
  EXPECT_FALSE(none.PathDefine(dir / "", "", ""));
  // defined once per load, whatever the first answered
  EXPECT_TRUE(none.PathDefine(dir / "", "", ""));
  std::string key = "k";
  EXPECT_FALSE(none.ExecuteCard(key, "x", 0));
  EXPECT_EQ(key, "k");
}

}  // namespace
