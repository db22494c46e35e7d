#pragma once
// The choice of insured persons from the year's personnel file, without its
// widgets: one row per card (its marks, counts and pictures), the marking
// rules, the button states, the keys handed back and one card's service
// lines. The file is the personnel module's Main.QzB, read here with the
// plain record class (key К, names, SNILS ФПФН, the service row group
// С1 ... СДк); nothing is written.

#include <string>
#include <vector>

#include "modules/Pelkor18a/Periods.h"

class TQzBFieldList;

// The year's personnel file below the personnel data folder.
std::string DraminFile(const std::string& pathBestorData, const std::string& year);

// One card as the list shows it.
struct TDraminRow {
  std::string Key;
  std::string Mark;                             // "1" marked, "0" eligible, empty not eligible
  std::string Tab, Name0, Name1, Name2, Snils;  // as stored
  int Count = 0;                                // service periods in the year
  bool Special = false;                         // one of them carries special conditions
  bool SnilsValid = false;
};

struct TDraminButtons {
  bool Ok = false, Cancel = true, SelectAll = false, DeselectAll = false, Colvi = false, Allow = false, Select = false;
  bool SelectUnmarks = false;  // caption "Снять отметку" rather than "Отметить"
};

// The service rows of a read card, in stored order, each value trimmed.
std::vector<TPeriod> DraminServiceRows(TQzBFieldList& card);
// Reads the card of the key from the file; false when it cannot.
bool DraminCardRead(const std::string& file, const std::string& key, TQzBFieldList& card);

class TDraminModel {
 public:
  std::string First, Last, Year;  // YYYY0101, YYYY1231, YYYY
  std::string File;
  std::vector<TDraminRow> Rows;  // reading order
  int Selected = -1;
  std::vector<std::string> Keys;  // the import's result

  // The period lies in the year (an empty end runs to its last day).
  bool InYear(const TPeriod& p) const;
  // False with the message when the file is missing.
  bool Open();
  std::string Caption(int logLevel) const;
  // Every card of the file again, all marks reset; the list stays empty
  // when the file cannot be opened.
  void Fill();
  int MarkedCount() const;
  TDraminButtons Buttons() const;
  void Toggle();
  void Allow();
  void MarkAll();
  void UnmarkAll();
  void Import();
  // The selected card's service lines.
  std::vector<std::string> ServiceLines() const;

 private:
  void Next();
};
