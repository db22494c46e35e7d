/*
 * Carries out the steps of card editing that go through another module, a row dialog or a message,
 * all working on the shared Model. The picks copy looked-up values into it, while the row lists
 * pass from cells to dialog values and back through ValuesOf and CellsFrom. A line is changed or
 * added after its dialog has ended with OK and, for the deduction and parameter lists, its code
 * has proved unique, so a cancelled dialog leaves the list as it was. Numbering and order belong
 * to TCardRows; the code here checks the selection, asks and reports.
 */
#include "modules/Karsen/CardEditor.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/CardCommands.h"
#include "modules/Karsen/MainUse.h"
#include "modules/Karsen/RowForms.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

namespace karsen {

namespace {

// The dialog's flag of an accrual or deduction: "1" not calculated.
constexpr std::string_view kNotCalculated = "1";

// The key column whose text no two lines of the deduction and parameter
// lists may share.
constexpr int kCodeColumn = 2;
bool Unique(TGroupIndex g) { return g == kTaxDeductions || g == kParameters; }

// A group's two dates stand side by side, so DateColumn 4 covers columns 4 and 5. The first test
// is needed for groups without dates: with DateColumn -1 the second comparison alone would take
// column 0 for a date.
bool IsDate(const TRowGroup& g, int column) {
  return g.DateColumn >= 0 && (column == g.DateColumn || column == g.DateColumn + 1);
}

}  // namespace

const std::string_view kDedOrderHelpTitle = "Порядок записи вычетов..."_cp;
// The figures of a table hang together: in variant 3 the excess 500 - 200 = 300 is split 700:100
// into 262.50 and 37.50, so changing one income or deduction means working out the rest again.
const std::string_view kDedOrderHelp = "\r  Порядок записи вычетов при расчете."_cp
                                       "\r  Выбор порядка записи вычетов зависит от того, работает ли сотрудник"_cp
                                       "\rв нескольких отделах и ведется ли учет по обособленным"_cp
                                       "\rподрезделениям (с различными КПП и/или ОКТМО).\r"_cp
                                       "\r  Если обособленных подразделений нет, сотрудник работает в одном "_cp
                                       "\rотделе, то порядок записи может быть любой (Вариант 1, 2, 3 или 4).\r"_cp
                                       "\r  Если сотрудник работает в нескольких отделах (\"по совмещению\")"_cp
                                       "\rи ведется учет по обособленным подразделениям (с различными КПП"_cp
                                       "\rи/или ОКТМО), что требует правильного формирования 6-НДФЛ по"_cp
                                       "\rобособленным подразделениям, то вычеты нужно записывать по отделам,"_cp
                                       "\rпропорционально доходам сотрудника в этих отделах (Вариант 1).\r"_cp
                                       "\r  Если же сотрудник работает в нескольких отделах, но основным"_cp
                                       "\rместом работы является только один отдел, а в остальных -"_cp
                                       "\r\"по совместительству\", то вычеты нужно предоставлять только"_cp
                                       "\rпо основному месту работы (Вариант 2, 3 или 4).\r"_cp
                                       "\r  Варианты 3 и 4 являются Вариантом 2 с заранее определенной реакцией"_cp
                                       "\rна ситуацию, когда учитываемый по основному отделу вычет превышает"_cp
                                       "\rсумму облагаемого НДФЛ дохода по этому отделу."_cp
                                       "\r  Вариант 2 не определяет заранее требуемое действие - в процессе"_cp
                                       "\rрасчета зарплаты, если такая ситуация возникнет, пользователю"_cp
                                       "\rбудет выдан запрос."_cp
                                       "\r  Вариант 3 определяет, что сумма превышения учитываемого вычета"_cp
                                       "\rнад суммой облагаемого дохода основного отдела разносится по остальным"_cp
                                       "\rотделам (пропорционально облагаемым НДФЛ доходам в этих отделах)."_cp
                                       "\r  Вариант 4 определяет, что учитываемый вычет будет уменьшен до"_cp
                                       "\rвеличины облагаемого НДФЛ дохода по основному отделу.\r"_cp
                                       "\rНиже приводится таблица с примером записи вычетов по отделам"_cp
                                       "\rразличными вариантами. Доходы по отделам: 1-200, 2-700, 3-100 рублей."_cp
                                       "\rВычет 500 рублей. Основным отделом сотрудника является \"1\"."_cp
                                       "\r! Отдел ! Доход ! Вычет предоставленный ! Вычет учтенный ! НДФЛ !"_cp
                                       "\r!---------------------------------------------------------------!"
                                       "\r!Вариант 1                                                      !"_cp
                                       "\r!---------------------------------------------------------------!"
                                       "\r!   1   !  200  ! 100                   ! 100            !  13  !"
                                       "\r!   2   !  700  ! 350                   ! 350            !  46  !"
                                       "\r!   3   !  100  !  50                   !  50            !   6  !"
                                       "\r! Итого ! 1000  ! 500                   ! 500            !  65  !"_cp
                                       "\r!---------------------------------------------------------------!"
                                       "\r!Вычет предоставлен и учтен пропорционально доходам             !"_cp
                                       "\r!===============================================================!"
                                       "\r!Вариант 2 не рассматривается, так как он, в зависимости от     !"_cp
                                       "\r!реакции пользователя на запрос при выполнении расчета зарплаты,!"_cp
                                       "\r!станет либо Вариантом 3, либо Вариантом 4.                     !"_cp
                                       "\r!===============================================================!"
                                       "\r!Вариант 3                                                      !"_cp
                                       "\r!---------------------------------------------------------------!"
                                       "\r!   1   !  200  ! 500                   ! 200            !   0  !"
                                       "\r!   2   !  700  !   0                   ! 262.50         !  57  !"
                                       "\r!   3   !  100  !   0                   !  37.50         !   8  !"
                                       "\r! Итого ! 1000  ! 500                   ! 500            !  65  !"_cp
                                       "\r!---------------------------------------------------------------!"
                                       "\r!Превышение учит. вычета (300) разбилось в пропорции 100:700    !"_cp
                                       "\r!===============================================================!"
                                       "\r!Вариант 4                                                      !"_cp
                                       "\r!---------------------------------------------------------------!"
                                       "\r!   1   !  200  ! 500                   ! 200            !   0  !"
                                       "\r!   2   !  700  !   0                   !   0            !  91  !"
                                       "\r!   3   !  100  !   0                   !   0            !  13  !"
                                       "\r! Итого ! 1000  ! 500                   ! 200            ! 104  !"_cp
                                       "\r!---------------------------------------------------------------!"
                                       "\r!Учит. вычет уменьшен до 200. НДФЛ исчислен с суммы дохода 800. !"_cp
                                       "\r!===============================================================!"_cp;

// The tables are lined up with blanks and need a fixed-width font; in a proportional one the
// columns would drift apart.
void DedOrderHelpShow() { InfoShowTextEx(kDedOrderHelpTitle, "Закрыть"_cp, 540, 360, "Courier New", kDedOrderHelp); }

// The row dialog maker captures this, so the editor must stay where it was built: in a copy it
// would still read the Context and Model of the first editor.
TCardEditor::TCardEditor(TCardFields fields, TCardContext context) : Model(fields), Context(context) {
  // Context and Model are read when a dialog is made, so later changes to them count. The clone
  // number goes unused, since the clone is reached through Context.Item.
  RowDialog = [this](TGroupIndex group, std::int32_t, const std::string& cardKey) {
    return RowDialogOf(group, RowSistersOf(Context.Item, Model.Fields), cardKey);
  };
  CardCommandsSet(*this);
}

// ---- Picks ----

namespace {

// The newer module takes the selector in and out; the older one takes it in
// as its own text.
bool PersonChoose(TDllDramin16a& d, std::string& path) { return d.ExecuteCard(path); }
// Gives the older module the same in-and-out form as the newer one, so PersonPickOn can serve
// both. The path is replaced after a successful choice, which leaves the caller's selector alone
// on cancel.
bool PersonChoose(TOlderPersonnel& d, std::string& path) {
  std::string chosen;
  if (!d.ExecuteCard(path, chosen)) return false;
  path = chosen;
  return true;
}

template <class TDll>
bool PersonPickOn(TDll& d, TCardModel& Model) {
  return QzGuardedCall(d, [&] {
    std::string path = Model.Selector;
    // Leaving here, before the first assignment, keeps the old person whole; past this point
    // selector, key, name, number and position are replaced together, so they belong to one
    // person.
    if (!PersonChoose(d, path)) return false;
    Model.Selector = path;
    Model.Key = StrLastField(path);
    const std::string& k = Model.Key;
    // The trims drop the blank of a missing part: the parts "A", "B" and "" give "A B", and "A",
    // "" and "C" give "A C", with no double or trailing blank.
    const std::string second = StrTrim(d.FindName1OfK(k, "") + " " + StrTrim(d.FindName2OfK(k, "")));
    Model.Name = StrTrim(d.FindNameOfK(k, "") + " " + second);
    Model.TabNumber = StrTrim(d.FindTNOfK(k, ""));
    Model.Job = StrTrim(d.FindJobOfK(k, ""));
    return true;
  });
}

}  // namespace

// With both modules set the older one is asked; with neither the card stays as it is.
// PositionRefresh chooses in the same order, so both take the position from the same module.
bool TCardEditor::PersonPick() {
  if (Context.OlderPersonnel) return PersonPickOn(*Context.OlderPersonnel, Model);
  if (Context.Personnel) return PersonPickOn(*Context.Personnel, Model);
  return false;
}

bool TCardEditor::DepartmentPick() {
  if (!Context.Departments) return false;
  TDllParvis08a& d = *Context.Departments;
  const bool chosen = QzGuardedCall(d, [&] {
    std::string key = Model.Otdel;
    if (!d.ExecuteCard(key)) return false;
    Model.Otdel = key;
    return true;
  });
  // DepartmentShow makes a guarded call of its own, so it follows this one instead of running
  // inside it; without it DepartmentName would still belong to the former key.
  if (chosen) DepartmentShow();
  return chosen;
}

void TCardEditor::DepartmentShow() {
  if (!Context.Departments) return;
  TDllParvis08a& d = *Context.Departments;
  QzGuardedCall(d, [&] {
    std::string name;
    const bool found = d.FindNameOfCard(Model.Otdel, name);
    // A key that is not found clears the name, so that the name of an earlier department is not
    // left beside it.
    DepartmentName = found ? name : std::string();
    return found;
  });
}

bool TCardEditor::PositionRefresh() {
  // The generic lambda writes the lookup once for two module types. Its true means that the lookup
  // ran, also when the position came out the same as before.
  auto refresh = [&](auto& d) {
    return QzGuardedCall(d, [&] {
      Model.Job = StrTrim(d.FindJobOfK(Model.Key, ""));
      return true;
    });
  };
  if (Context.OlderPersonnel) return refresh(*Context.OlderPersonnel);
  if (Context.Personnel) return refresh(*Context.Personnel);
  return false;
}

// ---- Saving ----

bool TCardEditor::CardCheck() {
  if (Model.Key.empty()) {
    MsgTextOK("Ошибка"_cp, "\rВыберите ФИО из картотеки отдела кадров!\r"_cp, "Вернуться"_cp);
    return false;
  }
  // A card kept under its loaded key would find its own record and be refused as a duplicate. So a
  // card loaded as 15 and still 15 passes at once, while one changed to 16 is looked up.
  if (Model.Key == Model.KeyLoaded || !Context.Use) return true;
  // the file as it stands now: another user may have added the person meanwhile
  TQzBase other;
  // A false answer means no record has the key, so the card may take it; otherwise other holds the
  // record found, whose number and name go into the message.
  if (!Context.Use->RecordOfCode(0, Model.Key, other)) return true;
  MsgTextOK("Ошибка"_cp,
            S("\rКарточка с таким кодом ("_cp) + Model.Key + S(") уже существует!\r\rТабельный номер: "_cp) +
                other.FieldGet(kTabNumber, "") + "\r" + other.FieldGet(kName, "") + "\r",
            "Вернуться"_cp);
  return false;
}

// ---- Row lists ----

std::string TCardEditor::CellShown(TGroupIndex group, int column, const std::string& cell) {
  const TRowGroup& g = kGroups[group];
  if (column == 0) return {};
  if (IsDate(g, column)) return DateYMDToDMYRaw(cell);
  // The cell's text itself is not shown: a blank cell gives kFlagYes and any other text kFlagNo.
  if (column == g.CountColumn) return S(StrTrim(cell).empty() ? kFlagYes : kFlagNo);
  return cell;
}

std::vector<std::string> TCardEditor::ValuesOf(TGroupIndex group, const TCardLine& line) const {
  const TRowGroup& g = kGroups[group];
  // The newer-only codes stand at the end of the list, so the older build just stops earlier: of 6
  // codes with NewerOnly 2 it passes the first 4. CellsFrom must count the same way, as values are
  // matched by index.
  const int codes = int(g.Codes.size()) - (Model.Fields == TCardFields::Older ? g.NewerOnly : 0);
  std::vector<std::string> values;
  for (int i = 0; i < codes; ++i) {
    const int column = ColumnOf(g, i);
    const std::string& cell = line[std::size_t(column)];
    // The cell says whether the line is calculated, the dialog's flag the reverse: kFlagNo becomes
    // "1" and everything else "0".
    if (column == g.FlagColumn) values.push_back(S(cell == kFlagNo ? kNotCalculated : "0"));
    else if (IsDate(g, column)) values.push_back(DateYMDToDMYRaw(cell));
    else values.push_back(cell);
  }
  return values;
}

// Cells outside the loop are not touched: in the older build those of the newer-only codes keep
// their loaded text, which StoreRows can then write back.
void TCardEditor::CellsFrom(TGroupIndex group, const std::vector<std::string>& values, TCardLine& line) const {
  const TRowGroup& g = kGroups[group];
  const int codes = int(g.Codes.size()) - (Model.Fields == TCardFields::Older ? g.NewerOnly : 0);
  for (int i = 0; i < codes && std::size_t(i) < values.size(); ++i) {
    const int column = ColumnOf(g, i);
    const std::string& value = values[std::size_t(i)];
    std::string& cell = line[std::size_t(column)];
    // a flag the dialog could not read ("-1") counts as calculated
    if (column == g.FlagColumn) cell = S(value == kNotCalculated ? kFlagNo : kFlagYes);
    else if (IsDate(g, column)) cell = DateDMYToYMDRaw(StrTrim(value));
    else cell = value;
  }
}

bool TCardEditor::DialogRun(TGroupIndex group, TRowDialog& dialog, int except, bool adding,
                            std::vector<std::string>& values) {
  TCardRows& rows = Model.Rows[group];
  // Each round runs the same dialog object, so a refused entry can be corrected in place. After a
  // cancel the values may still be those of a refused round, so callers must ignore them.
  for (;;) {
    if (!dialog.Run()) return false;
    values = dialog.ValuesGet();
    if (!Unique(group)) return true;
    // The scratch line gets the values through CellsFrom, so the codes are compared in the form
    // the list stores, as exact text.
    TCardLine line = rows.NewLine();
    CellsFrom(group, values, line);
    bool taken = false;
    // When editing, except is the line itself, which may keep its code; when adding it is -1,
    // which matches no index, so all lines are compared.
    for (std::size_t i = 0; i < rows.Lines.size(); ++i)
      if (int(i) != except && rows.Lines[i][kCodeColumn] == line[kCodeColumn]) taken = true;
    if (!taken) return true;
    std::string_view text;
    if (group == kTaxDeductions)
      text = adding ? "\rТакой код вычета уже есть!\r\rДублировать нет смысла.\r"_cp
                    : "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp;
    else
      text = adding ? "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp
                    : "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp;
    MsgTextOK("Внимание!"_cp, text, "Вернуться"_cp);
  }
}

bool TCardEditor::RowAdd(TGroupIndex group) {
  std::unique_ptr<TRowDialog> dialog = RowDialog ? RowDialog(group, Clone, Model.Key) : nullptr;
  if (!dialog) return false;
  TCardRows& rows = Model.Rows[group];
  TCardLine line = rows.NewLine();
  dialog->ValuesSet(ValuesOf(group, line));
  std::vector<std::string> values;
  if (!DialogRun(group, *dialog, -1, true, values)) return false;
  CellsFrom(group, values, line);
  rows.Append(std::move(line));
  return true;
}

bool TCardEditor::RowEdit(TGroupIndex group) {
  TCardRows& rows = Model.Rows[group];
  if (rows.Selected < 0 || std::size_t(rows.Selected) >= rows.Lines.size()) return false;
  std::unique_ptr<TRowDialog> dialog = RowDialog ? RowDialog(group, Clone, Model.Key) : nullptr;
  if (!dialog) return false;
  // A reference into Lines, held while the modal dialog runs: the list must not gain or lose lines
  // before CellsFrom writes through it, or it would dangle.
  TCardLine& line = rows.Lines[std::size_t(rows.Selected)];
  dialog->ValuesSet(ValuesOf(group, line));
  std::vector<std::string> values;
  if (!DialogRun(group, *dialog, rows.Selected, false, values)) return false;
  CellsFrom(group, values, line);
  return true;
}

bool TCardEditor::RowDelete(TGroupIndex group) {
  TCardRows& rows = Model.Rows[group];
  if (rows.Selected < 0 || std::size_t(rows.Selected) >= rows.Lines.size()) return false;
  const int answer = MsgTextOKCancel("Внимание!"_cp,
                                     "\rВы действительно желаете удалить запись?\r\rЕсли уверены в своих действиях,"_cp
                                     "\rнажмите \"Удалить\", иначе - \"Отменить\"\r"_cp,
                                     "Удалить"_cp, "Отменить"_cp);
  if (answer != 1) return false;
  // Selected counts in stored order, while Delete takes a place in shown order. With stored
  // numbers 2, 0, 1 and the first line selected, Position gives 2; passing 0 instead would remove
  // the second line.
  rows.Delete(std::size_t(rows.Position(rows.Selected)));
  return true;
}

bool TCardEditor::RowMove(TGroupIndex group, int step) {
  TCardRows& rows = Model.Rows[group];
  // These cases are sorted out first, so that a false from Move below means the first or last line
  // and the message fits.
  if (!kGroups[group].Ordered || rows.Selected < 0 || std::size_t(rows.Selected) >= rows.Lines.size()) return false;
  if (rows.Move(step)) return true;
  MsgTextCancel("Внимание!"_cp, step < 0 ? "\rВыше уже некуда!\r"_cp : "\rНиже уже некуда!\r"_cp, "Отменить"_cp);
  return false;
}

}  // namespace karsen
