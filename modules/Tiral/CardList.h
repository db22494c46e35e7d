#pragma once
// The card list of the contribution builds (2016, 2017, 2018): one row per
// card of the card file — its state, the person's tab number and name, the
// tariff code and, for the working month, the person's birth date,
// contribution codes, citizenship and disability from the personnel
// module's data set 2 of the month, asked once per fill. It chooses a card
// only in choose mode (on when made; the main window clears it) and adds,
// edits, deletes and unlocks only outside it, unlocking only in clone 0;
// the card is the person card editor (CardEditor.h).
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/Tiral/CardEditor.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/mainwindow/MainView.h"

struct TQzHeadVarItem;

namespace tiral {

// The card lists' columns once their data columns (1 to closing - 1) are
// set: built back to front (the closing column of width 10, the data
// columns with centred captions, one without a value mode keeping its cell
// text when in keepText and what it shows otherwise, a sorted one with the
// sort pictures, the status column), then sorted and fitted; the update the
// caller began ends.
void CardColumnsBuild(TQzColLi& list, const std::vector<TQzColLiItem>& data, std::int32_t closing,
                      std::initializer_list<std::int32_t> keepText);

// The columns every card list begins with: the status, the person's key,
// the tab number, the name, the tariff code and the birth date; a list's
// own follow from kColLead.
enum : std::int32_t { kColMark, kColPerson, kColTab, kColName, kColTariff, kColBorn, kColLead };

// A card list's columns cleared within an update begun ("Ожидайте..."
// shown), and its data columns 1 to 5: the person's key of no width, the tab
// number (an integer, counted in the footer at `footerAlign`), the name (its
// share of the width), the tariff code and the birth date (its sample).
std::vector<TQzColLiItem> CardLeadColumns(TQzColLi& list, std::int32_t nameShare, std::string_view bornSample,
                                          std::int32_t footerAlign);

struct TTiralItem;
class TYearParameters;

// The month's data set 2 as the list keeps it: per person its key and the
// first value of each entry type 0 to 4 (birth date, contribution codes,
// categories, citizenship, disability), in the set's order.
enum TPeriodType : int {
  kPeriodBorn,
  kPeriodCodes,
  kPeriodCategories,
  kPeriodCitizenship,
  kPeriodDisability,
  kPeriodTypes
};
struct TPeriodData {
  std::vector<std::string> Keys;
  std::array<std::vector<std::string>, kPeriodTypes> Values;  // parallel to Keys
  // The entry of a key: the first one holding it, exactly; -1 when none.
  int Find(std::string_view key) const;
  void Clear();

 private:
  friend void PeriodDataRead(std::string_view text, TPeriodData& data, const std::function<void()>& afterRecord);
  std::unordered_map<std::string, int> first_;  // a key's first entry
};

// The walk of a data set: its first character separates the records, each
// record's first character its fields; an empty record or key is skipped;
// the (type, value) pairs after the key give the first value of each type 0
// to 4, other types ignored. afterRecord runs after every record (the
// window's messages).
void PeriodDataRead(std::string_view text, TPeriodData& data, const std::function<void()>& afterRecord = {});

// The shown texts of the list's columns 5 and 8: DD.MM.YYYY (empty stays
// empty); "Россия" for a code read as 643, "Иное" for another non-empty one.
std::string BornShown(std::string_view ymd);
std::string CitizenshipShown(std::string_view code);

// A card list of the year's bases, newer or older: it adds, edits and
// deletes a card only while the bases are whole (ImportMark.h); otherwise
// what was found is told, the list is read again and the command does
// nothing, reporting no record.
class TCardCommandList : public mainwindow::TCommandList {
 public:
  using mainwindow::TCommandList::TCommandList;
  bool Add(int kind, std::string& code, std::int32_t& fileError) override;
  bool Edit(int& kind, std::string& code, std::int32_t& fileError) override;
  bool Delete(int& kind, std::string& code, std::int32_t& fileError) override;

 protected:
  // The clone whose year folder holds the bases (none: not looked at), and
  // the list's card record.
  virtual const TQzHeadVarItem* BasesClone() const = 0;
  virtual TQzBUse* BasesUse() = 0;

