#pragma once
// The contribution documents read back by LibreOffice headless for the
// writer's tests: the cells of every table row and the paragraphs outside
// the tables from the flat ODF text (blanks exact, tabs kept, bold runs
// marked), the pages from the PDF, and the bytes as written; the inputs of
// a build that the tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "modules/Tiral/print/PrnRtf.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace tiraltest {

using tiral::CardPrintMatrix;
using tiral::TPrnValues;

// A 1251 text as the word processor reads it back.
inline std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

// ---- Reading the flat ODF text ----

using TRow = std::vector<std::string>;  // a cell: its paragraphs joined by "\n"

struct TDocument {
  std::vector<std::pair<double, double>> pages;  // from the PDF
  std::vector<TRow> rows;                        // every table row, covered cells left out
  std::vector<std::string> paragraphs;           // outside the tables
  std::string title;                             // the information title
  std::string bytes;                             // the RTF as written
  std::string text;                              // the pages' texts in order (PageTexts)
};

inline std::string Attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 3;
  return tag.substr(from, tag.find('"', from) - from);
}

// The automatic styles that set bold type.
inline std::set<std::string> BoldStyles(const std::string& xml) {
  std::set<std::string> bold;
  for (std::size_t at = xml.find("<style:style "); at != std::string::npos; at = xml.find("<style:style ", at + 1)) {
    const std::size_t end = xml.find("</style:style>", at);
    const std::string style = xml.substr(at, end - at);
    if (style.find("fo:font-weight=\"bold\"") != std::string::npos)
      bold.insert(Attribute(style.substr(0, style.find('>')), "style:name"));
  }
  return bold;
}

// A paragraph's text with each bold run between "<b>" and "</b>"; an empty
// paragraph set in bold is "<b></b>". The word processor writes a run of
// blanks as six-per-em spaces and blanks: the six-per-em spaces are left out.
inline void Read(const std::string& xml, TDocument& d) {
  const std::set<std::string> bold = BoldStyles(xml);
  const std::size_t titleAt = xml.find("<dc:title>");
  if (titleAt != std::string::npos) d.title = xml.substr(titleAt + 10, xml.find("</dc:title>", titleAt) - titleAt - 10);
  const std::size_t body = xml.find("<office:text");
  const std::size_t bodyEnd = xml.find("</office:text>");
  if (body == std::string::npos || bodyEnd == std::string::npos) return;
  bool inCell = false, firstPara = false, inPara = false, paraBold = false;
  std::vector<bool> spans;
  std::string para;
  const auto text = [&](const std::string& t) {
    const bool b = paraBold || (!spans.empty() && spans.back());
    para += b ? "<b>" + t + "</b>" : t;
  };
  const auto paraEnd = [&] {
    for (std::size_t at = para.find("</b><b>"); at != std::string::npos; at = para.find("</b><b>")) para.erase(at, 7);
    if (para.empty() && paraBold) para = "<b></b>";
    if (inCell) {
      d.rows.back().back() += (firstPara ? "" : "\n") + para;
      firstPara = false;
    } else {
      d.paragraphs.push_back(para);
    }
    para.clear();
    inPara = false;
  };
  for (std::size_t i = body; i < bodyEnd; ++i) {
    const char c = xml[i];
    if (c == '<') {
      const std::size_t close = xml.find('>', i);
      const std::string tag = xml.substr(i, close - i + 1);
      i = close;
      const bool selfClosing = tag.ends_with("/>");
      if (tag.starts_with("<table:table-row ") || tag == "<table:table-row>") {
        d.rows.emplace_back();
      } else if (tag.starts_with("<table:table-cell")) {
        d.rows.back().emplace_back();
        inCell = !selfClosing;
        firstPara = true;
      } else if (tag == "</table:table-cell>") {
        inCell = false;
      } else if (tag.starts_with("<text:p") || tag.starts_with("<text:h")) {
        inPara = true;
        const std::string style = Attribute(tag, "text:style-name");
        paraBold = bold.count(style) > 0;
        spans.clear();
        if (selfClosing) paraEnd();
      } else if (tag == "</text:p>" || tag == "</text:h>") {
        paraEnd();
      } else if (tag.starts_with("<text:span")) {
        const std::string style = Attribute(tag, "text:style-name");
        spans.push_back(bold.count(style) > 0 || (!spans.empty() && spans.back()));
        if (selfClosing) spans.pop_back();
      } else if (tag == "</text:span>") {
        if (!spans.empty()) spans.pop_back();
      } else if (tag.starts_with("<text:s") && inPara) {
        const std::string count = Attribute(tag, "text:c");
        text(std::string(count.empty() ? 1 : std::stoul(count), ' '));
      } else if (tag.starts_with("<text:tab") && inPara) {
        text("\t");
      }
      continue;
    }
    if (!inPara) continue;
    std::string t;
    for (; i < bodyEnd && xml[i] != '<'; ++i) t += xml[i];
    --i;
    std::string out;
    for (std::size_t k = 0; k < t.size(); ++k) {
      if (t.compare(k, 3, "\xE2\x80\x86") == 0) {
        k += 2;
      } else if (t[k] == '&') {
        k = qztest::AddEntity(t, k, out);
      } else {
        out += t[k];
      }
    }
    text(out);
  }
}

// The document `write` makes in dir under name, read back by the word
// processor soffice.
inline TDocument Document(const qztest::TempDir& dir, const std::string& soffice,
                          const std::function<void(TQzFile&)>& write, const std::string& name = "doc.rtf") {
  const std::string rtf = qztest::WrittenDocument(dir, name, write);
  TDocument d;
  d.bytes = dir.Read(name);
  d.pages = qztest::PdfPages(dir, soffice, rtf);
  const std::string xml = qztest::FlatOdf(dir, soffice, rtf);
  Read(xml, d);
  for (const std::string& page : qztest::PageTexts(xml)) d.text += page;
  return d;
}

// The inputs of a build, in code page 1251.
inline TPrnValues Values() {
  TPrnValues v;
  v.Year = " 2015 ";
  v.OrgName = S(" ООО Ромашка "_cp);
  v.OrgInn = " 7707083893 ";
  v.OrgKpp = " 770701001 ";
  v.Accountant = S(" Иванова И.И. "_cp);
  v.RateAccident = " 0.2 ";
  return v;
}

// A bold run as read back.
inline std::string B(std::string_view utf8) { return "<b>" + std::string(utf8) + "</b>"; }

inline bool Landscape(const std::vector<std::pair<double, double>>& pages, std::size_t count) {
  if (pages.size() != count) return false;
  for (const auto& [w, h] : pages)
    if (std::abs(w - 841.9) > 1 || std::abs(h - 595.3) > 1) return false;
  return true;
}

// ---- Card grid ----

// Element i holds i with a blank on each side; 1 holds "0.00", 2 nothing.
inline CardPrintMatrix Matrix() {
  CardPrintMatrix m;
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = " " + std::to_string(i) + " ";
  m[1] = "0.00";
  m[2] = "";
  return m;
}

inline const std::vector<std::string> kMonthNames = {
    U("январь"_cp), U("февраль"_cp), U("март"_cp),     U("апрель"_cp),  U("май"_cp),    U("июнь"_cp),
    U("июль"_cp),   U("август"_cp),  U("сентябрь"_cp), U("октябрь"_cp), U("ноябрь"_cp), U("декабрь "_cp)};

}  // namespace tiraltest
