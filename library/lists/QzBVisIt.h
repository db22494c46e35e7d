#pragma once
// TQzBVisIt: the column list view bound to one record file. It lists the
// file's records (one row per record) and remembers each row's record kind and
// code; once a second it compares the file's change stamp with the one it
// last read and, when another user or program changed the file, refills
// itself keeping the selected record and the top row; it carries out the
// user's actions on the selected row (choose, add, edit, delete, unlock)
// through its edit job while the window is disabled and the refresh is held.
//
// Every module's list window derives from it: ColumnsDefine builds the
// columns, FillRecord adds the row of one record (ItemCodes.ItemAdd, one
// CellAdd per value-keeping column, RowAdd), CardCreate makes the card form,
// and the ...Allowed hooks give the permissions.
//
// How an owner form uses it: create it on a panel, fill its image list and
// call ColumnsDefine inside BeginUpdate/EndUpdate; make the job (a
// TQzBVisItJobIt), set its Use and VisIt and the list's Job; when the window
// becomes active: BeginUpdate, Refill (true, true, true, true), EndUpdate,
// RowSelect (ItemCodes->ItemIndexOf (kind, code)), TimerUnlock; when it
// closes: TimerLock. Its buttons call Choose, Add, Edit, Delete, Unlock.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/base/QzBuild.h"
#include "library/lists/QzBJobIt.h"
#include "library/lists/QzColLi.h"
#include "platform/stringlist.h"
#include "platform/ui/forms.h"

class TQzBase;
class TQzBVisIt;
class TQzForm;

// ---- Kind and code of every row ----
//
// Item i belongs to row i: the kind in decimal with leading zeros to
// KindWidth digits, directly followed by the code. Case-sensitive, unsorted.
class TQzBVisItItemCode : public plat::StringList {
 public:
  TQzBVisItItemCode();
  std::int32_t KindWidth = 1;

  int ItemAdd(int kind, std::string_view code);
  // kind := -1 and code := empty first; false for an index outside the list or an empty item.
  bool ItemGet(int index, int& kind, std::string& code) const;
  // -1 when absent.
  int ItemIndexOf(int kind, std::string_view code) const;
  // code := def; for an index inside the list, the item without its kind.
  void CodeOf(int index, std::string_view def, std::string& code) const;
  // The item text of a kind and a code.
  std::string ItemText(int kind, std::string_view code) const;
};

// ---- The edit job of a list ----
//
// Lets the list's refresh run while the card is shown: the list behind a
// modal card keeps showing what other users change.
class TQzBVisItJobIt : public TQzBJobIt {
 public:
  TQzBVisItJobIt();
  ~TQzBVisItJobIt() override;
  TQzBVisIt* VisIt = nullptr;  // not owned

  int CardShow(int kind, TQzForm* card, bool isAdd) override;
};

// ---- The list ----

class TQzBVisIt : public TQzColLi {
 public:
  using ItemEvent = std::function<void(TQzBVisIt& sender, std::int32_t row, int kind, const std::string& code)>;

  // Create: the list on the panel, its refresh timer (held once: the owner
  // starts it with one TimerUnlock) and the item codes.
  explicit TQzBVisIt(plat::ui::Panel* panel);
  // Destroy: the item codes and the timer; the job and its Use stay with their owner.
  ~TQzBVisIt() override;

  TQzForm* Form = nullptr;  // the panel's owner when it is a TQzForm
  std::int32_t FormDisableDepth = 0;
  plat::ui::WinControl* SavedControl = nullptr;
  std::int32_t ButtonsCode = 0;  // passed to the form's ButtonsUpdate
  ItemEvent OnItemChange, OnItemEnter, OnItemExit, OnItemChoose;
  TQzBVisItJobIt* Job = nullptr;           // set by the owner, not owned
  TQzBVisItItemCode* ItemCodes = nullptr;  // owned
  plat::ui::Timer* Timer = nullptr;        // owned; none once its owner freed it
  std::int32_t TimerLockDepth = 1;
  plat::ui::NotifyEvent OnTimer;       // Sender = the timer; replaces TimerTick
  plat::ui::NotifyEvent OnTimerCheck;  // Sender = the timer; replaces TimerCheck

