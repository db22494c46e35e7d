#pragma once
// The reference books of QzBs10a in the System folder, all of one layout: a
// record of a book is a code КОД with its name НАЗ, valid from СТР to КОН
// (modules/common/QzValidity.h), with rate letters НАЛ, kind letters ВИД and
// a remark ПРМ.
// - income codes: the rate letters at which the income is taxed, and a link
//   letter in ВИД shared with the exemptions that belong to the income;
// - deduction codes: the rate letters they apply at, and the kind: "С"
//   standard, "Ц" social, "И" property, "Ф" other, or an exemption's link
//   letter;
// - rates: the code is the rate letter, the name the rate in per cent;
// - contribution tariff codes, identity documents, insured persons'
//   categories, special working conditions and early-pension conditions: code
//   and name.
// A book is named by its file name; the folder is always our System folder.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "outside/common/QzBook.h"
#include "platform/codepage.h"

inline constexpr std::string_view kBookCode = "КОД"_cp;
inline constexpr std::string_view kBookName = "НАЗ"_cp;
inline constexpr std::string_view kBookFrom = "СТР"_cp;
inline constexpr std::string_view kBookTo = "КОН"_cp;
inline constexpr std::string_view kBookRates = "НАЛ"_cp;
inline constexpr std::string_view kBookKinds = "ВИД"_cp;
inline constexpr std::string_view kBookRemark = "ПРМ"_cp;

inline constexpr TQzBookField kBookLayout[] = {
    {kBookCode, "Код"_cp},
    {kBookName, "Наименование"_cp},
    {kBookFrom, "Действует с (ГМД)"_cp},
    {kBookTo, "Действует по (ГМД)"_cp},
    {kBookRates, "Ставки налога"_cp},
    {kBookKinds, "Вид (связь)"_cp},
    {kBookRemark, "Примечание"_cp},
};

struct TQzBsBookName {
  std::string_view File;
  std::string_view Title;  // the chooser's caption when the caller gives none
};

// Income, deduction, rate and contribution books first: the four whose
// names the module gives.
inline constexpr TQzBsBookName kQzBsBooks[] = {
    {"NDFLPro.QzB", "Коды доходов (ФНС)"_cp},
    {"NDFLDed.QzB", "Коды вычетов (ФНС)"_cp},
    {"NDFLTax.QzB", "Ставки налога на доходы (ФНС)"_cp},
    {"Tiralv.QzB", "Коды тарифа страховых взносов"_cp},
    {"DocumFNS.QzB", "Документы, удостоверяющие личность (ФНС)"_cp},
    {"Category.QzB", "Категории застрахованных лиц (ПФР)"_cp},
    {"WorkCond.QzB", "Особые условия труда (ПФР)"_cp},
    {"DosrPens.QzB", "Условия досрочного назначения пенсии (ПФР)"_cp},
};
inline constexpr std::size_t kBookIncome = 0, kBookDeduction = 1, kBookRate = 2, kBookTariff = 3;

// An empty selector passes every record and "?" none; otherwise a record
// passes when its letters share one with the selector.
bool QzBsLettersPass(std::string_view selector, std::string_view letters);

// The books of one System folder, each read again only when its file changed.
class TQzBsBooks {
 public:
  explicit TQzBsBooks(std::string systemFolder);

  // Our file of a book: the System folder and its name.
  std::string FileOf(std::size_t book) const;
  // The book a caller's file name names; -1 when it names none of ours.
  int BookOf(std::string_view file) const;

  // A field of the record with that key; false for no such record (or a
  // book that does not open). An absent field is the empty text.
  bool FieldOf(std::size_t book, std::string_view key, std::string_view field, std::string& value);
  // The key of the first record with that value of the field valid at the date.
  bool KeyAt(std::size_t book, std::string_view date, std::string_view field, std::string_view value, std::string& key);
  // "\r\t<first day>\t<last day>" for each record of the code, full eight-digit
  // days, "99999999" for an open end; false when the code has none.
  bool Periods(std::size_t book, std::string_view code, std::string& list);

 private:
  struct TRecord {
    std::string Key;
    std::vector<std::pair<std::string, std::string>> Fields;
    std::string Get(std::string_view field) const;
  };
  struct TBook {
    explicit TBook(std::string file) : Read(std::move(file)) {}
    TQzFreshRead Read;
    std::vector<TRecord> Records;
    std::unordered_map<std::string, std::size_t> ByKey;
  };
  const TBook* Fresh(std::size_t book);

  std::string system_;
  std::vector<TBook> books_;
};
