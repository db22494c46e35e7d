#pragma once
// Money read from the files a job reads (totals lines, contribution cards,
// the older payroll's tables), by one rule: a number that is not finite or
// lies beyond what the suite's money holds (kMoneyMax) stops the job, told
// with the file, the record and the field, before the job writes anything;
// a text that is no number reads as its reader's rule gives, and where that
// is 0 the job logs the file, the record and the field once.
#include <set>
#include <string>
#include <string_view>

// A record named in the messages: its key, or its place in the file when it
// has none ("К=\"15\"", "№ 3").
std::string QzRecordName(std::string_view key, long place);

class TQzFileAmounts {
 public:
  // The amount of a text of file, record and field: TextToNum's reading;
  // false (told once, then false for every later text) when the job stops.
  bool Read(std::string_view text, const std::string& file, const std::string& record, std::string_view field,
            long double& value);
  // The same for a reader whose rule gives a text no number its own value:
  // nothing logged for it.
  bool Check(std::string_view text, const std::string& file, const std::string& record, std::string_view field);
  bool Stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
  std::set<std::string> logged_;
};

// "\rНедопустимая сумма в файле\r\"<file>\"!\r..." with the record, the
// field and the text (its first 40 characters), "Отмена".
void QzAbsurdAmountMessage(const std::string& file, const std::string& record, std::string_view field,
                           std::string_view text);
