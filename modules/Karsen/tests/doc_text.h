#pragma once
// The printed documents of the card module as the print tests read them
// back through LibreOffice: a row of its tables, and the whole text of its
// pages (the file's bytes: ReadAll of library/tests/qzbase_files.h).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"

namespace qztest {

inline std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

// A row of the document's tables as read back: the label, then its cells.
inline std::string DocRow(std::string_view label, const std::vector<std::string>& cells) {
  std::string s = U(label);
  for (const std::string& c : cells) s += "|" + c;
  return s + "|";
}

// The document's text as LibreOffice reads it, pages run together, also
// written to `dump` for a look after a failure; empty without LibreOffice.
inline std::string DocText(const std::string& rtf, const std::string& dump) {
  const std::string soffice = FindSoffice();
  if (soffice.empty()) return {};
  TempDir office;
  std::string text;
  for (const std::string& p : PageTexts(FlatOdf(office, soffice, rtf))) text += p;
  EXPECT_FALSE(text.empty());
  std::ofstream(dump) << text;
  return text;
}

}  // namespace qztest
