#pragma once
// The card list of the older contribution builds (2010 to 2015): one row per
// card of the open card file with the person's tab number, name, birth date,
// category and residency, each asked from the older personnel module
// (six queries a row). It chooses only in choose mode (on when made; the
// main window clears it), adds, edits, deletes and unlocks only outside it,
// unlocking only in clone 0. The card form comes from CardMaker; a form that
// is a TOlderCard gets the record in and out through the list's job.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/FrameOlder.h"
#include "modules/common/mainwindow/MainView.h"

namespace tiral::older {

// A card form the list's job loads and stores.
class TOlderCard {
 public:
  virtual ~TOlderCard() = default;
  std::int32_t MonthIndex = 0;  // the job's month, handed on creation
  virtual void CardLoad(TQzBase& record) = 0;
  virtual void CardStore(TQzBase& record) = 0;
};

class TMainJob : public TQzBVisItJobIt {
 public:
  std::int32_t MonthIndex = 0;  // the working month, 0..11
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

// The list's columns.
enum : std::int32_t {
  kColMark, kColPerson, kColTab, kColName, kColTariff, kColBorn, kColCategory, kColResident, kColClosing
};
// Pictures of the residency column: "1" and "2".
inline constexpr std::int32_t kImagePlus = 5, kImageMinus = 6;

// The name "surname first patronymic" built from the inside out, each step
// trimmed, so a missing part leaves no blank.
std::string PersonName(std::string_view surname, std::string_view first, std::string_view patronymic);

class TMainView : public mainwindow::TCommandList {
 public:
  explicit TMainView(plat::ui::Panel* panel);
  ~TMainView() override;

  std::int32_t CloneNo = -1;
  bool ChooseMode = true;
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TMainJob> MainJob;
  // The card form of a kind; none: the command does nothing.
  std::function<TQzForm*(int kind)> CardMaker;

  // The clone whose personnel binding the rows and the record texts ask.
  void CloneSet(THeadVarItem* clone);
  THeadVarItem* Clone() const { return clone_; }

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void ListBoxDblClick(plat::ui::Object* sender) override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  bool ChooseAllowed(int kind) override;
  bool AddAllowed(int kind) override;
  bool EditAllowed(int kind) override;
  bool DeleteAllowed(int kind) override;
  bool UnlockAllowed(int kind) override;
  void CardCreate(int kind, TQzForm*& card) override;
  void CardFree(int kind, TQzForm*& card) override;

  bool CanJoin() const { return true; }
  bool CanJoinBD() const { return true; }

 protected:
  void Note(int kind, const std::string& code) override;

 private:
  THeadVarItem* clone_ = nullptr;
};

}  // namespace tiral::older
