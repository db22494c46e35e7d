/*
 * Moves a personnel card or a group between its record and its editor, keeps the counters of the
 * groups in step, and runs the document deletion around a card's removal. In editing, RecordNew
 * sets defaults, CardLoad fills the form, CountersBefore and CountersAfter stand on either side of
 * the dialog, and CardStore writes the form back. In deleting, CounterCreate has to come first,
 * then RecordDeleting, then DeleteFinish, since they share PendingDelete. The group panel is the
 * working copy of the membership list: counters follow its rows during an edit, but the record's
 * own fields during a delete.
 */
#include "modules/Dramin16a/VantorRob.h"

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/modules/QzDll.h"
#include "library/modules/bindings/Bestor16.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorForm.h"
#include "modules/Dramin16a/VantorGrp.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/QzSisters.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"
#include "platform/scope.h"

using plat::Finally;

// DocumentsDelete casts what it finds under these names to TBestorDocuments without a check, so a
// module added to either list has to be of that type. They are asked in the order written.
const std::string_view TVantorRob::kDeleteBefore[21] = {
    "Olvar09a", "Nesti09a", "Hulvo09a", "Fosti09a", "Gamur09a", "Pradi09a", "Lumev09a",
    "Kastu09a", "Zesta09a", "Dunal09a", "Vorlo09a", "Hemar09a", "Yemra09a", "Mervi08a",
    "Wenki09a", "Tulep09a", "Sefri09a", "Ranvi09a", "Losmi09a", "Kovri09a", "Pilsa09a"};
const std::string_view TVantorRob::kDeleteAfter[3] = {"Tovrin09a", "Tovmar09a", "Bolmi09a"};

namespace {

// Null for a null card as well as for a form of another class, so callers test the result. The
// form keeps ownership of the panel.
TGrpPanel* PanelOf(TQzForm* card) {
  auto* form = dynamic_cast<TFormVantorRob*>(card);
  return form ? form->GrpPanel.get() : nullptr;
}

// The names of the change log in the order they are written: field code,
// caption, and where the card's texts hold them.
struct TNameLine {
  std::string_view Caption;
  // Exactly one of Single and Three is set; NameOf tests Single first. At is the index into Three
  // and is not read for a Single line.
  std::string TVantorCardTexts::*Single;
  std::array<std::string, 3> TVantorCardTexts::*Three;
  int At;
};

const TNameLine kNameLines[] = {
    {"  Фамилия изменена: "_cp, &TVantorCardTexts::Surname, nullptr, 0},
    {"  Имя изменено: "_cp, &TVantorCardTexts::Name, nullptr, 0},
    {"  Отчество изменено: "_cp, &TVantorCardTexts::Patronymic, nullptr, 0},
    {"  Фамилия (ФНС) изменена: "_cp, nullptr, &TVantorCardTexts::Fns, 0},
    {"  Имя (ФНС) изменено: "_cp, nullptr, &TVantorCardTexts::Fns, 1},
    {"  Отчество (ФНС) изменено: "_cp, nullptr, &TVantorCardTexts::Fns, 2},
    {"  Фамилия (ПФР) изменена: "_cp, nullptr, &TVantorCardTexts::Pfr, 0},
    {"  Имя (ПФР) изменено: "_cp, nullptr, &TVantorCardTexts::Pfr, 1},
    {"  Отчество (ПФР) изменено: "_cp, nullptr, &TVantorCardTexts::Pfr, 2},
};

std::string NameOf(const TVantorCardTexts& t, const TNameLine& line) {
  return StrTrim(line.Single ? t.*line.Single : (t.*line.Three)[std::size_t(line.At)]);
}

// The change log of a card's names and birth date, saved against the texts it was loaded with.
void ChangeLog(const TVantorCardTexts& loaded, const TVantorCardTexts& now) {
  // Both sides are compared trimmed, so a change of outer spaces alone is not logged.
  for (const TNameLine& line : kNameLines) {
    const std::string before = NameOf(loaded, line), after = NameOf(now, line);
    if (before != after) LogWrite(0, S(line.Caption) + "\"" + before + "\" => \"" + after + "\"");
  }
  const std::string before = StrTrim(loaded.BirthDate), after = StrTrim(now.BirthDate);
  if (before != after) LogWrite(0, S("  Дата рождения изменена: ("_cp) + before + ") => (" + after + ")");
}

}  // namespace

TVantorRob::TVantorRob() = default;

TVantorRob::~TVantorRob() {
  Second = nullptr;
  Documents = nullptr;
  OnStatus = nullptr;
}

