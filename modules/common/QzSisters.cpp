/*
 * Builds the candidate paths of a clone's sister libraries and takes a table of them through
 * making, loading, checking, set-up and release. Open turns each row's folders and patterns into
 * paths, puts a binding into bindings_ at the row's own index, then loads and configures it, pass
 * by pass or one sister at a time. The order lists hold row indices, so they change only the
 * sequence and leave rows_ and bindings_ parallel. Orders has to run before Open to affect loading
 * and set-up; Close can be repeated, since it leaves bindings_ empty.
 */
#include "modules/common/QzSisters.h"

#include "library/modules/QzExport.h"

std::vector<TQzCandidate> QzCandidatesBeside() {
  const TQzCloneFolder p{&TQzHeadVarItem::PathApp}, m{&TQzHeadVarItem::PathModule};
  return {{p, "*"}, {m, "*"}, {p, "Dll\\*"}, {p, "*\\*"}, {m, "*\\*"}, {p, "Dll\\*\\*"}};
}

std::vector<TQzCandidate> QzCandidatesProgram(const char* up) {
  const TQzCloneFolder p{&TQzHeadVarItem::PathApp, up};
  return {{p, "*"}, {p, "*\\*"}, {p, "Dll\\*"}, {p, "Dll\\*\\*"}};
}

// SetUp reads these by position for Newer and NewerYear: index 0 goes to PathQzBaseSet, index 3 to
// PathExpSet, so the order must stay.
std::vector<TQzCloneFolder> QzParentsOfClone() {
  return {
      {&TQzHeadVarItem::PathQzBase}, {&TQzHeadVarItem::PathBD}, {&TQzHeadVarItem::PathSys}, {&TQzHeadVarItem::PathExp}};
}

// Positions 0 to 5 match the Older branch of SetUp; the OlderFolders kinds read just 0 to 4.
// AppData would take PathSystem at index 1 for PathDataSet, so it needs a list of its own.
std::vector<TQzCloneFolder> QzFoldersOfClone() {
  return {{&TQzHeadVarItem::PathApp},    {&TQzHeadVarItem::PathSystem}, {&TQzHeadVarItem::PathKimsa},
          {&TQzHeadVarItem::PathSysDll}, {&TQzHeadVarItem::PathData},   {&TQzHeadVarItem::PrnPath}};
}

std::vector<TQzCloneFolder> QzSysDllFoldersOfClone() {
  return {{&TQzHeadVarItem::PathSystem}, {&TQzHeadVarItem::PathKimsa}, {&TQzHeadVarItem::PathSysDll}};
}

namespace {

// The row indices in the order the modules are named; the table's order
// unless every row is named.
std::vector<std::size_t> RowOrder(const std::vector<TQzSisterRow>& rows, const std::vector<std::string_view>& names) {
  std::vector<std::size_t> order;
  for (std::string_view module : names)
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Module == module) order.push_back(i);
  // The test compares counts, so a list has to name every row exactly once. With three rows, a
  // list of two names gives two indices and falls back to 0, 1, 2, as an empty list does.
  if (order.size() != rows.size()) {
    order.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) order.push_back(i);
  }
  return order;
}

}  // namespace

TQzSisterSet::TQzSisterSet(std::vector<TQzSisterRow> rows, TQzSisterOrder order,
                           const std::vector<std::string_view>& makeOrder)
    : rows_(std::move(rows)), order_(order) {
  makeOrder_ = RowOrder(rows_, makeOrder);
  loadOrder_ = setUpOrder_ = releaseOrder_ = RowOrder(rows_, {});
}

void TQzSisterSet::Orders(const std::vector<std::string_view>& load, const std::vector<std::string_view>& setUp,
                          const std::vector<std::string_view>& release) {
  loadOrder_ = RowOrder(rows_, load);
  setUpOrder_ = RowOrder(rows_, setUp);
  releaseOrder_ = RowOrder(rows_, release);
}

TQzSisterSet::~TQzSisterSet() { Close(); }

bool TQzSisterSet::Open(const TQzHeadVarItem& c, const TQzModule& module) {
  Close();
  // The slots start null and are filled by row index, since makeOrder_ need not run from 0 upward.
  bindings_.resize(rows_.size());
  if (order_ == TQzSisterOrder::OneByOne) {
    for (std::size_t i : makeOrder_) {
      Make(i, c);
      Load(i);
      SetUp(i, c, module);
    }
    return true;
  }
  for (std::size_t i : makeOrder_) Make(i, c);
  for (std::size_t i : loadOrder_) Load(i);
  // On false the bindings stay made and loaded, and Find still returns them until Close.
  if (order_ == TQzSisterOrder::CheckedPass)
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (!bindings_[i]->Unloaded() && rows_[i].Check && !rows_[i].Check(*bindings_[i])) return false;
  for (std::size_t i : setUpOrder_) SetUp(i, c, module);
  return true;
}

