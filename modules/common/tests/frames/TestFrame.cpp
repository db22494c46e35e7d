// A module library over the frame for the frame's tests, built once per
// export row (FRAME_ROW) with that row's settings. FrameBuild tells the
// builds in force inside the library; the sister build (FRAME_SISTERS) binds
// the card module's sisters at the first Alarm and offers guarded calls.
#include <cstdint>
#include <string>

#include "library/base/QzBuild.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"

#ifdef FRAME_SISTERS
#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllWislo08a.h"
#endif

namespace {

using K = TQzResultKind;

TQzModuleSettings RowSettings() {
#if FRAME_ROW_NEWER
  return {.Name = "FrameNewer", .Version = "20180220", .Table = TQzCloneTable::List,
          .Alarm = TQzAlarmKind::Newer, .VersionLine = true, .FileStem = "Karsen", .Year = 2016,
          .Folders = QzFoldersNewer()};
#elif FRAME_ROW_BESTOR
  return {.Name = "FrameBestor", .Version = "20190218", .Table = TQzCloneTable::List,
          .Alarm = TQzAlarmKind::Newer, .VersionLine = true, .FileStem = "Main", .Year = 2016};
#elif FRAME_ROW_KARSEN08
  return {.Name = "FrameKarsen08", .Version = "20161209", .Table = TQzCloneTable::List,
          .Alarm = TQzAlarmKind::OlderLogged, .FileStem = "Karsen",
          .FileNameKind = K::TruncFull, .CardKind = K::TruncMin, .QueryKind = K::TruncMin};
#elif FRAME_ROW_TESSAR10
  return {.Name = "FrameTessar10", .Version = "20161124", .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older, .FileStem = "Tessar",
          .FileNameKind = K::TruncFull, .CardKind = K::TruncFull, .QueryKind = K::TruncMin};
#elif FRAME_ROW_REFERENCE
  return {.Name = "FrameReference", .Version = "20161124", .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older, .FileStem = "Wislo", .FileNameKind = K::TruncFull};
#elif FRAME_ROW_JELKO
  return {.Name = "FrameJelko", .Version = "20110511", .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older, .FileStem = "Jelko", .FileNameKind = K::TruncFull};
#elif FRAME_ROW_FERRIN
  return {.Name = "FrameFerrin", .Version = "20150610", .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older, .FileStem = "Ferrin", .FileNameKind = K::TruncMin};
#endif
}

#ifdef FRAME_SISTERS
using C = TQzHeadVarItem;

// The newer card module's sisters: all made, then all loaded, then all set up.
std::vector<TQzSisterRow> NewerCardSisters() {
  const TQzCloneFolder bestor{&C::PathQzBase, "Bestor\\"};
  const TQzCloneFolder sysDll{&C::PathSysDll}, baseSysDll{&C::PathQzBase, "SysDll\\"};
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

// The older card module's sisters, one after the other.
std::vector<TQzSisterRow> OlderCardSisters() {
  const TQzCloneFolder p{&C::PathApp}, bestor{&C::PathApp, "..\\Bestor\\"};
  const TQzCloneFolder sysDll{&C::PathSysDll}, systemSysDll{&C::PathSystem, "..\\SysDll\\"},
      programSysDll{&C::PathApp, "..\\SysDll\\"};
  const std::vector<TQzCandidate> beside = {{p, "*"}, {p, "*\\*"}, {p, "Dll\\*"}, {p, "Dll\\*\\*"}};
  return {
      QzSister<TDllDramin08a>({{bestor, "*"}, {bestor, "Dll\\*"}, {bestor, "Dll\\*\\*"}}, TQzSetUpKind::Older,
                              {bestor, {&C::PathSystem}, {&C::PathKimsa}, {&C::PathSysDll},
                               {&C::PathData, "..\\..\\Bestor\\Data\\"}, {&C::PrnPath}}),
      QzSister<TDllParvis08a>(beside, TQzSetUpKind::Newer,
                              {{&C::PathApp, "..\\"}, {&C::PathData, "..\\..\\"}, {&C::PathSystem, "..\\"},
                               {&C::PathData, "..\\..\\"}}),
      QzSister<TDllTessar10a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllNolve08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllTarlo08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllWislo08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllQzBs10a>({{sysDll, "*"}, {sysDll, "*\\*"}, {systemSysDll, "*"}, {systemSysDll, "*\\*"},
                             {programSysDll, "*"}, {programSysDll, "*\\*"}},
                            TQzSetUpKind::SysDll, QzSysDllFoldersOfClone()),
      QzSister<TDllSoval08a>(beside, TQzSetUpKind::Older, QzFoldersOfClone()),
  };
}

struct TFrameItem : TQzHeadVarItem {
  std::unique_ptr<TQzSisterSet> Sisters;
};
#endif

class TTestFrame : public TQzModule {
 public:
  TTestFrame() : TQzModule(RowSettings()) {}
#ifdef FRAME_SISTERS
  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TFrameItem>(); }
  bool Open(TQzHeadVarItem& c) override {
    auto& item = static_cast<TFrameItem&>(c);
#if FRAME_ROW_NEWER
    item.Sisters = std::make_unique<TQzSisterSet>(NewerCardSisters(), TQzSisterOrder::AllThenAll);
#else
    item.Sisters = std::make_unique<TQzSisterSet>(OlderCardSisters(), TQzSisterOrder::OneByOne);
#endif
    item.Sisters->Open(c, *this);
    return true;
  }
  void Close(TQzHeadVarItem& c) override { static_cast<TFrameItem&>(c).Sisters.reset(); }
#endif
};

}  // namespace

#if FRAME_ROW_NEWER
QZ_FRAME(TTestFrame, NEWER)
#elif FRAME_ROW_BESTOR
QZ_FRAME(TTestFrame, BESTOR)
#elif FRAME_ROW_KARSEN08
QZ_FRAME(TTestFrame, KARSEN08)
#elif FRAME_ROW_TESSAR10
QZ_FRAME(TTestFrame, TESSAR10)
#elif FRAME_ROW_REFERENCE
QZ_FRAME(TTestFrame, REFERENCE)
#elif FRAME_ROW_JELKO
QZ_FRAME(TTestFrame, JELKO)
#elif FRAME_ROW_FERRIN
QZ_FRAME(TTestFrame, FERRIN)
#endif

// "<generation> <rounding> <keys>": the builds in force inside this library.
QZ_EXPORT QzBool FrameBuild(char* buffer, std::int32_t* length) {
  const QzBuild& b = QzBuildGet();
  const std::string text = std::to_string(int(b.generation)) + " " + std::to_string(int(b.sys.rounding)) + " " +
                           std::to_string(int(b.colli.keys));
  return QzResultPut(TQzResultKind::Checked, buffer, length, text, true) ? 1 : 0;
}

#ifdef FRAME_SISTERS
// A guarded call through the sister named: its version, or the default "-".
QZ_EXPORT QzBool SisterVersion(std::int32_t clone, const char* module, char* buffer, std::int32_t* length) {
  return QzThisModule().Answer<TFrameItem>(
      clone, buffer, length, TQzResultKind::Checked, [&](TFrameItem& c, std::string& out) {
        TQzDllFrm* b = c.Sisters ? c.Sisters->Find(module) : nullptr;
        if (b == nullptr) return false;
        out = QzGuardedCall(*b, [&] { return b->Version(); }, std::string("-"));
        return true;
      });
}
#endif