// The cast is unchecked: the job has to be given a TVantorUse as its Use. A null Use stays null,
// which RecordNew tests.
TVantorUse* TVantorRob::VantorUse() const { return static_cast<TVantorUse*>(Use); }

void TVantorRob::Status(std::string_view text) {
  // The callback replaces the window's own bar rather than adding to it. With neither a callback
  // nor a main form the text is dropped.
  if (OnStatus) {
    OnStatus(text);
    return;
  }
  if (auto* form = VisIt ? dynamic_cast<TQzFormMain*>(VisIt->Form) : nullptr) form->StatusBar->SetSimpleText(text);
}

void TVantorRob::RecordNew(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::RecordNew(sender, kind, record, card, quiet);
  // Done before the kind is tested, so a new group also becomes a member of the group on show.
  record.FieldAdd(vantor::kGroupsOf, CurrentGroup);
  if (kind == vantor::kKindGroup) return;
  // A quiet new card takes no free number unless it is being taken over from Second.
  if (!quiet || Second != nullptr) {
    const std::string number = VantorUse() ? VantorUse()->FreeNumber() : std::string();
    record.FieldSet(vantor::kTabNumber, number);
    // A quiet CardLoad shows Second instead of the record, so without this the form would show the
    // number Second came with.
    if (Second != nullptr) Second->FieldSet(vantor::kTabNumber, number);
  }
  record.FieldAdd(vantor::kStatus, "1");                   // resident
  record.FieldAdd(vantor::kCitizenship, vantor::kRussia);  // citizen of Russia
}

void TVantorRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  if (kind == vantor::kKindGroup) {
    if (auto* group = dynamic_cast<TFormVantorGrp*>(card)) {
      group->EditName->SetText(StrTrim(record.FieldGet(vantor::kGroupName, "")));
      group->EditCounter->SetText(StrTrim(record.FieldGet(kQzFieldClaim, "")));
      // Hidden and disabled, yet still filled, because a quiet CardStore reads the claim count
      // back from this field.
      group->EditCounter->SetVisible(false);
      group->EditCounter->SetEnabled(false);
    }
  } else if (auto* editor = dynamic_cast<TFormVantorCardRob*>(card)) {
    editor->RecordToForm(quiet && Second != nullptr ? *Second : record);
  }
  if (TGrpPanel* panel = PanelOf(card)) {
    // The rows are added one by one below, so what the panel held before has to go first. Each row
    // starts with the group's key as its name too; CountersBefore puts the real names in.
    panel->RowsClear();
    for (bool more = record.FieldFind(vantor::kGroupsOf); more; more = record.FieldFindNext(vantor::kGroupsOf))
      panel->RowAdd(record.FieldValueGet(), record.FieldValueGet());
    panel->List->Sort();
  }
}

void TVantorRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  record.FieldLimit(vantor::kGroupName, 1);
  if (kind == vantor::kKindGroup) {
    if (auto* group = dynamic_cast<TFormVantorGrp*>(card)) {
      LogWrite(0, S("- Сохранение группы: "_cp) + "\"" + group->EditName->Text() + "\"");
      // Only a quiet save carries the counter over from the form; an ordinary one leaves the
      // record's claim field alone.
      if (quiet) record.FieldSet(kQzFieldClaim, StrTrim(group->EditCounter->Text()));
      record.FieldSet(vantor::kGroupName, StrTrim(group->EditName->Text()));
    }
  } else if (auto* editor = dynamic_cast<TFormVantorCardRob*>(card)) {
    const TVantorCardTexts now = editor->Texts();
    LogWrite(0, S("- Сохранение карточки: ("_cp) + now.Number + ") " + now.Surname + " " + now.Name + " " +
                    now.Patronymic);
    // The code the card was loaded with wins, except in a quiet save with a code typed in the
    // form. Loaded "12" and form " 15 " store "15" when quiet and "12" otherwise; if both are
    // empty the record's key is not touched.
    std::string key = StrTrim(editor->LoadedCode);
    if (quiet && !StrTrim(editor->CodeText()).empty()) key = StrTrim(editor->CodeText());
    if (!key.empty()) record.FieldSet(vantor::kCardKey, key);
    ChangeLog(editor->Loaded, now);
    editor->FormToRecord(record);
  }
  if (TGrpPanel* panel = PanelOf(card)) {
    // The membership list is rebuilt from the panel rather than merged, so a row removed there is
    // gone from the record; rows without a key are left out.
    record.FieldLimit(vantor::kGroupsOf, 0);
    for (int i = 0; i < panel->RowCount(); ++i)
      if (const std::string key = panel->KeyAt(i); !key.empty()) record.FieldAdd(vantor::kGroupsOf, key);
  }
}

