/*
 * Builds the window that lists a month's timesheets and ties it to the two bound modules.
 * TSheetList supplies the columns, the rows and the card, and gives the base view a TSheetRob,
 * which removes a timesheet's file when its record is deleted. The form installs that view, binds
 * it to the clone's list record and routes a chosen row to TableOpen, which opens the timesheet
 * through Rindo08a and closes it after its window. The clone is held by reference throughout, so
 * it has to outlive the form.
 */
#include "modules/Gendo08a/Main.h"

#include <memory>

#include "library/base/QzAsk.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Gendo08a/Gendo.h"
#include "modules/common/MainCard.h"
#include "modules/common/MainRob.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace gendo {

namespace ui = plat::ui;
using namespace timesheet;

namespace {

// A timesheet's card: its name and the norms, each trimmed into the record.
const TRefCard& SheetCard() {
  // Built once, on the first call, and handed out by reference to every card made later.
  static const TRefCard card{.Width = 480,
                             .Height = 200,
                             .MinWidth = 400,
                             .MinHeight = 200,
                             .MaxHeight = 300,
                             .Edits = {{"EditName", "Наименование"_cp, kListName, "Наименование табеля"_cp},
                                       {"EditDays", "Норма в днях"_cp, kNormDays},
                                       {"EditHours", "Норма в часах"_cp, kNormHours}},
                             .FocusEdit = "EditName"};
  return card;
}

// The card job of the list: a timesheet deleted takes its file with it
// first, so a later timesheet given the same key starts empty; a file that
// cannot be removed keeps the timesheet, and the user is told which once
// the list file is closed again (the list refills when the message goes).
class TSheetRob : public ::TMainRob {
 public:
  explicit TSheetRob(const TGendoItem& clone) : clone_(clone) {}
  bool RecordDeleting(int, TQzBase& record, TQzBCnt*) override {
    const std::string file = RindoFile(clone_.PathData, clone_.Year, kRindoStem, clone_.Month,
                                       record.FieldGet(kQzFieldCode, ""), kRindoExtension);
    // Cleared on each deletion, so a failure from an earlier one is not reported again by
    // DeleteFinish.
    kept_.clear();
    // An empty file name or a timesheet that never got a file lets the deletion go ahead. The
    // order of the tests matters: DeleteFile is tried only on a file that exists, so its failure
    // means a file is really left behind.
    if (file.empty() || !plat::FileExists(file) || plat::DeleteFile(file)) return true;
    kept_ = file;
    return false;
  }
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override {
    ::TMainRob::DeleteFinish(kind, record, collector);
    // kept_ carries the failure over from RecordDeleting. Empty means that nothing was refused and
    // there is nothing to tell.
    if (kept_.empty()) return;
    AskCancel("Внимание!"_cp, "Отмена"_cp,
              std::string("\rОшибка удаления файла:\r"_cp) + TextWrap(kept_, 40, "\\_", "\r") + "\r");
    kept_.clear();
  }

 private:
  // Held by reference, so the folder, year and month are those of the clone at the moment of the
  // deletion.
  const TGendoItem& clone_;
  std::string kept_;  // the timesheet's file that could not be removed
};

class TSheetList : public mainwindow::TMainView {
 public:
  TSheetList(ui::Panel* panel, const TGendoItem& clone)
      : mainwindow::TMainView(panel, std::make_unique<TSheetRob>(clone)) {}

  void ColumnsDefine() override {
    using mainwindow::SortedColumn;
    std::vector<TQzColLiItem> columns = {
        SortedColumn("Код"_cp, kColWidthText, 0, "00", QzColLiValue::Text, kColAlignRight),
        SortedColumn("Табель"_cp, kColWidthShare, 100, {}, QzColLiValue::Plain, kColAlignLeft),
        SortedColumn("Дни"_cp, kColWidthText, 0, "00000", QzColLiValue::Text, kColAlignRight),
        SortedColumn("Часы"_cp, kColWidthText, 0, "00000", QzColLiValue::Text, kColAlignRight)};
    // The list starts out ordered by the code column.
    columns[0].SortDir = QzColLiDir::Ascending;
    ColumnsSet(std::move(columns));
  }

