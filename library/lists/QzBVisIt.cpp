/*
 * Shows the records of one data file as rows and keeps them current while others write to that
 * file. Refill reads the file and fills two parallel lists, the visible rows and the kind-and-code
 * texts in ItemCodes, which are linked by row number and so must be cleared and filled together. A
 * one-second timer leads through DoTimer to TimerTick, which refills when the file's stamp has
 * changed. User actions go through Run, which holds the timer and disables the form around the
 * work; the record edits then refill and select a row. TimerLockDepth and FormDisableDepth count
 * nested holds, so a hold needs its matching release.
 */
#include "library/lists/QzBVisIt.h"

#include <memory>

#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "platform/codepage.h"
#include "platform/scope.h"

using namespace plat::ui;
using plat::Finally;

// ---------------------------------------------------------------- item codes

TQzBVisItItemCode::TQzBVisItItemCode() {
  SetCaseSensitive(true);
  SetSorted(false);
}

std::string TQzBVisItItemCode::ItemText(int kind, std::string_view code) const {
  // With KindWidth 3, kind 7 and code "AB" give "007AB", and kind -7 gives "-07AB", the sign
  // taking one of the three places. A longer kind is written in full, while ItemGet cuts at
  // exactly KindWidth characters, so KindWidth must cover the widest kind in use.
  std::string k = IntToText(kind);
  std::string text;
  if (kind >= 0 && static_cast<std::int32_t>(k.size()) < KindWidth) text.assign(KindWidth - k.size(), '0');
  else if (kind < 0 && static_cast<std::int32_t>(k.size()) < KindWidth) {
    // a negative kind keeps its sign in front of the zeros
    text = "-" + std::string(KindWidth - k.size(), '0');
    k.erase(0, 1);
  }
  text += k;
  text += code;
  return text;
}

int TQzBVisItItemCode::ItemAdd(int kind, std::string_view code) { return Add(ItemText(kind, code)); }

bool TQzBVisItItemCode::ItemGet(int index, int& kind, std::string& code) const {
  // Both answers are reset before the tests, so a caller that ignores the result still gets -1 and
  // an empty code. RowItemEvent and Choose rely on this.
  kind = -1;
  code.clear();
  if (index < 0 || index >= Count()) return false;
  const std::string& item = Get(index);
  if (item.empty()) return false;
  const std::size_t width = KindWidth > 0 ? static_cast<std::size_t>(KindWidth) : 0;
  kind = TextToInt(item.substr(0, width));
  code = item.size() > width ? item.substr(width) : std::string();
  return true;
}

int TQzBVisItItemCode::ItemIndexOf(int kind, std::string_view code) const {
  const std::string text = ItemText(kind, code);
  for (int i = 0; i < Count(); ++i)
    if (Get(i) == text) return i;
  return -1;
}

void TQzBVisItItemCode::CodeOf(int index, std::string_view def, std::string& code) const {
  // def survives only for an index outside the list. An item with a kind but no code gives an
  // empty code, not def.
  code = def;
  if (index < 0 || index >= Count()) return;
  const std::string& item = Get(index);
  const std::size_t width = KindWidth > 0 ? static_cast<std::size_t>(KindWidth) : 0;
  code = item.size() > width ? item.substr(width) : std::string();
}

// ---------------------------------------------------------------- job of a list

TQzBVisItJobIt::TQzBVisItJobIt() = default;

TQzBVisItJobIt::~TQzBVisItJobIt() { VisIt = nullptr; }

// An action started through Run holds the timer once. Giving that hold back takes the depth from 1
// to 0, so ticks run while the card is shown, and the Finally takes it again even after an
// exception. The form stays disabled meanwhile, because TimerTick's own FormDisable and FormEnable
// only nest inside Run's.
int TQzBVisItJobIt::CardShow(int kind, TQzForm* card, bool isAdd) {
  if (!VisIt) return TQzBJobIt::CardShow(kind, card, isAdd);
  TQzBVisIt* list = VisIt;
  list->TimerUnlock();
  Finally relock([list] { list->TimerLock(); });
  return TQzBJobIt::CardShow(kind, card, isAdd);
}

