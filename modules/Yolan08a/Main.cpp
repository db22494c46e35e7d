/*
 * Shows the budgets list in its window and supplies the column, row and command setup that the two
 * side lists reuse. BudgetsWindow builds a TFormMain from the clone's record classes; the form
 * makes a TMainView, and that view makes the budget card, with the code book's choice passed down
 * at each step. The side buttons open further lists over the same clone. The record classes are
 * borrowed, so they must outlive the window.
 */
#include "modules/Yolan08a/Main.h"

#include <memory>

#include "library/records/QzBase.h"
#include "modules/Yolan08a/Lists.h"
#include "modules/Yolan08a/MainCard.h"
#include "modules/common/RefControls.h"
#include "modules/common/budgets/Budgets.h"
#include "platform/codepage.h"

namespace yolan {

namespace ui = plat::ui;
using mainwindow::TKeyRule;

namespace {

mainwindow::TWindowLook BudgetsLook() {
  mainwindow::TWindowLook look;
  look.Width = 540;
  look.Height = 480;
  look.MinWidth = 480;
  look.MinHeight = 360;
  look.MenuOK = "Выбрать карточку"_cp;
  look.ToolOK = "Выбрать карточку"_cp;
  look.ResultOK = "Выбрать"_cp;
  look.Cancel = "Закрыть"_cp;
  look.CancelHint = "Закрыть список"_cp;
  look.Rules = OlderRules("Открыть "_cp);
  look.BrowseChooses = true;
  return look;
}

}  // namespace

// Callers pass the verb with its trailing space because the noun follows it: "Открыть " and
// "бюджет" give "Открыть бюджет".
mainwindow::TCommandRules OlderRules(std::string_view chooseVerb) {
  return {.WindowGate = true,
          .NounTexts = true,
          .ChooseVerb = chooseVerb,
          .HideDisabled = true,
          .Esc = TKeyRule::Guarded,
          .Del = TKeyRule::Guarded};
}

// Builds the chain from its tail: a column takes its successor in Next, so the closing column 3 is
// made first, then the name 2, the code 1, and last the status column in front. CodeNameRow writes
// its cells by the same numbers, with 0 for the mark.
void CodeNameColumns(mainwindow::TMainView& list, std::string_view codeCaption, int codeWidth,
                     std::string_view nameCaption, bool count) {
  list.MessagePaint(std::string("Ожидайте..."_cp));
  list.BeginUpdate();
  list.ColumnsClear();
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = 3, .WidthKind = kColWidthFixed, .Width = 10});
  chain = TQzColLi::ColumnAdd({.Number = 2,
                               .WidthKind = kColWidthShare,
                               .Width = 100,
                               .SortMode = QzColLiSort::AscendingOrOff,
                               .SortImageUp = mainwindow::kImageUp,
                               .SortImageDown = mainwindow::kImageDown,
                               .SortImagePos = kColImageRight,
                               .Caption = std::string(nameCaption),
                               .CaptionAlign = kColAlignCenter,
                               .ValueMode = kColKeepShown,
                               .Next = chain});
  chain = TQzColLi::ColumnAdd({.Number = 1,
                               .WidthKind = kColWidthChars,
                               .Width = codeWidth,
                               .FillChar = '0',
                               .SortMode = QzColLiSort::AscendingOrOff,
                               .ValueType = QzColLiValue::Text,
                               .SortImageUp = mainwindow::kImageUp,
                               .SortImageDown = mainwindow::kImageDown,
                               .SortImagePos = kColImageRight,
                               .Caption = std::string(codeCaption),
                               .CaptionAlign = kColAlignCenter,
                               .FooterMode = count ? kColFooterCount : kColFooterNone,
                               .FooterAlign = kColAlignRight,
                               .ValueMode = kColKeepShown,
                               .CellAlign = kColAlignRight,
                               .Next = chain});
  // Columns is a head node that must still stand after ColumnsClear; the real columns hang from
  // its Next. ColumnsBuild and ColumnsFit work on the finished chain, so they follow.
  list.Columns->Next = mainwindow::StatusColumnAdd(chain);
  list.ColumnsBuild();
  list.ColumnsFit();
  list.EndUpdate();
}

void CodeNameRow(mainwindow::TMainView& list, TQzBase& record, std::string_view code, std::string_view name) {
  // The record's key is kept beside the cells, since the shown code may be another field: the
  // budgets show the key itself, the side lists show kNach.
  list.ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  list.CellAdd(0, mainwindow::RecordMark(record));
  list.CellAdd(1, record.FieldGet(code, ""));
  list.CellAdd(2, record.FieldGet(name, ""));
  list.RowAdd();
}

// ---- List ----

TMainView::TMainView(ui::Panel* panel, TCodeChoice choose)
    : mainwindow::TMainView(panel, std::make_unique<mainwindow::TMainRob>()), Choose(std::move(choose)) {}

void TMainView::ColumnsDefine() { CodeNameColumns(*this, "Код"_cp, 10, "Название бюджета"_cp, false); }

void TMainView::FillRecord(TQzBase& record) { CodeNameRow(*this, record, kQzFieldCode, budgets::kName); }

// Choose is copied, not moved, so the view can make further cards.
TQzForm* TMainView::CardMake(int) { return new TFormMainCard(nullptr, Choose); }

// ---- Window ----

TFormMain::TFormMain(ui::Component* owner, const TBudgetFiles& files)
    : mainwindow::TFormMain(owner, BudgetsLook()), files_(files) {
  MenuServ = MenuAdd("MenuServ", "Сервис"_cp);
  MenuServParam = RefMenuItem(this, MenuServ, "MenuServParam", "Параметры"_cp, "Параметры табеля"_cp);
  ToolButtonParam = ToolButtonAppend("ToolButtonParam", MenuServParam);
  BitBtn2 = EditButtonAdd("BitBtn2", "&Удержания"_cp, "удержания расчитываемые пропорционально от  всех начислений"_cp);
  BitBtn2->OnClick = [this](ui::Object*) { BitBtn2Click(); };
  BitBtn1 = EditButtonAdd("BitBtn1", "&Начисления"_cp, "Начисления, не используемые в расчете"_cp);
  BitBtn1->OnClick = [this](ui::Object*) { BitBtn1Click(); };
  // the parameters have no action yet
  OnCommandsShown = [this] {
    MenuServParam->SetEnabled(false);
    ToolButtonParam->SetEnabled(false);
  };
  ViewSet(std::make_unique<TMainView>(PanelMain, files.Choose));
  // Budgets is dereferenced here, and Uder and Nach on a button click, so none of the three may be
  // null.
  Bind(files.Clone, *files.Budgets);
  Files = {files.Uder, files.Nach};
}

void TFormMain::BitBtn2Click() { ListWindow<TFormUder>(files_.Clone, *files_.Uder, files_.Choose); }
void TFormMain::BitBtn1Click() { ListWindow<TFormNach>(files_.Clone, *files_.Nach, files_.Choose); }

bool BudgetsWindow(const TBudgetFiles& files, bool choose, std::string& key) {
  TFormMain form(nullptr, files);
  form.CaptionFromNoun();
  if (!choose) return form.Execute(true, true, true);
  // Without a key no row is named (-1); with one, index 0 goes along with RowKey. For key "7" and
  // a choice of "12", key ends as "12"; a cancel returns before the assignment and leaves "7".
  form.RowIndex = key.empty() ? -1 : 0;
  form.RowKey = key;
  if (!form.ExecuteChoose(true, true, true)) return false;
  key = form.RowKey;
  return true;
}

}  // namespace yolan
