#pragma once
// The builds of the register and the annual income-tax data over the
// months' totals files of a year: one record after the other is booked
// into the clone's store (TaxData.h). What they ask of the card module, the
// code book and the departments goes through TTaxServices, which the module
// answers from its sisters and the tests from tables. The stops and the
// department warning use the message windows.

#include <map>
#include <string>

#include "modules/Soval/TaxData.h"

class TFormWait;

namespace soval {

// What a build reads: the year's files and the code book's data sets.
struct TTaxRun {
  TTaxServices& S;
  std::string PathData;  // with its separator
  std::string Stem;      // "Soval"
  int Year = 0;
  std::string TaxCodes;    // "\r" then "\tcode\trate\tkind\t\r" per tax code
  std::string Ndfl2Codes;  // annual only: "\r\tkey\tcode\tincome\tdiscount\tjoin\tsum\trate" rows
  TFormWait* Wait = nullptr;
};

// Code -> rate of the code book's tax-code data set.
std::map<std::string, std::string> TaxCodeRates(const std::string& text);

// Books months 1 to 12 into the register; false after a file error or a stop.
bool RegisterBuild(TTaxRun& run, TRegisterStore& store);
// Books months 1 to the store's last month into the annual data.
bool AnnualBuild(TTaxRun& run, TAnnualStore& store);

}  // namespace soval
