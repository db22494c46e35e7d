/*
 * Builds the certificate card's window and moves data between its controls and the Card model. The
 * constructor creates the controls and wires their events; Show copies the card into the controls
 * and Read copies the edits back. Handlers that change the card and then refresh the whole window
 * call Read first, because Show would otherwise overwrite what was just typed. Rate sections are
 * opened through SectionShow from the add and edit handlers, and both accepting and printing pass
 * through Checked. The outside services are callbacks, tested before use, so the window also works
 * with them unset.
 */
#include "modules/Gorva218a/P050Form.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzImg.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050FormParts.h"
#include "modules/Gorva218a/P050Remember.h"
#include "modules/common/reports/ReportControls.h"
#include "modules/common/reports/ReportEdits.h"
#include "platform/codepage.h"

using namespace p050parts;

// ---- Certificate card

TFormP050Job::TFormP050Job(ui::Component* owner, TP050Books& books, TI050Use* params)
    : TQzForm(owner), Card(books), Params(params) {
  SetName("FormP050Job");
  SetCaption("Справка о доходах"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 520, 540);
  SetConstraints({.minWidth = 480, .minHeight = 540});
  // Lets the form's OnKeyPress below see a key before the focused control does, which the '+'
  // handling needs.
  KeyPreview = true;
  Scaled = false;
  ui::Font bold = GetFont();
  bold.style |= ui::fsBold;
  SetFont(bold);
  PicturesMake(pictures_);
  // EditorButtons returns the panel and fills in the two button pointers, so BitBtnOK,
  // BitBtnCancel and PanelDown can be used only from here on.
  PanelDown = EditorButtons(this, "Сохранить"_cp, "Сохранить изменения и завершить работу с карточкой"_cp, BitBtnOK,
                            BitBtnCancel);
  BitBtnCancel->SetHint("Завершить работу с карточкой без сохранения изменений"_cp);
  BitBtnPrint = NewButton(this, PanelDown, "BitBtnPrint", "Пе&чать"_cp, 8, 8, 110, "Печать справки о доходах"_cp);
  PageControl1 = New<ui::PageControl>(this, this, "PageControl1", "", 0, 0, 520, 460);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetMain = NewPage(this, PageControl1, "TabSheetMain", "О&сновное"_cp);
  TabSheetMain->SetHint("Основные данные физического лица"_cp);
  TabSheetStav = NewPage(this, PageControl1, "TabSheetStav", "Раздел&ы по ставкам"_cp);

  ui::TabSheet* p = TabSheetMain;
  constexpr int L = 130;  // the edits' left
  auto top = [](int row) { return 8 + row * kRow; };
  EditNumber = Row(this, p, "EditNumber", "Номер"_cp, top(0), L, 80, 8, "Номер справки о доходах"_cp);
  EditTN = ReadOnly(Row(this, p, "EditTN", "Табельный номер"_cp, top(0), 400, 96, 264,
                        "Номер карточки физического лица (определяется при \"Импорте\")"_cp));
  ComboBoxPr = NewCombo(this, p, "ComboBoxPr", L, top(1), 356,
                        {std::string("1 - налоговый агент (п.2 ст.230 НК РФ)"_cp),
                         std::string("2 - налоговый агент (п.5 ст.226 или п.14 ст.226_1 НК РФ)"_cp),
                         std::string("3 - правопреемник (п.2 ст.230 НК РФ)"_cp),
                         std::string("4 - правопреемник (п.5 ст.226 или п.14 ст.226_1 НК РФ)"_cp)});
  // The sign is for display: Show selects it from Card.Sign and Read does not write it back.
  ComboBoxPr->SetEnabled(false);
  ComboBoxPr->SetColor(kOffColour);
  // Starting at 8 with a width of 130 - 12 = 118, the label ends at 126, just short of the edits'
  // left at 130.
  NewLabel(this, p, "LabelPr", "Признак"_cp, 8, top(1) + 3, L - 12);
  EditKorr = Row(this, p, "EditKorr", "Номер корректир."_cp, top(2), L, 30, 8, "Номер корректировки"_cp);
  LabelKorrRem = NewLabel(this, p, "LabelKorrRem", "00-первичная, 99-аннулирующая, NN-корректирующая"_cp, L + 36,
                          top(2) + 3, 330);
  ui::Font plain = LabelKorrRem->GetFont();
  // Clears just the bold bit, so the remark keeps the rest of the form's font.
  plain.style &= ~unsigned(ui::fsBold);
  LabelKorrRem->SetFont(plain);
  EditName = Row(this, p, "EditName", "&2. Фамилия"_cp, top(3), L, 250, 8, "Фамилия физического лица"_cp);
  EditName1 = Row(this, p, "EditName1", "Имя"_cp, top(4), L, 250, 8, "Имя физического лица"_cp);
  EditName2 = Row(this, p, "EditName2", "Отчество"_cp, top(5), L, 250, 8, "Отчество физического лица"_cp);
  EditINN = Row(this, p, "EditINN", "ИНН"_cp, top(6), L, 110, 8, "ИНН физического лица"_cp);
  // Starts at 130 + 118 = 248, clear of the edit that ends at 240, and ends at 486 like the
  // 356-wide edits.
  LabelINNInfo = NewLabel(this, p, "LabelINNInfo", "", L + 118, top(6) + 3, 356 - 118);
  EditDateBorn = Row(this, p, "EditDateBorn", "Дата рождения"_cp, top(7), L, 90, 8,
                     "Дата рождения физического лица"_cp);
  LabelDateBornInfo = NewLabel(this, p, "LabelDateBornInfo", "", L + 98, top(7) + 3, 200);
  ButtonDoc = New<ui::Button>(this, p, "ButtonDoc", "&3. Документ"_cp, 8, top(8) - 1, L - 12, 23);
  ButtonDoc->SetHint("Выбор документа физического лица из справочника документов"_cp);
  EditDoc = ReadOnly(New<ui::Edit>(this, p, "EditDoc", "", L, top(8), 356));
  EditDoc->SetHint("Документ физического лица"_cp);
  EditDocNum = Row(this, p, "EditDocNum", "Серия, &номер"_cp, top(9), L, 150, 8,
                   "Серия и номер документа физического лица"_cp);
  LabelDocNumInfo = NewLabel(this, p, "LabelDocNumInfo", "", L + 158, top(9) + 3, 60);
  ComboBoxStatus = NewCombo(this, p, "ComboBoxStatus", L, top(10), 356,
                            {std::string("1 - Резидент"_cp), std::string("2 - Нерезидент"_cp),
                             std::string("3 - Нерезидент-высококвалифицированный специалист"_cp),
                             std::string("4 - Нерезидент (добровольное переселение / член экипажа)"_cp),
                             std::string("5 - Нерезидент-беженец (временное убежище)"_cp),
                             std::string("6 - Иностранный гражданин (труд по патенту)"_cp)});
  ComboBoxStatus->SetColor(kComboColour);
  // The label's accelerator key moves the focus to the combo box through FocusControl.
  NewLabel(this, p, "LabelStatus", "С&татус"_cp, 8, top(10) + 3, L - 12)->FocusControl = ComboBoxStatus;
  ButtonCitizen = New<ui::Button>(this, p, "ButtonCitizen", "&4. Гражданство"_cp, 8, top(11) - 1, L - 12, 23);
  ButtonCitizen->SetHint("Выбор гражданства физического лица из справочника стран"_cp);
  EditCitizen = ReadOnly(New<ui::Edit>(this, p, "EditCitizen", "", L, top(11), 356));
  EditCitizen->SetHint("Страна, гражданином которой является физическое лицо"_cp);
  EditINNOther = Row(this, p, "EditINNOther", "ИНН страны граж."_cp, top(12), L, 200, 8,
                     "ИНН (или аналог) в стране гражданства физического лица"_cp, &LabelINNOther);
  LabelINNOtherInfo = NewLabel(this, p, "LabelINNOtherInfo", "_____", L + 208, top(12) + 3, 60);
  BitBtnMainLoad = NewButton(this, p, "BitBtnMainLoad", "&1. Восстановить"_cp, 8, top(13) + 6, 160);
  BitBtnMainSave = NewButton(this, p, "BitBtnMainSave", "&0. Запомнить"_cp, 176, top(13) + 6, 160);
  for (ui::BitBtn* b : {BitBtnMainLoad, BitBtnMainSave}) {
    b->TabStop = false;
    // Without report parameters there is nowhere to remember the data, so both buttons stay off.
    b->SetEnabled(Params != nullptr);
  }
  // kept in the record and shown, but not offered
  ButtonKimsa = New<ui::Button>(this, p, "ButtonKimsa", "&5. Адрес в России"_cp, 8, top(14), L - 12, 23);
  EditKimsa = ReadOnly(New<ui::Edit>(this, p, "EditKimsa", "", L, top(14), 356));
  ButtonAOtherCountry = New<ui::Button>(this, p, "ButtonAOtherCountry", "&6. Страна прожив."_cp, 8, top(15), L - 12,
                                        23);
  ButtonAOtherCountry->SetHint("Страна проживания физического лица"_cp);
  EditAOtherCountry = ReadOnly(New<ui::Edit>(this, p, "EditAOtherCountry", "", L, top(15), 326));
  BitBtnAOtherCountryClear = NewButton(this, p, "BitBtnAOtherCountryClear", "", L + 330, top(15), 26,
                                       "Убрать значение страны проживания"_cp);
  EditAOther = Row(this, p, "EditAOther", "Адрес вн&е России"_cp, top(16), L, 356, 8,
                   "Адрес физического лица за пределами России"_cp, &LabelAOther);
  // The list type is spelled out because the pointers have different types and could not be
  // deduced from the braces. EditAOther goes on taking part in Show and Read while hidden, so the
  // stored foreign address survives an edit of the card.
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{ButtonKimsa, EditKimsa, ButtonAOtherCountry, EditAOtherCountry,
                                           BitBtnAOtherCountryClear, EditAOther, LabelAOther}) {
    c->SetVisible(false);
    c->SetEnabled(false);
  }
  Upper({EditNumber, EditTN, EditKorr, EditName, EditName1, EditName2, EditINN, EditDateBorn, EditDocNum, EditINNOther,
         EditAOther});

  for (ui::Edit* e : {EditNumber, EditTN, EditINN, EditKorr}) e->OnKeyPress = KeyPressDigits;
  EditDateBorn->OnKeyPress = DateEditKeyPress;
  // The edit is captured by value: the loop variable is gone by the time the event fires.
  for (ui::Edit* e : {EditNumber, EditTN}) e->OnExit = [e](ui::Object*) { e->SetText(P050NumberNormal(e->Text())); };
  EditKorr->OnExit = [this](ui::Object*) { EditKorr->SetText(P050CorrectionNormal(EditKorr->Text())); };
  // These are the four edits whose lengths, verdict or weekday InfoShow displays.
  for (ui::Edit* e : {EditINN, EditDateBorn, EditDocNum, EditINNOther})
    e->OnChange = [this](ui::Object*) { InfoShow(); };
  ButtonDoc->OnClick = [this](ui::Object*) {
    // The typed values go into the card first, because NamesShow later passes the whole card to
    // AnswersGet. The chooser writes the code straight into Card.DocCode; when it is unset or
    // reports no choice, the handler ends without a refresh.
    Read();
    if (!DocChoose || !DocChoose(Card.DocCode)) return;
    NamesShow();
    FocusOn(*this, {"EditDocNum"});
  };
  ButtonCitizen->OnClick = [this](ui::Object*) {
    Read();
    if (!CountryChoose || !CountryChoose(std::string("Гражданство"_cp), Card.Citizen)) return;
    NamesShow();
    FocusOn(*this, {"EditINNOther"});
  };
  ButtonAOtherCountry->OnClick = [this](ui::Object*) {
    Read();
    if (!CountryChoose || !CountryChoose(std::string("Страна проживания"_cp), Card.Residence)) return;
    NamesShow();
    FocusOn(*this, {"EditAOther"});
  };
  BitBtnAOtherCountryClear->OnClick = [this](ui::Object*) {
    Card.Residence.clear();
    NamesShow();
  };
  BitBtnMainSave->OnClick = [this](ui::Object*) {
    Read();
    if (Params) P050MainSave(Card, *Params);
  };
  BitBtnMainLoad->OnClick = [this](ui::Object*) {
    // Reading first keeps the typed values that the remembered data does not replace, since Show
    // then rewrites all the edits from the card.
    Read();
    if (Params && P050MainLoad(Card, *Params)) Show();
  };
  OnKeyPress = [this](ui::Object*, char& key) {
    if (key != '+') return;
    // Zeroing the key keeps the '+' out of the focused edit; it serves as a move to the next
    // control instead.
    key = 0;
    if (ActiveControl() == EditAOther) PageControl1->SetActivePage(TabSheetStav);
    else SelectNext(true);
  };
  OnShow = [this](ui::Object*) {
    PageControl1->SetActivePage(TabSheetMain);
    FocusOn(*this, {"EditNumber"});
  };

  PanelStav = NewPanel(this, TabSheetStav, "PanelStav", ui::Align::Client, 0);
  StavList = MasterMake(PanelStav, pictures_, &StavColumns);
  StavList->OnAdd = [this](TQzMaster&) { StavAdd(); };
  StavList->OnEdit = [this](TQzMaster&) { StavEdit(); };
  StavList->OnDelete = [this](TQzMaster&) { StavDelete(); };
  // The buttons follow the row's validity against the card: with two sections, rows 0 and 1 enable
  // editing and deleting, while -1 or 2 disables them. Adding is possible in each case.
  StavList->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    const bool selected = row >= 0 && row < int(Card.Sections.size());
    StavList->BitBtnAdd->SetEnabled(true);
    StavList->BitBtnEdit->SetEnabled(selected);
    StavList->BitBtnDel->SetEnabled(selected);
  };
  StavList->List->ListBox->OnDblClick = [this](ui::Object*) { StavEdit(); };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  BitBtnPrint->OnClick = [this](ui::Object*) { BitBtnPrintClick(); };
  // Has to come after OnChangeRow is assigned, because StavShow calls that handler directly to set
  // the buttons' first state.
  StavShow(0);
}

