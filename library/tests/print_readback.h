#pragma once
// Printed documents in tests: a recording program standing in for a viewer or
// the desktop's opener, and an RTF read back by an independent word processor
// (LibreOffice headless): as flat ODF for the texts of its table rows and its
// pages' contents, as PDF for the number of pages and their sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "library/base/QzFile.h"
#include "library/tests/document_fonts.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// A program that writes its arguments, one a line, into seen.txt beside
// itself; with `append` every run's after the last ones.
inline void Recorder(const TempDir& dir, const std::string& name, bool append = false) {
  dir.Write(name, std::string("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done ") + (append ? ">>" : ">") +
                      " \"$(dirname \"$0\")/seen.txt\"\n");
  std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
}
// What a started program wrote into `path` once `done` says so, looking
// every ten milliseconds at most `ticks` times; else what it holds then. A
// file that exists may not hold all its text yet.
inline std::string WrittenWhen(const std::string& path, int ticks,
                               const std::function<bool(const std::string&)>& done) {
  auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string seen = read();
  for (int i = 0; i < ticks && !done(seen); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen = read();
  }
  return seen;
}

// What `path` holds once it is `expected`, waiting at most twenty seconds.
inline std::string WrittenUntil(const std::string& path, const std::string& expected) {
  return WrittenWhen(path, 2000, [&](const std::string& seen) { return seen == expected; });
}

// What the recorder holds once `done` says so, looking every ten
// milliseconds at most `ticks` times; else what it holds then.
inline std::string SeenWhen(const TempDir& dir, int ticks, const std::function<bool(const std::string&)>& done) {
  return WrittenWhen(dir / "seen.txt", ticks, done);
}

// What the recorder was given; empty when it did not run within twenty
// seconds (a loaded machine can take seconds to start it).
inline std::string Seen(const TempDir& dir) {
  return SeenWhen(dir, 2000, [](const std::string& seen) { return !seen.empty(); });
}

// True when the recorder has not run within a second: a program that must not
// start is not waited for as long as one that must.
inline bool NothingSeen(const TempDir& dir) {
  return SeenWhen(dir, 100, [](const std::string& seen) { return !seen.empty(); }).empty();
}

// What an appending recorder was given once it holds `expected` (waiting at
// most twenty seconds for runs still under way); else what it holds then.
inline std::string SeenUntil(const TempDir& dir, const std::string& expected) {
  return WrittenUntil(dir / "seen.txt", expected);
}

// As SeenUntil for runs started one after the other without waiting, which
// may record in either order: the lines recorded and the expected lines,
// each sorted.
inline std::pair<std::vector<std::string>, std::vector<std::string>> SeenInAnyOrder(
    const TempDir& dir, const std::vector<std::string>& expected) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    std::sort(out.begin(), out.end());
    return out;
  };
  std::vector<std::string> want = expected;
  std::sort(want.begin(), want.end());
  return {lines(SeenWhen(dir, 2000, [&](const std::string& seen) { return lines(seen) == want; })), want};
}

// The document `write` fills, made anew in dir under name; its full name.
inline std::string WrittenDocument(const TempDir& dir, const std::string& name,
                                   const std::function<void(TQzFile&)>& write) {
  TQzFile f;
  f.Assign(dir / name);
  f.CreateNew();
  f.OpenReadWrite();
  write(f);
  f.Close();
  EXPECT_TRUE(f.Error.Ok());
  return dir / name;
}

inline std::string FindSoffice() {
  for (const char* p : {"/usr/bin/soffice", "/usr/bin/libreoffice", "/usr/lib/libreoffice/program/soffice"})
    if (std::filesystem::exists(p)) return p;
  return {};
}

// The fontconfig configuration the word processor runs with: the
// metric-compatible fonts alone, the documents' font names mapped to them,
// so no page break read back depends on what else the machine has.
inline std::string FontConfig() { return std::string(QZ_SOURCE_DIR) + "/library/tests/fonts.conf"; }

