/*
 * Supplies the library's record class with what is particular to the code book: header captions,
 * nouns, record designations and the lookup of a key by code. Two free functions build the file
 * name and field lists.
 */
#include "modules/Tessar/MainUse.h"

#include "library/records/QzBase.h"

namespace tessar {

TMainUse::TMainUse(const TTessarBuild& build, std::string_view fileName, std::int32_t clone)
    : Build(build), CloneNo(clone) {
  SetFileName(fileName);
}

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzFieldCaption& f : Build.Fields) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  if (wordCase >= 0 && wordCase <= 5) return std::string(kNouns[std::size_t(wordCase)]);
  // The second range continues the same table: 256 maps to entry 6, 261 to entry 11.
  if (wordCase >= 256 && wordCase <= 261) return std::string(kNouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = record.FieldGet(kKod, "") + " " + record.FieldGet(kNaz, "") + "/";
}

bool TMainUse::KeyOfNU(std::string_view code, std::string& key) {
  return !code.empty() && FieldOfField(0, kKod, code, key);
}

std::string TessarFileName(const TQzHeadVarItem& c) {
  return QzYearFolder(c.PathData, c.Year) + c.FileName + c.FileExt;
}

std::string TessarFields(std::initializer_list<std::string_view> codes) {
  std::string out;
  for (std::string_view c : codes) {
    out += c;
    // The zero byte ends each code, the last one too.
    out += '\0';
  }
  return out;
}

}  // namespace tessar
