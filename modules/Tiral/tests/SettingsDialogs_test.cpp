// The two settings dialogs under the headless driver, on real files: the
// viewer warning that still saves, a failed local write that leaves the
// working year unsaved, "Обзор..." and "Параметры года..." with its year
// threshold; the year dialog's OK (ЗАР, ЪК, trimmed edits, money keys) and a
// code chosen through the real Mirel16a and then cancelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/SettingsDialogs.h"
#include "modules/Tiral/tests/settings_runs.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

const std::string kMain = S("Основные"_cp), kLocal = S("Локальные"_cp);

class SettingsDialogs : public ::testing::Test {
 protected:
  SettingsDialogs() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    std::filesystem::create_directories(dir_ / "local");
    std::filesystem::create_directories(dir_ / "data/2018");
    local_.SetFileName(LocalFile());
    workYear_.SetFileName(DataFile());
    year_.SetFileName(YearFile());
    job_.Local = &local_;
    job_.WorkYear = &workYear_;
    job_.Year = &year_;
  }
  ~SettingsDialogs() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  std::string LocalFile() { return dir_ / "local/Init.QzB"; }
  std::string DataFile() { return dir_ / "data/Init.QzB"; }
  std::string YearFile() { return dir_ / "data/2018/Init.QzB"; }
  void WorkingYear(const std::string& year) {
    workYear_.Year = year;
    ASSERT_TRUE(workYear_.Save());
  }
  bool RunInit(const std::function<void(tiral::TFormInitJob&)>& act) { return qztest::RunInitJob(ui_, job_, act); }
  bool RunYear(const std::function<void(tiral::TFormIniYJob2012&)>& act) { return qztest::RunYearJob(ui_, job_, act); }

  QzBuildScope build_{QzBuildOf("Tiral18a")};
  ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  tiral::TLocalSettings local_;
  tiral::TWorkingYear workYear_;
  tiral::TYearParameters year_;
  tiral::TSettingsJob job_;
};

TEST_F(SettingsDialogs, AnEmptyViewerIsWarnedAboutAndSaved) {
  WorkingYear("2018");
  local_.Viewer = "/old/viewer";
  ASSERT_TRUE(local_.LocalWrite());
  qztest::MsgScript msg(ui_);
  msg.Then(S("Продолжить"_cp));
  EXPECT_TRUE(RunInit([](tiral::TFormInitJob& f) {
    EXPECT_EQ(f.EditPrint->Text(), "/old/viewer");
    EXPECT_EQ(f.EditYear->Text(), "2018");
    EXPECT_TRUE(f.EditYear->ReadOnly());
    EXPECT_TRUE(f.ButtonIniY->Enabled());
    f.EditPrint->SetText("   ");
    ui::Click(f.BitBtnOK);
  }));
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(msg.shown[0].text, S("\rНе указана программа просмотра и печати.\rБудет использоваться программа\r"_cp
                                 "из настроек операционной системы!\r"_cp));
  EXPECT_EQ(msg.shown[0].buttons, std::vector<std::string>{S("Продолжить"_cp)});
  EXPECT_EQ(qztest::ValuesOf(LocalFile(), kLocal, S("ПФ"_cp)), "");
  EXPECT_EQ(qztest::ValuesOf(DataFile(), kMain, S("ГОД"_cp)), "2018");
}

// Under another build's rule the empty viewer is refused: the message, the
// focus on "Обзор...", nothing written until a viewer is given.
TEST_F(SettingsDialogs, AnEmptyViewerRefusedUnderAnotherRule) {
  WorkingYear("2016");
  job_.Init.EmptyViewerRefused = true;
  job_.Init.EmptyViewerText = "refused";
  job_.Init.EmptyViewerButton = S("Вернуться"_cp);
  qztest::MsgScript msg(ui_);
  msg.Then(S("Вернуться"_cp));
  EXPECT_TRUE(RunInit([](tiral::TFormInitJob& f) {
    ui::Click(f.BitBtnOK);
    EXPECT_EQ(f.ModalResult(), 0);
    EXPECT_EQ(f.ActiveControl(), f.ButtonPrint);
    f.EditPrint->SetText(" /usr/bin/viewer ");
    ui::Click(f.BitBtnOK);
  }));
  EXPECT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(qztest::ValuesOf(LocalFile(), kLocal, S("ПФ"_cp)), "/usr/bin/viewer");
}