  // ---- Overrides of the column list ----
  // The chain, then the form's ButtonsUpdate (ButtonsCode).
  void Change(plat::ui::Object* sender) override;
  // The row's kind and code to the item events (kind -1 and an empty code for none).
  void ChangeRow(plat::ui::Object* sender, std::int32_t row) override;
  void EnterRow(plat::ui::Object* sender, std::int32_t row) override;
  void ExitRow(plat::ui::Object* sender, std::int32_t row) override;

  // ---- New virtual operations ----
  virtual void FillBegin(TQzBase& record);
  // Module lists add the row of the current record here.
  virtual void FillRecord(TQzBase& record);
  virtual void FillEnd(TQzBase& record);
  // The refresh: refills when the file changed, keeping the selection and the top row.
  virtual void TimerTick(plat::ui::Object* sender);
  // Runs at every tick before the change test.
  virtual void TimerCheck(plat::ui::Object* sender);
  virtual void ItemChange(TQzBVisIt& sender, std::int32_t row, int kind, const std::string& code);
  virtual void ItemEnter(TQzBVisIt& sender, std::int32_t row, int kind, const std::string& code);
  virtual void ItemExit(TQzBVisIt& sender, std::int32_t row, int kind, const std::string& code);
  // The form's modal result := 1 (OK), which closes a modal chooser.
  virtual void ItemChoose(TQzBVisIt& sender, std::int32_t row, int kind, const std::string& code);
  // Module lists build their columns here.
  virtual void ColumnsDefine();
  // Rows of every record after the header records; the file's stamp becomes
  // Use's remembered stamp. A file that cannot be prepared leaves the list empty.
  virtual void Refill(bool showWait, bool check, bool open, bool updateHeader);
  virtual bool ChooseAllowed(int kind);
  virtual bool AddAllowed(int kind);
  virtual bool EditAllowed(int kind);
  virtual bool DeleteAllowed(int kind);
  virtual bool UnlockAllowed(int kind);
  // A plain TQzForm owned by the form's owner; module lists make their card class.
  virtual void CardCreate(int kind, TQzForm*& card);
  virtual void CardFree(int kind, TQzForm*& card);
  // The actions on the selected row (Add: a new record of the kind). Each
  // answers the row's kind and code (-1 and empty without a row) and the
  // file's error bits (-1 when the file was not worked on).
  virtual bool Choose(int& kind, std::string& code);
  virtual bool AddRecord(int kind, std::string& code, std::int32_t& fileError, bool quiet);
  virtual bool Add(int kind, std::string& code, std::int32_t& fileError);
  virtual bool AddQuiet(int kind, std::string& code, std::int32_t& fileError);
  virtual bool Edit(int& kind, std::string& code, std::int32_t& fileError);
  virtual bool Delete(int& kind, std::string& code, std::int32_t& fileError);
  virtual bool Unlock(int& kind, std::string& code, std::int32_t& fileError);

  // ---- Locks ----
  // Nested hold of the refresh: the first lock stops the timer, the last
  // unlock starts it; a depth of -1 is a list that never refreshes by itself.
  void TimerLock();
  void TimerUnlock();
  // Nested: the first call disables the form (remembering its active
  // control), the last enables it and gives the focus back.
  void FormDisable();
  void FormEnable();

  // ---- Dispatchers ----
  void DoTimer();
  // The timer's own handler: one tick now.
  void TimerTimer() { DoTimer(); }
  void DoTimerCheck();
  void DoItemChange(std::int32_t row, int kind, const std::string& code);
  void DoItemEnter(std::int32_t row, int kind, const std::string& code);
  void DoItemExit(std::int32_t row, int kind, const std::string& code);
  void DoItemChoose(std::int32_t row, int kind, const std::string& code);

  // Checks the file's index and rebuilds it when it is missing or stale, and
  // in any case when force is set; nothing when Use keeps no index.
  void IndexRebuild(bool force = false);
  // The names other units use for the same check.
  void IndexControl() { IndexRebuild(false); }
  void IndexRefresh() { IndexRebuild(false); }

 private:
  class OwnTimer;
  // The brackets of every action: the search hidden, the refresh held and
  // the window disabled around the body, then (tick) one refresh check.
  bool Run(bool tick, const std::function<bool()>& body);
  std::string ItemText(int kind, const std::string& code) const;
  // Refill inside an update, then the row of an item code, or the item at an index.
  void RefillSelect(const std::string& item, std::int32_t index);
  QzBVisItBuild build_;
};
