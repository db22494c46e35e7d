#pragma once
// The card list of the older contribution builds (2010 to 2015): one row per
// card of the open card file with the person's tab number, name, birth date,
// category and residency, each asked from the older personnel module
// (six queries a row). It chooses only in choose mode (on when made; the
// main window clears it), adds, edits, deletes and unlocks only outside it,
// unlocking only in clone 0. The card form comes from CardMaker; the card
// editor (TFormMainJob) gets the clone, the month and the working year
// before the list's job loads it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "modules/Tiral/CardEditor.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/OlderFrame.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/mainwindow/MainView.h"

namespace tiral::older {

// The card job of the older builds: the editor's job, with the clone it
// works for beside the month, whose code lists name the exemptions.
class TMainJob : public tiral::TMainJob {
 public:
  std::int32_t CloneNo = -1;
  const THeadVarItem* Clone = nullptr;
  std::string ExemptName(const std::string& code) const;
  std::string TravmExemptName(const std::string& code) const;
};

// The list's columns: the lead ones of every card list, then the category
// and the residency.
using tiral::kColBorn, tiral::kColMark, tiral::kColName, tiral::kColPerson, tiral::kColTab, tiral::kColTariff;
enum : std::int32_t { kColCategory = kColLead, kColResident, kColClosing };
// Pictures of the residency column: "1" and "2".
inline constexpr std::int32_t kImagePlus = 5, kImageMinus = 6;

// The name "surname first patronymic" built from the inside out, each step
// trimmed, so a missing part leaves no blank.
std::string PersonName(std::string_view surname, std::string_view first, std::string_view patronymic);

class TMainView : public TCardListOf<THeadVarItem, TMainJob> {
 public:
  using TCardListOf::TCardListOf;

  // The card form of a kind; none: the command does nothing.
  std::function<TQzForm*(int kind)> CardMaker;
  // The working-year record the editor's territorial dialog tells.
  const TWorkingYear* WorkYear = nullptr;

  // The clone whose personnel binding the rows and the record texts ask.
  void CloneSet(THeadVarItem* clone);

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  void CardCreate(int kind, TQzForm*& card) override;

 protected:
  const TQzHeadVarItem* BasesClone() const override;
};

}  // namespace tiral::older
