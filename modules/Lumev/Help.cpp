/*
 * Hands the help document's path to the print program, joined without a separator, so PathData
 * must end in one.
 */
#include "modules/Lumev/Help.h"

#include <string>
#include <vector>

#include "library/system/QzExec.h"

namespace lumev {

int HelpShow(const TQzHeadVarItem& c) {
  const std::string document = c.PathData + "pp922_otp.rtf";
  if (c.PrnApp.empty()) return ExecCommand(c.PrnApp, std::vector<std::string>{document}, true);
  return DocumentShow(document, c.PrnApp);
}

}  // namespace lumev