// The form owns the list through a raw pointer. This body runs before the base class destructor,
// so the list goes while the form's base part still exists.
TFormP050Job::~TFormP050Job() { delete StavList; }

// Works from the controls and not from the card, so it can follow each change without a Read. A
// ten-character INN shows "10 - " and then the verdict's text.
void TFormP050Job::InfoShow() {
  const std::string inn = EditINN->Text();
  LabelINNInfo->SetCaption(IntToText(int(inn.size())) + " - " + ReportVerdictOf(TReportCheck::Inn12, inn).Text);
  LabelDateBornInfo->SetCaption(WeekdayInfo(EditDateBorn->Text()));
  LabelDocNumInfo->SetCaption(IntToText(int(EditDocNum->Text().size())));
  LabelINNOtherInfo->SetCaption(IntToText(int(EditINNOther->Text().size())));
}

// Refreshes what is derived from codes in the card: document, citizenship, residence and address
// line. The global ::Show needs its qualifier here because the member Show hides it.
void TFormP050Job::NamesShow() {
  TP050CheckAnswers a;
  if (AnswersGet) AnswersGet(Card, a);
  ::Show(EditDoc, a.DocName);
  ::Show(EditCitizen, a.CitizenName);
  // An empty code and "643" both count as not foreign and make the foreign INN read-only; a code
  // such as "398" opens it. The text itself is not cleared by the switch.
  const bool foreign = !Card.Citizen.empty() && Card.Citizen != "643";
  LabelINNOther->SetEnabled(foreign);
  LabelINNOtherInfo->SetEnabled(foreign);
  EditINNOther->SetReadOnly(!foreign);
  EditINNOther->SetColor(foreign ? kEditColour : kOffColour);
  ::Show(EditAOtherCountry, CountryName && !Card.Residence.empty() ? CountryName(Card.Residence) : std::string());
  BitBtnAOtherCountryClear->SetVisible(false);
  BitBtnAOtherCountryClear->SetEnabled(TextToInt(Card.Residence) != 0 && BitBtnAOtherCountryClear->Visible());
  ::Show(EditKimsa, AddressLine ? AddressLine(Card) : std::string());
}

