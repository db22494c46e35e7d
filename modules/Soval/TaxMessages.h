#pragma once
// The messages the income-tax data sets' readings of both builds show:
// the stops (no person, a code the book does not know) and the department
// without OKTMO and KPP; and their progress window.

#include <string>

class TFormWait;

namespace soval {

// A stop: the message with its facts, the same facts in the log.
void TaxStop(const std::string& text);
// No person key for the tab number.
std::string TaxNoPersonText(int year, int month, const std::string& tn, const std::string& fio);
// A card typed by hand, without its personnel card (fio: the card's name).
std::string TaxHandCardText(int year, int month, const std::string& tn, const std::string& fio);
// A code without its record in the code book.
std::string TaxUnknownCodeText(int year, int month, const std::string& nach, const std::string& naz);
// Logged; from July told once a month (warned is the month's flag).
void TaxDepartmentMissing(int month, const std::string& otd, bool& warned);

// The progress window of a reading, without a stop button, shown for the
// scope with its remark and a gauge from 0 to steps; put into `slot` while
// it is shown. When the slot already holds one, that one serves.
class TTaxWaitScope {
 public:
  TTaxWaitScope(TFormWait*& slot, const std::string& remark, int steps);
  ~TTaxWaitScope();
  TTaxWaitScope(const TTaxWaitScope&) = delete;
  TTaxWaitScope& operator=(const TTaxWaitScope&) = delete;

 private:
  TFormWait*& slot_;
  TFormWait* form_ = nullptr;
};

}  // namespace soval
