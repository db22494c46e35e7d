/*
 * Builds and runs the card list window. The constructor sets the look, adds the service menu with
 * its buttons, then installs the list view and its quick search. CardListRun makes the window on
 * the stack, binds it to a clone and runs it for browsing or for choosing. The prints of all cards
 * take their codes from RowCodes at the moment of the click, so they follow the lines as the list
 * then shows them, and use the context copied at construction.
 */
#include "modules/Karsen/Main.h"

#include <memory>

#include "modules/Karsen/CardPrint.h"
#include "modules/Karsen/MainUse.h"
#include "modules/Karsen/MainView.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace karsen {

namespace ui = plat::ui;
using mainwindow::TKeyRule;

namespace {

mainwindow::TWindowLook CardListLook() {
  return {.Width = 600,
          .Height = 480,
          .MinWidth = 600,
          .MinHeight = 360,
          .MenuOK = "Выбрать карточку"_cp,
          .ToolOK = "Выбрать карточку"_cp,
          .ResultOK = "Выбрать"_cp,
          .OKHint = "Выбрать карточку"_cp,
          .Cancel = "Закрыть"_cp,
          .CancelHint = "Закрыть список"_cp,
          .ResultRightGap = 4,
          .Rules = {.WindowGate = true,
                    .NounTexts = true,
                    .HideDisabled = true,
                    .Esc = TKeyRule::Unsearched,
                    .Del = TKeyRule::Guarded},
          .NounButtonCaptions = false,
          .BrowseChooses = true};
}

}  // namespace

TFormMain::TFormMain(ui::Component* owner, TCardFields fields, const TCardContext& context)
    : mainwindow::TFormMain(owner, CardListLook()), context_(context) {
  PanelEdit->SetWidth(128);
  PanelResult->SetHeight(33);
  MenuServ = MenuAdd("MenuServ", "Сервис"_cp);
  MenuServPrnNDFL1 = RefMenuItem(this, MenuServ, "MenuServPrnNDFL1", "Печать 1-НДФЛ (все сотрудники)"_cp);
  MenuServPrnKarSpr = RefMenuItem(this, MenuServ, "MenuServPrnKarSpr", "Печать Карточки-справки (все сотрудники)"_cp);
  MenuServParam = RefMenuItem(this, MenuServ, "MenuServParam", "Параметры"_cp);
  MenuServPrnNDFL1->OnClick = [this](ui::Object*) { MenuServPrnNDFL1Click(); };
  MenuServPrnKarSpr->OnClick = [this](ui::Object*) { MenuServPrnKarSprClick(); };
  MenuServParam->OnClick = [this](ui::Object*) { MenuServParamClick(); };
  BitBtnParam = EditButtonAdd("BitBtnParam", "Параметры"_cp, "Параметры табеля"_cp);
  // The button goes through the menu item's Click, so the action is kept in one place.
  BitBtnParam->OnClick = [this](ui::Object*) { MenuServParam->Click(); };
  ToolButtonParam = ToolButtonAppend("ToolButtonParam", MenuServParam);
  OnCommandsShown = [this] { ServiceShow(); };

  // The view has to be set before the search calls below, which reach it through View.
  ViewSet(std::make_unique<TMainView>(PanelMain, fields, context));
  View->SearchColumnSet(1);
  View->SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по табельному номеру"_cp),
                         std::string("Табельный номер, который требуется найти"_cp));
  View->SearchEnable();
  // while the quick search shows, Enter and Esc belong to it
  View->OnSearchEnter = [this](ui::Object*) {
    BitBtnOK->SetDefault(false);
    BitBtnCancel->SetCancel(false);
  };
  View->OnSearchClose = [this](ui::Object*) {
    BitBtnOK->SetDefault(true);
    BitBtnCancel->SetCancel(true);
  };
}

void TFormMain::ServiceShow() {
  const bool window = Enabled();
  MenuServPrnNDFL1->SetEnabled(window);
  MenuServPrnKarSpr->SetEnabled(window);
  for (ui::Control* c : std::initializer_list<ui::Control*>{BitBtnParam, ToolButtonParam}) c->SetEnabled(false);
  MenuServParam->SetEnabled(false);
}

// the rows as the list shows them, each its card's code (none without a record)
std::vector<std::string> TFormMain::RowCodes() const {
  std::vector<std::string> rows;
  const int n = View ? View->ListBox->Count() : 0;
  // One entry is pushed per displayed line, so positions are kept: three lines with no record on
  // the second give a code, an empty string and a code.
  for (int i = 0; i < n; ++i) {
    int kind = -1;
    std::string code;
    const std::int32_t row = View->RowOfIndexChecked(i);
    // The display index is first turned into a row number. Clearing on failure keeps any text left
    // by ItemGet from passing as a code.
    if (row < 0 || !View->ItemCodes->ItemGet(row, kind, code)) code.clear();
    rows.push_back(code);
  }
  return rows;
}

void TFormMain::MenuServPrnNDFL1Click() { Ndfl1PrintAll(context_, RowCodes(), this); }

void TFormMain::MenuServPrnKarSprClick() { CertificatesPrintAll(context_, RowCodes(), this); }

bool CardListRun(TMainUse& use, const TCardContext& context, std::int32_t clone, const std::string& caption,
                 std::string* key) {
  TFormMain form(nullptr, use.Fields, context);
  form.Bind(clone, use);
  form.SetCaption(caption);
  if (!key) return form.Execute(true, true, true);
  // RowKey carries the card to start on into the dialog and the chosen one out. When choosing
  // fails, *key keeps its old value.
  form.RowIndex = 0;
  form.RowKey = *key;
  if (!form.ExecuteChoose(true, true, true)) return false;
  *key = form.RowKey;
  return true;
}

}  // namespace karsen
