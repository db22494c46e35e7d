#pragma once
// The benefit editor's window over its model (Editor.h): the person, the
// period, the percentage and the reason with their references, the twelve
// month rows with their totals, the earnings source, the calculation with
// the average and "кол-во знаков", the benefit lines, the withholding panel
// (disabled: it shows what the record holds) and the sum to hand. A typed
// text goes to the model's setter, whose rule runs there once; the model
// comes back onto every control. The parts a build's settings leave out
// are not shown. The list's job moves the record through the model
// (RecordIn, RecordOut) and removes the build's lines before a delete.
#include <array>
#include <vector>

#include "modules/Brenik/Editor.h"
#include "modules/Lumev/ModelForm.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/totals/LinesJob.h"
#include "platform/ui/controls.h"

namespace brenik {

class TFormBenefit : public lumev::TModelForm, public mainwindow::TModelCard {
 public:
  // `height` the window's designed height (at least 740 by 500).
  TFormBenefit(plat::ui::Component* owner, TQzHeadVarItem& clone, const TQzModule* module, TDllKarsen08a* karsen,
               TEditorSettings settings, int height);

  TBenefitEditor Editor;

  plat::ui::Panel *PanelMain, *PanelDown, *PanelU;
  plat::ui::BitBtn *BButtonRTF, *BitBtnOK, *BitBtnCancel;
  plat::ui::Button *ButtonFIO, *ButtonHelp1, *ButtonHelp2, *ButtonCalc;
  plat::ui::Edit *EditTn, *EditFio, *EditSt, *EditFn, *EditPr, *EditSped, *EditDec, *EditItN, *EditItU, *EditItR;
  plat::ui::Label *LabelKodOtd, *LabelCod, *Label20, *Label22;
  plat::ui::ComboBox* ComboBox1;
  plat::ui::RadioButton *RadioButton1, *RadioButton2;
  struct TRowControls {
    plat::ui::Button *ButtonK, *ButtonT;
    plat::ui::Edit *Edit, *EditT;
  };
  std::array<TRowControls, kEditorMonths> Rows{};
  struct TLineControls {
    plat::ui::Label* Label;
    plat::ui::Edit *EditC, *EditNch, *EditD, *EditSym;
    plat::ui::Button* Button;  // "Начисление"
  };
  std::vector<TLineControls> Lines;

  void FromModel() override;

  // mainwindow::TModelCard
  void RecordIn(TQzBase& record) override;
  void RecordOut(TQzBase& record) override;

  void BitBtnOKClick();
  void BButtonRTFClick();
  void ButtonHelp1Click();
  void ButtonHelp2Click();

 private:
  std::string& Focused() override { return Editor.Focused; }
};

// The list's edit job of the editor: the library's, the record through the
// card's model (whose store writes the build's lines: a record that does
// not reach its file takes them back); before a delete the build's lines
// removed (false keeps the record).
class TEditorJob : public soval::TLinesUndone<mainwindow::TMainRob> {
 public:
  TEditorJob(const TQzHeadVarItem& clone, TEditorSettings settings) : clone_(clone), settings_(std::move(settings)) {}
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override;

 private:
  const TQzHeadVarItem& clone_;
  const TEditorSettings settings_;
};

}  // namespace brenik
