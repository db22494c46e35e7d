// The settings dialogs with each build's values, on the files of a clone of
// the build: the empty viewer refused or accepted after the warning,
// "Параметры года..." at the build's threshold, each build's records read
// and written where it keeps them, and the year dialog's code button
// through the real Mirel16a bound as the clone's tariff-code module.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/Variants.h"
#include "modules/Tiral/tests/settings_runs.h"
#include "modules/Tiral16a/Tiral16a.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

const std::string kMain = S("Основные"_cp), kLocal = S("Локальные"_cp);

// Older has no frame of its own here: Open gives it the 2016 frame with TiralOlderSettings, so in
// these tests it differs from B2016 by its settings alone.
enum class TBuild { B2016, B2017, Older };

// c is found through frame and not owned here. Open replaces frame, settings and c together, so a
// pointer taken from c must not be kept across the next Open.
struct TClone {
  std::unique_ptr<tiral::TTiralFrame> frame;
  tiral::TTiralSettings settings;
  tiral::TTiralItem* c = nullptr;
};

class BuildDialogs : public ::testing::Test {
 protected:
  BuildDialogs() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // An answer left unused means a window the test expected never opened, which no check inside
  // that window's own answer could report.
  ~BuildDialogs() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // A clone of the build opened in the tree for the working year.
  void Open(TBuild b, const std::string& workYear) {
    if (b == TBuild::B2017) {
      clone_.frame = std::make_unique<TTiral17a>();
      clone_.settings = Tiral17aSettings();
    } else {
      clone_.frame = std::make_unique<TTiral16a>();
      clone_.settings = b == TBuild::B2016 ? Tiral16aSettings() : tiral::TiralOlderSettings();
    }
    for (const char* f : {"Q", "B", "S", "E"}) fs::create_directories(tree_ / f);
    std::int32_t n = -1;
    clone_.frame->CloneCreate(&n);
    clone_.c = clone_.frame->HeadVarItemOf(n);
    clone_.c->PathQzBase = tree_ / "Q/";
    clone_.c->PathBD = tree_ / "B/";
    clone_.c->PathSys = tree_ / "S/";
    clone_.c->PathExp = tree_ / "E/";
    ASSERT_EQ(clone_.frame->Alarm(n), 1);
    ASSERT_TRUE(clone_.frame->SetYearPaths(n, workYear));
    records_ = std::make_unique<tiral::TTiralRecords>(clone_.settings);
    records_->Attach(*clone_.c);
    // The working year goes to disk before the job is made; the settings dialog is then expected
    // to show it in EditYear.
    records_->WorkYear.Year = workYear;
    ASSERT_TRUE(records_->WorkYear.Save());
    job_ = records_->Job(*clone_.c);
  }
  // True when the dialog was closed with its OK button, false after Cancel; the tests check the
  // result both ways.
  bool RunInit(const std::function<void(tiral::TFormInitJob&)>& act) { return qztest::RunInitJob(ui_, job_, act); }
  bool RunYear(const std::function<void(tiral::TFormIniYJob2012&)>& act) { return qztest::RunYearJob(ui_, job_, act); }
  // Where the build keeps its working year and its local record.
  std::string WorkYearFile() const { return tree_ / "B/Tiral10/Data/Init.QzB"; }
  // For the 2016 and older builds this is the same file as WorkYearFile, the two records lying in
  // the sections kMain and kLocal; only the 2017 build has a second file, under E.
  std::string LocalFile(TBuild b) const {
    return b == TBuild::B2017 ? tree_ / "E/Tiral10/Data/Init.QzB" : tree_ / "B/Tiral10/Data/Init.QzB";
  }

  // The order of the members matters: they are destroyed from the last to the first, so the job,
  // the records and the clone go before the folder tree, the headless windows and the build scope
  // they were made under.
  QzBuildScope build_{QzBuildOf("Tiral17a")};
  ui::HeadlessScope ui_;
  qztest::TempDir tree_;
  TClone clone_;
  std::unique_ptr<tiral::TTiralRecords> records_;
  tiral::TSettingsJob job_;
};

