#pragma once
// The code list: one row per code of the year's code book with the build's
// columns (TessarBook.h), the status pictures, the rows coloured by class
// and type (only rows that are not selected), hidden codes left out unless
// they are shown, and a footer total of the deductions that lack a type.
// Its rights: choosing only in choose mode, adding, editing and deleting only
// in keeping mode, unlocking left-over locks only there and only in the
// module's first clone. The window's five commands run here and note the
// record that is current afterwards (the reference pattern's list commands).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "library/lists/QzBVisIt.h"
#include "modules/Tessar/MainModel.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/TessarBook.h"
#include "modules/common/MainView.h"
#include "platform/ui/graphics.h"

namespace tessar {

// The job of the code card: the library's add, edit, delete and unlock jobs
// around it; the code card's fields in and out (any other card: the library's).
class TMainRob : public TQzBVisItJobIt {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

// A row as the printed list takes it from the list.
struct TPrintRow {
  std::string Code, Name, Rate, Income, Discount, Sum, Attributes, Funds;
};

class TMainView : public TRefList {
 public:
  TMainView(plat::ui::Panel* panel, const TTessarBuild& build, TMainUse& use, TMainModel& model);
  ~TMainView() override;

  const TTessarBuild& Build;
  TMainUse& Use;
  TMainModel& Model;
  bool ChooseMode = true;
  bool ShowHidden = false;
  std::unique_ptr<TMainRob> Rob;
  // Makes the code card for a clone; unset, the library's plain card.
  std::function<TQzForm*(std::int32_t clone)> CardMake;

  void CellDraw(std::int32_t column, std::int32_t row, plat::ui::Rect rect) override;
  // The status column: the normal picture, "И" edit, "З" busy, "Ъ" none.
  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  // Shown through here: the status column (picture only) and the dividend
  // mark ("+" when the rate has anything after its digits).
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

  // The colour of a row that is not selected; none for the list's own.
  std::optional<plat::ui::Color> RowColour(std::int32_t row) const;
  // The footer total of the type-error column: deductions without a type.
  std::int32_t TypeErrors() const;
  // The rows in the order shown.
  std::vector<TPrintRow> PrintRows() const;
  // The cell of a row in the column of that kind, or of that field (empty
  // when the build has no such column).
  std::string Cell(TColumnValue value, std::int32_t row) const;
  std::string FieldCell(std::string_view field, std::int32_t row) const;

 protected:
  // The window's current record, after each of the window's commands.
  void Note(int kind, const std::string& key) override;
};

// Row colours (red, green, blue).
inline constexpr plat::ui::Color kColourAccrual = plat::ui::Rgb(224, 255, 224);
inline constexpr plat::ui::Color kColourIncomeTax = plat::ui::Rgb(255, 192, 192);
inline constexpr plat::ui::Color kColourDeduction = plat::ui::Rgb(255, 224, 224);
inline constexpr plat::ui::Color kColourPayment = plat::ui::Rgb(255, 255, 208);
inline constexpr plat::ui::Color kColourUntyped = plat::ui::Rgb(224, 224, 224);

}  // namespace tessar