void TFormP050Job::Show() {
  ::Show(EditNumber, Card.Number);
  ::Show(EditKorr, Card.Correction);
  ::Show(EditTN, Card.TabNumber);
  ::Show(EditName, Card.Surname);
  ::Show(EditName1, Card.Name);
  ::Show(EditName2, Card.Patronymic);
  ::Show(EditINN, Card.Inn);
  ::Show(EditDateBorn, Card.Born);
  ::Show(EditDocNum, Card.DocNumber);
  ::Show(EditINNOther, Card.InnAbroad);
  ::Show(EditAOther, Card.AddressAbroad);
  // Signs count from 1 and items from 0: sign 3 selects item 2, while 0 or 5 gives -1, no
  // selection.
  ComboBoxPr->SetItemIndex(Card.Sign >= 1 && Card.Sign <= 4 ? Card.Sign - 1 : -1);
  const int status = int(TextToInt(Card.Status));
  // Same shift as for the sign: status "6" selects item 5, and an empty or out-of-range status
  // leaves the box without a choice.
  ComboBoxStatus->SetItemIndex(status >= 1 && status <= kP050StatusCount ? status - 1 : -1);
  NamesShow();
  InfoShow();
  // Keeps the current row across the refresh; with no row selected the first one is tried.
  StavShow(StavList->List->SelectedRow() < 0 ? 0 : StavList->List->SelectedRow());
}

