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
  look.Rules = {.WindowGate = true,
                .NounTexts = true,
                .ChooseVerb = "Открыть "_cp,
                .HideDisabled = true,
                .Esc = TKeyRule::Guarded,
                .Del = TKeyRule::Guarded};
  look.BrowseChooses = true;
  return look;
}

}  // namespace

// ---- List ----

TMainView::TMainView(ui::Panel* panel, TCodeChoice choose)
    : mainwindow::TMainView(panel, std::make_unique<TMainRob>()), Choose(std::move(choose)) {}

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  TQzColLiItem* chain = ColumnAdd({.Number = 3, .WidthKind = kColWidthFixed, .Width = 10});
  chain = ColumnAdd({.Number = 2, .WidthKind = kColWidthShare, .Width = 100, .SortMode = QzColLiSort::AscendingOrOff,
                     .SortImageUp = mainwindow::kImageUp, .SortImageDown = mainwindow::kImageDown,
                     .SortImagePos = kColImageRight, .Caption = std::string("Название бюджета"_cp),
                     .CaptionAlign = kColAlignCenter, .ValueMode = kColKeepShown, .Next = chain});
  chain = ColumnAdd({.Number = 1, .WidthKind = kColWidthChars, .Width = 10, .FillChar = '0',
                     .SortMode = QzColLiSort::AscendingOrOff, .ValueType = QzColLiValue::Text,
                     .SortImageUp = mainwindow::kImageUp, .SortImageDown = mainwindow::kImageDown,
                     .SortImagePos = kColImageRight, .Caption = std::string("Код"_cp), .CaptionAlign = kColAlignCenter,
                     .ValueMode = kColKeepShown, .CellAlign = kColAlignRight, .Next = chain});
  Columns->Next = mainwindow::StatusColumnAdd(chain);
  ColumnsBuild();
  ColumnsFit();
  EndUpdate();
}

void TMainView::FillRecord(TQzBase& record) {
  const std::string key = record.FieldGet(kQzFieldCode, "");
  ItemCodes->ItemAdd(0, key);
  CellAdd(0, mainwindow::RecordMark(record));
  CellAdd(1, key);
  CellAdd(2, record.FieldGet(budgets::kName, ""));
  RowAdd();
}

TQzForm* TMainView::CardMake(int) { return new TFormMainCard(nullptr, Choose); }

void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) {
    c->Model.Load(record);
    c->FromModel();
  }
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormMainCard*>(card)) {
    c->ToModel();
    c->Model.Store(record);
  }
}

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
  Bind(files.Clone, *files.Budgets);
  Files = {files.Uder, files.Nach};
}

void TFormMain::BitBtn2Click() { ListWindow<TFormUder>(files_.Clone, *files_.Uder, files_.Choose); }
void TFormMain::BitBtn1Click() { ListWindow<TFormNach>(files_.Clone, *files_.Nach, files_.Choose); }

bool BudgetsWindow(const TBudgetFiles& files, bool choose, std::string& key) {
  TFormMain form(nullptr, files);
  form.CaptionFromNoun();
  if (!choose) return form.Execute(true, true, true);
  form.RowIndex = key.empty() ? -1 : 0;
  form.RowKey = key;
  if (!form.ExecuteChoose(true, true, true)) return false;
  key = form.RowKey;
  return true;
}

}  // namespace yolan
