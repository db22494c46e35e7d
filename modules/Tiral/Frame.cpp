#include "modules/Tiral/Frame.h"

#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "library/system/QzDir.h"
#include "modules/common/QzValidity.h"
#include "modules/common/formats/SocProf.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral {

namespace {

using C = TQzHeadVarItem;
using K = TQzFolderStep::Kind;

// The folders up to the print folder and the two settings files; the rest
// are the frame's own fields (DeriveFolders goes on with them).
const std::vector<TQzFolderStep>& FrameFolders() {
  static const std::vector<TQzFolderStep> steps = [] {
    std::vector<TQzFolderStep> s = TiralProgramFolders();
    s.insert(s.end(), {{K::LogInto, nullptr, &C::PathLocal, "Log"},
                       {K::Into, &C::PrnPath, &C::PathLocal, "Rtf"},
                       {K::Join, &C::FileIniM, &C::PathLocalData, "Init.QzB"},
                       {K::Join, &C::FileIniD, &C::PathData, "Init.QzB"}});
    return s;
  }();
  return steps;
}

// target := base entered into sub while every step before succeeded; the
// plain assignment of the base otherwise.
void Into(bool& ok, std::string& target, const std::string& base, std::string_view sub) {
  target = base;
  if (ok) ok = DirInto(target, sub, true, true);
}

// The first line of a file, when it has one.
bool FirstLine(const std::string& file, std::string& line) {
  if (!plat::FileExists(file)) return false;
  const std::optional<std::string> native = plat::NativePath(file);
  if (!native) return false;
  std::ifstream in(*native, std::ios::binary);
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

std::vector<TQzFolderStep> TiralProgramFolders() {
  return {
      {K::Into, &C::PathApp, &C::PathQzBase, "Tiral10"}, {K::Into, &C::PathData, &C::PathBD, "Tiral10\\Data"},
      {K::Into, &C::PathLocal, &C::PathExp, "Tiral10"},  {K::Into, &C::PathLocalData, &C::PathLocal, "Data"},
      {K::Into, &C::PathModule, &C::PathApp, "Dll"},     {K::Into, &C::PathSystem, &C::PathSys, "System"},
      {K::Into, &C::PathKimsa, &C::PathSystem, "Kimsa"}, {K::Into, &C::PathSysDll, &C::PathQzBase, "SysDll"},
  };
}

std::string TiralYear4(std::string_view year) {
  if (year.size() >= 4) return std::string(year.substr(year.size() - 4));
  return std::string(4 - year.size(), '0') + std::string(year);
}

std::string JoinedDatabase(const std::string& pathApp) {
  std::string joined;
  if (!FirstLine(pathApp + "JoinBD._OK", joined)) return {};
  return WithSeparator(joined);
}

TTiralFrame::TTiralFrame(TTiralFrameRules rules)
    : TQzModule({.Name = rules.Name,
                 .Version = rules.Version,
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::Newer,
                 .VersionLine = true,
                 .Folders = FrameFolders()}),
      Rules(std::move(rules)) {}

std::unique_ptr<TQzHeadVarItem> TTiralFrame::NewItem() { return std::make_unique<TTiralItem>(); }

bool TTiralFrame::DeriveFolders(TQzHeadVarItem& item) {
  auto& c = static_cast<TTiralItem&>(item);
  bool ok = TQzModule::DeriveFolders(c);
  c.PathModules = c.PathApp;
  Into(ok, c.PathBestorData, c.PathBD, "Bestor\\Data");
  Into(ok, c.PathPeople, c.PathQzBase, "People");
  Into(ok, c.PathOrvel, c.PathQzBase, "Orvel");
  Into(ok, c.PathWinOrvel, c.PathQzBase, "WinOrvel");
  Into(ok, c.PathWinOrvelData, c.PathBD, "WinOrvel\\Data");
  if (Rules.SettingsInData) c.FileIniWork = c.FileIniLocal = c.PathData + "Init.QzB";
  c.BudgetCode.clear();
  c.DepartmentCode.clear();
  c.FileCard = c.PathData + std::string(kCardStem);
  c.FileFss = c.PathData + "Fss_.QzB";
  c.FilesYear.clear();
  c.FileBestorMain = c.PathBestorData + "Main.QzB";
  c.PathJoined.clear();
  c.FileJoinedCard.clear();
  c.FileJoinedBestor.clear();
  c.PathJoined = JoinedDatabase(c.PathModules);
  return ok;
}

bool TTiralFrame::Open(TQzHeadVarItem&) { return true; }
void TTiralFrame::Close(TQzHeadVarItem&) {}

TTiralItem* TTiralFrame::HeadVarItemOf(std::int32_t clone) { return FindAs<TTiralItem>(clone); }

bool TTiralFrame::DerivePaths(std::int32_t clone) {
  TTiralItem* c = HeadVarItemOf(clone);
  return c != nullptr && DeriveFolders(*c);
}

bool TTiralFrame::SetYearPaths(std::int32_t clone, std::string_view year) {
  TTiralItem* c = HeadVarItemOf(clone);
  return c != nullptr && tiral::SetYearPaths(*c, year);
}

bool YearNamesOf(const std::string& data, const std::string& bestorData, const std::string& joined,
                 std::string_view department, std::string_view budget, std::string_view year, TYearNames& out) {
  bool ok = true;
  // every step runs whatever the others gave
  auto into = [&](const std::string& base, std::string_view sub) {
    std::string folder = base;
    if (!DirInto(folder, sub, true, true)) ok = false;
    return folder;
  };
  out = {};
  out.Year = TiralYear4(year);
  out.PathYear = into(data, out.Year);
  out.FileCard = CardBaseName(out.PathYear, department, budget);
  out.FileFss = out.PathYear + "Fss_.QzB";
  if (out.FileCard.empty()) ok = false;
  out.FileBestor = into(bestorData, out.Year) + "Main.QzB";
  if (joined.empty()) return ok;
  out.FileJoinedCard = CardBaseName(into(joined, out.Year), "", "");
  out.FileJoinedBestor = into(joined, "..\\..\\Bestor\\Data\\" + out.Year) + "Main.QzB";
  return ok;
}

bool SetYearPaths(TTiralItem& c, std::string_view year) {
  TYearNames n;
  const bool ok = YearNamesOf(c.PathData, c.PathBestorData, c.PathJoined, c.DepartmentCode, c.BudgetCode, year, n);
  c.FilesYear = n.Year;
  c.PathYear = n.PathYear;
  c.FileCard = n.FileCard;
  c.FileFss = n.FileFss;
  c.FileBestorMain = n.FileBestor;
  c.FileJoinedCard = n.FileJoinedCard;
  c.FileJoinedBestor = n.FileJoinedBestor;
  return ok;
}

namespace {

// A tariff or rate table's live rows, read again only when its stamp moved:
// a print asks the same tables for every month of every card. The rows and
// the first one that passes are those QzRateRowFind walks. A query's date
// and code are the same for every card of a run, its base (and the birth
// year of a pension scale) is the card's: the rows valid at the date with
// the code are picked once, and a card's look-up tests only their bands.
int keptScopes = 0, lookGeneration = 0;

class TRateRows {
 public:
  explicit TRateRows(std::string file) : fresh_(std::move(file)) {}
  TQzBFieldList* Find(const TQzRateQuery& query) {
    if (looked_ != lookGeneration) Look();
    if (!read_) return nullptr;
    long double base = 0;
    const bool plainBase = query.Base && Plain(*query.Base, base);
    for (const TBand& b : Narrowed(query)) {
      if (query.Base && !(plainBase && b.Plain ? b.MinValue <= base && (b.Open || base <= b.MaxValue)
                                               : QzBandHolds(b.Min, b.Max, *query.Base)))
        continue;
      bool within = true;
      for (std::size_t i = 0; within && i < query.Ranges.size(); ++i) {
        const TQzRateQuery::TRange& r = query.Ranges[i];
        within = QzWithin(b.Ranges[i].first, b.Ranges[i].second, r.Value, r.Width);
      }
      if (within) return b.Row;
    }
    return nullptr;
  }

 private:
  // A row valid at the date with the code, its band and ranges as stored;
  // a band of plain amounts also as numbers.
  struct TBand {
    TQzBFieldList* Row;
    std::string Min, Max;
    std::vector<std::pair<std::string, std::string>> Ranges;
    bool Plain = false, Open = false;
    long double MinValue = 0, MaxValue = 0;
  };

  // Digits with at most one point between digits, at most 18 of them: two
  // such texts compare as amounts (NumStrCompare) as their values do.
  static bool Plain(std::string_view t, long double& value) {
    int digits = 0;
    bool point = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '.' && !point && i > 0 && i + 1 < t.size()) point = true;
      else if (t[i] < '0' || t[i] > '9' || ++digits > 18) return false;
    }
    if (digits == 0) return false;
    value = TextToNum(t);
    return true;
  }

  const std::vector<TBand>& Narrowed(const TQzRateQuery& q) {
    key_.clear();
    for (std::string_view part : {std::string_view(q.Date), q.CodeField, std::string_view(q.Code)}) {
      key_ += part;
      key_ += '\0';
    }
    key_ += char('0' + int(q.Match));
    for (const TQzRateQuery::TRange& r : q.Ranges) {
      key_ += '\0';
      key_ += r.First;
      key_ += '\0';
      key_ += r.Last;
    }
    const auto at = narrowed_.find(key_);
    if (at != narrowed_.end()) return at->second;
    std::vector<TBand>& bands = narrowed_[key_];
    // the conditions that do not depend on the card: its base and ranges pass
    TQzRateQuery fixed{.Date = q.Date, .CodeField = q.CodeField, .Code = q.Code, .Match = q.Match};
    for (TQzBFieldList& r : rows_) {
      if (!QzRateRowPasses(r, fixed)) continue;
      TBand& b = bands.emplace_back(TBand{&r, r.FieldGet(kMin, ""), r.FieldGet(kMax, ""), {}});
      b.Open = NumStrIsZero(b.Max);
      b.Plain = Plain(b.Min, b.MinValue) && (b.Open || Plain(b.Max, b.MaxValue));
      for (const TQzRateQuery::TRange& range : q.Ranges)
        b.Ranges.emplace_back(r.FieldGet(range.First, ""), r.FieldGet(range.Last, ""));
    }
    return bands;
  }

  void Look() {
    looked_ = lookGeneration;
    // a missing table holds no row, and one made again is read anew; the
    // look at the path is the one the stamp's read then goes by
    if (!fresh_.Exists()) {
      fresh_ = TQzFreshRead(fresh_.FileName());
      rows_.clear();
      narrowed_.clear();
      read_ = false;
      return;
    }
    read_ = fresh_.Fresh([this](TQzBase& b) {
      rows_.clear();
      narrowed_.clear();
      if (b.RecordGo(1))
        while (b.RecordNext()) {
          // an unreadable record is skipped; its links still lead on
          if (!b.RecordRead()) {
            b.Error.Clear();
            continue;
          }
          rows_.emplace_back().FieldsCopyFrom(b);
        }
      b.Error.Clear();
      return true;
    });
    if (!read_) {
      rows_.clear();
      narrowed_.clear();
    }
  }

  static constexpr std::string_view kMin = "МИНС"_cp, kMax = "МАКС"_cp;
  TQzFreshRead fresh_;
  int looked_ = -1;
  bool read_ = false;
  std::deque<TQzBFieldList> rows_;  // the lists cannot move
  std::unordered_map<std::string, std::vector<TBand>> narrowed_;
  std::string key_;  // the last query's, its room kept
};

// The tables kept, by file name: a print asks a handful of them in turn,
// so a walk over the names finds one sooner than a hash of the path.
std::vector<std::pair<std::string, std::unique_ptr<TRateRows>>>& KeptTables() {
  static std::vector<std::pair<std::string, std::unique_ptr<TRateRows>>> tables;
  return tables;
}

TRateRows& KeptTable(std::string_view file) {
  auto& tables = KeptTables();
  for (auto& [name, rows] : tables)
    if (name == file) return *rows;
  return *tables.emplace_back(std::string(file), std::make_unique<TRateRows>(std::string(file))).second;
}

}  // namespace

