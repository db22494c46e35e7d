#pragma once
// The exemption row dialog of the card editor's fund pages, one class for
// the four funds (forms "FormMCPFRF", "FormMCFOMS", "FormMCFSS",
// "FormMCTRFSS"), each given its fund's code-list binding (the list "Tiral"
// for the first three, "TRFSS" for accident insurance): the exemption's
// name, its code with the button "Код вычета" that chooses one in the code
// list, and the amount (money keys). "Сохранить" takes a name, a code and
// an amount that is not zero with two decimals, rewritten so.
//
// The code given back is the trimmed text of the code box: the code set or
// chosen last, or one typed there, so a typed code is never lost. The
// chooser starts from the code set or chosen last.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/RowLists.h"
#include "platform/ui/controls.h"

namespace tiral {

enum TExemptFund : int { kExemptPfrf, kExemptFoms, kExemptFss, kExemptTrfss };

// The form's name of a fund's dialog.
std::string_view ExemptDialogName(TExemptFund fund);

// The code lists: the fund exemptions, the accident-insurance exemptions,
// and the stem the code button names on its binding before it opens the
// clone. A code-list module names its file when its clone opens, so a
// window that reopens a clone names its own list again first (CodeListReopen)
// and its pages keep their names whatever the button left.
inline constexpr std::string_view kCodeListTiral = "Tiral";
inline constexpr std::string_view kCodeListTrfss = "TRFSS";
inline constexpr std::string_view kExemptChooserStem = "VytK";

// The clone released, the list's stem named again, change(list) given its
// new set-up (a month, a viewer), the clone opened: true when it opened.
bool CodeListReopen(TDllTarlo08a& list, std::string_view stem, const std::function<void(TDllTarlo08a&)>& change);

// A row as the dialog takes and gives it.
struct TExemptValues {
  std::string Name, Code, Sum;
  bool operator==(const TExemptValues&) const = default;
};

class TExemptDialogModel {
 public:
  std::string EditNaz, EditKod, EditSym;
  std::string Held;  // the code set or chosen last: where the chooser starts
  TDllTarlo08a* Binding = nullptr;

  void ValuesSet(const TExemptValues& values);
  // EditNaz, the trimmed code box, EditSym.
  TExemptValues ValuesGet() const;
  // A name, a code and an amount other than "0.00"; the amount then
  // rewritten with two decimals.
  bool Check();
  // "Код вычета": the binding's missing-module message when its module is
  // not loaded; else the stem "VytK", its clone opened (a refusal stops),
  // the chooser from the held code, a chosen code with its name taken, the
  // clone released.
  void CodeChoose();
  // The same with the stem given, `told` run after it is named and before
  // the clone opens.
  void CodeChooseFrom(std::string_view stem, const std::function<void()>& told);
  // The held code into the code box and its name into the name box, asked
  // of the open clone.
  void CodeShow();
};

class TFormMCExempt : public TRowDialog<TExemptDialogModel, TExemptValues> {
 public:
  TFormMCExempt(plat::ui::Component* owner, TExemptFund fund, TDllTarlo08a* binding);

  plat::ui::Label *Label1, *Label3;
  plat::ui::Button* Button1;
  plat::ui::Edit *EditNaz, *EditKod, *EditSym;

  void Button1Click();

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;
};

// ---- The territorial medical fund's dialog of the older builds ----

class TWorkingYear;

// As the other four, but its code button names the fund list of the
// working year on the binding ("Tiral" in 2010 and 2011, else "TRFSS"),
// which it keeps, and first tells the year in the message "Собщение".
class TTomsDialogModel : public TExemptDialogModel {
 public:
  const TWorkingYear* WorkYear = nullptr;  // the working-year record, for its ГОД

  void CodeChoose();
};

class TFormMCTOMS : public TRowDialog<TTomsDialogModel, TExemptValues> {
 public:
  TFormMCTOMS(plat::ui::Component* owner, TDllTarlo08a* binding, const TWorkingYear* workYear);

  plat::ui::Label *Label1, *LabelRed, *Label2;
  plat::ui::Button* Button1;
  plat::ui::Edit *EditNaz, *EditKod, *EditSym;

  void Button1Click();
  void KodNameShow();

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;
};

}  // namespace tiral
