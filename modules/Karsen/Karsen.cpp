/*
 * Describes where each build's sister modules are looked for and how they are set up, and carries
 * a clone of the card module through opening, closing and its list window. The two builds share
 * the module class; their differences come from the TKarsenBuild given to the constructor, which
 * names one of the two sister tables. Open creates the record object and the sister set from it,
 * CardList lends both to the window, and Close releases them.
 */
#include "modules/Karsen/Karsen.h"

#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllWislo08a.h"
#include "modules/Karsen/Main.h"

namespace karsen {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> KarsenSisters16a() {
  // The personnel module is looked for under Bestor in the base folder. Most other rows use the
  // shared QzCandidatesBeside list, and the last one has its own SysDll places.
  const TQzCloneFolder bestor{&C::PathQzBase, "Bestor\\"};
  const TQzCloneFolder sysDll{&C::PathSysDll}, baseSysDll{&C::PathQzBase, "SysDll\\"};
  // The set-up kind belongs to the module, not to the build: this table mixes Newer and Older
  // rows, and TDllParvis08a is set up as Newer in both tables. The folder list in a row has to
  // suit its kind.
  return {
      QzSister<TDllDramin16a>({{bestor, "*"}, {bestor, "Dll\\*"}, {bestor, "*\\*"}, {bestor, "Dll\\*\\*"}},
                              TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllParvis08a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllTessar16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllSoval16a>(QzCandidatesBeside(), TQzSetUpKind::Newer, QzParentsOfClone()),
      QzSister<TDllNolve08a>(QzCandidatesBeside(), TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllTarlo08a>(QzCandidatesBeside(), TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllWislo08a>(QzCandidatesBeside(), TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllQzBs10a>({{sysDll, "*"}, {sysDll, "*\\*"}, {baseSysDll, "*"}, {baseSysDll, "*\\*"}},
                            TQzSetUpKind::SysDll, QzSysDllFoldersOfClone()),
  };
}

std::vector<TQzSisterRow> KarsenSisters08a() {
  // The older card module is given ready folders and finds the personnel
  // program's folder, the departments' parents and the SysDll folder beside them.
  const TQzCloneFolder p{&C::PathApp}, bestor{&C::PathApp, "..\\Bestor\\"};
  // Three places are listed for the SysDll module: the clone's own SysDll path, then the SysDll
  // folders beside the system folder and beside the program folder.
  const TQzCloneFolder sysDll{&C::PathSysDll}, systemSysDll{&C::PathSystem, "..\\SysDll\\"},
      programSysDll{&C::PathApp, "..\\SysDll\\"};
  // Replaces QzCandidatesBeside in this build: the program folder, its subfolders, then Dll and
  // the subfolders of Dll.
  const std::vector<TQzCandidate> beside = {{p, "*"}, {p, "*\\*"}, {p, "Dll\\*"}, {p, "Dll\\*\\*"}};
  return {
      QzSister<TDllDramin08a>({{bestor, "*"}, {bestor, "Dll\\*"}, {bestor, "Dll\\*\\*"}}, TQzSetUpKind::Older,
                              {bestor,
                               {&C::PathSystem},
                               {&C::PathKimsa},
                               {&C::PathSysDll},
                               {&C::PathData, "..\\..\\Bestor\\Data\\"},
                               {&C::PrnPath}}),
      QzSister<TDllParvis08a>(
          beside, TQzSetUpKind::Newer,
          {{&C::PathApp, "..\\"}, {&C::PathData, "..\\..\\"}, {&C::PathSystem, "..\\"}, {&C::PathData, "..\\..\\"}}),
      QzSister<TDllTessar10a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllNolve08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllTarlo08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllWislo08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllQzBs10a>({{sysDll, "*"},
                             {sysDll, "*\\*"},
                             {systemSysDll, "*"},
                             {systemSysDll, "*\\*"},
                             {programSysDll, "*"},
                             {programSysDll, "*\\*"}},
                            TQzSetUpKind::SysDll, QzSysDllFoldersOfClone()),
      QzSister<TDllSoval08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
  };
}

// The bases are initialised before build_, so build.Module is read while build is still whole, and
// the move comes last. TQzModule is also the first base, so the reference handed to TCardQueries
// points to a constructed object.
TKarsenModule::TKarsenModule(TKarsenBuild build)
    : TQzModule(build.Module), TCardQueries(static_cast<TQzModule&>(*this)), build_(std::move(build)) {}

// Open and Close cast their item to TKarsenItem without a check, so this must go on making that
// type or one derived from it.
std::unique_ptr<TQzHeadVarItem> TKarsenModule::NewItem() { return std::make_unique<TKarsenItem>(); }

bool TKarsenModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TKarsenItem&>(item);
  // The name is fixed here: set-up changes on an open clone wait for its next opening.
  c.Module = this;
  // The field set chosen here decides which codes the clone's cards have; the prints take it from
  // Use->Fields again.
  c.Use = std::make_unique<TMainUse>(build_.Fields);
  c.Use->Clone = c.Clone;
  c.Use->SetFileName(c.RecordFile());
  c.Sisters = std::make_unique<TQzSisterSet>(build_.Sisters(), build_.SisterOrder);
  // The result is not examined: a sister that cannot be bound does not keep the clone from
  // opening.
  c.Sisters->Open(c, *this);
  c.MemoryDedOrder.clear();
  // Sized anew at each opening, one empty list for each the build asks for.
  c.MemoryLists.assign(std::size_t(build_.MemoryLists), {});
  return true;
}

void TKarsenModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TKarsenItem&>(item);
  // Opened() is false from here on. Pointers taken from Use or Sisters, such as those in a
  // TCardContext, must not outlive this call.
  c.Use.reset();
  c.Sisters.reset();  // LogDisable, unload and free each
  // the flag goes with the lists: a restore after a reopening asks to remember first
  c.MemoryFilled = false;
  c.MemoryDedOrder.clear();
  c.MemoryLists.clear();
}

bool TKarsenModule::CardList(TKarsenItem& c, std::string* key) {
  if (!c.Opened()) return false;
  // Both personnel types are asked for because each table lists just one of them. The context
  // borrows these objects, so the clone has to stay open until CardListRun returns.
  const TCardContext context{.Use = c.Use.get(),
                             .Personnel = c.Sisters ? c.Sisters->As<TDllDramin16a>() : nullptr,
                             .OlderPersonnel = c.Sisters ? c.Sisters->As<TDllDramin08a>() : nullptr,
                             .Departments = c.Sisters ? c.Sisters->As<TDllParvis08a>() : nullptr,
                             .Item = &c};
  const std::string plural = c.Use->Noun(0, 256);
  // The version from the settings goes into the newer build's caption only.
  const std::string caption = build_.Fields == TCardFields::Newer ? QzListCaption(plural, Settings().Version)
                                                                  : QzListCaptionModule2008(plural);
  return CardListRun(*c.Use, context, c.Clone, caption, key);
}

}  // namespace karsen
