/*
 * Builds the window that lists work orders for choosing one, and prints a department summary of
 * the listed orders. The view is given TMainRob as its record job, while the summary goes back
 * through the view's rows to Clone.Use and loads each record into a TOrderCard. Those cards pass
 * through SummaryEntries and SummaryWrite into one text, which is printed as a file. The
 * constructor needs Clone.Use set, and the view must be in place before ListedOrders runs.
 */
#include "modules/Quorin10a/Main.h"

#include <memory>

#include "library/base/QzFile.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/LinkedView.h"
#include "modules/Quorin10a/Documents.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/MainRob.h"
#include "modules/common/QzPrint.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace quorin {

namespace ui = plat::ui;

namespace {

class TOrderList : public karsen::linked::TMainView {
 public:
  // The job keeps clone by reference, so clone must outlive this view.
  TOrderList(ui::Panel* panel, TQuorinItem& clone, TFormMain::TCardMaker card)
      : karsen::linked::TMainView(panel, std::move(card), std::make_unique<TMainRob>(clone)) {}

  void ColumnsDefine() override {
    using mainwindow::SortedColumn;
    std::vector<TQzColLiItem> columns = {
        SortedColumn("Номер наряда"_cp, kColWidthShare, 20, {}, QzColLiValue::Integer, kColAlignRight),
        SortedColumn("Название наряда"_cp, kColWidthShare, 80, {}, QzColLiValue::Plain, kColAlignLeft)};
    for (TQzColLiItem& c : columns) c.SortMode = QzColLiSort::AscendingOrOff;
    ColumnsSet(std::move(columns));
  }

  // The two values stand in the column order of ColumnsDefine, number then name; a column added
  // there needs its value here too.
  void FillRecord(TQzBase& record) override {
    RowFill(record, {record.FieldGet(kNumber, ""), record.FieldGet(kName, "")});
  }
};

mainwindow::TWindowLook ListLook() {
  mainwindow::TWindowLook look = mainwindow::OpenerLook("Выбрать карточку"_cp, "Закрыть список"_cp);
  look.ResultOK = "Выбрать"_cp;
  look.Rules.WindowGate = true;
  look.Rules.HideDisabled = true;
  look.Rules.Esc = mainwindow::TKeyRule::Unsearched;
  look.Rules.Del = mainwindow::TKeyRule::Guarded;
  return look;
}

}  // namespace

TFormMain::TFormMain(TQuorinItem& clone, TCardMaker card) : mainwindow::TFormMain(nullptr, ListLook()), Clone(clone) {
  ViewSet(std::make_unique<TOrderList>(PanelMain, clone, std::move(card)));
  Bind(clone.Clone, *clone.Use);
  const mainwindow::TServiceCommand params = ServiceCommandAdd(
      {"MenuServ", "MenuServParam", "BitBtnParam", "ToolButtonParam"}, "Параметры"_cp, "Параметры табеля"_cp,
      [this] { MenuServParamClick(); });
  // ParamsShow disables three of these through the members, so they are assigned before its first
  // call below.
  MenuServ = params.Menu;
  MenuServParam = params.Item;
  BitBtnParam = params.Button;
  ToolButtonParam = params.Tool;
  BitBtn1 = RefButton(this, PanelResult, "BitBtn1", "&Печать "_cp, "Просмотр и печать документа"_cp, 8, 100);
  BitBtn1->OnClick = [this](ui::Object*) { BitBtn1Click(); };
  ParamsShow();
  // The commands are disabled again each time this hook runs, not just once at construction.
  OnCommandsShown = [this] { ParamsShow(); };
}

TFormMain::~TFormMain() = default;

// the settings of the timesheet are not this module's: shown, never offered
void TFormMain::ParamsShow() {
  MenuServParam->SetEnabled(false);
  BitBtnParam->SetEnabled(false);
  ToolButtonParam->SetEnabled(false);
}

bool TFormMain::ExecuteShow() { return ExecuteChooseFrom(nullptr); }

bool TFormMain::ExecuteCardShow(std::string& key) { return ExecuteChooseFrom(&key); }

std::vector<TOrderCard> TFormMain::ListedOrders() {
  std::vector<TOrderCard> orders;
  if (!Clone.Use) return orders;
  for (int index = 0; index < View->ListBox->Count(); ++index) {
    int kind = -1;
    std::string key;
    // A row without a code or a readable record is passed over, so the result can be shorter than
    // the list and its positions need not match row numbers.
    if (!View->ItemCodes->ItemGet(View->RowOfIndex(index), kind, key)) continue;
    TQzBase record;
    if (Clone.Use->RecordOfCode(kind, key, record)) orders.emplace_back().Load(record);
  }
  return orders;
}

void TFormMain::BitBtn1Click() {
  BitBtn1->SetEnabled(false);
  std::string text;
  if (TDllParvis08a* departments = Clone.Departments())
    SisterCall(*departments, [&] {
      // Works on a copy, so leaving the choice window without a choice keeps the earlier
      // Department.
      std::string key = Department;
      if (!departments->ExecuteCard(key)) return false;
      Department = key;
      std::string name;
      departments->FindNameOfCardDef(key, "", name);
      const std::vector<TSummaryEntry> entries = SummaryEntries(ListedOrders(), key);
      TDllHovak10a* catalogue = Clone.Catalogue();
      // Without the catalogue the summary is still written, from an empty set of names.
      text = SummaryWrite(name, entries, catalogue ? CatalogueGuarded(*catalogue) : TCatalogueNames{});
      return true;
    });
  QzDocumentPrint(SummaryFile(Clone.PathData), Clone.PrnApp, [&](TQzFile& f) { f.WriteStr(text); });
  BitBtn1->SetEnabled(true);
}

}  // namespace quorin