// ---------------------------------------------------------------- the list

// The refresh timer; tells the list when its owner frees it first.
class TQzBVisIt::OwnTimer : public plat::ui::Timer {
 public:
  // The timer belongs to the panel's owner, so either side can be destroyed first; whichever goes
  // first cuts the link held in list_.
  OwnTimer(Component* owner, TQzBVisIt* list) : plat::ui::Timer(owner), list_(list) {}
  ~OwnTimer() override {
    if (list_) list_->Timer = nullptr;
  }
  TQzBVisIt* list_;
};

TQzBVisIt::TQzBVisIt(Panel* panel) : TQzColLi(panel), build_(QzBuildGet().visit) {
  Form = dynamic_cast<TQzForm*>(panel->Owner());
  auto* timer = new OwnTimer(panel->Owner(), this);
  timer->SetName(panel->Name() + "QzBVisItTimer");
  timer->SetInterval(1000);
  timer->SetEnabled(false);
  timer->OnTimer = [this](Object*) { DoTimer(); };
  Timer = timer;
  // The depth of 1 matches the disabled timer. The first TimerUnlock takes it to 0 and enables the
  // timer.
  TimerLockDepth = 1;
  ItemCodes = new TQzBVisItItemCode();
  ItemCodes->KindWidth = 1;
  ButtonsCode = 0;
}

TQzBVisIt::~TQzBVisIt() {
  delete ItemCodes;
  ItemCodes = nullptr;
  Job = nullptr;
  // Timer is already null if the panel's owner freed it. The cast requires it to still be the
  // object the constructor made.
  if (Timer) {
    static_cast<OwnTimer*>(Timer)->list_ = nullptr;
    delete Timer;
    Timer = nullptr;
  }
  OnItemChange = OnItemEnter = OnItemExit = OnItemChoose = nullptr;
  OnTimer = OnTimerCheck = nullptr;
  Form = nullptr;
  SavedControl = nullptr;
}

// ---- overrides of the column list

void TQzBVisIt::Change(Object* sender) {
  // The inherited method leads on to the row events, so ButtonsUpdate runs after the handlers for
  // the new row.
  TQzColLi::Change(sender);
  if (Form) Form->ButtonsUpdate(ButtonsCode);
}

namespace {

// The row's kind and code (-1 and empty for none) to one of the item events.
void RowItemEvent(TQzBVisIt& list, std::int32_t row, void (TQzBVisIt::*event)(std::int32_t, int, const std::string&)) {
  int kind;
  std::string code;
  list.ItemCodes->ItemGet(row, kind, code);
  (list.*event)(row, kind, code);
}

}  // namespace

void TQzBVisIt::ChangeRow(Object* sender, std::int32_t row) {
  TQzColLi::ChangeRow(sender, row);
  RowItemEvent(*this, row, &TQzBVisIt::DoItemChange);
}

void TQzBVisIt::EnterRow(Object* sender, std::int32_t row) {
  TQzColLi::EnterRow(sender, row);
  RowItemEvent(*this, row, &TQzBVisIt::DoItemEnter);
}

void TQzBVisIt::ExitRow(Object* sender, std::int32_t row) {
  TQzColLi::ExitRow(sender, row);
  RowItemEvent(*this, row, &TQzBVisIt::DoItemExit);
}

// ---- defaults of the new operations

void TQzBVisIt::FillBegin(TQzBase&) {}
void TQzBVisIt::FillRecord(TQzBase&) {}
void TQzBVisIt::FillEnd(TQzBase&) {}
void TQzBVisIt::TimerCheck(Object*) {}
void TQzBVisIt::ItemChange(TQzBVisIt&, std::int32_t, int, const std::string&) {}
void TQzBVisIt::ItemEnter(TQzBVisIt&, std::int32_t, int, const std::string&) {}
void TQzBVisIt::ItemExit(TQzBVisIt&, std::int32_t, int, const std::string&) {}