TEST_F(SettingsDialogs, AFailedLocalWriteLeavesTheWorkingYearUnsaved) {
  WorkingYear("2018");
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp)).Then(S("Завершить"_cp));  // the engine's question, then the record's failure
  EXPECT_FALSE(RunInit([this](tiral::TFormInitJob& f) {
    local_.SetFileName(dir_ / "gone/Init.QzB");
    workYear_.Year = "2019";
    f.EditPrint->SetText("/usr/bin/viewer");
    ui::Click(f.BitBtnOK);
  }));
  ASSERT_EQ(msg.shown.size(), 2u);
  EXPECT_EQ(msg.shown[1].title, S("Системная ошибка"_cp));
  EXPECT_EQ(qztest::ValuesOf(DataFile(), kMain, S("ГОД"_cp)), "2018");
}

TEST_F(SettingsDialogs, CancelSavesNothingAndBrowseOffersTheExecutables) {
  WorkingYear("2018");
  local_.Viewer = "/usr/local/bin/old";
  ASSERT_TRUE(local_.LocalWrite());
  const std::string before = qztest::ReadAll(LocalFile());
  ui_->AnswerFile(S("Программа просмотра и печати"_cp), [](ui::FileDialog& d) {
    EXPECT_EQ(d.InitialDir, "/usr/local/bin/");
    EXPECT_EQ(d.FileName, "/usr/local/bin/old");
    EXPECT_EQ(d.Filter, S("Все файлы (*.*)|*.*|Приложения (*.com)|*.com|Приложения (*.exe)|*.exe|"_cp
                          "Компоненты (*.dll)|*.dll|Исполняемые (*.bat)|*.bat|"_cp
                          "Исполняемые все(*.bat, *.com, *.exe, *.dll)|*.bat; *.com; *.exe; *.dll"_cp));
    EXPECT_EQ(d.FilterIndex, 3);
    d.FileName = "/usr/bin/new";
    return true;
  });
  EXPECT_FALSE(RunInit([](tiral::TFormInitJob& f) {
    ui::Click(f.ButtonPrint);
    EXPECT_EQ(f.EditPrint->Text(), "/usr/bin/new");
    ui::Click(f.BitBtnCancel);
  }));
  EXPECT_EQ(qztest::ReadAll(LocalFile()), before);
}

// "Параметры года..." below the build's year gives the message and no year
// dialog; from it on, the year dialog opens and a save focuses "Сохранить".
TEST_F(SettingsDialogs, TheYearButtonAndItsThreshold) {
  WorkingYear("2017");
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_FALSE(RunInit([](tiral::TFormInitJob& f) {
    ui::Click(f.ButtonIniY);
    ui::Click(f.BitBtnCancel);
  }));
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("Внимание"_cp));
  EXPECT_EQ(msg.shown[0].text, S("\rГод не может быть меньше \"2018\"!\r\rЭто сообщение НЕ ДОЛЖНО появляться!\r"_cp
                                 "Сообщите обслуживающему персоналу!\r"_cp));
  EXPECT_FALSE(std::filesystem::exists(YearFile()));

  WorkingYear("2018");
  ui_->Answer("FormIniYJob2012", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnOK")); });
  EXPECT_TRUE(RunInit([](tiral::TFormInitJob& f) {
                ui::Click(f.ButtonIniY);
                EXPECT_EQ(f.ActiveControl(), f.BitBtnOK);
                ui::Click(f.BitBtnCancel);
              }) == false);
  EXPECT_EQ(qztest::ValuesOf(YearFile(), kMain, S("ЗАР"_cp)), "1");
}

