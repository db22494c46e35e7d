#pragma once
// The six small dialogs of the card editor: a disability certificate
// (TFormInvCard), a period of the pension-fund category (TFormPembaCard), of
// the income-tax status (TFormStatus), of the contribution code with its three
// insured-person flags (TFormTiralvCard), a notice of the tax office
// (TFormUvedCard) and the three names for the tax office or the pension fund
// (TFormFIOCard).
//
// Dates cross Execute as YYYYMMDD (an empty end: an open period) and are
// shown DD.MM.YYYY with a weekday label; a date is valid exactly when its
// label is not kDateInfoNone. CheckInput stops at the first problem with its
// message and focuses its control; the checks themselves are PeriodCheck and
// NoticeCheck, which the tests drive without the windows.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

struct TDraminItem;
class TDllQzBs10a;

namespace vantor {

// The control a check leaves the focus on; None: the values pass.
enum class TDlgFocus { None, Issue, Start, End, Own, Ops, Oms, Oss, Type, Fns, Number, Date };

enum class TPeriodDlg { Inv, Pemba, Status, Tiralv };

// What the period check reads of its dialog: the date texts as typed, and
// whether the dialog's own value (category, status, contribution code) and
// the three flags are chosen.
struct TPeriodInput {
  TPeriodDlg Dialog = TPeriodDlg::Status;
  std::string Issue, Start, End;
  bool Own = true;
  std::array<bool, 3> Flags{true, true, true};
};
// The period check: the first problem's message (an empty end asks with
// "Вернуться" and "Оставить так") and the control to focus.
TDlgFocus PeriodCheck(const TPeriodInput& in);

// The notice check: each empty field asks "Вернуться" or "Оставить так", then
// a date that is no date is refused.
struct TNoticeInput {
  bool Type = true;
  std::string Fns, Number, Date;
};
TDlgFocus NoticeCheck(const TNoticeInput& in);

// The fixed choice lists.
extern const std::array<std::string_view, 6> kStatusItems;
extern const std::array<std::string_view, 2> kFlagItems;
extern const std::array<std::string_view, 3> kNoticeItems;

// A code with its name as the dialogs and the editor show it:
// "---=== ОТСУТСТВУЕТ ===---" without a code, else code - "name".
std::string CodeShown(const std::string& code, const std::string& name);
// The name of a code of a System book valid at the date (the book's key
// through FindKOfPeriodKod, then FindNameOf); empty when the module does not answer.
std::string BookCodeName(TDllQzBs10a* books, const std::string& book, const std::string& date, const std::string& code);
// The contribution code's name in the contribution book at the date.
std::string TiralvCodeName(TDllQzBs10a* books, const std::string& date, const std::string& code);
// A book of the System folder chosen for the date from the current code:
// true with the chosen code and key.
bool BookCodeChoose(TDllQzBs10a* books, const std::string& book, const std::string& date, std::string& code,
                    std::string& key);
// The working year's first day: the year's four digits and "0101".
std::string YearStart(int year);

}  // namespace vantor

// The common frame of the dialogs: the bottom panel with "Сохранить" (which
// runs CheckInput) and "Отменить".
class TFormVantorDlg : public TQzFormMain {
 public:
  explicit TFormVantorDlg(plat::ui::Component* owner);
  ~TFormVantorDlg() override;

  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  // The clone whose year, System folder and reference books the category and
  // contribution-code dialogs use; not owned.
  TDraminItem* Item = nullptr;

  virtual bool CheckInput() = 0;
  void BitBtnOKClick();

 protected:
  plat::ui::Label* LabelMake(std::string_view name, std::string_view caption, int left, int top, int width = 160);
  // The button of a dialog's own value, below the two dates.
  plat::ui::Button* ButtonMake(std::string_view name, std::string_view caption, std::string_view hint);
  plat::ui::Edit* EditMake(std::string_view name, std::string_view hint, int left, int top, int width);
  // A date edit with its weekday label ("___") to its right.
  plat::ui::Edit* DateMake(std::string_view name, std::string_view hint, std::string_view labelName, int top,
                           plat::ui::Label*& info);
  plat::ui::ComboBox* ListMake(std::string_view name, int left, int top, int width,
                               std::span<const std::string_view> items);
  // Shows the modal window; true on "Сохранить".
  bool Run();
  // Focuses the control of a check's result (when it can take the focus); true for None.
  bool Focused(vantor::TDlgFocus focus);
  virtual plat::ui::WinControl* FocusOf(vantor::TDlgFocus focus) = 0;
};

