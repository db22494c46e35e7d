#pragma once
// The two lists beside the budgets: the deductions calculated in proportion
// to all accruals (TFormUder, "&Удержания") and the accruals the
// calculation does not use (TFormNach, "&Начисления"). Twins over the
// card-file window as a batch (540 by 360, "Выход" first, the pop-up menu,
// the progress label, the run's log lines and the warning beyond 200 rows)
// in browse mode, with the command texts from the list's noun ("Выбрать
// удержание" ...) and quick search by name. A record is added or edited by
// choosing its code in the code book: the card is never shown.
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/Yolan08a/Main.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/mainwindow/MainView.h"

namespace budgets {
class TListUse;
}

namespace yolan {

// The card of a list's record: never shown, it carries the code, its name
// and the record class.
class TFormUderCard : public TQzForm {
 public:
  using TQzForm::TQzForm;
  std::string Code, Name;
  TQzBUseIt* Use = nullptr;
};
using TFormNachCard = TFormUderCard;

// The card's show is the code book's choice, started on the record's code;
// the quiet card answers OK. НАЧ and НАЗ go into the card and back trimmed.
class TUderRob : public mainwindow::TMainRob {
 public:
  explicit TUderRob(TCodeChoice choose) : Choose(std::move(choose)) {}
  TCodeChoice Choose;

  int CardShow(int kind, TQzForm* card, bool isAdd) override;
  int CardQuiet(int kind, TQzForm* card, bool isAdd) override;
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  // Logged "CardEdit..." and "CardEdit Done" at level 10.
  bool EditRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet) override;
};
using TNachRob = TUderRob;

// Mark, "Нач." (its footer counts the rows), "Наименование", with the quick
// search on the name.
class TUderView : public mainwindow::TMainView {
 public:
  TUderView(plat::ui::Panel* panel, TCodeChoice choose);

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;

 protected:
  TQzForm* CardMake(int kind) override;
};
using TNachView = TUderView;

class TFormUder : public mainwindow::TFormMain {
 public:
  TFormUder(plat::ui::Component* owner, std::int32_t clone, budgets::TListUse& use, TCodeChoice choose,
            std::string_view name = "FormUder");
};

class TFormNach : public TFormUder {
 public:
  TFormNach(plat::ui::Component* owner, std::int32_t clone, budgets::TListUse& use, TCodeChoice choose)
      : TFormUder(owner, clone, use, std::move(choose), "FormNach") {}
};

// The list window of the clone's record class, in browse mode.
template <class Form>
bool ListWindow(std::int32_t clone, budgets::TListUse& use, TCodeChoice choose) {
  Form form(nullptr, clone, use, std::move(choose));
  form.CaptionFromNoun();
  return form.Execute(true, true, true);
}

}  // namespace yolan