// The year dialog's OK: ЗАР "2" stored as "1", ЪК from the radio buttons,
// codes and names trimmed, the organisation trimmed when written, a rate
// refusing a third decimal; ФБ and the other carried fields kept.
TEST_F(SettingsDialogs, TheYearDialogsOK) {
  qztest::MakeCoded(YearFile(), {{{S("К"_cp), kMain},
                                  {S("ЗАР"_cp), "2"},
                                  {S("ФБ"_cp), "22"},
                                  {S("ГОД"_cp), "1999"},
                                  {S("МЕС"_cp), "4"},
                                  {S("ПФИНВ"_cp), "9"}}});
  year_.Year = "2018";  // set by the main window: the stored ГОД is never read
  EXPECT_TRUE(RunYear([](tiral::TFormIniYJob2012& f) {
    EXPECT_EQ(f.EditYear->Text(), "2018");
    EXPECT_TRUE(f.RadioButtonKod->Checked());
    for (ui::Edit* e : {f.EditYear, f.EditKod, f.EditName, f.EditKodInv, f.EditNInv, f.EditKodNer, f.EditNNer})
      EXPECT_TRUE(e->ReadOnly()) << e->Name();
    f.EditOrg->SetText(S(" Ромашка "_cp));
    f.EditInn->SetText("7701234567 ");
    f.EditFss->SetText("");
    ui::Type(f.EditFss, "0,205");
    EXPECT_EQ(f.EditFss->Text(), "0.20");
    f.EditFssInv->SetText("60");
    f.RadioButtonCategory->UserClick();
    ui::Click(f.BitBtnOK);
  }));
  const auto record = qztest::RecordOf(YearFile(), kMain);
  ASSERT_TRUE(record);
  auto value = [&](std::string_view code) { return qztest::ValuesOf(YearFile(), kMain, S(code)); };
  EXPECT_EQ(value("ЗАР"_cp), "1");
  EXPECT_EQ(value("ЪК"_cp), "1");
  EXPECT_EQ(value("ПРД"_cp), S("Ромашка"_cp));
  EXPECT_EQ(value("ИНН"_cp), "7701234567");
  EXPECT_EQ(value("ФСС"_cp), "0.20");
  EXPECT_EQ(value("ФССИНВ"_cp), "60");
  EXPECT_EQ(value("ФБ"_cp), "22");
  EXPECT_EQ(value("ПФИНВ"_cp), "9");
  EXPECT_EQ(value("МЕС"_cp), "4");
  EXPECT_EQ(value("ГОД"_cp), "2018");
  EXPECT_EQ(year_.OrgName, S(" Ромашка "_cp));  // as typed in memory

  EXPECT_TRUE(RunYear([](tiral::TFormIniYJob2012& f) {
    EXPECT_TRUE(f.RadioButtonCategory->Checked());
    f.RadioButtonKod->UserClick();
    ui::Click(f.BitBtnOK);
  }));
  EXPECT_EQ(value("ЪК"_cp), "0");
}