void TQzBVisIt::ItemChoose(TQzBVisIt&, std::int32_t, int, const std::string&) {
  if (Form) Form->SetModalResult(mrOk);
}

void TQzBVisIt::ColumnsDefine() {}
bool TQzBVisIt::ChooseAllowed(int) { return true; }
bool TQzBVisIt::AddAllowed(int) { return true; }
bool TQzBVisIt::EditAllowed(int) { return true; }
bool TQzBVisIt::DeleteAllowed(int) { return true; }
bool TQzBVisIt::UnlockAllowed(int) { return true; }

// The card's owner is the form's owner, not the form. Without a form the card is null, which
// CardFree accepts because deleting null does nothing.
void TQzBVisIt::CardCreate(int, TQzForm*& card) { card = Form ? new TQzForm(Form->Owner()) : nullptr; }

void TQzBVisIt::CardFree(int, TQzForm*& card) {
  delete card;
  card = nullptr;
}

// ---- refill and refresh

void TQzBVisIt::Refill(bool showWait, bool check, bool open, bool updateHeader) {
  if (showWait) MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  // Runs on every way out, early returns included. Sorting comes before EndUpdate, so the rows
  // appear in their final order.
  Finally end([this] {
    Sort();
    EndUpdate();
  });
  // Item i of ItemCodes belongs to row i, so both lists are emptied together.
  ItemCodes->Clear();
  Clear();
  TQzBUseIt* use = Job ? Job->Use : nullptr;
  if (!use || !use->BasePrepare(check, open, updateHeader)) return;
  TQzBase record;
  record.Assign(use->FileName);
  if (!record.BaseOpen()) return;
  {
    // FillEnd runs when this block closes, so the file is still open for it, and also when
    // FillRecord throws.
    Finally fillEnd([&] {
      if (build_.fillBeginEnd) FillEnd(record);
    });
    if (build_.fillBeginEnd) FillBegin(record);
    if (record.RecordGo(use->HeaderCount))
      while (record.RecordNext() && record.RecordRead()) FillRecord(record);
  }
  record.BaseClose();
  // The next tick tests the file against this stamp. The early returns above don't reach this line
  // and leave the old stamp in place.
  use->Stamp.SetStamp(record.Stamp());
}

void TQzBVisIt::TimerTick(Object*) {
  // Run also calls DoTimer directly, so the depth is tested here and not left to the disabled
  // timer. Any depth other than 0 ends the tick, including the -1 of a list that doesn't refresh
  // by itself.
  if (TimerLockDepth != 0 || !Timer || !Timer->Enabled() || !Job) return;
  // RowSelect below lets waiting messages through; with the timer held, they can't start a second
  // refresh inside this one.
  TimerLock();
  Finally unlock([this] { TimerUnlock(); });
  DoTimerCheck();
  // Job is read again because a TimerCheck handler may have changed it.
  TQzBUseIt* use = Job ? Job->Use : nullptr;
  if (!use || !use->BaseChanged()) return;
  FormDisable();
  Finally enable([this] { FormEnable(); });
  const int top = ListBox->TopIndex();
  std::string selected;
  // The item text is kept, not the row number, since records added or removed by others shift the
  // rows. If row 5 held "1AB" and one more record now comes before it, IndexOf finds it at row 6.
  if (std::int32_t row = SelectedRow(); row >= 0 && row < ItemCodes->Count()) selected = ItemCodes->Get(row);
  BeginUpdate();
  {
    Finally end([this] { EndUpdate(); });
    Refill(false, false, false, false);
  }
  // A record that has disappeared isn't found, and no other row is selected in its place.
  if (!selected.empty())
    if (int row = ItemCodes->IndexOf(selected); row >= 0) RowSelect(row);
  ListBox->SetTopIndex(top);
}

// ---- locks

