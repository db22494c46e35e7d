#include "modules/common/MainUse.h"

#include "library/records/QzBase.h"

TMainUse::TMainUse(const TRefBook& book, std::string_view fileName, std::int32_t clone)
    : Book(book), CloneNo(clone) {
  SetFileName(fileName);
  CodeMinChar = book.KeyMin;
  CodeMaxChar = book.KeyMax;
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
  code.clear();
  for (std::size_t i = 0; i < Book.TextFields.size(); ++i) {
    const TRefTextPart& part = Book.TextFields[i];
    if (i > 0) code += Book.TextSeparator;
    code += part.Open;
    code += record.FieldGet(part.Field, "");
    code += part.Close;
  }
}

std::string RefFileName(const TRefBook& book, const TQzHeadVarItem& c) {
  TQzHeadVarItem named;
  named.PathData = c.PathData;
  named.Year = c.Year;
  named.Month = c.Month;
  named.FileName = book.Stem.empty() ? c.FileName : std::string(book.Stem);
  named.FileExt = book.Stem.empty() ? c.FileExt : std::string(".QzB");
  switch (book.File) {
    case TRefFileRule::Monthly:
      return named.RecordFile();
    case TRefFileRule::InFolder: {
      std::string folder = named.PathData;
      if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
      return folder + named.FileName + named.FileExt;
    }
    case TRefFileRule::Joined:
      break;
  }
  return named.PathData + named.FileName + named.FileExt;
}

bool RefWalk(const TQzBUse& use, const std::function<void(TQzBase&)>& each, std::string_view fields) {
  TQzBase file;
  file.Assign(use.FileName);
  if (!file.Exists() || !file.BaseOpen()) return false;
  if (file.RecordGo(use.HeaderCount))
    while (file.RecordNext() && (fields.empty() ? file.RecordRead() : file.RecordReadSome(fields, true)))
      each(file);
  const bool ok = file.Error.Ok();
  file.BaseClose();
  return ok;
}
