#pragma once
// The calculation run ("Расчет зарплаты"): the month recalculated for
// everybody, a typed list of personnel numbers, a department or the kept
// list of changes. TRasorvelModel holds the dialog's state and the run over
// what the card and totals modules answer (TRasorvelCalc), so tests drive it
// without the window; TFormRasorvel shows it and binds the modules of the
// working year. The dialog is made once and keeps its lists between runs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "orvel/Menu.h"

// What the run asks of the bound card and totals modules.
class TRasorvelCalc {
 public:
  virtual ~TRasorvelCalc() = default;
  // The department's personnel numbers as a list with ranges; empty when none.
  virtual std::string NumberListOf(const std::string& department) = 0;
  // Every card key of the month, each after the separator that opens the list.
  virtual std::string KeyList() = 0;
  // The card key of a personnel number as written; empty without a card.
  virtual std::string KeyOf(const std::string& number) = 0;
  // The month calculated for the cards listed; the module's answer.
  virtual std::int32_t Calculate(const std::string& separator, const std::string& list) = 0;
};

class TRasorvelModel {
 public:
  enum class TChoice { None, All, List, Changes };  // None: a department or nothing

  TChoice Choice = TChoice::All;
  std::string EditRas;        // the typed list
  std::string MemoRaz;        // the list of changes, lines as the memo holds them
  std::string DepartmentKey;  // key of the chosen department; empty when none
  std::string EditOtd;        // its name

  // A radio button clicked: the department forgotten.
  void ChoiceClick(TChoice choice);
  // The list typed or set: the department forgotten, "Список" chosen.
  void ListChange(const std::string& text);
  // A department chosen in the book, with its name.
  void DepartmentChoose(const std::string& key, const std::string& name);
  // There is something to calculate (a choice or a department).
  bool Ready() const { return Choice != TChoice::None || !DepartmentKey.empty(); }
  // The run over the bound modules: a department becomes its list, "Всех"
  // is one call, a list one call a person, stopping at the first failure;
  // each person calculated leaves the list of changes. True when the last
  // calculation succeeded.
  bool Run(TRasorvelCalc& calc);

 private:
  void ChangeRemove(const std::string& item);
};

// The modules of the run bound for the working year with the host's values;
// the model's run in between. False when a module was missing or not raised.
bool RasorvelRun(TRasorvelModel& model, const TModuleHostValues& host);

// The department book (Parvis08a) for the dialogs: the name of a key (empty
// when unknown, nothing bound for an empty key), and the choice, the key
// going in as the start and coming back chosen (true when chosen).
std::string DepartmentNameOf(const std::string& key, const TModuleHostValues& host);
bool DepartmentChoose(std::string& key, const TModuleHostValues& host);

// A control of the two dialogs made, named, captioned (when a caption is
// given) and placed in its parent.
template <class T>
T* DialogControl(plat::ui::Component* owner, plat::ui::WinControl* parent, const char* name, std::string_view caption,
                 int left, int top, int width, int height) {
  auto* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  if (!caption.empty()) c->SetCaption(caption);
  c->SetBounds(left, top, width, height);
  return c;
}
// A picked date as the dialogs show it (DD.MM.YYYY).
std::string DialogDateText(plat::ui::Date d);
// A dialog of the two named and captioned, centred on the screen, its client
// area width x height and never smaller.
void DialogFrame(plat::ui::Form* form, const char* name, std::string_view caption, int width, int height);
// The working-month label of the two dialogs: centred, teal bold italic, the width of the form.
plat::ui::Label* MonthLabelMake(plat::ui::Form* form, int top, int height);
// "Отдел" and the read-only name beside it.
void DepartmentControlsMake(plat::ui::Form* form, plat::ui::Button*& button, plat::ui::Edit*& name, int left, int top,
                            int nameLeft, int nameWidth);

class TFormRasorvel : public plat::ui::Form {
 public:
  TFormRasorvel(std::function<TModuleHostValues()> host, plat::ui::Component* owner = nullptr);

  TRasorvelModel Model;
  plat::ui::Label* LabelRas;  // the working month, set by the caller
  plat::ui::Label* LabelR1;
  plat::ui::RadioButton* RadioButtonRasAll;
  plat::ui::Button* ButtonOtd;
  plat::ui::Edit* EditOtd;
  plat::ui::RadioButton* RadioButtonRasSp;
  plat::ui::Edit* EditRas;
  plat::ui::RadioButton* RadioButtonRasKor;
  plat::ui::Memo* MemoRaz;
  plat::ui::Panel* PanelDown;
  plat::ui::Button* ButtonRas;
  plat::ui::BitBtn* BitBtnCancel;

  // "Всех" checked, the month text shown, the dialog modal.
  int Execute(const std::string& monthText);
  void ButtonRasClick();

 private:
  void ModelShow();
  void ModelTake();
  std::function<TModuleHostValues()> host_;
  bool showing_ = false;
};
