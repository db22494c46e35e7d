/*
 * Runs a list of code-and-name records whose content is picked from the code book instead of
 * typed. TFormUder sets up TUderView, which wraps the choice callback in a TUderRob. The card is a
 * plain carrier: CardLoad copies the record's two fields into it, CardShow replaces them with the
 * chosen pair, and CardStore writes them back trimmed.
 */
#include "modules/Yolan08a/Lists.h"

#include <memory>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/budgets/Budgets.h"
#include "platform/codepage.h"

namespace yolan {

namespace ui = plat::ui;

namespace {

mainwindow::TWindowLook ListLook() {
  mainwindow::TWindowLook look;
  look.Width = 540;
  look.Height = 360;
  look.MinWidth = 400;
  look.MinHeight = 200;
  look.Cancel = "Выход"_cp;
  look.CancelHint = "Завершить работу с пачкой"_cp;
  look.Rules = OlderRules("Выбрать "_cp);
  look.Popup = true;
  look.Batch = true;
  return look;
}

}  // namespace

// The choice gets local copies, so a cancelled one leaves the card as it was loaded. A card of
// another type or an empty callback, which would throw if called, ends as a cancel.
int TUderRob::CardShow(int, TQzForm* card, bool) {
  auto* c = dynamic_cast<TFormUderCard*>(card);
  if (!c || !Choose) return ui::mrCancel;
  std::string code = c->Code, name;
  if (!Choose(code, name)) return ui::mrCancel;
  c->Code = code;
  c->Name = name;
  return ui::mrOk;
}

int TUderRob::CardQuiet(int, TQzForm*, bool) { return ui::mrOk; }

void TUderRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormUderCard*>(card)) {
    c->Code = record.FieldGet(budgets::kNach, "");
    c->Name = record.FieldGet(budgets::kName, "");
  }
}

void TUderRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormUderCard*>(card)) {
    record.FieldSet(budgets::kNach, StrTrim(c->Code));
    record.FieldSet(budgets::kName, StrTrim(c->Name));
  }
}

bool TUderRob::EditRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet) {
  LogWrite(10, "CardEdit...");
  // The result is held so that the closing log line follows a refusal as well as a success; an
  // exception skips it.
  const bool ok = mainwindow::TMainRob::EditRecord(kind, code, fileError, card, quiet);
  LogWrite(10, "CardEdit Done");
  return ok;
}

TUderView::TUderView(ui::Panel* panel, TCodeChoice choose)
    : mainwindow::TMainView(panel, std::make_unique<TUderRob>(std::move(choose))) {
  // the row count below the list
  HeaderDown->SetEnabled(true);
  HeaderDown->SetVisible(true);
}

void TUderView::ColumnsDefine() {
  CodeNameColumns(*this, "Нач."_cp, 4, "Наименование"_cp, true);
  BeginUpdate();
  // Column 2 is the name in the numbering of CodeNameColumns, so a change there must be followed
  // here.
  SearchColumnSet(2);
  SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по наименованию"_cp),
                   std::string("Наименование, которое требуется найти"_cp));
  SearchEnable();
  EndUpdate();
}

void TUderView::FillRecord(TQzBase& record) { CodeNameRow(*this, record, budgets::kNach, budgets::kName); }

TQzForm* TUderView::CardMake(int) {
  auto* card = new TFormUderCard(nullptr);
  card->SetName("FormUderCard");
  // The card works on the record class the rob holds at this moment.
  card->Use = Rob->Use;
  return card;
}

TFormUder::TFormUder(ui::Component* owner, std::int32_t clone, budgets::TListUse& use, TCodeChoice choose,
                     std::string_view name)
    : mainwindow::TFormMain(owner, ListLook()) {
  SetName(name);
  // the pop-up's choose item shows only while a record may be chosen
  OnCommandsShown = [this] { PopupOK->SetVisible(Commands.OK.Enabled); };
  // The view takes the choice over, then Bind brings in the record class.
  ViewSet(std::make_unique<TUderView>(PanelMain, std::move(choose)));
  Bind(clone, use);
}

}  // namespace yolan
