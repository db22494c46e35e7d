#pragma once
// The rule of a calculation type: a type names a source and a factor, and its
// amount is source × factor, two decimals, for the whole month (the caller
// prorates it). The source is a code: one beginning with "О" is a card
// parameter, whose value is СДП of the employee card's parameter row with that
// code КДП; one beginning with "П" is a calculation parameter of Nubra08a,
// whose value is СУМ of the month's record with that code КОД. A card without
// the parameter, or a month without the calculation parameter, gives "0".
//
// The types live in <data folder>Nolve.QzB, one file for every year, so the
// type keys the cards keep stay valid from year to year; the cards and the
// calculation parameters are the month's files of the working year.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "outside/common/QzBook.h"
#include "platform/codepage.h"

inline constexpr std::string_view kNolveName = "НАЗ"_cp;
inline constexpr std::string_view kNolveSource = "ИСТ"_cp;
inline constexpr std::string_view kNolveFactor = "МНЖ"_cp;
inline constexpr std::string_view kNolveFile = "Nolve.QzB";

inline constexpr TQzBookField kNolveLayout[] = {
    {kNolveName, "Наименование"_cp},
    {kNolveSource, "Источник (параметр карточки О..., параметр расчета П...)"_cp},
    {kNolveFactor, "Множитель"_cp},
};

// Source codes: a card parameter, a calculation parameter.
inline constexpr std::string_view kNolveCardParam = "О"_cp;
inline constexpr std::string_view kNolveCalcParam = "П"_cp;

// The calculation of one clone: the types, the month's cards and calculation
// parameters, each read again only when its file changed.
class TNolveTypes {
 public:
  TNolveTypes(const std::string& dataFolder, int year, int month);

  const std::string& TypesFile() const { return types_.FileName(); }
  // The monthly amount of the type for the card; false for an unknown type or
  // card, a type whose source is neither kind, or a file that does not open.
  bool Calculate(const std::string& type, const std::string& card, std::string& sum);
  // The name of a type; false when there is none.
  bool Name(const std::string& type, std::string& name);

 private:
  struct TType {
    std::string Name, Source, Factor;
  };
  using TRows = std::vector<std::pair<std::string, std::string>>;  // КДП, СДП
  const TType* Type(const std::string& key);
  // The source's value, empty when the card or the month lacks it; false
  // for an unknown card or a file that does not open.
  bool CardParam(const std::string& card, const std::string& code, std::string& value);
  bool CalcParam(const std::string& code, std::string& value);

  TQzFreshRead types_, cards_, params_;
  std::unordered_map<std::string, TType> typeOf_;
  std::unordered_map<std::string, TRows> rowsOf_;
  std::unordered_map<std::string, std::string> sumOf_;
};
