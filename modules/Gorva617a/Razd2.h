#pragma once
// The section 2 line editors, each a thin form over its model: "Раздел 2"
// (TFormRazd2, one line added or edited, with the date buttons), "Разделение
// строки Раздела 2..." (TFormRazd2s, a line split in two) and "Объединение
// строк Раздела 2..." (TFormRazd2m, two lines merged, chosen in two lists).

#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzColLi.h"
#include "modules/Gorva617a/Razd2Model.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/ui/controls.h"

// The three date rows both the line and the split editor show: caption, line
// number, edit, weekday.
struct TRazd2DateRows {
  plat::ui::Edit *EditDate1 = nullptr, *EditDate2 = nullptr, *EditDate3 = nullptr;
  plat::ui::Label *LabelDate1Info = nullptr, *LabelDate2Info = nullptr, *LabelDate3info = nullptr;
};

class TFormRazd2 : public reportui::TReportEditor<TRazd2Model>, public TRazd2DateRows {
 public:
  explicit TFormRazd2(TRazd2Model& model, plat::ui::Component* owner = nullptr);
  ~TFormRazd2() override;

  plat::ui::Edit *EditSum, *EditTax;
  plat::ui::Button *Button2, *Button2p, *Button210, *Button3p, *Button31;
  plat::ui::CheckBox* CheckBoxV;

 protected:
  void ModelShow() override;
  void Read() override;

 private:
  bool showing_ = false;
};

class TFormRazd2s : public reportui::TReportEditor<TRazd2SplitModel>, public TRazd2DateRows {
 public:
  explicit TFormRazd2s(TRazd2SplitModel& model, plat::ui::Component* owner = nullptr);
  ~TFormRazd2s() override;

  plat::ui::Edit *EditSum, *EditTax, *EditSum1, *EditTax1, *EditSum2, *EditTax2;

 protected:
  void ModelShow() override;

 private:
  bool showing_ = false;
};

// The merge window's list: the dates of columns 1 to 3 shown as DD.MM.YYYY,
// rearranged without a check.
class TColLi1 : public TQzColLi {
 public:
  explicit TColLi1(plat::ui::Panel* panel);
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  // Columns: the line's number, three dates, income, tax, remark, a narrow end.
  void Fill(const std::vector<TRazd2MergeRow>& rows, int selected);
  // The number of the line chosen; -1 none.
  int ChosenNumber() const;

 private:
  std::vector<TRazd2MergeRow> rows_;
};

class TFormRazd2m : public TQzFormMain {
 public:
  explicit TFormRazd2m(TRazd2MergeModel& model, plat::ui::Component* owner = nullptr);
  ~TFormRazd2m() override;

  TRazd2MergeModel& Model;
  plat::ui::Label *Label1, *Label2, *Label3, *Label4;
  plat::ui::Panel *Panel1, *Panel2, *PanelDown;
  std::unique_ptr<TColLi1> List1, List2;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  bool Execute();
  void BitBtnOKClick();

 private:
  void ModelShow();
};

// The editors the document's section 2 commands run.
bool Razd2Run(TRazd2Model& model);
bool Razd2SplitRun(TRazd2SplitModel& model);
bool Razd2MergeRun(TRazd2MergeModel& model);