// The word processor converting document to `format` into dir/outdir, with
// a profile of its own in dir and the project's fonts.
inline ProgramRun ConvertDocument(const TempDir& dir, const std::string& soffice, const std::string& format,
                                  const std::string& outdir, const std::string& document) {
  return RunProgram(dir, soffice,
                    {"-env:UserInstallation=file://" + (dir / "profile"), "--headless", "--convert-to", format,
                     "--outdir", dir / outdir, document},
                    {"FONTCONFIG_FILE=" + FontConfig()});
}

// A word as both readings are compared: a non-breaking hyphen as a hyphen,
// an optional hyphen left out.
inline std::string WordCompared(std::string word) {
  for (std::size_t at = word.find("\xE2\x80\x91"); at != std::string::npos; at = word.find("\xE2\x80\x91"))
    word.replace(at, 3, "-");
  for (std::size_t at = word.find("\xC2\xAD"); at != std::string::npos; at = word.find("\xC2\xAD")) word.erase(at, 2);
  return word;
}

// The text of the XML entity starting at text[amp] added to out; where its
// ';' is.
inline std::size_t AddEntity(const std::string& text, std::size_t amp, std::string& out) {
  const std::size_t semi = text.find(';', amp);
  const std::string e = text.substr(amp + 1, semi - amp - 1);
  out += e == "lt" ? "<" : e == "gt" ? ">" : e == "amp" ? "&" : e == "quot" ? "\"" : "'";
  return semi;
}

// The words of the table cells of a flat ODF text: a cell's text split at
// its blanks, tabs, line breaks and paragraphs (a style run inside a word
// leaves it whole).
inline std::vector<std::string> CellWords(const std::string& xml) {
  std::vector<std::string> words;
  std::string word;
  const auto end = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  int depth = 0;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '<') {
      const std::size_t close = xml.find('>', i);
      const std::string tag = xml.substr(i, close - i + 1);
      if (tag.starts_with("<table:table-cell") && !tag.ends_with("/>")) ++depth;
      if (tag == "</table:table-cell>" && depth > 0) --depth;
      if (!tag.starts_with("<text:span") && tag != "</text:span>") end();
      i = close;
      continue;
    }
    if (depth == 0) continue;
    if (xml[i] == ' ' || xml[i] == '\n' || xml[i] == '\t') {
      end();
    } else if (xml.compare(i, 2, "\xC2\xA0") == 0 || xml.compare(i, 3, "\xE2\x80\x86") == 0) {
      end();
      i += xml[i] == '\xC2' ? 1 : 2;
    } else if (xml[i] == '&') {
      i = AddEntity(xml, i, word);
    } else {
      word += xml[i];
    }
  }
  end();
  return words;
}

// Words a test's own data makes that no sane layout holds whole, left out of
// the whole-word check while the guard lives; the test says why.
class WordsLeftUnchecked {
 public:
  explicit WordsLeftUnchecked(std::set<std::string> utf8) : saved_(std::exchange(Words(), std::move(utf8))) {}
  ~WordsLeftUnchecked() { Words() = std::move(saved_); }
  WordsLeftUnchecked(const WordsLeftUnchecked&) = delete;
  WordsLeftUnchecked& operator=(const WordsLeftUnchecked&) = delete;
  static std::set<std::string>& Words() {
    static std::set<std::string> words;
    return words;
  }

 private:
  std::set<std::string> saved_;
};