// Rebuilds the list from the card's sections, one row per section in the same order, so a row
// number is also an index into Card.Sections.
void TFormP050Job::StavShow(int selected) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& s : Card.Sections) rows.push_back({s->RateText, s->RateNote});
  // The size is cast before 1 is subtracted, so an empty list gives -1 and not a huge unsigned
  // number. A request for row 3 with two sections ends on row 1.
  RowsFill(*StavList->List, rows, std::min(selected, int(rows.size()) - 1));
  // Called by hand so that the buttons' state does not depend on whether filling the list raises
  // the event.
  StavList->List->OnChangeRow(StavList->List, StavList->List->SelectedRow());
}

// Copies the edits and the status. The document, citizenship and residence codes are not read
// here, because the choosers put them into the card directly.
void TFormP050Job::Read() {
  Card.Number = EditNumber->Text();
  Card.Correction = EditKorr->Text();
  Card.TabNumber = EditTN->Text();
  Card.Surname = EditName->Text();
  Card.Name = EditName1->Text();
  Card.Patronymic = EditName2->Text();
  Card.Inn = EditINN->Text();
  Card.Born = EditDateBorn->Text();
  Card.DocNumber = EditDocNum->Text();
  Card.InnAbroad = EditINNOther->Text();
  Card.AddressAbroad = EditAOther->Text();
  const int status = ComboBoxStatus->ItemIndex();
  // Reverses the shift made in Show: item 2 becomes "3", and no selection becomes an empty string.
  Card.Status = status >= 0 ? IntToText(status + 1) : std::string();
}

