#pragma once
// The card editor of a 2016 sick-leave sheet (770 by 649, at least 740 by
// 500): five pages, the calculation, the register, the certificate, the
// child's data and the dates of the quarterly tax report, with a date picker
// beside every date edit. Every text lives in the card's model (Card.h): a
// typed text goes to it, what it computes comes back; the calculation page
// is a view over the benefit model. The care dialog, the register items and
// "Доку&мент" answer through their hooks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/Brenik16a/Card.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace brenik16 {

class TFormMainJob : public TQzFormMain {
 public:
  TFormMainJob(plat::ui::Component* owner, TBrenikItem& clone);
  ~TFormMainJob() override;

  TSheetCard Card;

  plat::ui::Panel* PanelDown;
  plat::ui::PageControl* PageControl1;
  plat::ui::BitBtn *BButtonRTF, *BitBtnZayv, *BitBtnOK, *BitBtnCancel, *BitBtnSave;
  plat::ui::Button *ButtonFIO, *ButtonHelp1, *ButtonHelp2, *ButtonBestor, *ButtonCalc;
  plat::ui::ComboBox* ComboBox1;
  // The register items and "Доку&мент": the dialogs that fill them.
  std::function<void(TFormMainJob&, const std::string& button)> RegisterItem;
  std::function<void(TFormMainJob&)> Document;

  // A control of the card by name (edits, lists, boxes, buttons, pickers).
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindDeep(name));
  }
  // Everything the model holds onto the controls.
  void FromModel();

  void FormActivate();
  void BitBtnOKClick();
  void BButtonRTFClick();
  void ButtonHelp1Click();
  void ButtonHelp2Click();

 private:
  // A command of the model: the page and focus it names taken afterwards.
  void Command(const std::function<void()>& run);
  plat::ui::Edit* Calc(plat::ui::WinControl* parent, const char* name, int left, int top, int width, std::string& text,
                       bool readOnly = false);
  plat::ui::Edit* Text(plat::ui::WinControl* parent, const char* name, int left, int top, int width,
                       bool readOnly = false);
  plat::ui::Edit* Date(plat::ui::WinControl* parent, const char* name, int left, int top, bool calc = false);
  plat::ui::ComboBox* List(plat::ui::WinControl* parent, const char* name, int left, int top, int width,
                           std::span<const std::string_view> items);
  plat::ui::CheckBox* Check(plat::ui::WinControl* parent, const char* name, std::string_view caption, int left, int top,
                            int width);
  plat::ui::Button* Btn(plat::ui::WinControl* parent, const char* name, std::string_view caption, int left, int top,
                        int width, std::function<void()> run);
  plat::ui::Label* Lbl(plat::ui::WinControl* parent, std::string_view caption, int left, int top, int width);

  void PagesBuild();
  void CalcPage(plat::ui::WinControl* p);
  void ReestrPage(plat::ui::WinControl* p);
  void SheetPage(plat::ui::WinControl* p);
  void ChildPage(plat::ui::WinControl* p);
  void NdflPage(plat::ui::WinControl* p);

  struct TBound {
    plat::ui::Edit* Edit;
    std::string* Member;  // the calculation page's text; none: by name
  };
  std::vector<TBound> edits_;
  std::vector<plat::ui::ComboBox*> lists_;
  std::vector<plat::ui::CheckBox*> checks_;
  std::vector<plat::ui::Control*> named_;                 // whose shown and enabled states the model holds
  std::map<std::string, plat::ui::DatePicker*> pickers_;  // by edit
  int labels_ = 0;
  bool showing_ = false;
};

// The card of a list window's add or edit.
TSheetModel* CardModelOf(TQzForm* card);

// The item code and result edit of a register button ("Button1",
// "Button8" .. "Button13"); false for any other name.
bool RegisterItemOf(const std::string& button, int& code, std::string& edit);
// The card's hooks set to their dialogs: a register button opens the item
// dialog of its code and takes the saved result into its edit, "Доку&мент"
// writes and shows the calculation sheet, a care sheet's sum opens the care
// window.
void CardHooksSet(TFormMainJob& card);
// A card of the clone with its hooks set.
TFormMainJob* CardMake(TBrenikItem& clone);

}  // namespace brenik16
