/*
 * Answers questions about the work-order file and words an order for messages. The list look-ups
 * hand FileName to shared functions, while NameOfNumber opens the file through a base of its own,
 * so FileName must be set first.
 */
#include "modules/Quorin10a/MainUse.h"

#include "library/records/QzBase.h"
#include "modules/Quorin10a/QuorinRecord.h"
#include "modules/common/CardQueries.h"

namespace quorin {

TMainUse::TMainUse() : TQzTableUse(kDictionary, kNouns) {}

TMainUse::~TMainUse() = default;

void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet(kNumber, "") + "\": " + record.FieldGet(kName, "");
}

bool TMainUse::KeyList(std::string_view separator, std::string& text) const {
  return KListOfFile(FileName, separator, text);
}

bool TMainUse::NumberListOfDepartment(std::string_view department, std::string& text) const {
  return !department.empty() && NumberListOfOtdelOfFile(FileName, department, text);
}

bool TMainUse::NumberList(std::string& text) const { return NumberListOfFile(FileName, text); }

bool TMainUse::NameOfNumber(std::string_view number, std::string& name) const {
  if (FileName.empty()) return false;
  TQzBase b;
  b.Assign(FileName);
  if (!b.BaseOpen()) return false;
  // The order matters: the record must be found and read before its name can be taken. When
  // nothing is found, name is left untouched.
  const bool found = b.GoSystem() && b.RecordFind(kNumber, number) && b.RecordRead();
  if (found) name = b.FieldGet(kName, "");
  b.BaseClose();
  return found;
}

}  // namespace quorin
