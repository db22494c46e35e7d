// Writes one record file of the installation from its readable table, the
// same bytes from the same table: qzbookmake <table.tsv> <file.QzB>.
//
// A table is UTF-8 text. Lines beginning with "#" are remarks (the lists the
// values come from), except "#layout <name>", which names the record layout;
// the first other line holds the field codes, separated by tabs, and every
// further line one record. An empty cell is a field the record lacks; cells
// are trimmed. Without a К column the records are keyed 1, 2, 3 ... in order.
// The file gets a fixed change stamp and is written beside its place first,
// so a failed run leaves no half-written file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "outside/Nolve08a/NolveTypes.h"
#include "outside/QzBs10a/QzBsBooks.h"
#include "outside/common/QzBook.h"
#include "platform/codepage.h"

namespace {

struct TLayoutName {
  std::string_view Name;
  TQzBookLayout Layout;
};
const TLayoutName kLayouts[] = {
    {"book", kBookLayout},    // the reference books of QzBs10a
    {"types", kNolveLayout},  // the calculation types of Nolve08a
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "qzbookmake: %s\n", message.c_str());
  return 1;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) cells.push_back(StrTrim(plat::Utf8ToCp1251(cell)));
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells;
}

// The stamp every installed file carries.
std::string FixedStamp() {
  TD_Class t;
  t.SetYear(2019);
  t.SetMonth(1);
  t.SetDay(1);
  return t.GetStamp();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: qzbookmake <table.tsv> <file.QzB>");
  // No one to ask in a build: every question of the engine is told and given up.
  QzAskInstall([](const QzQuestion& q) {
    std::fprintf(stderr, "qzbookmake: %s\n", plat::Cp1251ToUtf8(StrReplaceChar(q.text, '\r', ' ')).c_str());
    return kQzAskCancel;
  });
  const std::string source = argv[1], target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) return Fail("cannot read " + source);

  const TLayoutName* layout = nullptr;
  std::vector<std::string> codes;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("#layout ")) {
      const std::string name = StrTrim(line.substr(8));
      for (const TLayoutName& l : kLayouts)
        if (l.Name == name) layout = &l;
      if (!layout) return Fail(source + ":" + std::to_string(number) + ": unknown layout " + name);
      continue;
    }
    if (line.starts_with("#") || StrTrim(line).empty()) continue;
    std::vector<std::string> cells = Cells(line);
    if (codes.empty()) {
      codes = std::move(cells);
      if (!layout) return Fail(source + ": no #layout line before the field codes");
      for (const std::string& code : codes) {
        bool known = code == kQzFieldCode;
        for (const TQzBookField& f : layout->Layout) known |= f.Code == code;
        if (!known) return Fail(source + ": field " + plat::Cp1251ToUtf8(code) + " is not in the layout");
      }
      continue;
    }
    if (cells.size() > codes.size())
      return Fail(source + ":" + std::to_string(number) + ": more cells than field codes");
    rows.push_back(std::move(cells));
  }
  if (codes.empty()) return Fail(source + ": no field codes");

  const std::string temporary = target + ".new";
  std::filesystem::remove(temporary);
  {
    TQzBookUse use(temporary, layout->Layout);
    TQzBase base;
    base.Assign(temporary);
    bool ok = base.BaseCreate() && base.BaseOpen();
    if (ok) {
      base.FieldsClear();
      use.HeaderFill(base, 1);
      ok = base.RecordAppend();
    }
    for (std::size_t r = 0; ok && r < rows.size(); ++r) {
      base.FieldsClear();
      bool keyed = false;
      for (std::size_t i = 0; i < rows[r].size(); ++i) keyed |= codes[i] == kQzFieldCode && !rows[r][i].empty();
      if (!keyed) base.FieldAdd(kQzFieldCode, std::to_string(r + 1));
      for (std::size_t i = 0; i < rows[r].size(); ++i)
        if (!rows[r][i].empty()) base.FieldAdd(codes[i], rows[r][i]);
      ok = base.RecordAppend();
    }
    base.StampSet(FixedStamp());
    ok = base.BaseClose() && ok;
    if (!ok) {
      std::filesystem::remove(temporary);
      return Fail("cannot write " + target);
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary);
    return Fail("cannot write " + target + ": " + error.message());
  }
  return 0;
}
