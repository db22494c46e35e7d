/*
 * Lets the user pick a card from a list of one base, and holds the arithmetic and wording for
 * joining two cards. ChooseCard prepares the base and shows the form modally; the activation
 * handler then fills the list, where FillRecord looks up each card's person in a separate
 * personnel file. Moving through the list refreshes the commands and the two total fields through
 * ShowCardTotals, and a choice goes back through ChooseToForm. The merge, zeroing and totals
 * functions work on a card's field list in memory and leave the saving of it to their caller.
 * Rows, commands and totals all depend on the list's ItemCodes, filled in step with its rows.
 */
#include "modules/Tiral/OlderJoin.h"

#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/Funds.h"
#include "modules/Tiral/MainForm.h"
#include "modules/common/RefControls.h"
#include "modules/common/formats/PersonnelMain.h"
#include "modules/common/mainwindow/MainView.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace tiral::older {

namespace ui = plat::ui;
using plat::Finally;

// Gives an empty person when the file or key is empty, the file does not open or the key is not
// found, so callers get blank texts rather than an error.
TJoinPerson JoinPersonOfFile(const std::string& file, std::string_view key) {
  TJoinPerson p;
  if (file.empty() || key.empty()) return p;
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return p;
  // Set up only after a successful open, so the base is closed on each later way out, including an
  // exception.
  Finally closing([&] { b.BaseClose(); });
  // The three steps depend on each other: the base is put on its first record, the key is searched
  // for, and the found record is read before its fields are taken.
  if (b.RecordGo(1) && b.RecordFind(kQzFieldCode, key) && b.RecordRead()) {
    p.Tab = b.FieldGet(vantor::kTabNumber, "");
    p.Name = b.FieldGet(vantor::kSurname, "") + " " + b.FieldGet(vantor::kFirstName, "") + " " +
             b.FieldGet(vantor::kPatronymic, "");
  }
  return p;
}

// Adds the second card's amounts and exemptions to the first; only the first is written. A limit
// passed is merely reported through over, which may be empty: the sums are stored all the same,
// and stopping is up to the caller.
void JoinMerge(TQzBFieldList& first, TQzBFieldList& second, const std::function<void(const std::string&)>& over) {
  for (int m = 1; m <= kMonths; ++m) {
    const std::string_view field = AmountCode(m);
    const long double sum = CardAmount(first.FieldGet(field, "")) + CardAmount(second.FieldGet(field, ""));
    first.FieldSet(field, NumToText(2, sum));
  }
  for (TCardGroup g : kJoinGroups) {
    const std::vector<TExemptRow> added = GroupRows(second, g);
    // A group with no rows in the second card is left in the first exactly as it was, without
    // being rewritten.
    if (added.empty()) continue;
    std::vector<TExemptRow> rows = GroupRows(first, g);
    for (const TExemptRow& b : added) {
      const std::string code = StrTrim(b.Code);
      // codes that differ only by blanks are kept apart elsewhere; the
      // amounts go into the first of them only, so they count once
      TExemptRow* mine = nullptr;
      // Searched anew for each added row, since a push_back below may move the rows and leave an
      // earlier pointer dangling. Rows already taken from the second card are searched too, so two
      // of its rows with the same trimmed code end up in one.
      for (TExemptRow& r : rows)
        if (StrTrim(r.Code) == code) {
          mine = &r;
          break;
        }
      if (mine == nullptr) {
        // A code the first card lacks is taken over whole, with the second card's own cap and
        // months.
        rows.push_back(b);
        continue;
      }
      std::string running = "0.00";
      const std::string limit = Amount2(mine->Cap);
      for (std::size_t i = 0; i < std::size_t(kMonths); ++i) {
        const std::string own = Amount2(mine->Months[i]);
        // The running total covers both cards from January on. With a cap of 3000.00, 1000.00 a
        // month in the first card and 400.00 in the second, it reads 1400.00, 2800.00, then
        // 4200.00, and over is called in March. It is called again for every later month while the
        // total stays above the cap. A cap of 0.00 means no limit.
        running = NumStrAdd3(own, b.Months[i], running);
        if (NumStrCompare(running, limit) > 0 && NumStrCompare(limit, "0.00") != 0 && over) over(code);
        // Uses own, read before this write, so the month's old amount enters both the running
        // total and the new sum once.
        mine->Months[i] = NumStrAdd(b.Months[i], own);
      }
    }
    GroupRowsWrite(first, g, rows);
  }
}

