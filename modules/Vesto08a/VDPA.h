#pragma once
// The window of a salary or advance statement: its lines (totals lines whose
// КВЕД is the statement's key) in the card-file window as a batch (the run's
// log lines, the warning beyond 200 rows), a line's editor, and "Добавить
// &список", which fills an empty statement from a choice of people.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Vesto08a/Context.h"
#include "modules/Vesto08a/Line.h"
#include "modules/Vesto08a/Print.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/mainwindow/MainView.h"

namespace vesto {

class TVDPAUse;

// The look every statement window shares: a batch of lines with the
// commands named after the record noun, a pop-up menu on the list.
mainwindow::TWindowLook StatementLook();
// A statement line's editor of a fixed size, centred, with its main panel
// and "Сохранить" running `ok`.
struct TStatementCard {
  plat::ui::BitBtn *OK, *Cancel;
  plat::ui::Panel* Main;
};
TStatementCard StatementCardSet(TQzFormMain& card, std::string_view name, int width, int height,
                                 std::function<void()> ok);

// The statement lists' quick search on "Фамилия И.О." (column 2), enabled.
void StatementSearchSet(TQzColLi& list);

// The employee-card module's pick started on `key`: its missing-module
// message when it holds no library; else, under one Alarm, the pick and, when
// a person was chosen, `show` with the key already set. True when chosen.
bool PersonPick(TDllKarsen08a* karsen, std::string& key, const std::function<void()>& show);

// A line's editor (350 by 340): its values are Line's, shown and taken back.
class TFormVDPACard : public TQzFormMain {
 public:
  TFormVDPACard(plat::ui::Component* owner, const TStatementContext& context, const TStatement& statement);

  const TStatementContext& Context;
  const TStatement Statement;
  TLine Line;

  plat::ui::Edit *EditTN, *EditKod, *EditFIO, *EditYolan, *EditKYolan, *EditSym, *EditUd, *EditUD_Name, *EditDb,
      *EditKr, *EditK_Vd, *EditOtd, *EditKZP;
  plat::ui::Button *Button1, *ButtonYolan, *Button5, *Button4, *Button2, *Button3;
  plat::ui::BitBtn *BitBtnTarloClear, *BitBtnOK, *BitBtnCancel;

  void FromModel();
  void ToModel();
  void FormActivate();
  void Button1Click();      // the person
  void ButtonYolanClick();  // the budget
  void BitBtnTarloClearClick();
  void Button5Click();      // the amount
  void Button4Click();      // the deduction code
  void BitBtnOKClick();

 private:
  // The person of the kept key: number, name, department; on an advance
  // statement the person's accounts of the code, shown only.
  void PersonShow();
  std::string budgetName_;
};

class TVDPARob : public mainwindow::TMainRob {
 public:
  explicit TVDPARob(const TStatement& statement) : Statement(statement) {}
  const TStatement Statement;
  // A quiet add stores what its caller put into the editor.
  int CardQuiet(int kind, TQzForm* card, bool isAdd) override;
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

// Mark, "Т.ном" (the row count below), "Фамилия И.О.", "Сумма" (the total
// below); only the lines of the statement.
class TVDPAView : public mainwindow::TMainView {
 public:
  TVDPAView(plat::ui::Panel* panel, const TStatementContext& context, const TStatement& statement);
  const TStatementContext& Context;
  const TStatement Statement;

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;

 protected:
  TQzForm* CardMake(int kind) override;
};

class TFormVDPA : public mainwindow::TFormMain {
 public:
  TFormVDPA(plat::ui::Component* owner, std::int32_t clone, TVDPAUse& use, const TStatementContext& context,
            const TStatement& statement);
  ~TFormVDPA() override;

  const TStatementContext& Context;
  const TStatement Statement;
  // The enterprise's names for the prints.
  std::map<std::string, std::string> Firm;
  plat::ui::BitBtn *BitBtnSps, *BitBtnRtf, *BitBtnRtf1;

  TVDPAView& Lines() const { return static_cast<TVDPAView&>(*View); }
  // The choice of people over the held list; the list refreshed after.
  void BitBtnSpsClick();

  // The list as the prints take it: rows in display order with their lines'
  // keys, and the header with the total under "Сумма".
  std::vector<TPrintRow> PrintRows() const;
  TPrintHeader PrintHeader() const;
  // The form 0504401 of the statement (its totals, positions and headings read now).
  std::string __RTF0504401() const;
  // "RasPlatVed.rtf" and "PlatVed.rtf" in the data folder, written and opened;
  // both print buttons disabled meanwhile.
  void BitBtnRtf1Click();
  void BitBtnRtfClick();

 private:
  void Print(const std::string& file, const std::function<std::string()>& write);
  TVDPAUse& use_;
};

}  // namespace vesto
