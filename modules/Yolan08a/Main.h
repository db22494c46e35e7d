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
#include <string_view>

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

// The rules of the older window's commands, the choose command named by its verb.
mainwindow::TCommandRules OlderRules(std::string_view chooseVerb);

// The lists of these windows: the status column, a code right-aligned in
// `codeWidth` characters, the name over the rest (the footer below the code
// counting the rows where told), a closing column; a record's row its key,
// mark, code and name.
void CodeNameColumns(mainwindow::TMainView& list, std::string_view codeCaption, int codeWidth,
                     std::string_view nameCaption, bool count);
void CodeNameRow(mainwindow::TMainView& list, TQzBase& record, std::string_view code, std::string_view name);

// The budgets: key and name; the card is the budget card, which takes its
// record through its model.
class TMainView : public mainwindow::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, TCodeChoice choose);
  TCodeChoice Choose;

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;

 protected:
  TQzForm* CardMake(int kind) override;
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