// Clears the months of the amounts and of each joined group, leaving the card's other fields, its
// key and person among them, as they are.
void JoinZero(TQzBFieldList& card) {
  for (int m = 1; m <= kMonths; ++m) card.FieldLimit(AmountCode(m), 0);
  for (TCardGroup g : kJoinGroups) {
    const auto codes = GroupCodes(g);
    // The months sit at places 1 to kMonths of the group's codes; place 0 is not a month and is
    // not touched.
    for (int m = 1; m <= kMonths; ++m) card.FieldLimit(codes[std::size_t(m)], 0);
  }
}

// Year is the sum from January through the given month, so month 3 adds three fields; Month is
// that month's text as stored, not reformatted. A month outside 1 to kMonths gives empty totals,
// which also covers a month box with nothing selected (index -1, so month 0).
TJoinTotals JoinTotalsOf(TQzBFieldList& card, std::int32_t month) {
  TJoinTotals t;
  if (month < 1 || month > kMonths) return t;
  std::string sum = "0.00";
  // Kept as two-decimal text between steps, so rounding happens after each month rather than once
  // at the end.
  for (int m = 1; m <= month; ++m) sum = NumToText(2, TextToNum(sum) + CardAmount(card.FieldGet(AmountCode(m), "")));
  t.Year = sum;
  t.Month = card.FieldGet(AmountCode(month), "");
  return t;
}

// Choosing needs the window enabled, a current row (-1 is none) and the list's consent. Enter
// becomes a shortcut only when choosing is possible and the caller asks for it.
TJoinCommands JoinCommandsOf(bool enabled, std::int32_t row, bool chooseAllowed, bool shortcut) {
  TJoinCommands c;
  c.Enabled = enabled;
  c.Choose = enabled && row != -1 && chooseAllowed;
  c.EnterKey = shortcut && c.Choose;
  return c;
}

// ---- The texts ----

std::string JoinBudgetRefusal() {
  return std::string("\rОбъединение НЕ действует для бюджетов!\rВыберите \"ПОЛНУЮ БАЗУ\" и повторите попытку.\r"_cp
                     "Обратитесь к обслуживающему персоналу\rза консультацией по этому вопросу.\r"_cp);
}

std::string JoinSameCardText(const TJoinPerson& first) {
  return std::string("\rДля объединения выбрана та же карточка\r("_cp) + first.Tab + ") \"" + first.Name + "\"!\r";
}

std::string JoinQuestionText(const TJoinPerson& first, const TJoinPerson& second, const std::string& other) {
  // The database line appears only when the second card comes from a named other database.
  const std::string d = other.empty() ? std::string() : std::string("БД: \""_cp) + other + "\"\r";
  return std::string("\rДобавить к суммам карточки\r("_cp) + first.Tab + ") \"" + first.Name + "\"" +
         std::string("\rсуммы из карточки\r("_cp) + second.Tab + ") \"" + second.Name + "\"?\r" + d;
}

std::string JoinTitle(const TJoinPerson& first, const TJoinPerson& second) {
  return std::string("Объединение карточек ("_cp) + first.Tab + ") \"" + first.Name + "\"" + std::string(" и ("_cp) +
         second.Tab + ") \"" + second.Name + "\"";
}

std::string JoinLimitText(const std::string& code, const TJoinPerson& first) {
  return std::string("\rСумма льготы="_cp) + code + std::string(" превышает допустимую."_cp) + "\r" + "(" + first.Tab +
         " " + first.Name + " )";
}

std::string JoinZeroQuestion(const TJoinPerson& second) {
  return std::string("\rОбнулить карточку ("_cp) + second.Tab + ") \"" + second.Name + "\"?\r";
}

// ---- The list ----