 private:
  bool BasesWhole(int* kind, std::string& code, std::int32_t& fileError);
};

// The year's card base as a main window opens it, without widgets: the
// year's names by `names` (false: nothing opened), an import of the year
// that did not finish told and its bases put back, the payments record
// where given and the card record on their files with their index, then the
// card file prepared (made when missing). The folder and the files are read
// once the names are set. False when the names cannot be had or the card
// file cannot be prepared.
bool YearCardBaseOpen(const std::function<bool()>& names, const std::string& pathYear, TQzBUse& cards,
                      const std::string& cardFile, TQzBUse* payments = nullptr, const std::string& paymentsFile = {});

// What both card lists, newer and older, are alike in: the card record and
// its job (TJob over the record, bound back to the list), the clone the list
// serves, choosing only in choose mode (on when made; the main window clears
// it), adding, editing, deleting and unlocking only outside it, unlocking
// only in clone 0, a double click as the choose command, the card form freed
// by the list, and each command's record left in the window's RowIndex and
// RowKey.
template <class TClone, class TJob>
class TCardListOf : public TCardCommandList {
 public:
  explicit TCardListOf(plat::ui::Panel* panel)
      : TCardCommandList(panel, false), Use(std::make_unique<TMainUse>()), MainJob(std::make_unique<TJob>()) {
    MainJob->Use = Use.get();
    MainJob->VisIt = this;
    Job = MainJob.get();
  }
  ~TCardListOf() override {
    Job = nullptr;
    MainJob.reset();
    Use.reset();
  }

  std::int32_t CloneNo = -1;
  bool ChooseFlag = true;
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TJob> MainJob;

  TClone* Clone() const { return clone_; }

  void ListBoxDblClick(plat::ui::Object* sender) override {
    TQzBVisIt::ListBoxDblClick(sender);
    FileOK();
  }
  bool ChooseAllowed(int kind) override { return ChooseFlag && TQzBVisIt::ChooseAllowed(kind); }
  bool AddAllowed(int kind) override { return !ChooseFlag && TQzBVisIt::AddAllowed(kind); }
  bool EditAllowed(int kind) override { return !ChooseFlag && TQzBVisIt::EditAllowed(kind); }
  bool DeleteAllowed(int kind) override { return !ChooseFlag && TQzBVisIt::DeleteAllowed(kind); }
  bool UnlockAllowed(int kind) override { return !ChooseFlag && CloneNo == 0 && TQzBVisIt::UnlockAllowed(kind); }
  void CardFree(int, TQzForm*& card) override {
    delete card;
    card = nullptr;
  }

  bool CanJoin() const { return true; }
  bool CanJoinBD() const { return true; }

 protected:
  void Note(int kind, const std::string& code) override {
    if (!Form) return;
    Form->RowIndex = kind;
    Form->RowKey = code;
  }
  TQzBUse* BasesUse() override { return Use.get(); }

  TClone* clone_ = nullptr;
};

// Numbers of the main window's pictures the list shows.
inline constexpr std::int32_t kImageRussian = 5, kImageForeign = 6, kImageDisabled = 7;

class TMainView : public TCardListOf<TTiralItem, TMainJob> {
 public:
  // The list on the panel, choose mode on, its job over a new card record.
  using TCardListOf::TCardListOf;

  // The year parameters whose working month the list and the pages show
  // (none: the job's month); set by the main window.
  const TYearParameters* Year = nullptr;
  TPeriodData Period;  // during one fill

  // The clone the list serves (CloneNo given first): its bindings for the
  // record's code text and the rows.
  void CloneSet(TTiralItem* clone);
  std::int32_t WorkMonth() const;  // 0..11

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void FillBegin(TQzBase& record) override;
  void FillRecord(TQzBase& record) override;
  void FillEnd(TQzBase& record) override;
  void ColumnsDefine() override;
  void CardCreate(int kind, TQzForm*& card) override;

 protected:
  const TQzHeadVarItem* BasesClone() const override;

 private:
  // The status bar of the window the list lies on; none without one.
  plat::ui::StatusBar* Status() const;
};

}  // namespace tiral
