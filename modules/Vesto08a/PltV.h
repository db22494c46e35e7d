#pragma once
// The window of a payroll statement: its entries, kept in the statement's own
// file, in the statement windows' batch run, and an entry's editor. "Добавить
// &список" (enabled only while the list is empty) and "&Печать" are shown
// and do nothing yet.
#include <cstdint>

#include "library/dialogs/QzForm.h"
#include "modules/Vesto08a/Context.h"
#include "modules/Vesto08a/Line.h"
#include "modules/Vesto08a/PltVLine.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/mainwindow/MainView.h"

namespace vesto {

class TPltVUse;

// An entry's editor (500 by 430): its values are Line's, shown and taken back.
class TFormPltVCard : public TQzFormMain {
 public:
  TFormPltVCard(plat::ui::Component* owner, const TStatementContext& context, const TStatement& statement);

  const TStatementContext& Context;
  const TStatement Statement;
  TPltVLine Line;

  plat::ui::Edit *EditTN, *EditFIO, *EditOtd, *EditNch, *EditNazN, *EditSym, *EditUdIt, *EditNazIt, *EditSoval;
  plat::ui::Label* LabelKod;
  plat::ui::Button *Button1, *ButtonNch, *Button6, *ButtonSym;
  plat::ui::CheckBox* CheckBox1;
  plat::ui::Panel* Panel1;
  plat::ui::Edit *EditNdfl, *EditFormula1, *EditFormula2;  // the withheld amounts, disabled
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void FromModel();
  void ToModel();
  void Button1Click();    // the person
  void ButtonNchClick();  // the accrual code
  void Button6Click();    // the payment's deduction code
  void ButtonSymClick();  // the payment's total
  void CheckBox1Click();
  void BitBtnOKClick();

 private:
  // The code book's pick into one of Line's code and name pairs.
  void CodeChoose(std::string& code, std::string& name);
  bool loading_ = false;
};

class TPltVRob : public mainwindow::TMainRob {
 public:
  // A quiet add goes ahead.
  int CardQuiet(int kind, TQzForm* card, bool isAdd) override;
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

// Mark, "Т.ном" (the row count below), "Фамилия И.О.", "Начисление",
// "Сумма" (its total), "Удержено", "Итого" (its total), "Выплачено" (the row
// count), every data column sorted ascending at the first fill.
class TPltVView : public mainwindow::TMainView {
 public:
  TPltVView(plat::ui::Panel* panel, const TStatementContext& context, const TStatement& statement);
  const TStatementContext& Context;
  const TStatement Statement;

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;

 protected:
  TQzForm* CardMake(int kind) override;
};

class TFormPltV : public mainwindow::TFormMain {
 public:
  TFormPltV(plat::ui::Component* owner, std::int32_t clone, TPltVUse& use, const TStatementContext& context,
            const TStatement& statement);
  ~TFormPltV() override;

  const TStatementContext& Context;
  const TStatement Statement;
  plat::ui::BitBtn *BitBtnSps, *BitBtnPrint;

  TPltVView& Lines() const { return static_cast<TPltVView&>(*View); }
  // The editor's run between its two log lines.
  void EditEditLogged();
};

// The statement's window over its own file "<К>PltV<MM>.QzB" of the
// context's month, captioned "Записи", run with all its panels.
void PltVRun(std::int32_t clone, const TStatementContext& context, const TStatement& statement);

}  // namespace vesto
