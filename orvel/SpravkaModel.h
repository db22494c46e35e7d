#pragma once
// The alimony certificate apart from its window: the period's months, the
// sums of the chosen codes of one person read from the months' totals files,
// a month's lines, the code list typed by hand or by the code book, and the
// certificate's RTF.
#include <string>
#include <utility>
#include <vector>

// One month of the certificate: year, month name, sum (empty without lines).
struct TSpravkaRow {
  std::string Year, Month, Sum;
};

struct TSpravkaSums {
  std::vector<TSpravkaRow> Rows;
  std::string Total;  // two decimals, "0.00" without rows
};

// The period on activation: 1 January of today's year to today (DD.MM.YYYY).
std::pair<std::string, std::string> SpravkaPeriod(const std::string& today);
// Year and month of every month from start to finish (DD.MM.YYYY) inclusive;
// none when either is no valid date or the finish comes first.
std::vector<std::pair<int, int>> SpravkaMonths(const std::string& start, const std::string& finish);
// The code list: trimmed, split at every ","; the items as they stand.
std::vector<std::string> SpravkaCodes(const std::string& text);
// The code book's start code: the text after the last ",".
std::string SpravkaStartCode(const std::string& codes);
// The list after a chosen code: appended after "," unless the list is empty.
std::string SpravkaCodeAdd(const std::string& codes, const std::string& code);

// The sums of the person's (card key) lines of the codes, month by month.
TSpravkaSums SpravkaSums(const std::string& dataFolder, const std::string& key, const std::string& codes,
                         const std::string& start, const std::string& finish);
// The person's lines of one month (year, month name) as " <code> <name> <sum>".
std::vector<std::string> SpravkaMonthLines(const std::string& dataFolder, const std::string& key,
                                           const std::string& year, const std::string& monthName);

struct TSpravkaPrint {
  std::string Fio, Start, Finish, Words, Today;
  std::string DirectorPost, DirectorName, AccountantPost, AccountantName;
  std::vector<TSpravkaRow> Rows;
};
std::string SpravkaCertificate(const TSpravkaPrint& p);
// The certificates' RTF font table: Times New Roman, Cyrillic first, then its
// Western, Central European, Greek, Turkish, Hebrew, Arabic and Baltic sets.
std::string CertificateFonts();
// The 16-colour table of the certificates' RTF headers.
std::string CertificateColours();
