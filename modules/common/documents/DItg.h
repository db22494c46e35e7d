#pragma once
// The pay-stub picker ("Корешок"): one person's accrual and deduction rows
// of a month of the older payroll; the accruals marked "З" count, Ins (or
// the toggle button) moves a row in or out, and "Принять" hands over the sum.
#include <set>
#include <string>
#include <vector>

#include "library/dbase/DBF_Use.h"
#include "modules/common/documents/Pickers.h"

namespace lumev {

class TDItgView : public TDBF_View {
 public:
  using TDBF_View::TDBF_View;
  std::string Number;           // the person's NOM
  std::set<std::string> ListC;  // the codes of list "C"
  std::int32_t Clone = -1;

  void SetupColumns() override;
  void AddRecord(TQvBase& file) override;
  // Rows without a mark get no picture.
  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void ListBoxKeyDown(plat::ui::Object* sender, plat::ui::Key& key, plat::ui::ShiftState shift) override;

  // The rows as listed (in list order), with their marks.
  std::vector<TDItgRow> Rows() const;
};

// Every live record to the picker's list.
class TDItgScan : public TDItgUse {
 public:
  explicit TDItgScan(TFormDBF_* form) : Form(form) {}
  TFormDBF_* Form;
  void ScanRecord(TQvBase& file) override;
};

class TFormDItg : public TFormDBF_ {
 public:
  explicit TFormDItg(plat::ui::Component* owner = nullptr);
  ~TFormDItg() override;

  TDItgScan* User = nullptr;  // owned; the caller sets the month's file
  TDItgView* ItgView() const { return static_cast<TDItgView*>(View); }
  plat::ui::BitBtn* BitBtnToggle = nullptr;
  plat::ui::Label* LabelSum = nullptr;
  plat::ui::Edit* EditSum = nullptr;

  // The month's file, the person's number and list "C"'s codes, then shown;
  // true on "Принять" (the sum is in EditSum).
  bool Execute(const std::string& file, const std::string& number, const std::set<std::string>& listC);

  void FormCreate(plat::ui::Object* sender) override;
  void FormDestroy(plat::ui::Object* sender) override;
  void FormActivate(plat::ui::Object* sender) override;
  void ButtonsUpdate(std::int32_t code) override;
  // The selected row in or out, the selection on to the next row, the sum again.
  void Toggle();
  void SumUpdate();
};

}  // namespace lumev
