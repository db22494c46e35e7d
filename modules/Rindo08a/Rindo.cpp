/*
 * Ties a timesheet clone to its file and its three sister modules, answers queries about one
 * person's row and runs the timesheet window. Open builds the record object and the sister set,
 * and Close drops both, so Rows and ExecuteTable, which dereference c.Use, need an open clone. The
 * queries go through Rows, which keeps one table per file name in rows_, shared by clones that
 * name the same file. The picks classes stand between the forms and the sisters and turn a sister
 * that is not loaded into an empty or negative answer.
 */
#include "modules/Rindo08a/Rindo.h"

#include "library/base/QzLog.h"
#include "modules/Rindo08a/Main.h"

namespace rindo {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> RindoSisters() {
  // The older sisters take the clone's own folders. The newer one takes four folders by position,
  // which is why PathData stands there twice: the second entry reaches PathBDSet and the fourth
  // PathExpSet.
  return {
      QzSister<TDllFerrin08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone()),
      // the departments derive their folders from the parents of ours
      QzSister<TDllParvis08a>(
          QzCandidatesProgram(), TQzSetUpKind::Newer,
          {{&C::PathApp, "..\\"}, {&C::PathData, "..\\..\\"}, {&C::PathSystem, "..\\"}, {&C::PathData, "..\\..\\"}}),
  };
}

TParameters ParametersRead(TRindoItem& c) {
  TDllFerrin08a* ferrin = c.Ferrin();
  std::string text;
  // A zero from Alarm means the sister did not open, so this exit owes no Retreat; past it, the
  // one Retreat below pairs with the one Alarm.
  if (!ferrin || ferrin->Unloaded() || ferrin->Alarm() == 0) return {};
  ferrin->ValuesRead("\r", text);
  ferrin->Retreat();
  return ParametersOf(text);
}

// ---- the sisters' picks ----

bool TKarsenPersons::Choose(std::string& key) { return Loaded() && dll_->ExecuteCard(key); }
std::string TKarsenPersons::TabNumberOf(const std::string& key) { return Loaded() ? dll_->FindTNOfK(key, "") : ""; }
std::string TKarsenPersons::NameOf(const std::string& key) { return Loaded() ? dll_->FindFIOOfK(key, "") : ""; }
std::string TKarsenPersons::KeyOf(const std::string& tabNumber) {
  return Loaded() ? dll_->FindKOfTN(tabNumber, "") : "";
}
std::string TKarsenPersons::NumberList() { return Loaded() ? dll_->FindNumberList("") : ""; }
std::string TKarsenPersons::NumberListOf(const std::string& department) {
  return Loaded() ? dll_->FindNumberListOfOtdel(department, "") : "";
}

bool TParvisDepartments::Choose(std::string& key, std::string& name) {
  if (!dll_) return false;
  return QzGuardedCall(*dll_, [&] {
    // The dialog gets a copy, so a cancelled choice leaves the caller's key and name as they were.
    std::string chosen = key;
    if (!dll_->ExecuteCard(chosen)) return false;
    key = chosen;
    // Cleared before the lookup, so a key without a name cannot keep the name of the department
    // chosen before.
    name.clear();
    dll_->FindNameOfCard(key, name);
    return true;
  });
}

// ---- the module ----

TRindoModule::TRindoModule()
    : TQzModule({.Name = "Rindo08a",
                 .Version = "20161209",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = std::string(timesheet::kRindoStem),
                 .FileExt = std::string(timesheet::kRindoExtension),
                 .Year = 2008,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .QueryKind = TQzResultKind::TruncMinFound,
                 .FreeCloses = true}) {}

std::unique_ptr<TQzHeadVarItem> TRindoModule::NewItem() { return std::make_unique<TRindoItem>(); }

bool TRindoModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TRindoItem&>(item);
  // the name is fixed here: a key set later waits for the next first Alarm
  c.Use = std::make_unique<timesheet::TRindoRecord>(
      timesheet::RindoFile(c.PathData, c.Year, c.FileName, c.Month, c.Suffix, c.FileExt));
  c.Use->CodePrefixSet("");
  c.Sisters = std::make_unique<TQzSisterSet>(RindoSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TRindoModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TRindoItem&>(item);
  c.Use.reset();
  c.Sisters.reset();  // LogDisable, unload and free each
}

const timesheet::TRindoRows* TRindoModule::Rows(TRindoItem& c) {
  const std::string& file = c.Use->FileName;
  if (file.empty()) return nullptr;
  // The first request for a file makes an empty slot, filled on the next line. The entry stays
  // when Fresh fails, so a later call tries the same object again.
  auto& rows = rows_[file];
  if (!rows) rows = std::make_unique<timesheet::TRindoRows>(file);
  return rows->Fresh() ? rows.get() : nullptr;
}

bool TRindoModule::InTable(TRindoItem& c, const std::string& key, const std::string& tabNumber) {
  const timesheet::TRindoRows* rows = Rows(c);
  return rows && rows->Person(key, tabNumber);
}

bool TRindoModule::FindTableDayHourOf(TRindoItem& c, const std::string& key, const std::string& tabNumber,
                                      std::string& days, std::string& hours) {
  const timesheet::TRindoRows* rows = Rows(c);
  const timesheet::TRindoRow* row = rows ? rows->Person(key, tabNumber) : nullptr;
  if (!row) return false;
  days = row->Value(timesheet::kDays, days);
  hours = row->Value(timesheet::kHours, hours);
  return true;
}

bool TRindoModule::FindValueOf(TRindoItem& c, const std::string& key, const std::string& column, std::string& value) {
  // Here the person is found by key alone, with no tab number to fall back on, so an empty key is
  // refused.
  if (key.empty() || column.empty()) return false;
  const timesheet::TRindoRows* rows = Rows(c);
  const timesheet::TRindoRow* row = rows ? rows->OfKey(key) : nullptr;
  if (!row) return false;
  std::string_view field = column;
  if (column == timesheet::kColumnDays) field = timesheet::kDays;
  else if (column == timesheet::kColumnHours) field = timesheet::kHours;
  value = row->Value(field, value);
  return true;
}

bool TRindoModule::ExecuteTable(TRindoItem& c, const std::string& name, const std::string& days,
                                const std::string& hours) {
  // Stored before the file name is checked, so ShowTable's question uses these texts even after a
  // window that did not open.
  c.Name = name;
  c.NormDays = days;
  c.NormHours = hours;
  // a key that makes no file name is a timesheet that cannot be had
  if (c.Use->FileName.empty()) {
    QzNameFromDataPlain(c.Suffix, std::string("табель с кодом \""_cp) + c.Suffix + "\"");
    return false;
  }
  // Both picks are declared before the form and so outlive it, because the form is destroyed
  // first.
  TKarsenPersons persons(c.Karsen());
  TParvisDepartments departments(c.Parvis());
  std::unique_ptr<TFormMain> form = TableFormCreate(c, persons, departments);
  // Name Основной with norms 20 and 160 reads: Табель: "Основной" (Норма: 20 дн., 160 час.).
  form->SetCaption(std::string("Табель: \""_cp) + name + std::string("\" (Норма: "_cp) + days +
                   std::string(" дн., "_cp) + hours + std::string(" час.)"_cp));
  return form->Execute();
}

}  // namespace rindo
