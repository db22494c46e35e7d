#pragma once
// What the personnel module answers about persons: single values of a card,
// the periods of a card or of every card that touch a period, the data sets
// of the contribution modules and the disability certificates of a year.
// The texts are built here; the exports hand them back through the checked
// result buffer.
//
// Separators of the lists: CR (13) between lines, every list starting with
// it; TAB (9) before every field of a line; character 1 before every field of
// a row nested in a line; character 2 before every nested row of data set 2.

#include <string>
#include <string_view>
#include <vector>

#include "modules/common/formats/PersonnelMain.h"

class TQzBase;
class TVantorUse;

namespace vantor {

inline constexpr char kLine = '\r';
inline constexpr char kField = '\t';
inline constexpr char kInnerField = '\x01';
inline constexpr char kInnerRow = '\x02';

// A period from..to (YYYY, YYYYMM or YYYYMMDD, either may be empty) touches a
// row first..last (trimmed; an empty last day is an open period): both ends
// empty take every row; otherwise all four are padded to the longest, from and
// first with "0", to and last with "9", and the row is taken when its first
// day lies within the period or the period's start lies within the row.
bool PeriodTakes(std::string_view from, std::string_view to, std::string_view first, std::string_view last);

// The rows of a row group of a record, each row its values trimmed in reading order.
std::vector<std::vector<std::string>> GroupRows(TQzBase& record, const TRowGroup& group);

// ---- One card ----

// value: the first value of the field in the card of that key, or the text
// it held when the card lacks the field. False for an empty key or no card.
bool CardValue(TVantorUse& use, std::string_view key, std::string_view field, std::string& value);
// The key of the first card whose ФН equals the number as stored. False for
// an empty number or none.
bool CardOfTabNumber(TVantorUse& use, std::string_view number, std::string& key);
// The card's rows of the group that touch the period: CR, then each row's
// fields after a TAB, rows joined by CR; empty when none. False for an empty
// key or no card.
bool CardPeriodRows(TVantorUse& use, std::string_view key, const TRowGroup& group, std::string_view from,
                    std::string_view to, std::string& text);
// The card's disability certificates that touch the year (four digits):
// issued in it, or running through it. CR, then per row TAB and its five
// fields and a CR. False for an empty key or no card.
bool CardDisabilityOfYear(TVantorUse& use, std::string_view key, std::string_view year, std::string& text);

// ---- Every card, in file order ----

enum class TCardList {
  Category,  // FindQKCategoryOfPeriod: the category rows of each card
  Tiralv,    // FindQKTiralvOfPeriod: the contribution-code rows
  Flags,     // FindQKDataset1Tiral16OfPeriod: service, foreign citizen, disability
  Dataset2,  // QKDataset2Tiral16Calculate: birth date, codes, categories, citizenship, disability
};

// Visits every record of the personnel file after the header, serving the
// host's messages after each, and builds the list. False when the file could
// not be opened or read.
bool CardListOfPeriod(const std::string& file, TCardList list, std::string_view from, std::string_view to,
                      std::string& text);

}  // namespace vantor