TJoinView::TJoinView(ui::Panel* panel)
    : TQzBVisIt(panel), Use(std::make_unique<TMainUse>()), MainJob(std::make_unique<TMainJob>()) {
  HeaderDown->SetEnabled(false);
  HeaderDown->SetVisible(false);
  ChooseEnabled = true;
  MainJob->Use = Use.get();
  MainJob->VisIt = this;
  Job = MainJob.get();
}

// Taken apart in reverse of the wiring: the base class loses its Job pointer before the job goes,
// and the job goes before the Use it points to.
TJoinView::~TJoinView() {
  Job = nullptr;
  MainJob.reset();
  Use.reset();
}

void TJoinView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  if (column == kJoinColMark) mainwindow::MarkImage(CellGetByColumn(kJoinColMark, row), image);
}

void TJoinView::CellText(std::int32_t, std::int32_t, const std::string&, std::string& text) { text.clear(); }

// The base class handles the double click first; after that it takes the same path as the OK
// command.
void TJoinView::ListBoxDblClick(ui::Object* sender) {
  TQzBVisIt::ListBoxDblClick(sender);
  ChooseToForm();
}

// The card's key goes into ItemCodes for the row, under kind 0, which is how CommandsUpdate later
// finds the key by row number. RowAdd comes last, once the cells are set.
void TJoinView::FillRecord(TQzBase& record) {
  TQzBVisIt::FillRecord(record);
  ItemCodes->ItemAdd(0, record.FieldGet(kCardKey, ""));
  const std::string person = record.FieldGet(kCardPerson, "");
  CellAdd(kJoinColMark, mainwindow::RecordMark(record));
  CellAdd(kJoinColPerson, person);
  // the file opened for every card: it is another database's, read as it is now
  const TJoinPerson p = JoinPersonOfFile(PersonFile, person);
  CellAdd(kJoinColTab, p.Tab);
  CellAdd(kJoinColName, p.Name);
  RowAdd();
}

// The columns are made from the last to the first, each linked through Next to the one made before
// it. The closing column is therefore the end of the chain, and the one made last stands nearest
// its head. A new column has to be put in at the matching reversed place.
void TJoinView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  using mainwindow::OnOffSortedColumn;
  TQzColLiItem* chain = ColumnAdd(
      {.Number = kJoinColClosing, .WidthKind = kColWidthFixed, .Width = 10, .ValueMode = kColKeepShown});
  chain = ColumnAdd(OnOffSortedColumn({.Number = kJoinColName,
                                       .WidthKind = kColWidthShare,
                                       .Width = 90,
                                       .ValueType = QzColLiValue::Text,
                                       .Caption = std::string("Фамилия И.О."_cp),
                                       .Next = chain}));
  chain = ColumnAdd(OnOffSortedColumn({.Number = kJoinColTab,
                                       .WidthKind = kColWidthShare,
                                       .Width = 10,
                                       .ValueType = QzColLiValue::Integer,
                                       .Caption = std::string("Таб.Номер"_cp),
                                       .Next = chain}));
  // the person key is kept but never shown
  chain = ColumnAdd({.Number = kJoinColPerson,
                     .WidthKind = kColWidthFixed,
                     .Width = 10,
                     .ValueMode = kColKeepCellText,
                     .Next = chain});
  // Attaches the finished chain to the list's head; without this link the build that follows would
  // not reach the new columns.
  Columns->Next = mainwindow::StatusColumnAdd(chain);
  ColumnsBuild();
  Sort();
  ColumnsFit();
  EndUpdate();
}

// ChooseEnabled can only narrow the base class's answer: switched off, it refuses everything.
bool TJoinView::ChooseAllowed(int kind) { return ChooseEnabled && TQzBVisIt::ChooseAllowed(kind); }

// This list opens no card form, so the pointer is set to null and CardFree has nothing to delete.
void TJoinView::CardCreate(int, TQzForm*& card) { card = nullptr; }

void TJoinView::CardFree(int, TQzForm*& card) {
  delete card;
  card = nullptr;
}

