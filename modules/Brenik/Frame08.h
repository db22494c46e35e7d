#pragma once
// The frame of the older sick-leave builds (Brenik08a, Brenik10a) on the
// kit's 2008 frame with the build's working year: a clone's first Alarm names
// the sheet file (<stem><MM><ext>, the build's record class) and the older
// payroll's accrual list SpHs<MM>.QzB (always ".QzB"), opening nothing, and
// binds the build's sisters quietly one by one, each with the log set-up, the
// icon and its own set-up; the last Retreat frees them in their order.
// PrnAppSet with an empty text keeps the first fallback program found, else
// "Start". A build adds its further lists (Open, Close) and its list window
// (Execute).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/modules/bindings/DllGendo08a.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/documents/Frame08.h"
#include "modules/common/documents/Records.h"

namespace brenik {

// The month's list of the accrual codes of a clone: SpHs, SpHn.
inline std::string ListFile(const TQzHeadVarItem& c, const char* stem) {
  return QzMonthFile(c.PathData, c.Year, stem, c.Month, ".QzB");
}

template <class TUse>
struct TFrame08Item : TQzHeadVarItem {
  std::unique_ptr<TUse> Use;
  std::unique_ptr<lumev::TSpisUse> SpisUse;  // the older payroll's codes
  std::unique_ptr<TQzSisterSet> Sisters;
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }

  TDllGendo08a* Gendo() const { return Sisters ? Sisters->As<TDllGendo08a>() : nullptr; }
};

template <class TItem>
class TFrame08Module : public TQzModule {
 public:
  TFrame08Module(std::string name, std::int32_t year, std::vector<TQzSisterRow> (*sisters)())
      : TQzModule(Settings08(std::move(name), year)), sisters_(sisters) {}

  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TItem>(); }

  bool Open(TQzHeadVarItem& item) override {
    auto& c = static_cast<TItem&>(item);
    c.Use = std::make_unique<typename decltype(c.Use)::element_type>();
    c.Use->CloneNo = c.Clone;
    c.Use->SetFileName(c.RecordFile());
    c.SpisUse = std::make_unique<lumev::TSpisUse>(lumev::SpisBook(), ListFile(c, "SpHs"), c.Clone);
    ListsOpen(c);
    c.Sisters = std::make_unique<TQzSisterSet>(sisters_(), TQzSisterOrder::OneByOne);
    c.Sisters->Open(c, *this);
    return true;
  }

  void Close(TQzHeadVarItem& item) override {
    auto& c = static_cast<TItem&>(item);
    c.Use.reset();
    c.SpisUse.reset();
    ListsClose(c);
    c.Sisters.reset();  // LogDisable, unload and free each, in table order
  }

  void PrnAppSet(std::int32_t clone, const char* text) {
    Call(clone, [&](TQzHeadVarItem& c) { c.PrnApp = QzPrnAppOrFallback(text ? text : ""); });
  }

 protected:
  // A build's further lists, named after the older one and freed after it.
  virtual void ListsOpen(TItem&) {}
  virtual void ListsClose(TItem&) {}

 private:
  static TQzModuleSettings Settings08(std::string name, std::int32_t year) {
    TQzModuleSettings s = lumev::Frame2008(std::move(name), "Brenik");
    s.Year = year;
    return s;
  }
  std::vector<TQzSisterRow> (*sisters_)();
};

}  // namespace brenik
