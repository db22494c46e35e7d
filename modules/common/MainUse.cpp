#include "modules/common/MainUse.h"

#include "library/records/QzBase.h"

TMainUse::TMainUse(const TRefBook& book, std::string_view fileName, std::int32_t clone)
    : Book(book), CloneNo(clone) {
  SetFileName(fileName);
}

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TRefField& f : Book.Fields) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  if (wordCase >= 0 && wordCase <= 5) return std::string(Book.Nouns[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(Book.Nouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = Book.TextPrefix;
  for (std::size_t i = 0; i < Book.TextFields.size(); ++i) {
    if (i > 0) code += Book.TextSeparator;
    code += record.FieldGet(Book.TextFields[i], "");
  }
}

std::string RefFileName(const TRefBook& book, const TQzHeadVarItem& c) {
  switch (book.File) {
    case TRefFileRule::Monthly:
      return c.RecordFile();
    case TRefFileRule::InFolder: {
      std::string folder = c.PathData;
      if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
      return folder + c.FileName + c.FileExt;
    }
    case TRefFileRule::Joined:
      break;
  }
  return c.PathData + c.FileName + c.FileExt;
}