// A code chosen through the real tariff-code module fills code and name;
// cancelled afterwards, the file is as it was, byte for byte. Without the
// module, its message and the edits unchanged.
TEST_F(SettingsDialogs, ACodeChosenThroughMirel16aThenCancelled) {
  qztest::MakeCoded(YearFile(), {{{S("К"_cp), kMain}, {S("КОД"_cp), "03"}, {S("НАЗ"_cp), "old"}}});
  const std::string before = qztest::ReadAll(YearFile());
  std::filesystem::create_directories(dir_ / "System");
  qztest::WriteTariffs(dir_ / "System/Mirel.QzB",
                       {{"5", "01", S("Основной тариф"_cp), "", "2017", "", "01", "01", "01"},
                        {"7", "02", S("Льготный"_cp)}});
  TDllMirel16a mirel;
  mirel.Candidates.push_back(QZ_MIREL16A);
  ASSERT_TRUE(mirel.Load());
  mirel.PathAppSet(dir_.path() + "/");
  mirel.PathDataSet(dir_ / "System/");
  mirel.FileNameSet("Mirel");
  mirel.YearSet(2018);
  mirel.MonthSet(1);
  job_.Pick = tiral::TariffModulePick(&mirel);
  ui_->Answer("FormMain", [](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(1);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_FALSE(RunYear([](tiral::TFormIniYJob2012& f) {
    EXPECT_EQ(f.EditKod->Text(), "03");
    ui::Click(f.Button4);  // the disabled persons' code
    EXPECT_EQ(f.EditKodInv->Text(), "02");
    EXPECT_EQ(f.EditNInv->Text(), S("Льготный"_cp));
    EXPECT_EQ(f.EditKod->Text(), "03");
    ui::Click(f.BitBtnCancel);
  }));
  EXPECT_EQ(qztest::ReadAll(YearFile()), before);
  EXPECT_TRUE(mirel.Unloaded() == false);
  mirel.Unload();

  TDllMirel16a missing;
  missing.Candidates.push_back(dir_ / "Mirel16a.so");
  missing.SetMissingModule("Mirel16a");
  job_.Pick = tiral::TariffModulePick(&missing);
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_FALSE(RunYear([](tiral::TFormIniYJob2012& f) {
    ui::Click(f.Button2);
    EXPECT_EQ(f.EditKod->Text(), "03");
    EXPECT_EQ(f.EditName->Text(), "old");
    ui::Click(f.BitBtnCancel);
  }));
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_NE(msg.shown[0].text.find("Mirel16a"), std::string::npos);
}

// The labels top to bottom, the Latin "C" of both rate labels, the buttons
// at the right edge, the height fitting the panels and kept as the least;
// the priority panel hidden under another build's rule.
TEST_F(SettingsDialogs, TheYearDialogsLayout) {
  tiral::TFormIniYJob2012 f(nullptr, job_);
  std::vector<std::string> labels;
  for (ui::Label* l : ui::AllOf<ui::Label>(f))
    if (l->Visible()) labels.push_back(l->Caption());
  const std::string rate = "C" + S("тавка по травматизму в ФСС РФ: "_cp);
  EXPECT_EQ(labels,
            (std::vector<std::string>{
                S("Установленный рабочий год:"_cp), S("Наименование предприятия"_cp), S("ИНН"_cp), S("КПП"_cp),
                S("ОКАТО"_cp), S("Руководитель"_cp), S("Гл.бухгалтер"_cp),
                S("При выполнении \"Записи данных (Импорта)\" из программ "_cp) + S("\"Орвел\" и \"Драмин\":"_cp), rate,
                S("Ставки для инвалидов (в \"Драмине\" указаны записи об "_cp) + S("инвалидности):"_cp),
                S("Процент к базе по травматизму: "_cp),
                S("Ставки для иностранцев (в \"Драмине\" указано иностранное "_cp) + S("гражданство):"_cp), rate}));
  EXPECT_EQ(f.Label1->Caption()[0], 'C');
  EXPECT_EQ(f.Label13->Caption()[0], 'C');
  EXPECT_EQ(f.BitBtnCancel->Left() + f.BitBtnCancel->Width(), f.PanelDown->ClientWidth() - 8);
  EXPECT_EQ(f.BitBtnOK->Left() + f.BitBtnOK->Width(), f.BitBtnCancel->Left() - 4);
  for (ui::Edit* e : {f.EditOrg, f.EditBoss, f.EditBook, f.EditName, f.EditNInv, f.EditNNer})
    EXPECT_EQ(e->Left() + e->Width(), e->Parent()->ClientWidth() - 8) << e->Name();
  EXPECT_EQ(f.Constraints().minHeight, f.Height());
  EXPECT_EQ(f.PanelKodNer->Top() + f.PanelKodNer->Height(), f.PanelDown->Top());

  job_.YearJob.PriorityHidden = true;
  tiral::TFormIniYJob2012 hidden(nullptr, job_);
  EXPECT_FALSE(hidden.PanelPriority->Visible());
  EXPECT_FALSE(hidden.PanelPriority->Enabled());
  EXPECT_EQ(hidden.Height(), f.Height() - f.PanelPriority->Height());

  // a build that keeps the dialog at 480 by 480 at the least
  job_.YearJob = {.MinWidth = 480, .MinHeight = 480};
  tiral::TFormIniYJob2012 kept(nullptr, job_);
  EXPECT_EQ(kept.Constraints().minWidth, 480);
  EXPECT_EQ(kept.Constraints().minHeight, 480);
  EXPECT_GE(kept.Height(), 480);
  EXPECT_GE(kept.Width(), 480);
}

}  // namespace
