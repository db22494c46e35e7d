#pragma once
// Dramin16a: the personnel card file of a working year as a module library
// over the frame. A clone's first Alarm derives its eleven folders, binds the
// personnel file and its settings record, makes the bindings of the four
// reference modules (loaded by the card-file window, not here) and loads,
// version-checks and sets up the 24 HR-document modules; its last Retreat
// releases all of it. Execute and ExecuteCard run the card-file window; the
// queries are in Queries.h, the exports in Exports.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "library/modules/bindings/DllColvi08a.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "library/modules/bindings/DllPemba08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"

// The module's identity texts.
inline constexpr std::string_view kDraminName = "Dramin16a";
inline constexpr std::string_view kDraminVersion = "20190218";
// The oldest HR-document module the card file works with.
inline constexpr std::string_view kDocumentsVersion = "20161117";

// One clone. The objects exist while the clone is open.
struct TDraminItem : TQzHeadVarItem {
  const TQzModule* Module = nullptr;  // its log folder, level and icon for the modules it loads
  std::unique_ptr<TVantorUse> Use;
  std::unique_ptr<TRememberedCardIni> Ini;
  std::unique_ptr<TDllPemba08a> Pemba;      // categories
  std::unique_ptr<TDllColvi08a> Colvi;      // length-of-service editor
  std::unique_ptr<TDllKimsa08a> Kimsa;      // addresses and countries
  std::unique_ptr<TDllQzBs10a> QzBs;        // reference books of the System folder
  std::unique_ptr<TQzSisterSet> Documents;  // the 24 HR-document modules
  std::string Dataset2;                     // the last data set 2 computed

  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
};

class TDramin16a : public TQzModule {
 public:
  TDramin16a();

  // The clone of that number, nullptr for -1 or an unknown one.
  TDraminItem* HeadVarItemOf(std::int32_t clone) { return FindAs<TDraminItem>(clone); }

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  // The first opening, after the folders.
  bool Open(TQzHeadVarItem& c) override;
  // The last Retreat, and an opening that failed.
  void Close(TQzHeadVarItem& c) override;

  // The card file with the caption (empty: the card noun's plural and the
  // version); true.
  bool ExecuteCaption(TDraminItem& c, const std::string& caption);
  // The card picker: the selector (separator, group path, separator, card
  // key) in, and on true the chosen card's out.
  bool ExecuteCardCaption(TDraminItem& c, const std::string& caption, std::string& selector);
  // Raises number to the highest order number of the HR-document modules
  // that give one; false when an asked module after the first failed.
  bool FindOrderNumMax(TDraminItem& c, std::int32_t& number);
};

// The folder steps of a clone: program, data, local, local data, module,
// System, address and SysDll folders, the log and print folders, the year folder.
const std::vector<TQzFolderStep>& DraminFolders();

// The checked result buffer of every text the module hands back: true when
// the text's length fits the caller's capacity, which then becomes the
// length; otherwise the log line and the message of a buffer too small, the
// capacity unchanged, and false.
bool ResultBufferCheck(std::int32_t& capacity, std::int32_t needed);

// The caption of the card file: the given one, or the default.
std::string DraminCaption(TVantorUse& use, const std::string& caption);
