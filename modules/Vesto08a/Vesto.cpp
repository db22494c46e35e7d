/*
 * Runs the module's life cycle over the shared frame: an opened clone gets its record classes and
 * its bound sister modules, Execute shows the statement list on them, and Close releases them.
 * What these steps share is kept in the clone's TVestoItem. The code book is not among the
 * sisters: CodePick and CodeNames bind it afresh for each call and hand their work over as a
 * callback.
 */
#include "modules/Vesto08a/Vesto.h"

#include <functional>

#include "modules/Vesto08a/Main.h"

namespace vesto {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> VestoSisters() {
  return {
      QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, {{&C::PathApp}, {&C::PathData}}),
      // the departments derive their folders from the parents of ours
      QzSister<TDllParvis08a>(
          QzCandidatesProgram(), TQzSetUpKind::Newer,
          {{&C::PathApp, "..\\"}, {&C::PathData, "..\\..\\"}, {&C::PathSystem, "..\\"}, {&C::PathData, "..\\..\\"}}),
      QzSister<TDllYolan08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, {{&C::PathApp}, {&C::PathData}}),
  };
}

namespace {

// The code book bound for one use, raised with the clone's folders and
// period; `use` runs only when it answers, and it is retreated after.
bool CodeBookRun(const TVestoItem& c, const std::function<bool(TDllTessar10a&)>& use) {
  return QzUsedOnceOlder<TDllTessar10a>(c, &c.Icon, use);
}

}  // namespace

bool CodePick(const TVestoItem& c, std::string& code, std::string& name) {
  return CodeBookRun(c, [&](TDllTessar10a& book) {
    // The pick works on a copy, so a cancelled choice or a book that does not answer leaves the
    // caller's code and name as they were.
    std::string chosen = code;
    const bool picked = book.ExecuteNU(chosen);
    if (picked) {
      code = chosen;
      name = book.FindNameOfNU(code, "");
    }
    return picked;
  });
}

bool CodeNames(const TVestoItem& c, const std::vector<std::string>& codes, std::vector<std::string>& names) {
  return CodeBookRun(c, [&](TDllTessar10a& book) {
    // Cleared only once the book answers: on false the old names stay, on true names[i] belongs to
    // codes[i], and an empty list of codes still gives true.
    names.clear();
    for (const std::string& code : codes) names.push_back(book.FindNameOfNU(code, ""));
    return true;
  });
}

TVestoModule::TVestoModule()
    : TQzModule({.Name = "Vesto08a",
                 .Version = "20170323",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = "Vedm",
                 .FileExt = ".QzB",
                 .Year = 2008,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .QueryKind = TQzResultKind::TruncMinFound,
                 .FreeCloses = true}) {}

// Open, Close and Execute downcast the item with an unchecked static_cast, so it must be a
// TVestoItem.
std::unique_ptr<TQzHeadVarItem> TVestoModule::NewItem() { return std::make_unique<TVestoItem>(); }

bool TVestoModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TVestoItem&>(item);
  c.Vedm = std::make_unique<TMainUse>(c.Clone);
  c.Vedm->SetFileName(c.RecordFile());
  c.Lines = std::make_unique<TVDPAUse>(c.Clone);
  c.BankLines = std::make_unique<TDPVDUse>(c.Clone);
  c.Icon = AppIcon;
  c.Sisters = std::make_unique<TQzSisterSet>(VestoSisters(), TQzSisterOrder::OneByOne);
  // No result is checked here: the clone opens even without a sister, and Execute tests for the
  // ones it needs.
  c.Sisters->Open(c, *this);
  return true;
}

void TVestoModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TVestoItem&>(item);
  c.Vedm.reset();
  c.Lines.reset();
  c.BankLines.reset();
  c.Sisters.reset();  // LogDisable, unload and free each
}

bool TVestoModule::Execute(TQzHeadVarItem& item) {
  auto& c = static_cast<TVestoItem&>(item);
  if (!c.Opened()) return false;
  TDllYolan08a* yolan = c.Yolan();
  if (!yolan) return false;
  if (yolan->Unloaded()) {
    yolan->MissingMessage();
    return false;
  }
  if (yolan->Alarm() == 0) return false;
  // Declared only after Alarm succeeded, so each later return, including those over the
  // departments, retreats the budgets exactly once.
  struct Retreat {
    TDllYolan08a* y;
    ~Retreat() { y->Retreat(); }
  } retreat{yolan};
  TDllParvis08a* parvis = c.Parvis();
  if (!parvis || parvis->Unloaded()) {
    if (parvis) parvis->MissingMessage();
    return false;
  }
  if (parvis->Alarm() == 0) return false;
  c.BudgetsExist = yolan->CountGet() > 0;
  bool result = false;
  {
    // The inner block destroys the form while both sisters are still raised; only then do the
    // departments retreat, and the budgets last.
    TFormMain form(c);
    form.SetCaption("Список ведомостей и расходно-кассовых ордеров"_cp);
    result = form.ExecuteChoose(true, true, true);
  }
  parvis->Retreat();
  return result;
}

}  // namespace vesto
