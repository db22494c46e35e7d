/*
 * Builds the settings that set one contribution build apart from another and applies them to a
 * clone's records. TiralOlderSettings gives the common base, which the 2010 and 2015 functions
 * take and partly override. A TTiralRecords gets its rules from such a value: Attach has to come
 * first to name the files, Open then prepares and reads two of the records, and Job hands the
 * dialogs pointers to all three.
 */
#include "modules/Tiral/Variants.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace tiral {

void TiralViewerRefused(TInitJobRules& rules) {
  rules.EmptyViewerRefused = true;
  rules.EmptyViewerTitle = "Внимание!"_cp;
  rules.EmptyViewerText = "\rНе указана программа просмотра и печати!\r\rУкажите полное имя программы.\r"_cp;
  rules.EmptyViewerButton = "Вернуться"_cp;
}

void TiralYearFrom(TInitJobRules& rules, std::int32_t year) {
  rules.YearFrom = year;
  rules.YearRefusedText = std::string("\rГод не может быть меньше \""_cp) + IntToText(year) +
                          std::string(
                              "\"!\r\rЭто сообщение НЕ ДОЛЖНО появляться!\rСообщите обслуживающему персоналу!\r"_cp);
}

TTiralSettings TiralOlderSettings() {
  TTiralSettings s;
  s.WorkYear.Missing = "2010";
  s.Local = {.New = "Start", .BeforeRead = "Start", .Missing = "Start", .ReadCreates = false};
  s.Year.Payroll = "0";
  TiralViewerRefused(s.Init);
  // the 2012 year dialog from 2012 on; the dialog of the years before is the older builds' own
  TiralYearFrom(s.Init, 2012);
  s.BothInData = true;
  return s;
}

void TiralOlderYearTexts(TYearJobRules& y) {
  y.CodeButton = "Код тарифа"_cp;
  y.ForeignButton = "Код тарифа иностранцев"_cp;
  y.DisabledButton = "Код тарифа инвалидов"_cp;
  y.PriorityTitle = "При выполнении \"Импорта\" из программ \"Орвел\" и \"Драмин\":"_cp;
  y.PriorityKod = "\"Коды тарифа\" имеют приоритет"_cp;
  y.PriorityCategory = "Приоритет имеет \"Категория\" из базы данных программы \"Драмин\""_cp;
  y.DisabledTitle = "Ставки для инвалидов (в \"Драмине\" указаны записи об инвалидности):"_cp;
  y.ForeignTitle = "Ставки для иностранцев (в \"Драмине\" указаны в качестве \"Нерезидентов\"):"_cp;
  y.PriorityHidden = true;
  y.MinWidth = y.MinHeight = 480;
}

TTiralSettings TiralSettings2010() {
  TTiralSettings s = TiralOlderSettings();
  s.Init.OlderYearDialog = true;
  TiralOlderYearTexts(s.YearJob);
  return s;
}

TTiralSettings TiralSettings2015() {
  TTiralSettings s = TiralOlderSettings();
  // Replaces the base's limit of 2012 and its message together, so that both name 2015.
  TiralYearFrom(s.Init, 2015);
  TiralOlderYearTexts(s.YearJob);
  return s;
}

// Settings is kept as a reference, so the value passed in must outlive the records.
TTiralRecords::TTiralRecords(const TTiralSettings& settings)
    : Settings(settings), WorkYear(settings.WorkYear), Local(settings.Local), Year(settings.Year) {}

void TTiralRecords::Attach(const TTiralItem& c) {
  WorkYear.SetFileName(Settings.BothInData ? c.FileIniWork : c.FileDataInit);
  Local.SetFileName(Settings.BothInData ? c.FileIniLocal : c.FileLocalInit);
  Year.SetFileName(c.PathYear + "Init.QzB");
}

void TTiralRecords::Attach(const THeadVarItem& c) {
  WorkYear.SetFileName(c.FileIniM);
  Local.SetFileName(c.FileInit);
  Year.SetFileName(c.PathYear + "Init.QzB");
}

bool TTiralRecords::Open(const std::string& year) {
  if (!WorkYear.BasePrepare(true, true, true)) return false;
  // Load comes before the assignment so that the stored year cannot replace the new one. Save has
  // already written it when the local record turns out not to be preparable.
  WorkYear.Load();
  WorkYear.Year = year;
  WorkYear.Save();
  if (!Local.BasePrepare(true, true, true)) return false;
  Local.LocalRead();
  return true;
}

TSettingsJob TTiralRecords::Job(const TTiralItem& c) {
  TSettingsJob job;
  // These are pointers into this object, so the job must not be used once the records are gone.
  // The dialog rules below are read from Settings at this moment.
  job.Local = &Local;
  job.WorkYear = &WorkYear;
  job.Year = &Year;
  job.Pick = TariffModulePick(c.BindMirel);
  job.Clone = c.Clone;
  job.Init = Settings.Init;
  job.YearJob = Settings.YearJob;
  return job;
}

}  // namespace tiral