void TVantorRob::CounterCreate(int kind, std::unique_ptr<TQzBCnt>& collector) {
  TQzBVisItJobIt::CounterCreate(kind, collector);
  // Left from an earlier card, the text would make DeleteFinish ask the modules about that card
  // again.
  PendingDelete.clear();
}

bool TVantorRob::RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) {
  // Each group the record belongs to loses one claim. The changes only collect here and take
  // effect in DeleteFinish.
  if (collector != nullptr && Use != nullptr)
    for (bool more = record.FieldFind(vantor::kGroupsOf); more; more = record.FieldFindNext(vantor::kGroupsOf))
      collector->Add(Use->FileName, vantor::kGroupKey, record.FieldValueGet(), -1, 0);
  if (kind == vantor::kKindGroup) return true;
  LogWrite(0, S("- Удаление карточки ("_cp) + record.FieldGet(vantor::kTabNumber, "") + ") " +
                  record.FieldGet(vantor::kSurname, "") + " " + record.FieldGet(vantor::kFirstName, "") + " " +
                  record.FieldGet(vantor::kPatronymic, ""));
  // The prefix keeps this text non-empty even for a card without a key, so DeleteFinish can tell
  // by it that a card got this far.
  PendingDelete = "\\ \\" + record.FieldGet(vantor::kCardKey, "");
  DocumentsDelete(kDeleteBefore);
  return true;
}

void TVantorRob::DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) {
  if (collector != nullptr) collector->Apply();
  if (kind != vantor::kKindGroup && !PendingDelete.empty()) DocumentsDelete(kDeleteAfter);
}

void TVantorRob::DocumentsDelete(std::span<const std::string_view> modules) {
  // Runs on every way out, an exception included, so no module name stays in the status bar.
  Finally empty([this] { Status(""); });
  for (std::string_view module : modules) {
    Status(S(module) + kQzDllExt);
    auto* d = Documents ? static_cast<TBestorDocuments*>(Documents->Find(module)) : nullptr;
    // Modules that are not found or whose Alarm gives 0 are passed over without a log line.
    // Retreat is armed only after Alarm succeeded, so the two stay paired even when PerformDelete
    // throws.
    if (d == nullptr || d->Alarm() == 0) continue;
    Finally retreat([d] { d->Retreat(); });
    if (d->PerformDelete(PendingDelete, 1) == 0) LogWrite(1, " " + S(module) + S("-модуль = выполнено"_cp));
    else LogWrite(0, " " + S(module) + S("-модуль = НЕ выполнено"_cp));
  }
}

void TVantorRob::RowsCount(TGrpPanel* panel, TQzBCnt& counters, std::int32_t claim, std::int32_t busy) const {
  if (panel == nullptr || Use == nullptr) return;
  for (int i = 0; i < panel->RowCount(); ++i)
    counters.Add(Use->FileName, vantor::kGroupKey, panel->KeyAt(i), claim, busy);
}

void TVantorRob::CountersBefore(TQzBJobIt&, int, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& now, TQzBCnt& later) {
  TGrpPanel* panel = PanelOf(card);
  if (quiet || panel == nullptr || Use == nullptr) return;
  for (int i = 0; i < panel->RowCount(); ++i) {
    const std::string key = panel->KeyAt(i);
    std::string name;
    Use->FieldOfCodeDef(vantor::kKindGroup, key, vantor::kGroupName, "", name);
    panel->NameSet(i, name);
  }
  // Sorted only after the loop, because the loop addresses rows by position and sorting moves
  // them.
  panel->List->Sort();
  // The busy mark goes into now and the removal of the old claims into later. An edit confirmed
  // with the same group adds -1 here and +1 in CountersAfter, so its claims stay as they were; an
  // added card has no old claim to take back.
  RowsCount(panel, now, 0, 1);
  if (!isAdd) RowsCount(panel, later, -1, 0);
}

void TVantorRob::CountersAfter(TQzBJobIt&, int, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later,
                               int modalResult) {
  TGrpPanel* panel = PanelOf(card);
  if (quiet) {
    // A quiet run set no busy marks in CountersBefore, so there are none to lift; only a new card
    // claims its groups.
    if (isAdd) RowsCount(panel, later, 1, 0);
  } else if (modalResult == plat::ui::mrOk) {
    RowsCount(panel, later, 1, -1);
  } else {
    // Cancelled: the -1 claims collected before the dialog are dropped, since the record keeps its
    // groups, and only the busy marks are lifted.
    later.Clear();
    RowsCount(panel, later, 0, -1);
  }
}
