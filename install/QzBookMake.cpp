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
//   #upgrade <day> <code>   the last day <day> (YYYYMMDD) that the rows of
//                           earlier installations reach and the field that
//                           names a row's code: what
//                           qzbookmake --upgrade <table.tsv> <installed.QzB>
//                           gives a file installed then (Upgrade below)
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
#include "modules/Karsen/MainUse.h"
#include "modules/Tessar/Conversions.h"
#include "modules/Tessar/MainUse.h"
#include "modules/common/QzValidity.h"
#include "modules/common/formats/Brimo.h"
#include "modules/common/formats/Ferrin.h"
#include "modules/common/formats/FssTax.h"
#include "modules/common/formats/Jelko.h"
#include "modules/common/formats/Nubra.h"
#include "modules/common/formats/Parvis.h"
#include "modules/common/formats/Solim.h"
#include "modules/common/formats/TaxRates.h"
#include "modules/common/formats/Wislo.h"
#include "modules/common/settings/IniMUse.h"
#include "modules/common/totals/Totals.h"
#include "outside/Nolve08a/NolveTypes.h"
#include "outside/QzBs10a/QzBsBooks.h"
#include "outside/common/QzBook.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace {

constexpr std::string_view kFromField = "СТР"_cp, kToField = "КОН"_cp;

using TFields = std::vector<TQzBookField>;

template <std::size_t N>
TFields FieldsOf(const TQzFieldCaption (&fields)[N]) {
  TFields out;
  for (const TQzFieldCaption& f : fields) out.push_back({f.Code, f.Caption});
  return out;
}

// A rate scale's dictionary, then the table's #field lines.
TFields ScaleFields(const std::vector<TQzFieldCaption>& fields, TFields extra) {
  TFields out;
  for (const TQzFieldCaption& f : fields) out.push_back({f.Code, f.Caption});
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

// A table as read: its layout, #field and #convert lines, field codes and rows.
struct TTable {
  const TLayout* Layout = nullptr;
  TFields Extra;
  std::deque<std::string> Keep;  // the texts Extra points into
  std::vector<std::string> Conversions;
  std::vector<std::string> Codes;
  std::vector<std::vector<std::string>> Rows;
  // "#upgrade <last day> <code field>": the last day the rows of earlier
  // installations reach, and the field that names a row's code
  std::string UpgradeMark, UpgradeCode;
};

// The table of `source`; an empty text, or what is wrong with it.
std::string TableRead(const std::string& source, TTable& t) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return "cannot read " + source;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = source + ":" + std::to_string(number) + ": ";
    if (line.starts_with("#layout ")) {
      const std::string name = StrTrim(line.substr(8));
      for (const TLayout& l : Layouts())
        if (l.Name == name) t.Layout = &l;
      if (!t.Layout) return where + "unknown layout " + name;
      continue;
    }
    if (line.starts_with("#field ")) {
      const std::string rest = StrTrim(plat::Utf8ToCp1251(line.substr(7)));
      t.Keep.push_back(StrBeforeChar(rest, ' '));
      t.Keep.push_back(StrTrim(StrAfterChar(rest, ' ')));
      t.Extra.push_back({t.Keep[t.Keep.size() - 2], t.Keep.back()});
      continue;
    }
    if (line.starts_with("#convert ")) {
      t.Conversions.push_back(StrTrim(line.substr(9)));
      if (t.Conversions.back() != "160314" && t.Conversions.back() != "161227")
        return where + "unknown conversion " + t.Conversions.back();
      continue;
    }
    if (line.starts_with("#upgrade ")) {
      const std::string rest = StrTrim(plat::Utf8ToCp1251(line.substr(9)));
      t.UpgradeMark = StrBeforeChar(rest, ' ');
      t.UpgradeCode = StrTrim(StrAfterChar(rest, ' '));
      if (t.UpgradeMark.size() != 8 || t.UpgradeCode.empty()) return where + "#upgrade <YYYYMMDD> <code field>";
      continue;
    }
    if (line.starts_with("#") || StrTrim(line).empty()) continue;
    std::vector<std::string> cells = Cells(line);
    if (t.Codes.empty()) {
      t.Codes = std::move(cells);
      continue;
    }
    if (cells.size() > t.Codes.size()) return where + "more cells than field codes";
    t.Rows.push_back(std::move(cells));
  }
  if (!t.Layout) return source + ": no #layout line";
  if (!t.Conversions.empty() && !t.Layout->CodeBook) return source + ": #convert is for a code book";
  return {};
}

