#pragma once
// The budgets window: the card-file window in its older variant (540 by
// 480): choosing in both of its modes, the command texts from the noun
// ("Открыть бюджет" ...), the disallowed edit items hidden, the keys kept
// from the quick search, the three budget files prepared before it shows,
// the menu "Сервис" with its "Параметры" always disabled, and the buttons
// "&Удержания" and "&Начисления" that open the two lists of the clone.
// The list shows each budget's key and name; its card is the budget card.
#include <cstdint>
#include <functional>
#include <string>

#include "modules/Yolan08a/CardModel.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/mainwindow/MainView.h"

namespace budgets {
class TYolanRecord;
class TUderUse;
class TNachUse;
}  // namespace budgets

namespace yolan {

// The code book as the budget windows ask it: a code chosen, starting on
// `code`; true with the chosen code and its name. False when nothing was
// chosen or the code book is missing (its message then shown).
using TCodeChoice = std::function<bool(std::string& code, std::string& name)>;

// What one budgets window works on: the clone's three record classes and its
// code book.
struct TBudgetFiles {
  std::int32_t Clone = -1;
  budgets::TYolanRecord* Budgets = nullptr;
  budgets::TUderUse* Uder = nullptr;
  budgets::TNachUse* Nach = nullptr;
  TCodeChoice Choose;
};

class TMainView : public mainwindow::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, TCodeChoice choose);
  TCodeChoice Choose;

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;

 protected:
  TQzForm* CardMake(int kind) override;
};

// The budget moved into its card and back through the card's model.
class TMainRob : public mainwindow::TMainRob {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

class TFormMain : public mainwindow::TFormMain {
 public:
  TFormMain(plat::ui::Component* owner, const TBudgetFiles& files);

  plat::ui::MenuItem *MenuServ, *MenuServParam;
  plat::ui::ToolButton* ToolButtonParam;
  plat::ui::BitBtn *BitBtn2, *BitBtn1;

  void BitBtn2Click();  // the proportional deductions
  void BitBtn1Click();  // the accruals out of the calculation

 private:
  TBudgetFiles files_;
};

// The window behind Execute (choose false) and ExecuteCard (choose true,
// started on the budget of `key`, which becomes the chosen one). True when a
// budget was chosen; false too when a file could not be prepared.
bool BudgetsWindow(const TBudgetFiles& files, bool choose, std::string& key);

}  // namespace yolan
