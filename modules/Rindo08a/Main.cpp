/*
 * Adds filling by list and printing to the common main window, for one clone's timesheet.
 * TableFormCreate builds the window and makes it ready in a fixed order, and Execute runs it. Both
 * commands work through the clone's record base and the list's parameters, so the form must be
 * bound and the parameters read before either is used.
 */
#include "modules/Rindo08a/Main.h"

#include "library/base/QzFile.h"
#include "library/records/QzBUseIt.h"
#include "modules/Rindo08a/MainAdd.h"
#include "modules/Rindo08a/Print.h"
#include "modules/Rindo08a/Rindo.h"
#include "modules/common/QzPrint.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace rindo {

namespace ui = plat::ui;

namespace {

mainwindow::TWindowLook TimesheetLook() {
  mainwindow::TWindowLook look{.Width = 780, .Height = 540, .MinWidth = 540, .MinHeight = 400};
  look.OKHint = "Выбрать строку"_cp;
  look.CancelHint = "Закрыть табель"_cp;
  look.Rules.NounTexts = true;
  look.Rules.ChooseVerb = "Выбрать "_cp;
  look.Maximized = true;
  look.Progress = true;
  return look;
}

}  // namespace

TFormMain::TFormMain(TRindoItem& clone, TPersons& persons, TDepartments& departments)
    : mainwindow::TFormMain(nullptr, TimesheetLook()), Clone(clone), Persons(persons), Departments(departments) {
  ViewSet(std::make_unique<TMainView>(PanelMain, clone.Year, clone.Month, &persons));
  MenuEditAddList = RefMenuItem(this, MenuEdit, "MenuEditAddList", "Списком..."_cp, "Заполнить табель списком"_cp);
  MenuEditPrint = RefMenuItem(this, MenuEdit, "MenuEditPrint", "Пе&чать"_cp, "Печать табеля"_cp);
  BitBtnAddList = EditButtonAdd("BitBtnAddList", "Списком..."_cp, "Заполнить табель списком"_cp);
  BitBtnPrint = EditButtonAdd("BitBtnPrint", "Пе&чать"_cp, "Печать табеля"_cp);
  // Menu item, button and tool button share one path: the button clicks the item, and the item
  // calls the method. The handlers capture copies because the loop's variables are gone by the
  // time of a click.
  for (auto [item, button, click] : {std::tuple{MenuEditAddList, BitBtnAddList, &TFormMain::BitBtnAddListClick},
                                     std::tuple{MenuEditPrint, BitBtnPrint, &TFormMain::BitBtnPrintClick}}) {
    item->OnClick = [this, click = click](ui::Object*) { (this->*click)(); };
    button->OnClick = [item = item](ui::Object*) { item->Click(); };
    // Cuts off the six letters of "BitBtn": "BitBtnPrint" gives "ToolPrint".
    ToolButtonAppend(std::string("Tool") + std::string(button->Name().substr(6)), item);
  }
}

TFormMain::~TFormMain() = default;

bool TFormMain::Execute() {
  // Without the card module the window does not open and the result is false.
  TDllKarsen08a* karsen = Clone.Karsen();
  if (!karsen) return false;
  return QzGuardedCall(*karsen, [this] { return mainwindow::TFormMain::Execute(true, true, true); });
}

void TFormMain::BitBtnAddListClick() {
  TRindoItem& c = Clone;
  FillByList(*c.Use, List().Parameters, c.Year, c.Month, Persons, [&](TFillChoice& choice) {
    TFormMainAdd dialog(nullptr, List().Parameters, c.Year, c.Month, &Departments);
    dialog.CloneNo = c.Clone;
    dialog.Choice = choice;
    // The choice is set first and then shown in the controls. It is read back only after OK, so a
    // cancelled dialog leaves the caller's choice untouched.
    dialog.FromChoice();
    if (dialog.ShowModal() != ui::mrOk) return false;
    dialog.ToChoice();
    choice = dialog.Choice;
    return true;
  });
}

void TFormMain::BitBtnPrintClick() {
  TMainView& list = List();
  list.SearchHide();
  list.TimerLock();
  list.FormDisable();
  // Runs on every way out, an exception included, so the list cannot stay disabled or its timer
  // locked. The cleared stamp makes the timer call read the list again.
  plat::Finally back([&] {
    list.FormEnable();
    list.TimerUnlock();
    // the list read again at once
    Clone.Use->Stamp.Clear();
    list.TimerTimer();
  });
  // The rows are taken once, so the total in the progress text stays the same throughout.
  const std::vector<TPrintRow> rows = list.PrintRows();
  const TTimesheetRtf rtf({.Year = Clone.Year,
                           .Month = Clone.Month,
                           .Name = Clone.Name,
                           .NormDays = Clone.NormDays,
                           .NormHours = Clone.NormHours,
                           .ParameterNames = list.Parameters.Names});
  QzDocumentPrint(PrintFileName(Clone.PrnPath, Clone.Suffix), Clone.PrnApp, [&](TQzFile& file) {
    file.WriteStr(rtf.Begin());
    int number = 0;
    for (const TPrintRow& row : rows) {
      ++number;
      LabelProgress->SetCaption(std::to_string(number) + " / " + std::to_string(rows.size()));
      file.WriteStr(rtf.Row(number, row));
      // Lets the progress text repaint during a long print. Other waiting events run here too,
      // which is why the list was disabled and its timer locked beforehand.
      ui::App().ProcessMessages();
    }
    file.WriteStr(rtf.End());
  });
}

std::unique_ptr<TFormMain> TableFormCreate(TRindoItem& clone, TPersons& persons, TDepartments& departments) {
  auto form = std::make_unique<TFormMain>(clone, persons, departments);
  form->Bind(clone.Clone, *clone.Use);
  // The parameters must be in place before ColumnsDefine, which builds the list's columns; the
  // update pair around it holds back redrawing. The caller owns the form and must keep persons and
  // departments alive as long as it.
  form->List().Parameters = ParametersRead(clone);
  form->List().BeginUpdate();
  form->List().ColumnsDefine();
  form->List().EndUpdate();
  return form;
}

}  // namespace rindo