TEST_F(BuildDialogs, AnEmptyViewerPerBuild) {
  const std::string refusedText = S("\rНе указана программа просмотра и печати!\r\rУкажите полное имя программы.\r"_cp);
  const struct {
    const char* name;
    TBuild build;
    bool refused;
  } cases[] = {{"2016", TBuild::B2016, true}, {"2017", TBuild::B2017, false}, {"older", TBuild::Older, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Open(k.build, "2016");
    qztest::MsgScript msg(ui_);
    msg.Then(S(k.refused ? "Вернуться"_cp : "Продолжить"_cp));
    EXPECT_TRUE(RunInit([&](tiral::TFormInitJob& f) {
      EXPECT_EQ(f.EditYear->Text(), "2016");
      // Blanks alone must count as no viewer, so the 2017 build is expected to store "" and not
      // the two blanks.
      f.EditPrint->SetText("  ");
      ui::Click(f.BitBtnOK);
      // The refused dialog stays open within the same run: the second OK takes the path, stored
      // without its outer blanks, and raises no further message, hence the single one counted
      // below.
      if (k.refused) {
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_EQ(f.ActiveControl(), f.ButtonPrint);
        f.EditPrint->SetText(" /usr/bin/viewer ");
        ui::Click(f.BitBtnOK);
      }
    }));
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, S("Внимание!"_cp));
    if (k.refused) {
      EXPECT_EQ(msg.shown[0].text, refusedText);
    } else {
      EXPECT_NE(msg.shown[0].text, refusedText);
    }
    EXPECT_EQ(qztest::GetSetting(LocalFile(k.build), kLocal, "ПФ"_cp), k.refused ? "/usr/bin/viewer" : "");
    EXPECT_EQ(qztest::GetSetting(WorkYearFile(), kMain, "ГОД"_cp), "2016");
    // read again by the next dialog
    EXPECT_FALSE(RunInit([&](tiral::TFormInitJob& f) {
      EXPECT_EQ(f.EditPrint->Text(), k.refused ? "/usr/bin/viewer" : "");
      ui::Click(f.BitBtnCancel);
    }));
    // the 2017 build's local record lies on the machine, not with the data
    if (k.build == TBuild::B2017) {
      EXPECT_EQ(qztest::GetSetting(WorkYearFile(), kLocal, "ПФ"_cp), "<none>");
    }
    // The next build must not find this one's records; Open creates the folders again.
    fs::remove_all(tree_ / "B");
    fs::remove_all(tree_ / "E");
  }
}

TEST_F(BuildDialogs, TheYearButtonAtEachBuildsThreshold) {
  // Each build is tried one year below its threshold and at it: the 2016 build refuses 2015 and
  // opens the year dialog for 2016.
  const struct {
    TBuild build;
    const char* year;
    const char* refusedFrom;  // nullptr: the year dialog opens
  } cases[] = {{TBuild::B2016, "2015", "2016"},
               {TBuild::B2016, "2016", nullptr},
               {TBuild::B2017, "2016", "2017"},
               {TBuild::B2017, "2017", nullptr}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.build == TBuild::B2016 ? "2016 build at " : "2017 build at ") + k.year);
    Open(k.build, k.year);
    // Open sets only the working year; the year record has its own, which is expected back as ГОД
    // in the saved year file.
    records_->Year.Year = k.year;
    qztest::MsgScript msg(ui_);
    if (k.refusedFrom) msg.Then(S("Отмена"_cp));
    else
      ui_->Answer("FormIniYJob2012", [](ui::Form& f) {
        // kept at 480 by 480 at the least
        EXPECT_GE(f.Width(), 480);
        EXPECT_GE(f.Height(), 480);
        EXPECT_EQ(f.Constraints().minWidth, 480);
        EXPECT_EQ(f.Constraints().minHeight, 480);
        ui::FindIn<ui::Edit>(f, "EditOrg")->SetText("Org");
        ui::Click(ui::FindControl(f, "BitBtnOK"));
      });
    // The settings dialog is cancelled, hence false, yet the year file is expected on disk: the
    // year dialog's OK saves by itself. That dialog runs inside the click on ButtonIniY, so its
    // answer has to be queued beforehand.
    EXPECT_FALSE(RunInit([](tiral::TFormInitJob& f) {
      ui::Click(f.ButtonIniY);
      ui::Click(f.BitBtnCancel);
    }));
    const std::string yearFile = tree_ / ("B/Tiral10/Data/" + std::string(k.year) + "/Init.QzB");
    if (k.refusedFrom) {
      ASSERT_EQ(msg.shown.size(), 1u);
      EXPECT_EQ(msg.shown[0].title, S("Внимание"_cp));
      // The message names the build's threshold, not the working year: the 2016 build at 2015 says
      // "2016".
      EXPECT_EQ(msg.shown[0].text,
                S("\rГод не может быть меньше \""_cp) + k.refusedFrom +
                    S("\"!\r\rЭто сообщение НЕ ДОЛЖНО появляться!\rСообщите обслуживающему персоналу!\r"_cp));
      EXPECT_FALSE(fs::exists(yearFile));
    } else {
      EXPECT_TRUE(msg.shown.empty());
      EXPECT_EQ(qztest::GetSetting(yearFile, kMain, "ПРД"_cp), "Org");
      EXPECT_EQ(qztest::GetSetting(yearFile, kMain, "ГОД"_cp), k.year);
    }
    // Without this the second case's 2016/Init.QzB would still be there when the third, the 2017
    // build at 2016, expects no such file.
    fs::remove_all(tree_ / "B");
  }
}

