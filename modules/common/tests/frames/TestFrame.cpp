// A module library over the frame for the frame's tests, built once per
// export row (FRAME_ROW) with that row's settings. FrameBuild tells the
// builds in force inside the library; the sister build (FRAME_SISTERS) binds
// the card modules' sisters, by those modules' own tables, at the first Alarm
// and offers guarded calls.
#include <cstdint>
#include <cstring>
#include <string>

#include "library/base/QzBuild.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"

#ifdef FRAME_SISTERS
#include "modules/Karsen/Karsen.h"
#endif

namespace {

using K = TQzResultKind;

// The row is picked at compile time: the first FRAME_ROW_ macro that is non-zero wins, and one
// that is not defined counts as 0. Settings a row does not name keep the defaults of
// TQzModuleSettings, so a changed default reaches each row that is silent about it.
TQzModuleSettings RowSettings() {
#if FRAME_ROW_NEWER
  return {.Name = "FrameNewer",
          .Version = "20180220",
          .Table = TQzCloneTable::List,
          .Alarm = TQzAlarmKind::Newer,
          .VersionLine = true,
          .FileStem = "Karsen",
          .Year = 2016,
          .Folders = QzFoldersNewer()};
#elif FRAME_ROW_BESTOR
  // Same table, alarm kind, version line and year as the row above, but Folders is left at its
  // default.
  return {.Name = "FrameBestor",
          .Version = "20190218",
          .Table = TQzCloneTable::List,
          .Alarm = TQzAlarmKind::Newer,
          .VersionLine = true,
          .FileStem = "Main",
          .Year = 2016};
#elif FRAME_ROW_KARSEN08
  // File name and card answers get different result kinds here; the next row gives both TruncFull.
  return {.Name = "FrameKarsen08",
          .Version = "20161209",
          .Table = TQzCloneTable::List,
          .Alarm = TQzAlarmKind::OlderLogged,
          .FileStem = "Karsen",
          .FileNameKind = K::TruncFull,
          .CardKind = K::TruncMin,
          .QueryKind = K::TruncMin};
#elif FRAME_ROW_TESSAR10
  return {.Name = "FrameTessar10",
          .Version = "20161124",
          .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older,
          .FileStem = "Tessar",
          .FileNameKind = K::TruncFull,
          .CardKind = K::TruncFull,
          .QueryKind = K::TruncMin};
#elif FRAME_ROW_REFERENCE
  return {.Name = "FrameReference",
          .Version = "20161124",
          .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older,
          .FileStem = "Wislo",
          .FileNameKind = K::TruncFull};
#elif FRAME_ROW_JELKO
  // Differs from the reference row only in name, version and stem.
  return {.Name = "FrameJelko",
          .Version = "20110511",
          .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older,
          .FileStem = "Jelko",
          .FileNameKind = K::TruncFull};
#elif FRAME_ROW_FERRIN
  // The one row whose file name kind is TruncMin.
  return {.Name = "FrameFerrin",
          .Version = "20150610",
          .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older,
          .FileStem = "Ferrin",
          .FileNameKind = K::TruncMin};
#endif
}

#ifdef FRAME_SISTERS
// The clone's own item, so each clone holds its own set of sisters. The pointer is null until Open
// has run and again after Close; readers must check it.
struct TFrameItem : TQzHeadVarItem {
  std::unique_ptr<TQzSisterSet> Sisters;
};
#endif

class TTestFrame : public TQzModule {
 public:
  TTestFrame() : TQzModule(RowSettings()) {}
#ifdef FRAME_SISTERS
  // Open, Close and SisterVersion take the item as a TFrameItem without a run-time check, which
  // holds because the items are made here.
  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TFrameItem>(); }
  bool Open(TQzHeadVarItem& c) override {
    auto& item = static_cast<TFrameItem&>(c);
#if FRAME_ROW_NEWER
    item.Sisters = std::make_unique<TQzSisterSet>(karsen::KarsenSisters16a(), TQzSisterOrder::AllThenAll);
#else
    item.Sisters = std::make_unique<TQzSisterSet>(karsen::KarsenSisters08a(), TQzSisterOrder::OneByOne);
#endif
    // The set is stored in the item before it is opened, so the item already owns it while the
    // sisters are being bound.
    item.Sisters->Open(c, *this);
    return true;
  }
  // Destroys the set and leaves the pointer null, so a later SisterVersion finds no sister;
  // another Open makes a new set.
  void Close(TQzHeadVarItem& c) override { static_cast<TFrameItem&>(c).Sisters.reset(); }
#endif
};

}  // namespace

#if FRAME_ROW_NEWER
// These branches repeat the rows of RowSettings in the same order; a new row needs its branch in
// both places.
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
// One buffer, no length: the call the binding's CallBuffer makes.
QZ_EXPORT void FrameBuild(char* buffer) {
  const QzBuild& b = QzBuildGet();
  // The enumerators go out as plain numbers, so reordering them changes the text: values 1, 0 and
  // 2 give "1 0 2".
  const std::string text = std::to_string(int(b.generation)) + " " + std::to_string(int(b.sys.rounding)) + " " +
                           std::to_string(int(b.colli.keys));
  // The extra byte is the terminating zero: "1 0 2" writes 6 bytes. The caller's buffer must have
  // room for the whole text, as no capacity is passed in.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

#ifdef FRAME_SISTERS
// A guarded call through the sister named: its version, or the default "-".
QZ_EXPORT QzBool SisterVersion(std::int32_t clone, const char* module, char* buffer, std::int32_t* length) {
  return QzThisModule().Answer<TFrameItem>(clone, buffer, length, TQzResultKind::Checked,
                                           [&](TFrameItem& c, std::string& out) {
                                             // A clone without a set and a name the set does not
                                             // know both end as null, and so as a false answer
                                             // with no text made.
                                             TQzDllFrm* b = c.Sisters ? c.Sisters->Find(module) : nullptr;
                                             if (b == nullptr) return false;
                                             // A sister that is found gives true even when the
                                             // guarded call falls back to "-", so the caller can
                                             // tell a failed call from an unknown name.
                                             out = QzGuardedCall(
                                                 *b, [&] { return b->Version(); }, std::string("-"));
                                             return true;
                                           });
}
#endif