// Hands the choice to the owning form. RowIndex receives the item's kind, not its row number. A
// failed choice is passed on as -1 with an empty key, so a key from an earlier choice does not
// linger.
void TJoinView::ChooseToForm() {
  int kind = -1;
  std::string code;
  if (!Choose(kind, code)) {
    kind = -1;
    code.clear();
  }
  if (Form) {
    Form->RowIndex = kind;
    Form->RowKey = code;
  }
}

// ---- The dialog ----

namespace {

// A page of label and edit pairs in two columns: the year's on the left,
// the month's on the right.
void PageFill(ui::Component* owner, ui::TabSheet* page,
              const std::vector<std::pair<std::string_view, std::string>>& left,
              const std::vector<std::pair<std::string_view, std::string>>& right,
              const std::function<void(const std::string&, ui::Edit*)>& made) {
  for (std::size_t side = 0; side < 2; ++side) {
    const auto& items = side == 0 ? left : right;
    // Labels start at 8 on the left and 320 on the right, with the edit 174 further on, at 182 and
    // 494. Rows are 26 apart, so the fifth stands at 8 + 4 * 26 = 112.
    const int x = side == 0 ? 8 : 320;
    int top = 8;
    for (const auto& [caption, name] : items) {
      RefLabelAt(owner, page, "", caption, x, top, 170);
      ui::Edit* e = RefEditAt(owner, page, name, x + 174, top, 120, true);
      made(name, e);
      top += 26;
    }
  }
}

}  // namespace

TFormJoin::TFormJoin(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormJoin");
  SetCaption("Карточки ТРЛ"_cp);
  Position = ui::FormPosition::ScreenCenter;
  ui::Font f = GetFont();
  f.name = "Microsoft Sans Serif";
  f.size = 8;
  f.style = ui::fsBold;
  SetFont(f);
  Layout();
  // the size with the menu bar
  SetBounds(0, 0, 896, 559);
  SetConstraints({.minWidth = 400, .minHeight = 200});
  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
}

// The handlers are dropped first, so nothing calls into a half-destroyed form, and the list goes
// while the panel it was built on still exists.
TFormJoin::~TFormJoin() {
  OnActivate = nullptr;
  OnClose = nullptr;
  View.reset();
}