// Runs the section's window and returns true when it was accepted. A set SectionRun replaces the
// window entirely; otherwise TFormStavka works directly on the section passed in, so undoing a
// cancelled edit is up to the caller.
bool TFormP050Job::SectionShow(TP050Section& section) {
  if (SectionRun) return SectionRun(section);
  TFormStavka form(section, Params);
  // Local names let the callbacks capture the books and the parameters without the card form
  // itself. The callbacks live no longer than the form on this stack.
  TP050Books& books = Card.Books;
  TI050Use* params = Params;
  form.LineRun = [&books, params](TP050LineEditor& e) {
    // Mode 2 selects the caption for correcting and any other mode the one for adding; the mode is
    // also passed on to Execute.
    return TFormP050JPDJ(e, books, params)
        .Execute(e.Mode == 2 ? std::string("Исправление дохода/вычета"_cp) : std::string("Добавление дохода/вычета"_cp),
                 e.Mode);
  };
  form.TableRun = [&books, params](TP050Table& t) {
    return TFormP050JM12(t, books, params).Execute(std::string("Добавление доходов и вычетов по месяцам"_cp));
  };
  form.UvedRun = [](TP050NoticeEditor& e) { return TFormStavUved(e).Execute(); };
  return form.Execute();
}

void TFormP050Job::StavAdd() {
  Read();
  // The new section is edited in place, already part of the card. A cancel therefore has to remove
  // it again, which relies on SectionNew having put it last.
  TP050Section& s = Card.SectionNew();
  if (!SectionShow(s)) {
    Card.SectionDelete(Card.Sections.size() - 1);
    Show();
    return;
  }
  Show();
  // Show keeps the old selection, so the new row is selected afterwards: with two sections before,
  // the third one is row 2.
  StavShow(int(Card.Sections.size()) - 1);
}

