#pragma once
// The font families the suite's documents set their text in, each with the
// installed face the word processor lays it out with (the tests'
// fonts.conf): a metric-compatible face, or for a family Debian has none
// for, the face it falls back to. The families of a document are read from
// its RTF: the font-table entries that its text selects, not every entry of
// the table (some list dozens of faces no text uses).
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

struct TDocumentFace {
  std::string_view Family;  // as the documents name it
  std::string_view Face;    // what fontconfig resolves it to
  bool Compatible;          // the face has the family's metrics
};

inline constexpr TDocumentFace kDocumentFaces[] = {
    {"Times New Roman", "Liberation Serif", true},
    {"Times New Roman Cyr", "Liberation Serif", true},  // its Cyrillic code page alone differs
    {"Arial", "Liberation Sans", true},
    {"Courier New", "Liberation Mono", true},
    {"Calibri", "Carlito", true},
    // the annual certificates' bar-code faces: no Debian face, the sans face instead
    {"Code EAN13", "Liberation Sans", false},
    {"EanGnivc", "Liberation Sans", false},
};

// The families of the font-table entries that the text of an RTF document
// selects: each character of text outside the tables of fonts, colours and
// styles, the information group and the ignorable destinations, in the font
// of its group (\fN, \plain and the default \deffN).
inline std::set<std::string> DocumentFamilies(std::string_view rtf) {
  std::map<int, std::string> table;
  std::set<int> used;
  struct TGroup {
    int font;
    bool skipped, fonts;
  };
  std::vector<TGroup> stack{{0, false, false}};
  int deff = 0, entry = -1;
  std::string name;
  bool groupStart = false;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    TGroup& g = stack.back();
    if (c == '{') {
      stack.push_back(stack.back());
      groupStart = true;
      continue;
    }
    if (c == '}') {
      if (stack.size() > 1) stack.pop_back();
      groupStart = false;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    const bool first = groupStart;
    groupStart = false;
    std::string word;
    int number = 0;
    bool numbered = false, text = false;
    if (c == '\\') {
      const char n = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
      if (std::isalpha(static_cast<unsigned char>(n))) {
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) word += rtf[j++];
        std::size_t k = j;
        if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
          ++k;
          while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
          number = std::stoi(std::string(rtf.substr(j, k - j)));
          numbered = true;
        }
        if (k < rtf.size() && rtf[k] == ' ') ++k;
        i = k - 1;
      } else {
        ++i;
        if (n == '*') {
          g.skipped = true;
          continue;
        }
        // \'xx, \\, \{ and \} are text; the other symbols are not
        text = n == '\'' || n == '\\' || n == '{' || n == '}';
        if (n == '\'') i += 2;
        if (!text) continue;
      }
    } else {
      text = true;
    }
    if (!text) {
      if (first && (word == "fonttbl")) g.fonts = true;
      else if (first && (word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict" ||
                         word == "listtable" || word == "listoverridetable" || word == "fldinst" || word == "rsidtbl" ||
                         word == "generator" || word == "xmlnstbl" || word == "latentstyles"))
        g.skipped = true;
      if (word == "deff" && numbered) deff = number;
      if (word == "plain") g.font = deff;
      if (word == "f" && numbered) {
        if (g.fonts) {
          entry = number;
          name.clear();
        } else {
          g.font = number;
        }
      }
      if (word == "u" && numbered && !g.skipped && !g.fonts) used.insert(g.font);
      continue;
    }
    if (g.fonts && !g.skipped) {
      if (c == ';') {
        if (entry >= 0) table[entry] = name;
        entry = -1;
        name.clear();
      } else if (entry >= 0 && !(name.empty() && c == ' ')) {
        name += c;
      }
      continue;
    }
    if (g.skipped || c == ' ' || c == '\t') continue;
    used.insert(g.font);
  }
  std::set<std::string> families;
  for (int f : used) families.insert(table.count(f) ? table[f] : "(no entry " + std::to_string(f) + ")");
  return families;
}

// The family fontconfig resolves `family` to under the tests' fonts.conf.
inline std::string ResolvedFace(const std::string& fontConfig, const std::string& family) {
  static std::map<std::string, std::string> resolved;
  const auto found = resolved.find(family);
  if (found != resolved.end()) return found->second;
  const TempDir dir;
  const ProgramRun r = RunProgram(dir, "/usr/bin/fc-match", {"-f", "%{family[0]}", family},
                                  {"FONTCONFIG_FILE=" + fontConfig});
  return resolved[family] = r.exitCode == 0 ? r.out : std::string();
}

// Every family the document's text is set in stands in the table and
// resolves to the table's face.
inline void ExpectDocumentFaces(const std::string& fontConfig, std::string_view rtf, const std::string& what) {
  for (const std::string& family : DocumentFamilies(rtf)) {
    const TDocumentFace* face = nullptr;
    for (const TDocumentFace& f : kDocumentFaces)
      if (f.Family == family) face = &f;
    if (face == nullptr) {
      ADD_FAILURE() << what << ": its text is set in \"" << family << "\", a family the fonts' table lacks";
      continue;
    }
    EXPECT_EQ(ResolvedFace(fontConfig, family), face->Face) << what << ": " << family;
  }
}

}  // namespace qztest
