#pragma once
// The certificate of insured earnings apart from its window: the person's
// passport, address and work period from the personnel file, a year's sum on
// which contributions were charged from the contribution cards, a year's
// excluded days from the length-of-service rows, the year buttons' checks and
// the certificate's RTF (SFss182n.rtf).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The yearly files beside the payroll's data folder (ending with its separator).
std::string SprvFSSPersonnelFile(const std::string& dataFolder, std::string_view year);
std::string SprvFSSCardsFile(const std::string& dataFolder, std::string_view year);

// What the personnel file gives of the person. Found tells whether a card
// of the key was read; without one every field stays empty.
struct TSprvFSSPerson {
  bool Found = false;
  std::string Snils, Series, Number, IssuedBy, Address;
  std::string Start;  // YYYYMMDD: the earliest start of service, the date of issue without rows
  std::string End;    // YYYYMMDD as the last row has it, maybe empty
};
// The person's card (key) of the file; issueYMD is the date of issue. A file
// that does not open shows the record file's own message and gives nothing.
TSprvFSSPerson SprvFSSPersonRead(const std::string& file, const std::string& key, const std::string& issueYMD);
// The work period shown: start and end as DD.MM.YYYY; the end is the date of
// issue (as typed) when the rows leave it open, the start empty without a card.
std::pair<std::string, std::string> SprvFSSWorkPeriod(const TSprvFSSPerson& person, const std::string& issueText);

// The address as the certificate writes it, from the card's parts by field
// code (РИ, РСН, РРН, РРС, РЙН, РЙС, РГН, РГС, РПН, РПС, РУН, РУС, РД, РО, РК).
std::string SprvFSSAddress(const std::function<std::string(std::string_view)>& part);

// The year buttons' check: the message to show, empty when the year may be counted.
std::string SprvFSSYearCheck(const std::string& yearText, const std::string& cardKey);

// The year's payments less exempt amounts over every card of the person,
// rounded to two decimals after each addition; "Не посчитал" without a card
// or when the file does not open.
std::string SprvFSSSum(const std::string& cardsFile, const std::string& cardKey);
std::string_view SprvFSSNotCounted();

// The excluded periods of a year: each marked row (ССп) of the person's cards
// that overlaps the year, cut to it (an open row lasts to the date of issue);
// a row whose dates are no dates is listed as it stands, when either begins
// with the year, and adds no days. Total is empty without rows.
struct TSprvFSSPeriod {
  std::string Start, End, Days;  // DD.MM.YYYY, DD.MM.YYYY, a count
  bool operator==(const TSprvFSSPeriod&) const = default;
};
struct TSprvFSSDays {
  std::vector<TSprvFSSPeriod> Rows;
  std::string Total;
};
TSprvFSSDays SprvFSSDays(const std::string& personnelFile, const std::string& cardKey, const std::string& year,
                         const std::string& issueYMD);

// Everything the document takes from the dialog and the settings record.
struct TSprvFSSPrint {
  std::string Issue, Number;                            // EditStart, EditNmDk
  std::string Org, Insurer, Rns1, Rns2, Pod, Inn, Kpp;  // the insurer
  std::string Address, TelCode, Tel;
  std::string Fio, Series, DocNumber, IssuedBy, PersonAddress, Snils, WorkStart, WorkEnd;
  struct TYear {
    std::string Year, Sum, Days;
    std::vector<TSprvFSSPeriod> Periods;
  };
  std::array<TYear, 3> Years;
  std::string DirectorPost, DirectorName, AccountantName;  // ДДР, ФДР, ФБХ
};
std::string SprvFSSDocument(const TSprvFSSPrint& p);
