#pragma once
// Joining two cards of one person in the 2010 build: every sum of a second
// card (income and the exemption rows) added to the card selected in the
// main window, then on request the second card's sums removed. The second
// card is chosen in a dialog (TFormJoin) over the cards of the own card
// file or of the joined database's, listed with the persons' tab numbers
// and names from that database's personnel file.
//
// The merge and the zeroing work on field lists without widgets; the
// dialog's figures and command states are plain functions its thin form
// shows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "modules/Tiral/OlderCardList.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"

class TQzBFieldList;

namespace tiral::older {

class TFormMain;

// The row groups a join adds up and clears, in their order: pension,
// social insurance, federal and territorial medical insurance, then
// accident insurance (its rows are filled by the import from 2012, so a
// join that left them behind would keep exemptions against no income).
inline constexpr std::array<TCardGroup, 5> kJoinGroups = {kGroupPfrf, kGroupFss, kGroupFo, kGroupTo, kGroupTr};

// A person as the join names it: the tab number ФН and "ФФ ФИ ФО".
struct TJoinPerson {
  std::string Tab, Name;
};

// The record of the personnel file whose К is the key (the first one after
// header record 1); both texts empty when the file does not open or holds
// no such record.
TJoinPerson JoinPersonOfFile(const std::string& file, std::string_view key);

// The second card added into the first: each month's income summed with
// two decimals (all twelve written); each exemption row of the second card
// added into the first row of the first card whose code is the same without
// surrounding blanks, or appended as it is when there is none. `over` is
// called with the trimmed code for every month at which a matched row's
// running sum passes its non-zero limit; the amounts are added all the same.
void JoinMerge(TQzBFieldList& first, TQzBFieldList& second, const std::function<void(const std::string& code)>& over);

// The card's income and every exemption row's month amounts removed; the
// rows keep their codes and limits, every other field stays.
void JoinZero(TQzBFieldList& card);

// What the dialog shows of a card for month 1..12: the income from January
// to the month (each step summed with two decimals) and the month's as stored.
struct TJoinTotals {
  std::string Year, Month;
};
TJoinTotals JoinTotalsOf(TQzBFieldList& card, std::int32_t month);

// The dialog's command states: the commands follow `enabled` (dialog and
// list panel enabled); choosing needs a row and the list's consent; Enter
// chooses only when asked for and choosing is on.
struct TJoinCommands {
  bool Enabled = false;
  bool Choose = false;
  bool EnterKey = false;
};
TJoinCommands JoinCommandsOf(bool enabled, std::int32_t row, bool chooseAllowed, bool shortcut);

// The messages of a join.
std::string JoinBudgetRefusal();
std::string JoinSameCardText(const TJoinPerson& first);
// `other` is the second card's file when it is not the window's own, else empty.
std::string JoinQuestionText(const TJoinPerson& first, const TJoinPerson& second, const std::string& other);
std::string JoinTitle(const TJoinPerson& first, const TJoinPerson& second);
std::string JoinLimitText(const std::string& code, const TJoinPerson& first);
std::string JoinZeroQuestion(const TJoinPerson& second);

// The cards of one card file with the persons' tab numbers and names.
class TJoinView : public TQzBVisIt {
 public:
  explicit TJoinView(plat::ui::Panel* panel);
  ~TJoinView() override;

  bool ChooseEnabled = true;
  std::string PersonFile;  // where the rows' names are read
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TMainJob> MainJob;

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void ListBoxDblClick(plat::ui::Object* sender) override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  bool ChooseAllowed(int kind) override;
  // The dialog offers no card commands: no card form.
  void CardCreate(int kind, TQzForm*& card) override;
  void CardFree(int kind, TQzForm*& card) override;

  // The selected row chosen (the dialog closes with OK); the form's choice
  // fields get it, -1 and empty when nothing was chosen.
  void ChooseToForm();
};

// The list's columns.
enum : std::int32_t { kJoinColMark, kJoinColPerson, kJoinColTab, kJoinColName, kJoinColClosing };

class TFormJoin : public TQzFormMain {
 public:
  explicit TFormJoin(plat::ui::Component* owner = nullptr);
  ~TFormJoin() override;

  std::unique_ptr<TJoinView> View;
  bool Busy = false;
  std::int32_t MonthIndex = 0;  // the working month 0..11 the month box starts on
  std::string WorkYear;         // shown in Label11

  // The choice the dialog closed with (the inherited choice fields).
  std::int32_t ChosenKind() const { return RowIndex; }
  const std::string& ChosenKey() const { return RowKey; }

  plat::ui::MainMenu* MainMenu1;
  plat::ui::MenuItem *MenuFile, *MenuFileOK, *MenuFileCancel;
  plat::ui::PopupMenu* PopupMenu1;
  plat::ui::MenuItem *PopupMenuCancel, *PopupMenuOK;
  plat::ui::ToolBar* ToolBar1;
  plat::ui::ToolButton *ToolButtonCancel, *ToolButtonOK;
  plat::ui::Panel *PanelMain, *PanelCard, *Panel1, *PanelResult;
  plat::ui::Label *Label11, *LabelProcess;
  plat::ui::ComboBox* ComboBox1;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
  plat::ui::Edit *EditGIt_P, *EditMIt_P;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // Choosing on; then ShowList. True when closed with OK. The third flag
  // has no effect.
  bool ChooseCard(bool toolBar, bool result, bool unused = false);
  // The tool bar and the result panel shown or hidden; the card file
  // prepared and its index checked, then the dialog shown modally.
  bool ShowList(bool toolBar, bool result);

  void FormActivate();
  void FormClose();
  void MenuFileOKClick();
  void MenuFileCancelClick();
  void ComboBox1Change();
  void ShowCardTotals(std::int32_t row, int kind, const std::string& key);
  void RowChangedQuiet(std::int32_t row);
  void CommandsUpdate(std::int32_t row, bool shortcut);

 private:
  void Layout();
  std::array<plat::ui::Bitmap, 5> pictures_;
  bool shown_ = false;  // activated since it was shown
};

// "Объединить с..." and "Из другой БД..." on the window's hooks.
void JoinCommandsWire(TFormMain& w);
// The join of the selected card with one chosen from the card file and its
// personnel file.
void JoinCards(TFormMain& w, const std::string& cards, const std::string& personnel);

}  // namespace tiral::older
