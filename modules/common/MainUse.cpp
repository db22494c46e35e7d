#include "modules/common/MainUse.h"

#include "library/records/QzBase.h"

TMainUse::TMainUse(const TRefBook& book, std::string_view fileName, std::int32_t clone) : Book(book), CloneNo(clone) {
  SetFileName(fileName);
  CodeMinChar = book.KeyMin;
  CodeMaxChar = book.KeyMax;
}

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzFieldCaption& f : Book.Fields) record.FieldSet(f.Code, f.Caption);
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
  const std::string stem = book.Stem.empty() ? c.FileName : std::string(book.Stem);
  const std::string ext = book.Stem.empty() ? c.FileExt : std::string(".QzB");
  switch (book.File) {
    case TRefFileRule::Monthly: return QzMonthFile(c.PathData, c.Year, stem, c.Month, ext);
    case TRefFileRule::InFolder: {
      std::string folder = c.PathData;
      if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
      return folder + stem + ext;
    }
    case TRefFileRule::Joined: break;
  }
  return c.PathData + stem + ext;
}

bool RefWalk(const TQzBUse& use, const std::function<void(TQzBase&)>& each, std::string_view fields) {
  return RefWalk(use.FileName, use.HeaderCount, each, fields);
}

bool RefWalk(const std::string& name, std::int32_t headerCount, const std::function<void(TQzBase&)>& each,
             std::string_view fields, bool allValues) {
  TQzBase file;
  file.Assign(name);
  if (!file.Exists() || !file.BaseOpen()) return false;
  if (file.RecordGo(headerCount))
    while (file.RecordNext() && (fields.empty() ? file.RecordRead() : file.RecordReadSome(fields, !allValues)))
      each(file);
  const bool ok = file.Error.Ok();
  file.BaseClose();
  return ok;
}