// The code button through the clone's tariff-code binding: the real
// Mirel16a over a staged Mirel.QzB, then a binding whose library is missing.
TEST_F(BuildDialogs, TheYearDialogsCodeThroughTheClonesMirel16a) {
  Open(TBuild::B2016, "2016");
  const std::string system = clone_.c->PathSystem;
  // Two rows, so that "01" and its name prove that the row picked below, index 0, was the one
  // taken.
  qztest::WriteTariffs(system + "Mirel.QzB", {{"5", "01", S("Основной тариф"_cp), "", "2016", "", "01", "01", "01"},
                                              {"7", "02", S("Льготный"_cp)}});
  TDllMirel16a mirel;
  mirel.Candidates.push_back(QZ_MIREL16A);
  ASSERT_TRUE(mirel.Load());
  mirel.PathAppSet(clone_.c->PathApp);
  mirel.PathDataSet(system);
  mirel.FileNameSet("Mirel");
  mirel.YearSet(2016);
  mirel.MonthSet(1);
  clone_.c->BindMirel = &mirel;
  // Open made its job before the binding was set, so the job is made again from the clone that now
  // has it.
  job_ = records_->Job(*clone_.c);
  ui_->Answer("FormMain", [](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(0);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(RunYear([](tiral::TFormIniYJob2012& f) {
    ui::Click(f.Button2);
    EXPECT_EQ(f.EditKod->Text(), "01");
    EXPECT_EQ(f.EditName->Text(), S("Основной тариф"_cp));
    ui::Click(f.BitBtnOK);
  }));
  const std::string yearFile = tree_ / "B/Tiral10/Data/2016/Init.QzB";
  EXPECT_EQ(qztest::GetSetting(yearFile, kMain, "КОД"_cp), "01");
  EXPECT_EQ(qztest::GetSetting(yearFile, kMain, "НАЗ"_cp), S("Основной тариф"_cp));
  mirel.Unload();

  TDllMirel16a missing;
  // Open created Q empty and nothing is put there, so no library lies at this path.
  missing.Candidates.push_back(tree_ / "Q/Tiral10/Mirel16a.so");
  missing.SetMissingModule("Mirel16a");
  clone_.c->BindMirel = &missing;
  job_ = records_->Job(*clone_.c);
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_FALSE(RunYear([](tiral::TFormIniYJob2012& f) {
    ui::Click(f.Button1);
    // "01" is what the first dialog saved; the module that cannot be loaded must neither clear it
    // nor fill the other code and name.
    EXPECT_EQ(f.EditKod->Text(), "01");
    EXPECT_EQ(f.EditKodNer->Text(), "");
    EXPECT_EQ(f.EditNNer->Text(), "");
    ui::Click(f.BitBtnCancel);
  }));
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_NE(msg.shown[0].text.find("Mirel16a"), std::string::npos);
}

}  // namespace