// A row's cell of a field code; empty when the table has no such column.
std::string CellOf(const TTable& t, const std::vector<std::string>& row, std::string_view code) {
  for (std::size_t i = 0; i < t.Codes.size() && i < row.size(); ++i)
    if (t.Codes[i] == code) return row[i];
  return {};
}

int Make(const TTable& t, const std::string& target) {
  const std::string temporary = target + ".new";
  std::filesystem::remove(temporary);
  auto failed = [&](const std::string& why) {
    std::filesystem::remove(temporary);
    return Fail("cannot write " + target + ": " + why);
  };
  std::unique_ptr<TQzBUse> use = t.Layout->Make(temporary, t.Extra);
  if (!use->BasePrepare(false, false, false)) return failed("the header");
  std::vector<std::string> known;
  if (!HeaderCodes(temporary, known)) return failed("the header");
  for (const std::string& code : t.Codes)
    if (std::find(known.begin(), known.end(), code) == known.end())
      return failed("field " + plat::Cp1251ToUtf8(code) + " is not in the header");
  {
    TQzBase base;
    base.Assign(temporary);
    bool ok = base.BaseOpen();
    for (std::size_t r = 0; ok && r < t.Rows.size(); ++r) {
      base.FieldsClear();
      bool keyed = false;
      for (std::size_t i = 0; i < t.Rows[r].size(); ++i) keyed |= t.Codes[i] == kQzFieldCode && !t.Rows[r][i].empty();
      if (!keyed) base.FieldAdd(kQzFieldCode, std::to_string(r + 1));
      for (std::size_t i = 0; i < t.Rows[r].size(); ++i)
        if (!t.Rows[r][i].empty()) base.FieldAdd(t.Codes[i], t.Rows[r][i]);
      ok = base.RecordAppend();
    }
    ok = base.BaseClose() && ok;
    if (!ok) return failed("the records");
  }
  if (t.Layout->CodeBook) {
    auto& book = static_cast<tessar::TMainUse&>(*use);
    TBuildTalk talk;
    for (const std::string& c : t.Conversions) {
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

// A live record of an installed file: its place among the live records and
// what decides whether a row of the table is there.
struct TInstalledRow {
  int Place = 0;
  std::string Key;
  std::string Code, From, To, Start, End;  // From/To padded, Start/End as stored
};

// The rows of a table that an installation of the mark's time lacks, given
// to a file installed then: a row that begins after the mark is added when
// the file holds no row of its code on any of its days; a row that began
// before and now ends later moves the end of the file's row of the same
// code and start that still ends on the mark, when no other row of the code
// covers the days after it. Anything a user keyed for those days keeps it
// as it is, and nothing else is touched. The file is written beside its
// place first and then put in place.
int Upgrade(const TTable& t, const std::string& installed) {
  if (t.UpgradeMark.empty()) return 0;
  const std::string mark = t.UpgradeMark;
  std::vector<TInstalledRow> rows;
  {
    TQzBase base;
    base.Assign(installed);
    if (!base.Exists() || !base.BaseOpen()) return Fail("not a record file, left as it is: " + installed);
    int place = 0;
    if (base.RecordGo(1))
      while (base.RecordNext()) {
        ++place;
        if (!base.RecordRead()) {
          base.Error.Clear();
          continue;
        }
        const std::string start = base.FieldGet(kFromField, ""), end = base.FieldGet(kToField, "");
        rows.push_back({place, base.FieldGet(kQzFieldCode, ""), StrTrim(base.FieldGet(t.UpgradeCode, "")),
                        QzValidFrom(start), QzValidTo(end), start, end});
      }
    base.Error.Clear();
    if (!base.BaseClose()) return Fail("cannot read " + installed);
  }
  const auto covered = [&](const std::string& code, const std::string& from, const std::string& to) {
    for (const TInstalledRow& r : rows)
      if (r.Code == code && r.From <= to && r.To >= from) return true;
    return false;
  };
  std::vector<std::pair<int, std::string>> ends;                               // place, new end
  std::vector<std::pair<std::string, const std::vector<std::string>*>> added;  // key, row
  // an added row keeps its key of a new installation where the file has it free
  int highest = 0;
  for (const TInstalledRow& r : rows) highest = std::max(highest, int(TextToInt(r.Key)));
  const auto keyFor = [&](std::size_t position) {
    std::string key = CellOf(t, t.Rows[position], kQzFieldCode);
    if (key.empty()) key = std::to_string(position + 1);
    for (const TInstalledRow& r : rows)
      if (r.Key == key) return std::to_string(++highest);
    for (const auto& [k, row] : added)
      if (k == key) return std::to_string(++highest);
    highest = std::max(highest, int(TextToInt(key)));
    return key;
  };
  for (std::size_t position = 0; position < t.Rows.size(); ++position) {
    const std::vector<std::string>& row = t.Rows[position];
    const std::string code = StrTrim(CellOf(t, row, t.UpgradeCode)), start = CellOf(t, row, kFromField),
                      end = CellOf(t, row, kToField);
    const std::string from = QzValidFrom(start), to = QzValidTo(end);
    if (to <= mark) continue;
    if (from > mark) {
      if (!covered(code, from, to)) added.emplace_back(keyFor(position), &row);
      continue;
    }
    // another row of the code on a day after the mark: the user's, kept
    const auto later = [&](const TInstalledRow& besides) {
      for (const TInstalledRow& r : rows)
        if (&r != &besides && r.Code == code && r.To > mark && r.From <= to) return true;
      return false;
    };
    for (const TInstalledRow& r : rows)
      if (r.Code == code && r.Start == start && r.End == mark && !later(r)) ends.emplace_back(r.Place, end);
  }
  if (ends.empty() && added.empty()) return 0;

  const std::string temporary = installed + ".new";
  std::filesystem::remove(temporary);
  auto failed = [&](const std::string& why) {
    std::filesystem::remove(temporary);
    return Fail("cannot upgrade " + installed + ": " + why);
  };
  std::error_code error;
  std::filesystem::copy_file(installed, temporary, error);
  if (error) return failed(error.message());
  {
    TQzBase base;
    base.Assign(temporary);
    bool ok = base.BaseOpen();
    for (const auto& [place, end] : ends) {
      ok = ok && base.RecordGo(1);
      for (int i = 0; ok && i < place; ++i) ok = base.RecordNext();
      ok = ok && base.RecordEdit();
      if (!ok) break;
      base.FieldSet(kToField, end);
      base.FieldsGroup();
      ok = base.RecordPost();
    }
    for (const auto& [key, row] : added) {
      if (!ok) break;
      base.FieldsClear();
      if (CellOf(t, *row, kQzFieldCode).empty()) base.FieldAdd(kQzFieldCode, key);
      for (std::size_t i = 0; i < row->size(); ++i)
        if (t.Codes[i] == kQzFieldCode) base.FieldAdd(kQzFieldCode, key);
        else if (!(*row)[i].empty()) base.FieldAdd(t.Codes[i], (*row)[i]);
      ok = base.RecordAppend();
    }
    ok = base.BaseClose() && ok;
    if (!ok) return failed("the records");
  }
  std::filesystem::rename(temporary, installed, error);
  if (error) return failed(error.message());
  std::printf("qzbookmake: %s: %zu rows added, %zu ends moved\n", installed.c_str(), added.size(), ends.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool upgrade = argc == 4 && std::string_view(argv[1]) == "--upgrade";
  if (argc != 3 && !upgrade) return Fail("usage: qzbookmake [--upgrade] <table.tsv> <file.QzB>");
  // No one to ask in a build: every question of the engine is told and given up.
  QzAskInstall([](const QzQuestion& q) {
    std::fprintf(stderr, "qzbookmake: %s\n", plat::Cp1251ToUtf8(StrReplaceChar(q.text, '\r', ' ')).c_str());
    return kQzAskCancel;
  });
  // the moment every new installed file is written at; an upgrade is written when it runs
  if (!upgrade) plat::SetNowForTest(plat::DateTime{.year = 2019, .month = 1, .day = 1, .dayOfWeek = 2});
  TTable table;
  const std::string source = argv[upgrade ? 2 : 1], target = argv[upgrade ? 3 : 2];
  if (const std::string wrong = TableRead(source, table); !wrong.empty()) return Fail(wrong);
  return upgrade ? Upgrade(table, target) : Make(table, target);
}
