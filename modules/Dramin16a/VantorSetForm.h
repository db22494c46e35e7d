#pragma once
// The four batch writers' windows: TFormColviSet (length of service),
// TFormTiralvSet (contribution code), TFormPembaSet (pension-fund category)
// and TFormStatSet (income-tax status), each over its card list
// (TColviView, TTiralvView, TPembaView, TStatView). The user defines the
// value, lists the cards by how many periods of that kind they hold, marks
// them and runs the write: every marked card through the list's own card job
// with an unseen card editor, into which PeriodAdd puts the row. What differs
// between the four and what they decide is VantorSet.h's; the windows show it.

#include <functional>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "modules/Dramin16a/VantorRob.h"
#include "modules/Dramin16a/VantorSet.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

struct TDraminItem;
class TVantorUse;

// The card list of a writer: a card's state and mark, number, names and the
// periods it counts; marks never outlive a refill.
class TVantorSetView : public TQzBVisIt {
 public:
  TVantorSetView(plat::ui::Panel* panel, vantor::TSetKind kind);
  ~TVantorSetView() override;

  const vantor::TSetKind Kind;
  int FilterMode = 0;
  std::string Year;
  bool YearOnly = false;
  bool OpenOnly = false;
  std::unique_ptr<TVantorRob> Rob;

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;

  // The number in the mark column's footer.
  int Marked() const;
  bool RowMarked(std::int32_t row) const;
  vantor::TSetFilter Filter() const { return {FilterMode, Year, YearOnly, OpenOnly}; }
};

class TColviView : public TVantorSetView {
 public:
  explicit TColviView(plat::ui::Panel* panel) : TVantorSetView(panel, vantor::TSetKind::Colvi) {}
};
class TTiralvView : public TVantorSetView {
 public:
  explicit TTiralvView(plat::ui::Panel* panel) : TVantorSetView(panel, vantor::TSetKind::Tiralv) {}
};
class TPembaView : public TVantorSetView {
 public:
  explicit TPembaView(plat::ui::Panel* panel) : TVantorSetView(panel, vantor::TSetKind::Pemba) {}
};
class TStatView : public TVantorSetView {
 public:
  explicit TStatView(plat::ui::Panel* panel) : TVantorSetView(panel, vantor::TSetKind::Status) {}
};

class TFormVantorSet : public TQzFormMain {
 public:
  ~TFormVantorSet() override;

  const vantor::TSetKind Kind;
  TDraminItem* Item = nullptr;  // not owned
  std::unique_ptr<TVantorSetView> View;
  vantor::TSetValues Values;
  bool Defined = false;
  bool CloseOpen = false;
  bool Stopped = false;
  // How the value is asked; the writer's own dialog unless a test sets one.
  std::function<bool(vantor::TSetValues& values)> Definer;

  // The card-file window's way to open a writer: the list's year and
  // filters set, the filter caption named, shown modally.
  void Prepare(int year);

  // ---- Handlers ----
  void FormActivate();
  void FormClose();
  void BitBtnDefineClick();
  void CheckBoxYearClick();
  void CheckBoxOpenClick();
  void CheckBoxIntellectClick();
  void RadioButtonFilterClick();
  void BitBtnSelectClick();
  void BitBtnSelectAllClick();
  void BitBtnDeselectAllClick();
  void BitBtnOKClick();
  void BitBtnStopClick();

  // ---- Operations ----
  void ControlsUpdate(std::int32_t row);
  void MarksSet(const std::string& mark);
  void DefinedSet(bool flag);
  void CloseOpenSet(bool flag);
  // The job's quiet card: the row added; always 1.
  int PeriodAdd(plat::ui::Form* card);

  // ---- Controls ----
  plat::ui::Panel *PanelTop, *PanelView, *PanelButtons, *PanelProgress, *PanelDown;
  plat::ui::BitBtn *BitBtnDefine, *BitBtnSelect, *BitBtnSelectAll, *BitBtnDeselectAll, *BitBtnOK, *BitBtnStop,
      *BitBtnCancel;
  plat::ui::Memo* MemoDefine;
  plat::ui::CheckBox *CheckBoxYear, *CheckBoxIntellect = nullptr, *CheckBoxOpen = nullptr;
  plat::ui::GroupBox* GroupBoxFilter;
  plat::ui::RadioButton *RadioButtonFilterNull, *RadioButtonFilterOne, *RadioButtonFilterMul;
  plat::ui::Gauge* Gauge1;
  plat::ui::ActionList* ActionList1;
  plat::ui::Action *ActionSelect, *ActionSelectAll, *ActionDeselectAll;

 protected:
  TFormVantorSet(vantor::TSetKind kind, TDraminItem& clone,
                 const std::function<std::unique_ptr<TVantorSetView>(plat::ui::Panel*)>& view);

 private:
  void Build();
  void MemoShow();
  // The filter changed: the timer's refresh, or for the category a refill at once.
  void FilterRefresh();
  bool DefineRun(vantor::TSetValues& values);
  bool listFocused_ = false;
};

class TFormColviSet : public TFormVantorSet {
 public:
  static TFormColviSet* CreateForClone(TDraminItem& clone);
  void BitBtnColviClick() { BitBtnDefineClick(); }

 private:
  explicit TFormColviSet(TDraminItem& clone);
};
class TFormTiralvSet : public TFormVantorSet {
 public:
  static TFormTiralvSet* CreateForClone(TDraminItem& clone);
  void BitBtnTiralvClick() { BitBtnDefineClick(); }

 private:
  explicit TFormTiralvSet(TDraminItem& clone);
};
class TFormPembaSet : public TFormVantorSet {
 public:
  static TFormPembaSet* CreateForClone(TDraminItem& clone);
  void BitBtnPembaClick() { BitBtnDefineClick(); }

 private:
  explicit TFormPembaSet(TDraminItem& clone);
};
class TFormStatSet : public TFormVantorSet {
 public:
  static TFormStatSet* CreateForClone(TDraminItem& clone);

 private:
  explicit TFormStatSet(TDraminItem& clone);
};

namespace vantor {

// A writer opened from the card-file window for its clone: created, prepared
// for the clone's year, shown modally and freed.
void SetRun(TSetKind kind, TDraminItem& clone);

}  // namespace vantor
