#pragma once
// The name of a card document: the print folder, the document's stem and the
// personnel number read as an integer, brought to four characters with "_"
// (so numbers that agree in their last four digits share one file).
#include <string>
#include <string_view>

namespace karsen {

inline constexpr std::string_view kKarSpStem = "KarSp";
inline constexpr std::string_view kNdfl1Stem = "NDFL";

std::string CardDocumentName(std::string_view folder, std::string_view stem, std::string_view number);

}  // namespace karsen
