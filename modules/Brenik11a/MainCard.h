#pragma once
// The calculation card of a sick-leave sheet (at least 740 by 500): the
// person, the reason and its references, the period with its personnel
// write, the percentage, the load, the earnings of the two years (and of a
// second employer) with the divisor, the two years' days, the average and
// the minimum-wage question, the two accrual rows, the child-care group, the
// deductions (disabled: they show what the sheet stores) and the amount to be
// paid; "Доку&мент" prints it. Every text lives in the card's model
// (Card.h): a typed text goes to it, what it computes comes back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/Brenik/SheetRtf.h"
#include "modules/Brenik11a/Card.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace brenik {

class TFormMainJob : public TQzFormMain {
 public:
  TFormMainJob(plat::ui::Component* owner, TBrenikItem& clone, const TQzModule* module = nullptr);
  ~TFormMainJob() override;

  TSheetCard Card;

  plat::ui::Panel *PanelMain, *PanelDown, *Panel1, *Panel2, *Panel3;
  plat::ui::GroupBox* GroupBoxDo1_5;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel, *BButtonRTF, *BitBtnSave, *BitBtnNDFL;
  plat::ui::BitBtn *BitBtnF1, *BitBtnF2, *BitBtnF3;
  plat::ui::Button *ButtonFIO, *ButtonHelp1, *ButtonHelp2, *ButtonBestor, *ButtonCalc;
  plat::ui::Button *ButtonK1, *ButtonK2, *ButtonK3, *ButtonK4, *ButtonV1, *ButtonV2, *ButtonITG, *Button2;
  plat::ui::Button *Button31, *Button32, *Button1, *Button3, *ButtonU1, *ButtonU2, *ButtonU3;
  plat::ui::Button *ButtonF1, *ButtonF2, *ButtonF3;
  plat::ui::Label *LabelKodOtd, *LabelCod, *Label20, *Label21, *Label25, *Label29, *LabelNazVpl;
  plat::ui::ComboBox* ComboBox1;
  plat::ui::RadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButtonY, *RadioButtonN;
  plat::ui::Edit *EditTn, *EditFio, *EditSt, *EditFn, *EditPr, *Edit1, *Edit2, *Edit3, *Edit4, *EditT1;
  plat::ui::Edit *EditK_D1, *EditK_D2, *EditSped, *EditDec, *EditMROT, *EditStav, *EditMpot_It;
  plat::ui::Edit *EditC_Or, *EditNch_Or, *EditD_Or, *EditSym_Or, *EditC_Fss, *EditNch_Fss, *EditD_Fss, *EditSym_Fss;
  plat::ui::Edit *EditItN, *EditRasSym, *EditDRR, *EditPocob;
  plat::ui::Edit *EditKNDFL, *EditNNDFL, *EditSNDFL, *EditKFssNDFL, *EditNFssNDFL, *EditSFssNDFL;
  plat::ui::Edit *EditKodF1, *EditKF1, *EditNF1, *EditSF1, *EditKodF2, *EditKF2, *EditNF2, *EditSF2;
  plat::ui::Edit *EditKodF3, *EditKF3, *EditNF3, *EditSF3, *EditItU, *EditItR;

  // Everything the model holds onto the controls: texts, captions, the
  // panels the reason shows and the locks of the written states.
  void FromModel();

  void FormActivate();
  void BitBtnOKClick();
  void BButtonRTFClick();
  void ButtonHelp1Click();
  void ButtonHelp2Click();
  void EarningsPicker(int button);
  void DaysPicker(int button);

  // What the card prints, as the controls stand.
  TSheetPrint PrintValues() const;
  // The document into a file open for writing.
  void WriteDocument(TQzFile& file) const;

 private:
  // A command of the model: the focus it names taken afterwards.
  void Command(const std::function<void()>& run);
  plat::ui::Edit* Box(plat::ui::WinControl* parent, std::string_view name, int left, int top, int width,
                      std::string& text, bool readOnly = false);
  struct TBox {
    plat::ui::Edit* Edit;
    std::string* Text;
  };
  std::vector<TBox> boxes_;
  bool showing_ = false;
};

}  // namespace brenik
