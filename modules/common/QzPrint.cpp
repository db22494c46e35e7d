/*
 * Creates a document, lets a callback fill it, then shows it or tells of the failure.
 * QzDocumentPrint joins the two separate steps, so a message appears only on its failing path.
 */
#include "modules/common/QzPrint.h"

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "platform/codepage.h"

bool QzDocumentWrite(const std::string& name, const std::function<void(TQzFile&)>& write) {
  TQzFile file;
  file.Assign(name);
  file.CreateNew();
  file.OpenReadWrite();
  // write returns nothing, so its troubles count only through the file's Error, which is read
  // after Close. Close also runs when the file didn't open and write was skipped.
  if (file.IsOpen && file.Error.Ok()) write(file);
  file.Close();
  return !file.Error.Failed();
}

void QzDocumentFailure(const std::string& name, const std::string& failure) {
  AskCancel("Внимание!"_cp, "Отмена"_cp,
            !failure.empty() ? failure
                             : std::string("\rОшибка создания файла:\r"_cp) + TextWrap(name, 40, "\\_", "\r") + "\r");
}

bool QzDocumentPrint(const std::string& name, const std::string& program, const std::function<void(TQzFile&)>& write,
                     const std::string& failure) {
  if (!QzDocumentWrite(name, write)) {
    QzDocumentFailure(name, failure);
    return false;
  }
  DocumentShow(name, program);
  return true;
}