void TFormJoin::Layout() {
  namespace key = ui::key;
  MainMenu1 = new ui::MainMenu(this);
  MainMenu1->SetName("MainMenu1");
  MenuFile = RefMenuItem(this, MainMenu1->Items(), "MenuFile", "&Файл"_cp);
  MenuFileOK = RefMenuItem(this, MenuFile, "MenuFileOK", "Выбор"_cp);
  RefMenuItem(this, MenuFile, "MenuFileLine", "-");
  MenuFileCancel = RefMenuItem(this, MenuFile, "MenuFileCancel", "В&ыход"_cp, "Выйти из программы"_cp,
                               ui::MakeShortCut(key::Escape));
  SetMenu(MainMenu1);
  MenuFileOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  MenuFileCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };

  ToolBar1 = new ui::ToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(this);
  ToolBar1->Flat = true;
  ToolBar1->ShowCaptions = true;
  ToolButtonCancel = RefToolButton(this, ToolBar1, "ToolButtonCancel", MenuFileCancel);
  ToolButtonOK = RefToolButton(this, ToolBar1, "ToolButtonOK", MenuFileOK);
  RefToolBarFit(ToolBar1, GetFont());

  PopupMenu1 = new ui::PopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  PopupMenuCancel = RefMenuItem(this, PopupMenu1->Items(), "PopupMenuCancel", "Отмена"_cp);
  PopupMenuOK = RefMenuItem(this, PopupMenu1->Items(), "PopupMenuOK", "Да"_cp);
  PopupMenuCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  PopupMenuOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };

  PanelResult = RefPanel(this, this, "PanelResult", ui::Align::Bottom, "");
  LabelProcess = RefLabelAt(this, PanelResult, "LabelProcess", "", 8, 12, 400);
  ChoiceButtonsMake(
      *this, PanelResult, "Выйти из программы"_cp, BitBtnOK, BitBtnCancel, [this] { MenuFileOKClick(); },
      [this] { MenuFileCancelClick(); });

  PanelCard = RefPanel(this, this, "PanelCard", ui::Align::Right, "", 640);
  Panel1 = RefPanel(this, PanelCard, "Panel1", ui::Align::Top, "");
  Panel1->SetHeight(33);
  Label11 = RefLabelAt(this, Panel1, "Label11", "", 8, 7, 240);
  ComboBox1 = MonthBoxMake(this, Panel1, 260);
  ComboBox1->OnChange = [this](ui::Object*) { ComboBox1Change(); };

  PageControl1 = PagesMake(this, PanelCard);
  auto page = [&](const char* name, std::string_view caption) { return PageAdd(this, PageControl1, name, caption); };
  // The tabs appear in the order they are made here, which is not that of their names: TabSheet4
  // is the second tab.
  TabSheet1 = page("TabSheet1", "&1.Отчисления в ПФ РФ "_cp);
  TabSheet4 = page("TabSheet4", "&2.Отчисления в ФОМС"_cp);
  TabSheet2 = page("TabSheet2", "&3.Отчисления в ТОМС"_cp);
  TabSheet3 = page("TabSheet3", "&4.Отчисления в ФСС РФ"_cp);
  const std::string_view year = "Начисленно с начала года"_cp, yearExempt = "Льготы с начала года"_cp,
                         yearBase = "База с начала года"_cp, month = "Начисленно за месяц"_cp,
                         monthExempt = "Льготы за месяц"_cp, monthBase = "База за месяц"_cp;
  // Keeps the pointers of the two edits that ShowCardTotals writes to; it must run for the first
  // page, or they are not set.
  auto keep = [this](const std::string& name, ui::Edit* e) {
    if (name == "EditGIt_P") EditGIt_P = e;
    if (name == "EditMIt_P") EditMIt_P = e;
  };
  PageFill(this, TabSheet1,
           {{year, "EditGIt_P"},
            {yearExempt, "EditLG_P"},
            {yearBase, "EditBG_P"},
            {"Стр.часть"_cp, "EditSG"},
            {"Нак.часть"_cp, "EditNG"}},
           {{month, "EditMIt_P"},
            {monthExempt, "EditLM_P"},
            {monthBase, "EditBM_P"},
            {"Стр.часть"_cp, "EditSM"},
            {"Нак.часть"_cp, "EditNM"}},
           keep);
  const std::pair<ui::TabSheet*, const char*> others[] = {{TabSheet4, "_F"}, {TabSheet2, "_T"}, {TabSheet3, "_S"}};
  // These three pages differ only in the suffix that ends their edits' names, such as EditGIt_F.
  for (const auto& [sheet, suffix] : others) {
    const std::string s = suffix;
    PageFill(this, sheet,
             {{year, "EditGIt" + s},
              {yearExempt, "EditLG" + s},
              {yearBase, "EditBG" + s},
              {"Отчисления с начала года"_cp, "EditOG" + s}},
             {{month, "EditMIt" + s},
              {monthExempt, "EditLM" + s},
              {monthBase, "EditBM" + s},
              {"Отчисления за месяц"_cp, "EditOM" + s}},
             keep);
  }

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, "Список документов"_cp);
  ui::Image *image09, *image90, *imageNormal, *imageEdit, *imageBusy;
  RefImagesMake(this, PanelMain, pictures_, {&image09, &image90, &imageNormal, &imageEdit, &imageBusy});
  View = std::make_unique<TJoinView>(PanelMain);
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t row, int kind, const std::string& key) {
    ShowCardTotals(row, kind, key);
  };
  // Entering the list and changing the row share one handler, which offers Enter as a shortcut.
  // Leaving the list goes to the quiet one, which withdraws it.
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { RowChangedQuiet(row); };
  Busy = false;
  RefImagesToList(*View, pictures_);
  View->BeginUpdate();
  View->ColumnsDefine();
  View->EndUpdate();
  View->ListBox->SetPopup(PopupMenu1);
}

