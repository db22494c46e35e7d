#pragma once
// The payroll files a card certificate reads, from January to the working
// month of the year folder: the totals file soval<MM>, the month's list of
// timesheets Gendo<MM> and each listed timesheet Rindo<MM>_<K>. Each file is
// read once for a whole command, at the first certificate, and every card
// takes its lines from what was read, so the certificates of all cards cost
// no more reads than one.
//
// A file that does not exist adds nothing and asks nothing. One that exists
// but cannot be read has had the library's retry window; when the user gave
// up it adds nothing either, and the command learns of it (Unread), so that
// it does not show a certificate with that month's figures missing.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/Karsen/print/KarSpFigures.h"

class TQzBase;

namespace karsen {

class TKarSpMonths {
 public:
  TKarSpMonths(std::string dataFolder, int year, int month);

  // The accrual, deduction and days tables of a card key (trimmed; compared
  // exactly with the trimmed КОД of the lines and rows).
  TKarSpCollect Collect(std::string_view key);
  // The files that exist but could not be read, in reading order.
  const std::vector<std::string>& Unread() const { return unread_; }

 private:
  struct TMonth {
    // a key's totals lines (НАЧ, СУМ trimmed) in file order
    std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> Lines;
    // per timesheet of the list, in list order: a key's days of its first row
    std::vector<std::unordered_map<std::string, std::string>> Sheets;
  };
  void Read();
  // The records after the header record; false, with the name kept, when
  // the file exists and could not be read.
  bool Walk(const std::string& file, std::string_view fields, const std::function<void(TQzBase&)>& each);

  std::string data_;
  int year_, month_;
  bool read_ = false;
  std::vector<TMonth> months_;
  std::vector<std::string> unread_;
};

}  // namespace karsen
