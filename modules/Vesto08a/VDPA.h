#pragma once
// The window of a salary or advance statement: its lines (totals lines whose
// КВЕД is the statement's key) in the card-file window as a batch (the run's
// log lines, the warning beyond 200 rows), a line's editor, and "Добавить
// &список", which fills an empty statement from a choice of people. The
// bank statement's window is the same with the card account on every line
// and its files for the bank (the TDPVD classes).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Vesto08a/Bank.h"
#include "modules/Vesto08a/Context.h"
#include "modules/Vesto08a/Line.h"
#include "modules/Vesto08a/Print.h"
#include "modules/Vesto08a/Spis.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/mainwindow/MainView.h"

namespace vesto {

class TVDPAUse;
class TDPVDUse;

// The look every statement window shares: a batch of lines with the
// commands named after the record noun, a pop-up menu on the list.
mainwindow::TWindowLook StatementLook(bool bank = false);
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
  TFormVDPACard(plat::ui::Component* owner, const TStatementContext& context, const TStatement& statement)
      : TFormVDPACard(owner, context, statement, false) {}

  const TStatementContext& Context;
  const TStatement Statement;
  TLine Line;

  plat::ui::Edit *EditTN, *EditKod, *EditFIO, *EditYolan, *EditKYolan, *EditSym, *EditUd, *EditUD_Name, *EditDb,
      *EditKr, *EditK_Vd, *EditOtd, *EditKZP;
  plat::ui::Button *Button1, *ButtonYolan, *Button5, *Button4, *Button2, *Button3;
  plat::ui::BitBtn *BitBtnTarloClear, *BitBtnOK, *BitBtnCancel;
  plat::ui::Edit* EditLS = nullptr;  // a bank line's card account

  void FromModel();
  void ToModel();
  void FormActivate();
  void Button1Click();      // the person
  void ButtonYolanClick();  // the budget
  void BitBtnTarloClearClick();
  void Button5Click();  // the amount
  void Button4Click();  // the deduction code
  void BitBtnOKClick();

 protected:
  // With `bank` the editor is 360 by 380 with the card account under the name.
  TFormVDPACard(plat::ui::Component* owner, const TStatementContext& context, const TStatement& statement, bool bank);

 private:
  // The person of the kept key: number, name, department; on an advance
  // statement the person's accounts of the code, shown only; on a bank
  // statement the card account of the card's parameter ККАР.
  void PersonShow();
  std::string budgetName_;
};

// A bank line's editor: the key is stored as typed, the account is the
// line's, the deduction and КЗР stay the statement's.
class TFormDPVDCard : public TFormVDPACard {
 public:
  TFormDPVDCard(plat::ui::Component* owner, const TStatementContext& context, const TStatement& statement)
      : TFormVDPACard(owner, context, statement, true) {}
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

// The bank line's job: the line's own rules (ПРМ, КОД as typed, no БЮД) go
// by the statement's type.
class TDPVDRob : public TVDPARob {
 public:
  using TVDPARob::TVDPARob;
};

// Mark, "Т.ном" (the row count below), "Фамилия И.О.", on a bank statement
// "Лицевой счет", "Сумма" (the total below); only the lines of the statement.
class TVDPAView : public mainwindow::TMainView {
 public:
  TVDPAView(plat::ui::Panel* panel, const TStatementContext& context, const TStatement& statement)
      : TVDPAView(panel, context, statement, false) {}
  const TStatementContext& Context;
  const TStatement Statement;
  const bool Bank;

  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;
  int SumColumn() const { return Bank ? 4 : 3; }
  // The footer texts as shown: the row count and the total.
  std::string CountShown() const;
  std::string TotalShown() const;
  // A hidden editor of the statement's kind, for a quiet add.
  std::unique_ptr<TFormVDPACard> CardNew() const;

 protected:
  TVDPAView(plat::ui::Panel* panel, const TStatementContext& context, const TStatement& statement, bool bank);
  TQzForm* CardMake(int kind) override;
};

class TDPVDView : public TVDPAView {
 public:
  TDPVDView(plat::ui::Panel* panel, const TStatementContext& context, const TStatement& statement)
      : TVDPAView(panel, context, statement, true) {}
};

class TFormVDPA : public mainwindow::TFormMain {
 public:
  TFormVDPA(plat::ui::Component* owner, std::int32_t clone, TVDPAUse& use, const TStatementContext& context,
            const TStatement& statement)
      : TFormVDPA(owner, clone, use, context, statement, false) {}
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
  // The window's published writer keeps its name.
  std::string __RTF0504401() const;  // NOLINT(bugprone-reserved-identifier)
  // "RasPlatVed.rtf" and "PlatVed.rtf" in the data folder, written and opened;
  // both print buttons disabled meanwhile.
  void BitBtnRtf1Click();
  void BitBtnRtfClick();

 protected:
  TFormVDPA(plat::ui::Component* owner, std::int32_t clone, TVDPAUse& use, const TStatementContext& context,
            const TStatement& statement, bool bank);
  TVDPAUse& use_;

 private:
  void Print(const std::string& file, const std::function<std::string()>& write);
};

// The bank statement's window: the salary window with the menu "Выходной
// файл и печать", whose four commands write the list as shown (rows, keys,
// footers) with the header and settings into the bank's files.
class TFormDPVD : public TFormVDPA {
 public:
  TFormDPVD(plat::ui::Component* owner, std::int32_t clone, TDPVDUse& use, const TStatementContext& context,
            const TStatement& statement);

  std::string PayOrder, PayOrderDate;  // ПЛН, ПЛД of the header
  plat::ui::MenuItem *MenuOut, *DBF1, *xml1, *csv1, *File1;
  plat::ui::SaveDialog* SaveDialog1;

  TBankHeader BankHeader() const;
  TBankList BankList() const;

  void BitBtnDBFClick();  // the dBase list, then the paged register on request
  void xml1Click();
  void csv1Click();
  void BitBtnFileClick();  // the fixed-width files, then the card-list register

 private:
  void SpisRun(TSpisFormat format);
  // "12org_sb.rtf" in the data folder anew, opened.
  void RegisterPrint(const std::function<void(std::string&)>& write);
  void RegisterOffer(std::string_view title, std::string_view text);
};

}  // namespace vesto
