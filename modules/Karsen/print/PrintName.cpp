/*
 * Builds a card document's path by plain concatenation, so the folder must bring its own trailing
 * separator.
 */
#include "modules/Karsen/print/PrintName.h"

#include "library/base/QzSys.h"

namespace karsen {

std::string CardDocumentName(std::string_view folder, std::string_view stem, std::string_view number) {
  return std::string(folder) + std::string(stem) + StrPadLeft(IntToText(TextToInt(number)), '_', 4) + ".rtf";
}

}  // namespace karsen
