#pragma once
// The change of the working month. A month that already has data (its card
// file "Karsen<MM>.QzB" or totals file "Soval<MM>.QzB" in its year folder)
// only becomes the working month. The month right after the working one is
// made by the month-change rules of the data folder's "Jelko.QzB": each
// monthly file a rule names is copied whole from the month before, or started
// with only the old file's header record; a file already there is kept. At a
// new year the code book "Tessar.QzB" comes along and the cards' income from
// previous employers is cleared; in 2017 the income-tax deduction codes
// 114..125 on the cards get their new numbers. Any other move is refused.
//
// Texts are 1251; a period on screen is "MM.YYYY".
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/settings/IniDUse.h"
#include "orvel/HeadVar.h"

// МЕС + "." + ГОД.
std::string PeriodText(std::string_view month, std::string_view year);
// A text whose third character is "," gets "." in its place (and is cut
// after its seventh character); any other text stays.
std::string PeriodTextMended(std::string_view text);
// Exactly seven characters: two digits of a month 1..12, ".", four digits.
bool PeriodTextValid(std::string_view text);

enum class TPeriodMove {
  Existing,  // the month has a card or totals file: only switch to it
  Next,      // the month right after the working one: create it
  Refused,   // anything else
};
TPeriodMove PeriodMoveOf(const std::string& dataFolder, int fromYear, int fromMonth, int year, int month);

// One rule of the month change: a monthly file's stem, and whether the new
// month starts it with only its header (ППЛ "0") rather than a whole copy.
struct TMonthRule {
  std::string Stem;
  bool Empty = false;
};
// The rules of a rules file, every readable record after the header; false
// when the file cannot be opened.
bool MonthRulesRead(const std::string& file, std::vector<TMonthRule>& rules);

// The new number of a deduction code renumbered in 2017 (114 -> 126 ...
// 125 -> 148); 0 for any other code.
int DeductionCodeRenumbered(int code);

// Rewrites the cards of a new month's card file in place: at a new year the
// previous employers' income (ЦКД ... ЦСВ) is removed; with renumber every
// deduction row whose code is one of 114..125 gets its new code, logged, and
// its line (" (ТНОМ) "ФИО" Вычет "old=sum" => "new=sum"" without its leading
// blank) added to report. False when the file or a card could not be rewritten.
bool CardsMend(const std::string& file, bool yearStart, bool renumber, std::vector<std::string>& report);

// Makes the valid period text the working month: logged, ГОД and МЕС saved,
// WorkPeriodSet.
void MonthSwitch(THeadVar& hv, TDatabaseIni& settings, std::string_view text);

// Creates the month of the valid period text, the one right after the working
// month of settings, and makes it the working month. Refused with a message
// naming the rules file when it holds no rule to read: then nothing changes
// and the answer is false. Files that could not be made are listed in the
// text window afterwards; the month stands.
bool MonthCreate(THeadVar& hv, TDatabaseIni& settings, std::string_view text);
