#pragma once
// The salary certificate apart from its window: the inputs' checks, the twelve
// month rows filled backwards from the newer totals files or the older dBase
// accrual files, the average, the older data's signatories and the person's
// number, and the certificate's RTF.
#include <array>
#include <optional>
#include <string>

// One month row of the certificate: in use (enabled), the amount as shown,
// the month button's caption, the older data's file, and the row's month.
struct TWagRow {
  bool Enabled = false;
  std::string Amount, Caption, Path;
  int Year = 0, Month = 0;
  // The month the amount was read for; empty once typed by hand. A refill for
  // another month reads it again instead of keeping it.
  std::string FetchedFor;
};

enum class TWagField { Fio, Kol, Year, Ms };

// A failed check: the message, its button, the field to focus and whether
// that field is emptied.
struct TWagCheck {
  std::string Message, Button;
  TWagField Field;
  bool Clear = false;
};

class TWagModel {
 public:
  std::string Fio, Tn, Sex, Kol, Year, Ms;
  bool Old = false;  // the older payroll's dBase files, else the totals files
  std::array<TWagRow, 12> Rows;
  std::string Sr;

  // The first failing check of "Запись данных", in the dialog's order.
  std::optional<TWagCheck> Check() const;
  // Every row back to its state at start.
  void RowsClear();
  // Fills the rows from the month of Ms backwards (no checks here). dataFolder
  // holds the year folders of the totals files; oldBase is the folder the
  // older data's "..\orvel\" is taken from (the program's folder).
  void Fill(const std::string& dataFolder, const std::string& oldBase);
  // The average of the rows over Kol, two decimals; empty for a count of 0.
  std::string Choose_Sr() const;
};

// "MM.YYYY" of the month, then the month steps back by one.
std::string zap_fileN(int& month, int& year);
// The totals file of a "MM.YYYY" text in the data folder.
std::string zap_fileNew(const std::string& dataFolder, const std::string& text);
// "\it<year><MM>.dbf" of the month, then the month steps back by one.
std::string zap_file(int& month, int& year);
// The person's accruals (codes starting 0..4) of a totals file, two decimals;
// "Не посчитал" when the file does not open.
std::string open_fileNew(const std::string& path, const std::string& tn);
// The person's accruals (NACH 1..49) of an older accrual file, rounded after
// every addition; "Не посчитал" when the file does not open.
std::string open_file(const std::string& path, const std::string& tn);
// The month's name for 1..12; any other number leaves text as it was.
void Mesyc(int month, std::string& text);
// The older data's personnel number of a people CODE: 7 gives 007, 45 gives 045.
std::string OldTn(const std::string& code);

struct TWagSigners {
  std::string DirectorPost, DirectorName, Org, AccountantName, AccountantPost;
};
// The older data's organisation file (PROPERTY.DBF): its last live record.
TWagSigners Org_file(const std::string& path);

// "последний месяц 2012 года", "последние 3 месяца 2012 года" ...
std::string WagPeriod(const std::string& kol, const std::string& year);

struct TWagPrint {
  std::string Fio, Sex, Period;
  TWagSigners Signers;
  std::array<TWagRow, 12> Rows;
  std::string Sr;
};
std::string Rtf_file(const TWagPrint& p);
