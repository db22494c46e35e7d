#include "modules/common/QzPrint.h"

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "platform/codepage.h"

bool QzDocumentPrint(const std::string& name, const std::string& program, const std::function<void(TQzFile&)>& write,
                     const std::string& failure) {
  TQzFile file;
  file.Assign(name);
  file.CreateNew();
  file.OpenReadWrite();
  if (file.IsOpen && file.Error.Ok()) write(file);
  file.Close();
  if (file.Error.Failed()) {
    AskCancel("Внимание!"_cp, "Отмена"_cp,
              !failure.empty() ? failure
                               : std::string("\rОшибка создания файла:\r"_cp) + TextWrap(name, 40, "\\_", "\r") + "\r");
    return false;
  }
  DocumentShow(name, program);
  return true;
}