void TQzBVisIt::TimerLock() {
  if (TimerLockDepth == -1 && build_.lockKeepsNegative) return;
  // The old value decides: only the step from 0 to 1 stops the timer, and deeper holds just count.
  if (TimerLockDepth++ == 0 && Timer) Timer->SetEnabled(false);
}

void TQzBVisIt::TimerUnlock() {
  if (TimerLockDepth == 0) return;
  if (TimerLockDepth-- == 1 && Timer) Timer->SetEnabled(true);
}

void TQzBVisIt::FormDisable() {
  if (FormDisableDepth++ != 0) return;
  if (Form) {
    if (!SavedControl) SavedControl = Form->ActiveControl();
    Form->SetEnabled(false);
  }
  DoExitIndex(SelectedIndex());
}

void TQzBVisIt::FormEnable() {
  if (FormDisableDepth <= 0) {
    FormDisableDepth = 0;
    return;
  }
  if (--FormDisableDepth != 0) return;
  if (Form) {
    Form->SetEnabled(true);
    Form->SetActiveControl(nullptr);
  }
  // Copied and cleared before the events below, so a FormDisable called from a handler saves the
  // active control afresh.
  WinControl* restore = SavedControl ? SavedControl : ListBox;
  SavedControl = nullptr;
  if (restore == ListBox) DoEnterIndex(SelectedIndex());
  else DoExitIndex(SelectedIndex());
  if (Form) {
    // The saved control may have been hidden or disabled meanwhile; the list box then takes the
    // focus.
    if (!restore->CanFocus()) restore = ListBox;
    Form->SetActiveControl(restore);
  }
}

// ---- dispatchers

void TQzBVisIt::DoTimer() { Fire(OnTimer, &TQzBVisIt::TimerTick, Timer); }

void TQzBVisIt::DoTimerCheck() {
  if (build_.timerCheck) Fire(OnTimerCheck, &TQzBVisIt::TimerCheck, Timer);
}

void TQzBVisIt::DoItemChange(std::int32_t row, int kind, const std::string& code) {
  Fire(OnItemChange, &TQzBVisIt::ItemChange, *this, row, kind, code);
}
void TQzBVisIt::DoItemEnter(std::int32_t row, int kind, const std::string& code) {
  Fire(OnItemEnter, &TQzBVisIt::ItemEnter, *this, row, kind, code);
}
void TQzBVisIt::DoItemExit(std::int32_t row, int kind, const std::string& code) {
  Fire(OnItemExit, &TQzBVisIt::ItemExit, *this, row, kind, code);
}
void TQzBVisIt::DoItemChoose(std::int32_t row, int kind, const std::string& code) {
  Fire(OnItemChoose, &TQzBVisIt::ItemChoose, *this, row, kind, code);
}

// ---- actions

namespace {

// An action's answers cleared (kind -1, no code, file not worked on), then
// the row's kind and code; false without a job or a row.
bool RowForJob(const TQzBVisIt& list, std::int32_t row, int& kind, std::string& code, std::int32_t& fileError) {
  kind = -1;
  code.clear();
  fileError = -1;
  return list.Job && row >= 0 && list.ItemCodes->ItemGet(row, kind, code);
}

}  // namespace

bool TQzBVisIt::Run(bool tick, const std::function<bool()>& body) {
  SearchHide();
  TimerLock();
  FormDisable();
  bool result;
  {
    // Both holds are given back even when body throws. They must be gone before DoTimer, as
    // TimerTick does nothing unless the depth is 0; inside an outer hold the final check therefore
    // has no effect.
    Finally end([this] {
      FormEnable();
      TimerUnlock();
    });
    result = body();
  }
  // A change someone else made meanwhile is picked up at once.
  if (tick) DoTimer();
  return result;
}

bool TQzBVisIt::Choose(int& kind, std::string& code) {
  return Run(false, [&] {
    kind = -1;
    code.clear();
    const std::int32_t row = SelectedRow();
    if (row < 0) return false;
    ItemCodes->ItemGet(row, kind, code);
    if (!ChooseAllowed(kind)) return false;
    DoItemChoose(row, kind, code);
    return true;
  });
}

