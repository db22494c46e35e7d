#pragma once
// What one contribution build keeps of its settings: the rules of its three
// records and of its two dialogs, and where its records lie. The records of
// a clone are attached by these values, so a build names only them.

#include <cstdint>
#include <string>

#include "modules/Tiral/Frame.h"
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral/Settings.h"
#include "modules/Tiral/SettingsDialogs.h"

namespace tiral {

struct TTiralSettings {
  TWorkingYearRules WorkYear;
  TLocalRules Local;
  TYearRules Year;
  TInitJobRules Init;
  TYearJobRules YearJob;
  // Both the working year and the local record in the data folder's
  // Init.QzB (FileIniWork, FileIniLocal); otherwise the working year in
  // FileDataInit and the local record in FileLocalInit.
  bool BothInData = false;
};

// The refusal of an empty viewer that the builds up to 2016 share:
// "Вернуться", the focus back on "Обзор...".
void TiralViewerRefused(TInitJobRules& rules);
// "Параметры года..." from `year` on, the message naming it.
void TiralYearFrom(TInitJobRules& rules, std::int32_t year);

// The 2010 to 2015 builds: the viewer "Start" (a read makes no file), a
// working year without ГОД read as "2010", ЗАР "0" when cleared or missing,
// the empty viewer refused.
TTiralSettings TiralOlderSettings();
// The older builds' year dialog of 2012: its buttons and titles, no
// priority panel, at least 480 by 480.
void TiralOlderYearTexts(TYearJobRules& rules);
// The 2010 and 2014 builds: the older settings, "Параметры года..."
// opening the dialog of the year shown (the one before 2012 below 2012,
// the 2012 dialog above 2011) with the older texts.
TTiralSettings TiralSettings2010();
// The 2015 build: the 2012 dialog from 2015 on, below it the message
// naming "2015"; the older texts.
TTiralSettings TiralSettings2015();

// A clone's three records, attached to its files as the build keeps them.
class TTiralRecords {
 public:
  explicit TTiralRecords(const TTiralSettings& settings);

  const TTiralSettings& Settings;
  TWorkingYear WorkYear;
  TLocalSettings Local;
  TYearParameters Year;  // in the year folder: PathYear + "Init.QzB"

  void Attach(const TTiralItem& c);
  // The older builds: both records in the data folder's Init.QzB.
  void Attach(const THeadVarItem& c);
  // The working-year and the local record (attached) prepared and read,
  // `year` stored as the working year; false when one cannot be prepared.
  bool Open(const std::string& year);
  // The two dialogs' job over these records; codes picked through the
  // clone's tariff-code binding.
  TSettingsJob Job(const TTiralItem& c);
};

}  // namespace tiral