// The words of a document's cells (flat ODF `xml`) that its pages, as the
// word processor lays them out in PDF and pdftotext reads them, do not show
// whole: a word broken inside its cell.
inline std::vector<std::string> BrokenWords(const TempDir& dir, const std::string& soffice, const std::string& document,
                                            const std::string& xml) {
  std::vector<std::string> broken;
  if (ConvertDocument(dir, soffice, "pdf", "words", document).exitCode != 0) return {"(no PDF)"};
  const std::string pdf = dir / ("words/" + std::filesystem::path(document).stem().string() + ".pdf");
  // the words as pdftotext finds them on the pages, each in its box
  const ProgramRun text = RunProgram(dir, "/usr/bin/pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
  if (text.exitCode != 0) return {"(no text of the PDF)"};
  std::multiset<std::string> shown;
  for (std::size_t at = text.out.find("<word "); at != std::string::npos; at = text.out.find("<word ", at + 1)) {
    const std::size_t from = text.out.find('>', at) + 1;
    std::string word;
    for (std::size_t i = from; i < text.out.size() && text.out[i] != '<'; ++i) {
      if (text.out[i] != '&') {
        word += text.out[i];
        continue;
      }
      i = AddEntity(text.out, i, word);
    }
    shown.insert(WordCompared(word));
  }
  // a word shown whole, or broken only after its hyphens ("Бухгалтер-" and
  // "расчетчик"), as compounds break; the pieces it was found in are used up
  const std::function<bool(const std::string&)> whole = [&](const std::string& w) {
    if (const auto at = shown.find(w); at != shown.end()) {
      shown.erase(at);
      return true;
    }
    for (std::size_t hyphen = w.find('-'); hyphen != std::string::npos && hyphen + 1 < w.size();
         hyphen = w.find('-', hyphen + 1)) {
      const auto at = shown.find(w.substr(0, hyphen + 1));
      if (at == shown.end()) continue;
      shown.erase(at);
      if (whole(w.substr(hyphen + 1))) return true;
      shown.insert(w.substr(0, hyphen + 1));
    }
    return false;
  };
  for (const std::string& w : CellWords(xml))
    if (!WordsLeftUnchecked::Words().contains(w) && !whole(WordCompared(w))) broken.push_back(w);
  return broken;
}

// No word of the document's cells (its flat ODF `xml`) broken inside its cell.
inline void ExpectWholeWords(const TempDir& dir, const std::string& soffice, const std::string& document,
                             const std::string& xml) {
  const std::vector<std::string> broken = BrokenWords(dir, soffice, document, xml);
  std::string list;
  for (const std::string& w : broken) list += " \"" + w + "\"";
  EXPECT_TRUE(broken.empty()) << document << ": words broken inside a cell:" << list;
}

// The flat ODF text of a document converted in dir (out/<stem>.fodt); empty
// when the conversion failed. Every RTF document read back so is also held
// to the fonts' table (the families its text is set in) and shows no word
// broken inside a cell.
inline std::string FlatOdf(const TempDir& dir, const std::string& soffice, const std::string& document) {
  const ProgramRun run = ConvertDocument(dir, soffice, "fodt", "out", document);
  if (run.exitCode != 0) return {};
  std::ifstream in(document, std::ios::binary);
  const std::string rtf(std::istreambuf_iterator<char>(in), {});
  std::string xml = dir.Read("out/" + std::filesystem::path(document).stem().string() + ".fodt");
  if (rtf.starts_with("{\\rtf")) {
    ExpectDocumentFaces(FontConfig(), rtf, document);
    ExpectWholeWords(dir, soffice, document, xml);
  }
  return xml;
}

// The text of every table row of a flat ODF text: each cell's text with the
// layout's blanks run together, cells joined by "|".
inline std::vector<std::string> TableRows(const std::string& xml) {
  std::vector<std::string> rows;
  for (std::size_t tr = xml.find("<table:table-row"); tr != std::string::npos;
       tr = xml.find("<table:table-row", tr + 1)) {
    const std::size_t end = xml.find("</table:table-row>", tr);
    std::string row;
    bool first = true;
    for (std::size_t td = xml.find("<table:table-cell", tr); td < end; td = xml.find("<table:table-cell", td + 1)) {
      const std::size_t close = std::min(xml.find("</table:table-cell>", td), end);
      std::string text;
      bool tag = false;
      for (std::size_t i = td; i < close; ++i) {
        const char c = xml[i];
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (tag) continue;
        else if (c != ' ' && c != '\n') text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      row += (first ? "" : "|") + text;
      first = false;
      td = close;
    }
    rows.push_back(row);
  }
  return rows;
}

// The sizes (width, height in points) of the pages of a document converted to
// PDF in dir; empty when the conversion failed.
inline std::vector<std::pair<double, double>> PdfPages(const TempDir& dir, const std::string& soffice,
                                                       const std::string& document) {
  const ProgramRun run = ConvertDocument(dir, soffice, "pdf", "pdf", document);
  std::vector<std::pair<double, double>> pages;
  if (run.exitCode != 0) return pages;
  const std::string pdf = dir.Read("pdf/" + std::filesystem::path(document).stem().string() + ".pdf");
  // every page object names its own media box
  for (std::size_t at = pdf.find("/Type/Page"); at != std::string::npos; at = pdf.find("/Type/Page", at + 1)) {
    if (pdf.compare(at, 11, "/Type/Pages") == 0) continue;
    const std::size_t start = pdf.rfind("obj", at), end = pdf.find("endobj", at);
    const std::size_t box = pdf.find("/MediaBox", start);
    if (box == std::string::npos || box > end) continue;
    std::istringstream in(pdf.substr(pdf.find('[', box) + 1));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    in >> x0 >> y0 >> x1 >> y1;
    pages.emplace_back(x1 - x0, y1 - y0);
  }
  return pages;
}

// The text of each page of a flat ODF text as the word processor breaks it
// by hand (a page break or a new page style before a paragraph or a table):
// cells closed by "|", rows by a line end, paragraphs by a blank, the
// layout's blanks run together.
inline std::vector<std::string> PageTexts(const std::string& xml) {
  // the automatic styles that begin a page
  std::vector<std::string> breaking;
  for (std::size_t at = xml.find("<style:style "); at != std::string::npos; at = xml.find("<style:style ", at + 1)) {
    const std::size_t end = xml.find("</style:style>", at);
    const std::string style = xml.substr(at, end - at);
    const bool master = style.find("style:master-page-name=\"") != std::string::npos &&
                        style.find("style:master-page-name=\"\"") == std::string::npos;
    if (master || style.find("fo:break-before=\"page\"") != std::string::npos) {
      const std::size_t name = style.find("style:name=\"") + 12;
      breaking.push_back(style.substr(name, style.find('"', name) - name));
    }
  }
  const std::size_t body = xml.find("<office:text");
  std::vector<std::string> pages(1);
  const auto blank = [&] {
    std::string& p = pages.back();
    if (!p.empty() && p.back() != ' ' && p.back() != '|' && p.back() != '\n') p += ' ';
  };
  for (std::size_t i = body; i < xml.size(); ++i) {
    const char c = xml[i];
    if (c == '<') {
      const std::size_t close = xml.find('>', i);
      const std::string t = xml.substr(i, close - i + 1);
      for (const std::string& b : breaking)
        if ((t.starts_with("<text:p ") || t.starts_with("<table:table ")) &&
            t.find("style-name=\"" + b + "\"") != std::string::npos && !pages.back().empty()) {
          pages.emplace_back();
          break;
        }
      if (t == "</table:table-cell>") {
        if (!pages.back().empty() && pages.back().back() == ' ') pages.back().pop_back();
        pages.back() += "|";
      }
      if (t == "</text:p>") blank();
      if (t == "</table:table-row>") pages.back() += '\n';
      i = close;
      continue;
    }
    if (c == '&') {
      i = AddEntity(xml, i, pages.back());
    } else if (c == ' ' || c == '\n') {
      blank();
    } else {
      pages.back() += c;
    }
  }
  return pages;
}

}  // namespace qztest