// The last argument is ignored. True only when the dialog ended with mrOk; false also when the
// base could not be prepared.
bool TFormJoin::ChooseCard(bool toolBar, bool result, bool) {
  View->ChooseEnabled = true;
  return ShowList(toolBar, result);
}

bool TFormJoin::ShowList(bool toolBar, bool result) {
  RefPanelsShow({{ToolBar1, toolBar}, {PanelResult, result}});
  if (!View->Use->BasePrepare(true, true, true)) return false;
  View->IndexControl();
  return ShowModal() == ui::mrOk;
}

// Runs its filling once per showing: shown_ is set before anything else, so an activation that
// comes while the list fills returns at once, and FormClose clears it for the next showing.
void TFormJoin::FormActivate() {
  if (shown_) return;  // once for each showing
  shown_ = true;
  if (!View->Use->BasePrepare(true, true, true)) {
    Close();
    return;
  }
  View->IndexControl();
  // The form is disabled while the list fills, and the guard below enables it again even if the
  // filling throws.
  SetEnabled(false);
  SetActiveControl(BitBtnCancel);
  {
    // Runs at the end of the block, after the month box is set, so the click shows the totals for
    // the working month. The form is enabled first because CommandsUpdate checks Enabled() and
    // would otherwise leave the commands off.
    Finally enable([this] {
      SetEnabled(true);
      if (View->ListBox->CanFocus()) SetActiveControl(View->ListBox);
      View->IndexSelectMax(0);
      View->ListBoxClick(View->ListBox);
    });
    View->BeginUpdate();
    View->Refill(false, true, true, true);
    View->EndUpdate();
    ComboBox1->SetItemIndex(MonthIndex);
    Label11->SetCaption(std::string("С начала "_cp) + WorkYear + std::string(" года"_cp));
  }
  View->TimerUnlock();
}

void TFormJoin::FormClose() {
  if (!shown_) return;
  shown_ = false;
  View->TimerLock();
}

void TFormJoin::MenuFileOKClick() { View->ChooseToForm(); }
void TFormJoin::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }

// Repeats the list's click so that the totals are worked out again for the new month.
void TFormJoin::ComboBox1Change() { View->ListBoxClick(View->ListBox); }

void TFormJoin::ShowCardTotals(std::int32_t row, int kind, const std::string& key) {
  // Busy stops a second call that arrives while the first is still reading the card; the guard
  // clears it on the early return too.
  if (Busy) return;
  Busy = true;
  Finally idle([this] { Busy = false; });
  CommandsUpdate(row, true);
  TQzBase card;
  if (!View->Use->RecordOfCode(kind, key, card)) return;
  // The box counts from 0 and months from 1, so index 2 is March.
  const TJoinTotals t = JoinTotalsOf(card, ComboBox1->ItemIndex() + 1);
  EditGIt_P->SetText(t.Year);
  EditMIt_P->SetText(t.Month);
}

void TFormJoin::RowChangedQuiet(std::int32_t row) { CommandsUpdate(row, false); }

// Brings the menu, popup, toolbar and buttons into one state, so no way of choosing stays open
// while another is closed. With a negative row the kind stays -1.
void TFormJoin::CommandsUpdate(std::int32_t row, bool shortcut) {
  int kind = -1;
  std::string key;
  if (row >= 0) View->ItemCodes->ItemGet(row, kind, key);
  const TJoinCommands c = JoinCommandsOf(Enabled() && PanelMain->Enabled(), row, View->ChooseAllowed(kind), shortcut);
  PanelCard->SetEnabled(c.Enabled);
  MenuFile->SetEnabled(c.Enabled);
  RefCommandShow(c.Enabled, ui::MakeShortCut(ui::key::Escape), MenuFileCancel, {BitBtnCancel, ToolButtonCancel});
  PopupMenuCancel->SetEnabled(c.Enabled);
  // A shortcut of 0 means none, which frees Enter when choosing is not possible or the list has
  // been left.
  RefCommandShow(c.Choose, c.EnterKey ? ui::MakeShortCut(ui::key::Return) : 0, MenuFileOK, {BitBtnOK, ToolButtonOK});
  PopupMenuOK->SetEnabled(c.Choose);
}

}  // namespace tiral::older
