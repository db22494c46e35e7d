#pragma once
// The pay slip ("Корешок"): one person's lines of the clone's totals file
// (those whose КОД is the card key or whose ТНМ is the personnel number),
// where the user marks which accrual lines count and accepts their sum for
// the caller's own calculation. It reads the file only; the marks live as
// long as the window. The marks and the sum are its model's (TKoreModel),
// which tests drive without the window.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

class TQzBUseIt;
class TQzDll;
class TTessarBook;

namespace soval {

// The marks of a line: counted, not counted, and none (a line that cannot count).
inline constexpr std::string_view kKoreIn = "З"_cp, kKoreOut = "0";

// BitBtn2 as the selected line's mark shows it.
struct TKoreButton {
  int Glyph;  // kKoreGlyphSkip, kKoreGlyphMinus or kKoreGlyphPlus
  std::string_view Caption, Hint;
};
inline constexpr int kKoreGlyphSkip = 0, kKoreGlyphMinus = 1, kKoreGlyphPlus = 2;

class TKoreModel {
 public:
  // The person as the caller names it (an empty key or number names no line).
  std::string CardKey, TabNumber;
  // Codes of accruals that count at first; none: every accrual counts.
  std::vector<std::string> Preselected;
  // The code of a code-book key, or the default (the line's own code).
  std::function<std::string(const std::string& key, const std::string& def)> CodeOfKey;

  // The marks and sums of the lines shown, by row number.
  struct TRow {
    std::string Mark, Sum;
  };
  std::vector<TRow> Rows;
  // The sum of the counted lines, with as many decimals as the longest of
  // them; empty when none counts.
  std::string Sum;

  // The preselection from a record file whose records (after header record
  // 1) name codes in НАЧ; a file that does not open names none.
  void PreselectionRead(const std::string& file);
  // Whether a line of these trimmed fields is the person's and has a code.
  bool Takes(const std::string& kod, const std::string& tnm, const std::string& nuk, const std::string& nach) const;
  // The mark of a line: none unless its code (the code book's for НУК, else
  // НАЧ) is an accrual's (first character 0 to 4, or not a digit); then
  // counted when the preselection is empty or names the code.
  std::string MarkOf(const std::string& nuk, const std::string& nach) const;
  // "З" becomes "0", "0" becomes "З"; a line without a mark stays. The new mark.
  const std::string& Toggle(std::int32_t row);
  void SumRecount();
  static TKoreButton ButtonOf(std::string_view mark);
};

// The list of the person's lines: mark, code, name, amount.
class TKoreView : public TQzBVisIt {
 public:
  TKoreView(plat::ui::Panel* panel, TKoreModel& model);
  ~TKoreView() override;

  TKoreModel& Model;
  std::unique_ptr<mainwindow::TMainRob> Rob;  // reads the clone's totals file
  std::function<void()> OnRefilled;

  // "З" the counted picture, "0" the column's own, no mark none.
  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void Clear() override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  // A file that is not there leaves the list empty (nothing is made); after
  // every refill the sum is counted again.
  void Refill(bool showWait, bool check, bool open, bool updateHeader) override;
};

class TFormKore : public TQzFormMain {
 public:
  TFormKore(plat::ui::Component* owner, TQzBUseIt& use);
  ~TFormKore() override;

  TKoreModel Model;
  std::unique_ptr<TKoreView> View;
  plat::ui::Panel *PanelMain, *PanelResult;
  plat::ui::BitBtn *BitBtn2, *BitBtn1, *BitBtnOK, *BitBtnCancel;
  plat::ui::Label* LabelSum;
  plat::ui::Edit* EditSum;
  plat::ui::ActionList* ActionList1;
  plat::ui::Action* ActionSelect;
  plat::ui::Image *ImageNormal, *Image09, *Image90, *ImageEdit, *ImageBusy, *ImageMinus, *ImagePlus;

  // The window shown modally; true when accepted.
  bool Run();

  void FormActivate();
  void FormClose();
  // BitBtn2 and Ins: the selected line's mark toggled, the next line selected, the sum again.
  void SelectToggle();
  // BitBtn1: the sum into EditSum.
  void SumShow();
  void RowChanged(std::int32_t row);

 private:
  std::array<plat::ui::Bitmap, 5> pictures_;
  std::array<plat::ui::Bitmap, 2> glyphs_;  // minus, plus
};

// The pay slip of a person over the clone's totals file, with the card
// module and the code book opened around it (a missing one shows its
// message, and nothing is shown); true with the accepted sum, trimmed.
bool KoreRun(std::int32_t clone, TQzBUseIt& use, TQzDll& cards, TTessarBook& codes, const std::string& cardKey,
             const std::string& tabNumber, const std::string& codesFile, std::string& sum);

}  // namespace soval
