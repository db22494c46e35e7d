#pragma once
// One certificate without its windows: the person's fields and the rate
// sections (a section's index is its row in the card's section list), and
// the job that moves a record of the certificate file into it and back,
// fills it quietly for the import, and sets a new record's defaults.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "modules/Gorva218a/P050Section.h"

class TQzBFieldList;

inline constexpr int kP050StatusCount = 6;

struct TP050Card {
  explicit TP050Card(TP050Books& books) : Books(books) {}
  TP050Books& Books;

  std::string RecordKey;
  std::string Number, TabNumber, Surname, Name, Patronymic, Inn;
  int Sign = 1;  // 1..4; 0 none chosen
  std::string DocCode, DocNumber;
  std::string Born;    // DD.MM.YYYY as shown
  std::string Status;  // the code of the chosen status item; empty none
  std::string Citizen, Correction;
  std::array<std::string, 21> Address;
  std::string Residence, AddressAbroad, InnAbroad;
  std::vector<std::unique_ptr<TP050Section>> Sections;

  // A section for the card: its sign is the card's.
  TP050Section& SectionNew();
  void SectionDelete(std::size_t index);
  // The full name as messages give it.
  std::string FullName() const;
};

// One rate section of an import (the import fills it; CardQuiet reads it).
struct TP050JobArrayItem {
  std::string Rate;
  std::vector<std::string> Months, IncomeCodes, IncomeSums, DeductionCodes, DeductionSums;
  std::vector<std::string> YearDeductionCodes, YearDeductionSums;
  std::string TaxCalculated, AdvancePayments, TaxWithheld, Total4, Total5;
};

class TP050Job {
 public:
  // The report's sign and year (the notifications of a quiet fill).
  TP050Job(int reportSign, int reportYear) : ReportSign(reportSign), ReportYear(reportYear) {}
  ~TP050Job() { SectionsClear(); }

  int ReportSign, ReportYear;
  // The person's record of an import and its sections (the quiet add's).
  TQzBFieldList* Source = nullptr;
  std::vector<TP050JobArrayItem> Sections;
  int SectionAdd();
  void SectionFree(int index);
  void SectionsClear();

  // A blank record's defaults: resident of Russia.
  static void RecordNew(TQzBFieldList& record);
  // Record into card. A sign unlike the report's is corrected, with its notice.
  void CardLoad(TQzBFieldList& record, TP050Card& card);
  // Card into record.
  static void CardStore(const TP050Card& card, TQzBFieldList& record);
  // A quiet fill of a loaded blank card from the person's record and Sections.
  void CardQuiet(TQzBFieldList& source, TP050Card& card);
};

// Dates of birth: a stored YYYYMMDD shown as DD.MM.YYYY and back. A text of
// the wrong length gives empty; a well-formed impossible date is rearranged
// as it is.
std::string P050BornShown(const std::string& stored);
std::string P050BornStored(const std::string& shown);
