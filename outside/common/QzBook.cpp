/*
 * Writes a book's own fields into header record 1, after the base class has filled in its part.
 */
#include "outside/common/QzBook.h"

#include "platform/file.h"

TQzBookUse::TQzBookUse(std::string_view fileName, TQzBookLayout layout) : layout_(layout) { SetFileName(fileName); }

void TQzBookUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzBookField& f : layout_) record.FieldSet(f.Code, f.Caption);
}