TQzBFieldList* RateRowFind(std::string_view system, std::string_view table, const TQzRateQuery& query) {
  // the name made in a buffer kept from call to call: no allocation once it has room
  thread_local std::string file;
  file.assign(system).append(table).append(".QzB");
  return RateRowFind(file, query);
}

TQzBFieldList* RateRowFind(const std::string& file, const TQzRateQuery& query) {
  if (keptScopes == 0) {
    static TQzBFieldList read;
    return QzRateRowFind(file, query, read) ? &read : nullptr;
  }
  return KeptTable(file).Find(query);
}

TRateTablesKept::TRateTablesKept() {
  ++keptScopes;
  LookAgain();
}
void TRateTablesKept::LookAgain() { ++lookGeneration; }
TRateTablesKept::~TRateTablesKept() {
  if (--keptScopes == 0) KeptTables().clear();
}

bool FindTariffTables(const TTiralItem& c, std::string_view date, std::string_view code, std::string& pension,
                      std::string& medical, std::string& social) {
  TQzRateQuery q{.Date = std::string(date), .CodeField = "КОД"_cp, .Code = std::string(code)};
  if (TQzBFieldList* row = RateRowFind(c.PathSystem, "Mirel", q)) {
    pension = row->FieldGet("PFRF", "");
    medical = row->FieldGet("FOMS", "");
    social = row->FieldGet("FSS", "");
  }
  return false;
}

bool FindRate(const TTiralItem& c, std::string_view base, std::string_view table, std::string_view date,
              std::string_view code, std::string& rate, std::string& fixed, std::string& lower) {
  TQzRateQuery q{.Date = std::string(date),
                 .CodeField = "ПРД"_cp,
                 .Code = std::string(code),
                 .Match = TQzCodeMatch::Trimmed,
                 .Base = std::string(base)};
  TQzBFieldList* row = RateRowFind(c.PathSystem, table, q);
  if (!row) return false;
  rate = row->FieldGet("ПФСт"_cp, "");
  fixed = row->FieldGet("СПФСт"_cp, "");
  lower = row->FieldGet("МИНС"_cp, "");
  return true;
}

}  // namespace tiral
