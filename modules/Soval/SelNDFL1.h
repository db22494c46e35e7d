#pragma once
// The choice of an OKTMO and KPP pair the income-tax data sets offer: the
// model (the pairs of a list text, sorted, the current pair found, an empty
// half shown as "any") and the thin window over it, TFormSelNDFL1 with its
// list TVisIt.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzColLi.h"
#include "platform/codepage.h"

namespace soval {

inline constexpr std::string_view kSelNDFL1Any = "---=== Любой ===---"_cp;

struct TSelNDFL1Pair {
  std::string Oktmo, Kpp;
  bool operator<(const TSelNDFL1Pair& o) const { return Oktmo != o.Oktmo ? Oktmo < o.Oktmo : Kpp < o.Kpp; }
  bool operator==(const TSelNDFL1Pair& o) const = default;
};

class TSelNDFL1Model {
 public:
  std::vector<TSelNDFL1Pair> Rows;
  // The older totals build lists the pairs as its text gives them.
  bool InTextOrder = false;
  // The list's first character separates the rows, each row's first its
  // fields: OKTMO, KPP. Rows sorted unless kept in the text's order.
  void Load(std::string_view list);
  // The row of the pair; -1 when none.
  int IndexOf(const std::string& oktmo, const std::string& kpp) const;
  // A cell as shown: an empty half reads "any".
  static std::string Shown(const std::string& cell) { return cell.empty() ? std::string(kSelNDFL1Any) : cell; }
  // OK is offered while a row is chosen.
  static bool OKEnabled(int row) { return row >= 0; }
};

// The pairs' list: a picture column, then OKTMO and KPP.
class TVisIt : public TQzColLi {
 public:
  explicit TVisIt(plat::ui::Panel* panel);
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void Fill(const TSelNDFL1Model& model);
  // The pair of the selected row; false without one.
  bool Chosen(TSelNDFL1Pair& pair) const;

 private:
  std::vector<TSelNDFL1Pair> rows_;  // by row number
};

class TFormSelNDFL1 : public TQzFormMain {
 public:
  explicit TFormSelNDFL1(plat::ui::Component* owner = nullptr);
  ~TFormSelNDFL1() override;

  TSelNDFL1Model Model;
  plat::ui::Panel *PanelMain, *PanelDown;
  std::unique_ptr<TVisIt> VisIt;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  // the list's pictures: sort marks, the row's picture, edit and busy
  plat::ui::Image *Image09 = nullptr, *Image90 = nullptr, *ImageNormal = nullptr, *ImageEdit = nullptr,
                  *ImageBusy = nullptr;

  // 1 with the pair of the chosen row, 0 OK without a row, -1 cancelled.
  int Execute(const std::string& list, std::string& oktmo, std::string& kpp);
  void ButtonsShow();

 private:
  std::array<plat::ui::Bitmap, 5> pictures_;
};

// The dialog with its captions over a list text; the pair goes in as the
// current one and comes back chosen (result 1).
int SelNDFL1Choose(const std::string& list, std::string& oktmo, std::string& kpp, bool inTextOrder = false);

}  // namespace soval
