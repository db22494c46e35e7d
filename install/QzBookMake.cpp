// Writes one record file of the installation from its readable table, the
// same bytes from the same table: qzbookmake <table.tsv> <file.QzB>.
//
// A table is UTF-8 text. Lines beginning with "#" are remarks (the lists the
// values come from), except these:
//   #layout <name>          the record class whose header the file gets (kLayouts)
//   #field <code> <caption> one more field of header record 1, for the files
//                           whose module states no layout the build can use
//                           and the fields a table adds to its module's
//   #convert <number>       a one-time conversion of the code book run on the
//                           file afterwards, as the code-book module runs it
// The first other line holds the field codes, separated by tabs, and every
// further line one record; a table without it makes a file of its header
// alone. An empty cell is a field the record lacks; cells are trimmed.
// Without a К column the records are keyed 1, 2, 3 ... in order. Every code
// must stand in header record 1. The file is written beside its place first,
// so a failed run leaves no half-written file; everything is written at one
// fixed moment, so stamps and the conversions' marker files come out the same.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/records/QzIni.h"
#include "modules/common/formats/Brimo.h"
#include "modules/common/formats/TaxRates.h"
#include "modules/common/formats/Ferrin.h"
#include "modules/common/formats/Jelko.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/formats/Nubra.h"
#include "modules/common/formats/Parvis.h"
#include "modules/common/formats/Solim.h"
#include "modules/Tessar/Conversions.h"
#include "modules/Tessar/MainUse.h"
#include "modules/common/formats/FssTax.h"
#include "modules/common/formats/Wislo.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/settings/IniMUse.h"
#include "outside/Nolve08a/NolveTypes.h"
#include "outside/QzBs10a/QzBsBooks.h"
#include "outside/common/QzBook.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace {

using TFields = std::vector<TQzBookField>;

template <std::size_t N>
TFields FieldsOf(const TRefField (&fields)[N]) {
  TFields out;
  for (const TRefField& f : fields) out.push_back({f.Code, f.Caption});
  return out;
}