class TFormInvCard : public TFormVantorDlg {
 public:
  explicit TFormInvCard(plat::ui::Component* owner = nullptr);
  plat::ui::Edit *EditInvNum, *EditInvDate, *EditInvGrp, *EditInvDate1, *EditInvDate2;
  plat::ui::Label *LabelInvDateInfo, *LabelInvDate1Info, *LabelInvDate2Info;
  bool Execute(std::string& number, std::string& issued, std::string& group, std::string& start, std::string& end);
  bool CheckInput() override;

 protected:
  plat::ui::WinControl* FocusOf(vantor::TDlgFocus focus) override;
};

class TFormPembaCard : public TFormVantorDlg {
 public:
  explicit TFormPembaCard(plat::ui::Component* owner = nullptr);
  plat::ui::Edit *EditInvDate1, *EditInvDate2, *EditCategory;
  plat::ui::Label *LabelInvDate1Info, *LabelInvDate2Info;
  plat::ui::Button* ButtonCategory;
  std::string Code;  // the category code
  bool Execute(std::string& start, std::string& end, std::string& code);
  bool CheckInput() override;
  void CategoryShow();
  void ButtonCategoryClick();

 protected:
  plat::ui::WinControl* FocusOf(vantor::TDlgFocus focus) override;

 private:
  std::string Date() const;
};

class TFormStatus : public TFormVantorDlg {
 public:
  explicit TFormStatus(plat::ui::Component* owner = nullptr);
  plat::ui::Edit *EditInvDate1, *EditInvDate2;
  plat::ui::Label *LabelInvDate1Info, *LabelInvDate2Info;
  plat::ui::ComboBox* ComboBoxStatus;
  plat::ui::Memo* MemoStatus;
  bool Execute(std::string& start, std::string& end, std::string& code);
  bool CheckInput() override;
  void MemoShow();

 protected:
  plat::ui::WinControl* FocusOf(vantor::TDlgFocus focus) override;
};

class TFormTiralvCard : public TFormVantorDlg {
 public:
  explicit TFormTiralvCard(plat::ui::Component* owner = nullptr);
  plat::ui::Edit *EditDate1, *EditDate2, *EditTiralvKod;
  plat::ui::Label *LabelDate1Info, *LabelDate2Info;
  plat::ui::Button* ButtonTiralvKod;
  plat::ui::ComboBox *ComboBoxOPS, *ComboBoxOMS, *ComboBoxOSS;
  std::string Code;  // the contribution code
  bool Execute(std::string& start, std::string& end, std::string& code, std::string& ops, std::string& oms,
               std::string& oss);
  bool CheckInput() override;
  void TiralvKodShow();
  void ButtonTiralvKodClick();

 protected:
  plat::ui::WinControl* FocusOf(vantor::TDlgFocus focus) override;

 private:
  std::string Date() const;
};

class TFormUvedCard : public TFormVantorDlg {
 public:
  explicit TFormUvedCard(plat::ui::Component* owner = nullptr);
  plat::ui::ComboBox* ComboBox1;
  plat::ui::Edit *EditFNS, *EditNum, *EditDate;
  plat::ui::Label* LabelDateInfo;
  plat::ui::Memo* Memo1;
  // The caller fills the controls before and reads them after.
  bool Execute();
  bool CheckInput() override;
  void MemoShow();

 protected:
  plat::ui::WinControl* FocusOf(vantor::TDlgFocus focus) override;
};

class TFormFIOCard : public TFormVantorDlg {
 public:
  explicit TFormFIOCard(plat::ui::Component* owner = nullptr);
  plat::ui::Label* LabelTop;
  plat::ui::Edit *EditName0, *EditName1, *EditName2;
  bool Execute(const std::string& caption, const std::string& note, std::string& surname, std::string& name,
               std::string& patronymic);
  bool CheckInput() override { return true; }

 protected:
  plat::ui::WinControl* FocusOf(vantor::TDlgFocus) override { return nullptr; }
};