std::vector<std::string> QzCandidatePaths(const std::vector<TQzCandidate>& candidates, std::string_view module,
                                          const TQzHeadVarItem& c) {
  std::vector<std::string> paths;
  for (const TQzCandidate& cand : candidates) {
    std::string path = cand.Base.Of(c);
    // For "Parvis08a" the pattern "Dll\*\*" appends Dll\Parvis08a\Parvis08a to the base. No
    // separator is added between the two, so the base text has to end with one.
    for (const char* p = cand.Pattern; *p; ++p) {
      if (*p == '*') path += module;
      else path += *p;
    }
    paths.push_back(path + kQzDllExt);
  }
  return paths;
}

void TQzSisterSet::Make(std::size_t i, const TQzHeadVarItem& c) {
  const TQzSisterRow& row = rows_[i];
  auto b = row.Make();
  b->Candidates = QzCandidatePaths(row.Candidates, row.Module, c);
  b->SetMissingModule(row.Module);
  bindings_[i] = std::move(b);
}

// A sister that fails its check here keeps its binding object, so SetUp can still run over every
// index and Find returns non-null; Unloaded() tells the difference.
void TQzSisterSet::Load(std::size_t i) {
  TQzDllFrm& b = *bindings_[i];
  // the checked pass checks once all are loaded
  if (b.LoadQuiet() && order_ != TQzSisterOrder::CheckedPass && rows_[i].Check && !rows_[i].Check(b)) b.Unload();
}

void TQzSisterSet::SetUp(std::size_t i, const TQzHeadVarItem& c, const TQzModule& module) {
  TQzDllFrm& b = *bindings_[i];
  const TQzSisterRow& row = rows_[i];
  // Calls to an unloaded binding do nothing.
  b.LogPathSet(module.LogFolder);
  b.LogLevelSet(module.LogLevel);
  b.LogDefine();
  b.LogEnable();
  b.AppIconDefine(module.AppIcon);
  // An index past the row's Values gives an empty text, which is still handed over.
  auto value = [&](std::size_t k) { return k < row.Values.size() ? row.Values[k].Of(c) : std::string(); };
  auto text = [&](const char* name, const std::string& t) { b.CallCloneText(name, t); };
  auto year = [&] {
    b.CallCloneInt("YearSet", c.Year);
    if (row.SetUp != TQzSetUpKind::NewerYear) b.CallCloneInt("MonthSet", c.Month);
  };
  switch (row.SetUp) {
    case TQzSetUpKind::Newer:
    case TQzSetUpKind::NewerYear:
      text("PathQzBaseSet", value(0));
      text("PathBDSet", value(1));
      text("PathSysSet", value(2));
      text("PathExpSet", value(3));
      text("PrnAppSet", c.PrnApp);
      year();
      break;
    case TQzSetUpKind::Older:
      text("PathAppSet", value(0));
      text("PathSystemSet", value(1));
      text("PathKimsaSet", value(2));
      text("PathSysDllSet", value(3));
      text("PathDataSet", value(4));
      year();
      text("PrnAppSet", c.PrnApp);
      text("PrnPathSet", value(5));
      break;
    case TQzSetUpKind::SysDll:
      text("PathSystemSet", value(0));
      text("PathKimsaSet", value(1));
      text("PathSysDllSet", value(2));
      break;
    case TQzSetUpKind::AppData:
      text("PathAppSet", value(0));
      text("PathDataSet", value(1));
      year();
      break;
    case TQzSetUpKind::OlderFolders:
    case TQzSetUpKind::OlderFoldersYear:
      text("PathAppSet", value(0));
      text("PathSystemSet", value(1));
      text("PathKimsaSet", value(2));
      text("PathSysDllSet", value(3));
      text("PathDataSet", value(4));
      if (row.SetUp == TQzSetUpKind::OlderFoldersYear) year();
      break;
  }
  // Runs whether or not the sister loaded, and last, so its calls follow the common set-up.
  if (row.After) row.After(b);
}

void TQzSisterSet::Close() {
  for (std::size_t i : releaseOrder_) {
    // Before Open, bindings_ is empty while releaseOrder_ already holds every row.
    if (i >= bindings_.size()) continue;
    auto& b = bindings_[i];
    if (!b) continue;
    b->LogDisable();
    b->Unload();
    b.reset();
  }
  bindings_.clear();
}

TQzDllFrm* TQzSisterSet::Find(std::string_view module) const {
  for (std::size_t i = 0; i < bindings_.size(); ++i)
    if (rows_[i].Module == module) return bindings_[i].get();
  return nullptr;
}