// A rate scale's dictionary, then the table's #field lines.
TFields ScaleFields(const std::vector<TRefField>& fields, TFields extra) {
  TFields out;
  for (const TRefField& f : fields) out.push_back({f.Code, f.Caption});
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

// A book's record class over fields kept with it.
class TFieldsUse : public TQzBookUse {
 public:
  TFieldsUse(std::string_view file, TFields fields) : TQzBookUse(file, {}), fields_(std::move(fields)) {}
  void HeaderFill(TQzBase& record, int n) override {
    TQzBookUse::HeaderFill(record, n);
    if (n == 1)
      for (const TQzBookField& f : fields_) record.FieldSet(f.Code, f.Caption);
  }

 private:
  TFields fields_;
};

// A settings file of a module whose record class the build has not: К and its fields.
class TSettingsUse : public TQzIni {
 public:
  TSettingsUse(std::string_view file, TFields fields) : fields_(std::move(fields)) { SetFileName(file); }
  void HeaderDescribe(TQzBase& base) override {
    for (const TQzBookField& f : fields_) base.FieldSet(f.Code, f.Caption);
  }

 private:
  TFields fields_;
};

struct TLayout {
  std::string_view Name;
  // The record class of a file, given the fields of the table's #field lines.
  std::function<std::unique_ptr<TQzBUse>(const std::string& file, TFields extra)> Make;
  const tessar::TTessarBuild* CodeBook = nullptr;  // conversions run on it
};

template <class T>
std::unique_ptr<TQzBUse> Named(const std::string& file, T use) {
  use->SetFileName(file);
  return use;
}

const std::vector<TLayout>& Layouts() {
  using F = TFields;
  static const std::vector<TLayout> layouts = {
      {"book", [](const std::string& f, const F&) { return std::make_unique<TQzBookUse>(f, kBookLayout); }},
      {"types", [](const std::string& f, const F&) { return std::make_unique<TQzBookUse>(f, kNolveLayout); }},
      {"machine", [](const std::string& f, const F&) { return Named(f, std::make_unique<TMachineIni>()); }},
      {"rules",
       [](const std::string& f, const F&) { return std::make_unique<TFieldsUse>(f, FieldsOf(jelko::kFields)); }},
      {"departments",
       [](const std::string& f, const F&) { return std::make_unique<TFieldsUse>(f, FieldsOf(parvis::kFields)); }},
      {"cardparams",
       [](const std::string& f, const F&) { return std::make_unique<TFieldsUse>(f, FieldsOf(wislo::kFields)); }},
      {"calcparams",
       [](const std::string& f, const F&) { return std::make_unique<TFieldsUse>(f, FieldsOf(nubra::kFields)); }},
      {"servicetables",
       [](const std::string& f, const F&) { return std::make_unique<TFieldsUse>(f, FieldsOf(solim::kTableFields)); }},
      {"servicerows",
       [](const std::string& f, const F&) { return std::make_unique<TFieldsUse>(f, FieldsOf(solim::kRowFields)); }},
      {"timesheetcols",
       [](const std::string& f, const F&) { return std::make_unique<TFieldsUse>(f, FieldsOf(ferrin::kFields)); }},
      {"cards16", [](const std::string& f,
                     const F&) { return Named(f, std::make_unique<karsen::TMainUse>(karsen::TCardFields::Newer)); }},
      {"cards08", [](const std::string& f,
                     const F&) { return Named(f, std::make_unique<karsen::TMainUse>(karsen::TCardFields::Older)); }},
      {"totals", [](const std::string& f, const F&) { return Named(f, std::make_unique<soval::TMainUse>()); }},
      {"codes16",
       [](const std::string& f, const F&) { return std::make_unique<tessar::TMainUse>(tessar::TessarBuild16(), f, 0); },
       &tessar::TessarBuild16()},
      {"codes12",
       [](const std::string& f, const F&) { return std::make_unique<tessar::TMainUse>(tessar::TessarBuild12(), f, 0); },
       &tessar::TessarBuild12()},
      // the rate scales of the reference modules, with the table's own #field lines
      {"brimo",
       [](const std::string& f, F extra) {
         return std::make_unique<TFieldsUse>(f, ScaleFields(brimo::Layout(), std::move(extra)));
       }},
      {"vilta",
       [](const std::string& f, F extra) {
         return std::make_unique<TFieldsUse>(f, ScaleFields(vilta::Layout(), std::move(extra)));
       }},
      {"drovan",
       [](const std::string& f, F extra) {
         return std::make_unique<TFieldsUse>(f, ScaleFields(drovan::Fields(), std::move(extra)));
       }},
      // files of modules whose layout is not in the build: the record class's
      // own fields (К and the counters), or a settings record's К, and #field lines
      {"coded", [](const std::string& f, F extra) { return std::make_unique<TFieldsUse>(f, std::move(extra)); }},
      {"settings", [](const std::string& f, F extra) { return std::make_unique<TSettingsUse>(f, std::move(extra)); }},
  };
  return layouts;
}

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

// The conversions' questions, answered as a user who runs them answers:
// "Выполнить", and "Да, НДФЛ" for a tax deduction the table left untyped.
// A message that they cannot be run ends the build.
class TBuildTalk : public tessar::TConversionTalk {
 public:
  bool Ask(std::string_view, std::string_view, std::string_view, std::string_view) override { return true; }
  void Tell(std::string_view, std::string_view text, std::string_view) override {
    failed = plat::Cp1251ToUtf8(StrReplaceChar(text, '\r', ' '));
  }
  void Inform(std::string_view, std::string_view, std::string_view, int, int) override {}
  std::string failed;
};

// The header record's field codes.
bool HeaderCodes(const std::string& file, std::vector<std::string>& codes) {
  TQzBase base;
  base.Assign(file);
  if (!base.BaseOpen()) return false;
  const bool ok = base.RecordGo(1) && base.RecordRead();
  for (const TQzBInfoList* f = base.FieldsHead(); ok && f; f = f->Next) codes.push_back(f->Code);
  return base.BaseClose() && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: qzbookmake <table.tsv> <file.QzB>");
  // No one to ask in a build: every question of the engine is told and given up.
  QzAskInstall([](const QzQuestion& q) {
    std::fprintf(stderr, "qzbookmake: %s\n", plat::Cp1251ToUtf8(StrReplaceChar(q.text, '\r', ' ')).c_str());
    return kQzAskCancel;
  });
  // the moment every installed file is written at
  plat::SetNowForTest(plat::DateTime{.year = 2019, .month = 1, .day = 1, .dayOfWeek = 2});
  const std::string source = argv[1], target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) return Fail("cannot read " + source);

  const TLayout* layout = nullptr;
  TFields extra;
  std::deque<std::string> keep;  // the texts extra points into
  std::vector<std::string> conversions;
  std::vector<std::string> codes;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = source + ":" + std::to_string(number) + ": ";
    if (line.starts_with("#layout ")) {
      const std::string name = StrTrim(line.substr(8));
      for (const TLayout& l : Layouts())
        if (l.Name == name) layout = &l;
      if (!layout) return Fail(where + "unknown layout " + name);
      continue;
    }
    if (line.starts_with("#field ")) {
      const std::string rest = StrTrim(plat::Utf8ToCp1251(line.substr(7)));
      keep.push_back(StrBeforeChar(rest, ' '));
      keep.push_back(StrTrim(StrAfterChar(rest, ' ')));
      extra.push_back({keep[keep.size() - 2], keep.back()});
      continue;
    }
    if (line.starts_with("#convert ")) {
      conversions.push_back(StrTrim(line.substr(9)));
      if (conversions.back() != "160314" && conversions.back() != "161227")
        return Fail(where + "unknown conversion " + conversions.back());
      continue;
    }
    if (line.starts_with("#") || StrTrim(line).empty()) continue;
    std::vector<std::string> cells = Cells(line);
    if (codes.empty()) {
      codes = std::move(cells);
      continue;
    }
    if (cells.size() > codes.size()) return Fail(where + "more cells than field codes");
    rows.push_back(std::move(cells));
  }
  if (!layout) return Fail(source + ": no #layout line");
  if (!conversions.empty() && !layout->CodeBook) return Fail(source + ": #convert is for a code book");

  const std::string temporary = target + ".new";
  std::filesystem::remove(temporary);
  auto failed = [&](const std::string& why) {
    std::filesystem::remove(temporary);
    return Fail("cannot write " + target + ": " + why);
  };
  std::unique_ptr<TQzBUse> use = layout->Make(temporary, extra);
  if (!use->BasePrepare(false, false, false)) return failed("the header");
  std::vector<std::string> known;
  if (!HeaderCodes(temporary, known)) return failed("the header");
  for (const std::string& code : codes)
    if (std::find(known.begin(), known.end(), code) == known.end())
      return failed("field " + plat::Cp1251ToUtf8(code) + " is not in the header");
  {
    TQzBase base;
    base.Assign(temporary);
    bool ok = base.BaseOpen();
    for (std::size_t r = 0; ok && r < rows.size(); ++r) {
      base.FieldsClear();
      bool keyed = false;
      for (std::size_t i = 0; i < rows[r].size(); ++i) keyed |= codes[i] == kQzFieldCode && !rows[r][i].empty();
      if (!keyed) base.FieldAdd(kQzFieldCode, std::to_string(r + 1));
      for (std::size_t i = 0; i < rows[r].size(); ++i)
        if (!rows[r][i].empty()) base.FieldAdd(codes[i], rows[r][i]);
      ok = base.RecordAppend();
    }
    ok = base.BaseClose() && ok;
    if (!ok) return failed("the records");
  }
  if (layout->CodeBook) {
    auto& book = static_cast<tessar::TMainUse&>(*use);
    TBuildTalk talk;
    for (const std::string& c : conversions) {
      const bool done = c == "160314" ? tessar::Convert160314(book, false, talk) : tessar::Convert161227(book, talk);
      if (!done) return failed("conversion " + c + " " + talk.failed);
    }
  }
  use.reset();
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) return failed(error.message());
  return 0;
}