  void FillRecord(TQzBase& record) override {
    const std::string key = record.FieldGet(kQzFieldCode, "");
    // The key is stored once per row, in step with RowAdd. Adding it without a row, or the other
    // way round, would pair rows with the wrong timesheets.
    ItemCodes->ItemAdd(0, key);
    // Cell 0 holds the record mark, so the four columns of ColumnsDefine fill cells 1 to 4: code,
    // name, days, hours. A new column has to be added in both places in the same order.
    CellAdd(0, mainwindow::RecordMark(record));
    CellAdd(1, key);
    CellAdd(2, record.FieldGet(kListName, ""));
    CellAdd(3, record.FieldGet(kNormDays, ""));
    CellAdd(4, record.FieldGet(kNormHours, ""));
    RowAdd();
  }

 protected:
  TQzForm* CardMake(int) override {
    auto* card = new ::TFormMainCard(nullptr, SheetCard());
    // Only the two norms get the numeric key filter. The name takes free text.
    for (const char* name : {"EditDays", "EditHours"}) card->EditOf(name)->OnKeyPress = KeyPressMoney;
    return card;
  }
};

}  // namespace

TFormMain::TFormMain(TGendoItem& clone)
    : mainwindow::TFormMain(nullptr, mainwindow::OpenerLook("Открыть табель"_cp, "Закрыть список табелей"_cp)),
      Clone(clone) {
  // View is used further down to attach the row handler, so the view has to be installed first.
  ViewSet(std::make_unique<TSheetList>(PanelMain, clone));
  // Use is dereferenced here, which is why the module's Execute tests Opened() before it makes the
  // form.
  Bind(clone.Clone, *clone.Use);
  SetCaption("Список табелей"_cp);
  // a chosen row opens its timesheet, the list stays
  View->OnItemChoose = [this](TQzBVisIt&, std::int32_t, int kind, const std::string& key) { TableOpen(kind, key); };

  // The four pointers have no initial values in the header. They are set from the controls this
  // call returns and must not be read earlier.
  const mainwindow::TServiceCommand params = ServiceCommandAdd(
      {"MenuService", "MenuServiceParameters", "BitBtnParameters", "ToolButtonParameters"}, "Параметры"_cp,
      "Параметры табеля"_cp, [this] { ParametersClick(); });
  MenuService = params.Menu;
  MenuServiceParameters = params.Item;
  BitBtnParameters = params.Button;
  ToolButtonParameters = params.Tool;
}

TFormMain::~TFormMain() = default;

// A row's kind makes no difference here. With no binding nothing happens, and with one whose
// module is not loaded the user gets its message.
void TFormMain::TableOpen(int, const std::string& key) {
  TDllRindo08a* rindo = Clone.Rindo();
  if (!rindo) return;
  if (rindo->Unloaded()) {
    rindo->MissingMessage();
    return;
  }
  // The suffix selects the file that Alarm opens, so it has to be set first. When Alarm gives 0
  // nothing was opened, and the method leaves without Retreat.
  rindo->FileSuffixSet(key);
  if (rindo->Alarm() == 0) return;
  std::string name, days, hours;
  // The name and norms come from the list's record under this key and are passed on, because the
  // timesheet window shows them but the list owns them.
  Clone.Use->FieldOfCode(0, key, kNormHours, hours);
  Clone.Use->FieldOfCode(0, key, kNormDays, days);
  Clone.Use->FieldOfCode(0, key, kListName, name);
  rindo->ExecuteTable(name, days, hours);
  rindo->Retreat();
}

void TFormMain::ParametersClick() {
  // There is no Unloaded test here as in TableOpen: the binding is passed to QzGuardedCall
  // together with the call.
  if (TDllFerrin08a* ferrin = Clone.Ferrin()) QzGuardedCall(*ferrin, [&] { return ferrin->Execute(); });
}

}  // namespace gendo