void TFormP050Job::StavEdit() {
  const int i = StavList->List->SelectedRow();
  // A double click on the list also leads here, possibly with no row selected.
  if (i < 0 || i >= int(Card.Sections.size())) return;
  Read();
  // edited on a copy: a cancel leaves the section as it was
  auto copy = std::make_unique<TP050Section>(*Card.Sections[std::size_t(i)]);
  // Accepting swaps in the copy and releases the old section, so no reference to the old one may
  // be used after this.
  if (SectionShow(*copy)) Card.Sections[std::size_t(i)] = std::move(copy);
  Show();
  StavShow(i);
}

void TFormP050Job::StavDelete() {
  const int i = StavList->List->SelectedRow();
  if (i < 0 || i >= int(Card.Sections.size())) return;
  // Any answer other than yes leaves the card untouched.
  if (AskTextYesNo("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskYes) return;
  Read();
  Card.SectionDelete(std::size_t(i));
  Show();
  // The section that followed moves up to index i and gets selected. Deleting row 2 of three
  // selects row 1, and deleting the only section gives -1.
  StavShow(std::min(i, int(Card.Sections.size()) - 1));
}

// Reads the card, gathers the outside answers and runs the checks. On failure it opens the page
// and focuses the control named in go; on success the window is left for the caller to close or
// print.
bool TFormP050Job::Checked() {
  Read();
  TP050CheckAnswers answers;
  if (AnswersGet) AnswersGet(Card, answers);
  TP050Goto go;
  const bool ok = P050CheckAndAsk(Card, answers, ListShow ? ListShow : P050ListWindow(), go);
  // Done for both outcomes, so anything changed in the card while gathering the answers or
  // checking becomes visible.
  Show();
  if (ok) return true;
  // The page is brought forward before the focus is set, so that the target control is showing by
  // then.
  if (go.Page == TP050Page::Main) PageControl1->SetActivePage(TabSheetMain);
  if (go.Page == TP050Page::Sections) PageControl1->SetActivePage(TabSheetStav);
  // Indexed by the numeric value of TP050Focus, so the order must match that enumeration: value 7
  // gives "ButtonDoc". SectionList is handled before the lookup because the list has no name in
  // this table.
  static const char* const names[] = {"",        "EditName",     "EditName1", "EditName2",  "EditNumber",
                                      "EditINN", "EditDateBorn", "ButtonDoc", "EditDocNum", "ButtonCitizen"};
  if (go.Focus == TP050Focus::SectionList) {
    if (StavList->List->ListBox->CanFocus()) StavList->List->ListBox->SetFocus();
  } else if (go.Focus != TP050Focus::None) {
    FocusOn(*this, {names[int(go.Focus)]});
  }
  return false;
}

void TFormP050Job::BitBtnOKClick() {
  // Moving the focus makes the edit being left run its OnExit, so a number or correction is
  // normalised before Checked reads it.
  if (BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
  // A failed check sets no modal result, and the window stays open.
  if (Checked()) SetModalResult(ui::mrOk);
}

void TFormP050Job::BitBtnPrintClick() {
  // The checks run even when Print is unset; in that case nothing follows them.
  if (!Checked() || !Print) return;
  // Remembered before the panels are disabled, since disabling them can take the focus away from
  // the control.
  ui::WinControl* active = ActiveControl();
  // Pages and buttons are off while Print runs, so the card cannot be edited and a second print
  // cannot be started from here.
  PageControl1->SetEnabled(false);
  PanelDown->SetEnabled(false);
  Print(Card);
  PageControl1->SetEnabled(true);
  PanelDown->SetEnabled(true);
  if (active && active->CanFocus()) active->SetFocus();
}