bool TQzBVisIt::AddRecord(int kind, std::string& code, std::int32_t& fileError, bool quiet) {
  return Run(true, [&] {
    code.clear();
    fileError = -1;
    if (!Job || !AddAllowed(kind)) return false;
    TQzForm* card = nullptr;
    CardCreate(kind, card);
    Finally free([&] { CardFree(kind, card); });
    const bool result = Job->AddRecord(kind, code, fileError, card, quiet);
    // The refill happens even after a failed add. If no item has this kind and code, IndexOf gives
    // -1 and the selection is cleared.
    RefillSelect(ItemText(kind, code), -1);
    return result;
  });
}

bool TQzBVisIt::Add(int kind, std::string& code, std::int32_t& fileError) {
  return AddRecord(kind, code, fileError, false);
}

bool TQzBVisIt::AddQuiet(int kind, std::string& code, std::int32_t& fileError) {
  return AddRecord(kind, code, fileError, true);
}

bool TQzBVisIt::Edit(int& kind, std::string& code, std::int32_t& fileError) {
  return Run(true, [&] {
    const std::int32_t row = SelectedRow();
    if (!RowForJob(*this, row, kind, code, fileError) || !EditAllowed(kind)) return false;
    TQzForm* card = nullptr;
    CardCreate(kind, card);
    Finally free([&] { CardFree(kind, card); });
    const bool result = Job->Edit(kind, code, fileError, card);
    RefillSelect(ItemText(kind, code), -1);  // the card may have changed the code
    return result;
  });
}

bool TQzBVisIt::Delete(int& kind, std::string& code, std::int32_t& fileError) {
  return Run(true, [&] {
    // The place in the sorted list is remembered, not the row, because the record will be gone.
    // With five items, deleting index 4 leaves four, and IndexSelectMax picks min(4, 3) = 3;
    // deleting the only item gives -1, no selection.
    const std::int32_t index = SelectedIndex();
    if (!RowForJob(*this, RowOfIndex(index), kind, code, fileError) || !DeleteAllowed(kind)) return false;
    const bool result = Job->Delete(kind, code, fileError);
    RefillSelect(std::string(), index);
    return result;
  });
}

bool TQzBVisIt::Unlock(int& kind, std::string& code, std::int32_t& fileError) {
  return Run(true, [&] {
    const std::int32_t row = SelectedRow();
    if (!RowForJob(*this, row, kind, code, fileError) || !UnlockAllowed(kind)) return false;
    const bool result = Job->Unlock(kind, code, fileError);
    RefillSelect(ItemText(kind, code), -1);
    return result;
  });
}

std::string TQzBVisIt::ItemText(int kind, const std::string& code) const { return ItemCodes->ItemText(kind, code); }

// An index of 0 or more takes precedence over item. Selecting has to follow Refill, which sorts
// the rows on its way out.
void TQzBVisIt::RefillSelect(const std::string& item, std::int32_t index) {
  BeginUpdate();
  Finally end([this] { EndUpdate(); });
  Refill(false, false, false, false);
  if (index >= 0) IndexSelectMax(index);
  else RowSelect(ItemCodes->IndexOf(item));
}

// ---- index

void TQzBVisIt::IndexRebuild(bool force) {
  TQzBUseIt* use = Job ? Job->Use : nullptr;
  if (!use || !use->IndexUse) return;
  Run(true, [&] {
    TQzBase record;
    TQzIndUs index;
    use->IndexSetup(index);
    index.SetBaseName(use->FileName);
    if (!use->BasePrepare(false, false, false)) return false;
    record.Assign(use->FileName);
    if (!record.BaseOpen()) return false;
    index.BaseStamp = record.Stamp();
    // The && keeps the index check from starting when the position after the headers can't be
    // reached; BaseClose runs either way.
    bool result = record.RecordGo(use->HeaderCount) && index.IndxControl(true, true, true, force, &record);
    record.BaseClose();
    return result;
  });
}
