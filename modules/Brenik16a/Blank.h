#pragma once
// The application's item dialog: up to six labelled edits, a drop-down
// list (the radiation statuses, or the order of birth), a children list,
// turned into one line of text by the item's code when "Сохранить" is
// pressed. TBlankModel is the dialog without the window: the card sets it
// up for an item with BlankSetup, the window mirrors it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"

namespace brenik16 {

// The items the card opens the dialog for.
inline constexpr int kBlankRadiation = 316, kBlankLeaveOrder = 317, kBlankChildren = 318, kBlankDeprived = 319,
                     kBlankReplaceOrder = 320, kBlankDocuments = 321, kBlankContract = 31;

struct TBlankPair {
  std::string Caption;  // the label's
  std::string Text;     // the edit's
  bool Shown = false;
  bool ReadOnly = false;
};

struct TBlankModel {
  int Code = 0;
  std::string Caption;
  std::array<TBlankPair, 7> Pair;  // 1 to 6: LabelBlank<n> with Edit<n>
  bool ComboShown = false;
  std::vector<std::string> ComboItems;
  int ComboIndex = -1;  // none chosen
  std::string ComboCaption;
  bool ChildrenShown = false;  // ButtonChild and ListBoxChild
  std::vector<std::string> Children;
  std::string Result;
  bool Accepted = false;

  // "Добавить в список детей".
  void ButtonChildClick();
  // "Сохранить": the result built (code 318 first tells the list's count),
  // the accepted flag set.
  void BitBtnOKClick();
  void BitBtnCancelClick() { Accepted = false; }

 private:
  std::string E(int n) const;
  std::string Chosen() const;
};

// The four radiation statuses, each the digit in double quotes and its text.
const std::vector<std::string>& BlankStatuses();
// The orders of birth, "Первый" to "Десятый".
const std::vector<std::string>& BlankOrders();

// The dialog of an item as the card opens it: the caption, the pairs shown
// with their captions and presets. `period` is the sheet's start and end
// joined by a blank (code 317), `birth` the child's birth date (code 320).
TBlankModel BlankSetup(int code, std::string_view period = {}, std::string_view birth = {});

class TFormBlank : public plat::ui::Form {
 public:
  explicit TFormBlank(plat::ui::Component* owner = nullptr);

  std::array<plat::ui::Label*, 7> LabelBlank{};
  std::array<plat::ui::Edit*, 7> Edit{};
  plat::ui::ComboBox* ComboBoxSt;
  plat::ui::Label* LabelSt;
  plat::ui::Button* ButtonChild;
  plat::ui::ListBox* ListBoxChild;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  TBlankModel Model;

  // The window shown as the model stands.
  void ModelShow();
  // The controls' values into the model.
  void Take();
  void ButtonChildClick();
  void BitBtnOKClick();
};

// The dialog run on a set-up model; true with the result when it was
// saved, the model as it ended.
bool BlankRun(TBlankModel& model);

}  // namespace brenik16
