#pragma once
// TVantorView: the card list, the members of one group of the personnel
// file: its groups first (never the group itself), then its cards, and every
// record that belongs to no group at all. Fifteen columns: the kind and state
// pictures, number, the three names, birth date, INN, SNILS, identity
// document, key, the marks of the tax-service and pension-fund names, and the
// periods of service that touch the working year.
//
// In picker mode a card can only be chosen; in the full card file cards and
// groups are added, edited, deleted and unlocked (unlocking only in clone 0).
// Each action is logged and reports the kind and key it handled (OnHandled),
// whether it succeeded or not.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/lists/QzBVisIt.h"
#include "modules/Dramin16a/VantorRob.h"

struct TDraminItem;
class TFormVantorCardRob;

class TVantorView : public TQzBVisIt {
 public:
  explicit TVantorView(plat::ui::Panel* panel);
  ~TVantorView() override;

  std::int32_t CloneNo = -1;
  TDraminItem* Item = nullptr;  // the clone's data; none: the list stays empty
  bool PickerMode = true;
  std::string CurrentGroup;
  std::unique_ptr<TVantorRob> Rob;
  // The kind and key an action handled (-1 and empty: none).
  std::function<void(int kind, const std::string& key)> OnHandled;
  // The card editor of a card's add and edit; nullptr: none.
  std::function<TFormVantorCardRob*()> CardEditorMake;

  // The clone the list works for: its number, its data, the job's file and modules.
  void CloneSet(TDraminItem* item);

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

  bool ChooseItem();
  bool AddCard();
  bool AddGroup();
  bool EditItem();
  bool DeleteItem();
  bool UnlockItem();

  // The kind of a row (-1 for none) and its key.
  int RowKind(std::int32_t row, std::string& key) const;

 private:
  void Handled(int kind, const std::string& key);
  // An action on the selected row, logged with its three lines.
  bool Logged(std::string_view first, std::string_view success, std::string_view last,
              const std::function<bool(int& kind, std::string& key)>& action);
  // A new record of the kind, logged.
  bool Added(int kind, std::string_view first, std::string_view last);
};

namespace vantor {

// The columns as the list's chain, in their order, built and fitted to the width.
void ColumnsSet(TQzColLi& list, const std::vector<TQzColLiItem>& columns);

// Column 13 of a card: for every service period (С1, С2) that touches the
// working year, TAB С1 TAB С2 CR after a leading CR.
std::string ServicePeriods(TQzBase& record, int year);
// The shown text of column 13's stored periods.
std::string ServicePeriodsText(const std::string& stored);

}  // namespace vantor
