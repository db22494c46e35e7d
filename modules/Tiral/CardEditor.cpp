/*
 * Carries one person's card between a record, a model without widgets and a form. On loading, the
 * job has the model read the record and the form then fill its controls from the model; on
 * storing, the controls go back to the model first, and the model writes the record in the row
 * order the lists show. The page number ties everything together: index p means the same fund in
 * the fund table, the model's Pages, and the form's Sheets and Lists. A clone's bindings and
 * months must be set before a card is loaded, because names and shown amounts are looked up while
 * loading.
 */
#include "modules/Tiral/CardEditor.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/OlderFrame.h"
#include "modules/common/RefControls.h"
#include "modules/common/RowLists.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace tiral {

namespace ui = plat::ui;

namespace {

// The group selects the record rows a page holds; the fund selects the dialog and the code list.
// The sheet names given here are those of the older windows, and the newer table replaces nothing
// but them.
constexpr TCardPageDef kPagePension{kGroupPfrf, kExemptPfrf, "&1.Отч-ния в ПФ"_cp, "TabSheet1", "PanelPFRF"};
constexpr TCardPageDef kPageMedical{kGroupFo, kExemptFoms, "&3.Отч-ния в ОМС"_cp, "TabSheet2", "PanelFOMS"};
constexpr TCardPageDef kPageSocial{kGroupFss, kExemptFss, "&4.Отч-ния в ФСС"_cp, "TabSheet4", "PanelFSS"};
constexpr TCardPageDef kPageAccident{kGroupTr, kExemptTrfss, "&5.Отч-ния в ФСС(Травм)"_cp, "TabSheet5", "PanelTRFSS"};

// The newer builds name their tabs after the fund.
constexpr TCardPageDef Renamed(TCardPageDef d, std::string_view sheet) {
  // The parameter is a copy, so the shared definition keeps its own sheet name for the older
  // tables.
  d.Sheet = sheet;
  return d;
}
// The order must follow TCardPage, since CardPageDef indexes this table with its values.
constexpr std::array<TCardPageDef, kPageCount> kPages = {{
    Renamed(kPagePension, "TabSheetPfrf"),
    Renamed(kPageMedical, "TabSheetFoms"),
    Renamed(kPageSocial, "TabSheetFss"),
    Renamed(kPageAccident, "TabSheetTrfss"),
}};

// Reads the same row group as the medical page and uses the same panel, so a table may hold one of
// the two but not both.
constexpr TCardPageDef kPageFederal{kGroupFo, kExemptFoms, "&2.Отч-ния в ФОМС"_cp, "TabSheet2", "PanelFOMS"};
// its dialog the territorial fund's, its names from the fund list
constexpr TCardPageDef kPageTerritorial{kGroupTo, kExemptFoms, "&3.Отч-ния в ТОМС"_cp, "TabSheet3", "PanelTOMS", true};
// Two pages here share the fund kExemptFoms, so only the group tells one page from another.
constexpr std::array<TCardPageDef, 5> kPages2010 = {
    {kPagePension, kPageFederal, kPageTerritorial, kPageSocial, kPageAccident}};
constexpr std::array<TCardPageDef, 4> kPages2015 = {{kPagePension, kPageMedical, kPageSocial, kPageAccident}};

// Lets the callers query without testing for a personnel module: a null pointer answers with an
// empty text.
std::string Ask(TCardPersons* persons, std::string (TCardPersons::*query)(const std::string&), const std::string& k) {
  return persons ? (persons->*query)(k) : std::string();
}

}  // namespace

// The rules are a static because the form keeps a reference to them and the model a span into
// their table; both must outlive every form.
const TCardEditRules& CardEditNewer() {
  static const TCardEditRules r{kPages};
  return r;
}
const TCardEditRules& CardEdit2010() {
  static const TCardEditRules r{kPages2010, 0, true, QzColLiValue::Plain};
  return r;
}
const TCardEditRules& CardEdit2015() {
  static const TCardEditRules r{kPages2015, 1, true, QzColLiValue::Plain};
  return r;
}

// The page is not range-checked: it must be 0 to kPageCount - 1.
const TCardPageDef& CardPageDef(int page) { return kPages[std::size_t(page)]; }

// ---- Model ----

void TCardEditModel::FundsSet(TCardFundTable funds) {
  // The span owns nothing, so the table must outlive the model. Assigning fresh vectors drops the
  // rows of the former table and gives each fund one empty page.
  Funds = funds;
  Pages.assign(funds.size(), {});
}

void TCardEditModel::BindingsOf(const TTiralItem* clone) {
  // Dropped first, so that a clone without a personnel module does not leave the adapter to the
  // previous clone's binding in place.
  Persons.reset();
  if (clone && clone->BindDramin) Persons = std::make_shared<TCardPersonsOf<TDllDramin16a>>(*clone->BindDramin);
  TarloTiral = clone ? clone->BindTarloTiral : nullptr;
  TarloTrfss = clone ? clone->BindTarloTrfss : nullptr;
}

void TCardEditModel::BindingsOf(const THeadVarItem* clone) {
  Persons.reset();
  if (clone && clone->DllDramin) Persons = std::make_shared<TCardPersonsOf<TDllDramin08a>>(*clone->DllDramin);
  TarloTiral = clone ? clone->DllTarlo : nullptr;
  TarloTrfss = clone ? clone->DllTarloTrfss : nullptr;
}

std::string CodeName(TDllTarlo08a* list, const std::string& code) {
  return list ? list->FindNameOfTarlo(code, "") : std::string();
}

std::string TCardEditModel::ExemptName(int page, const std::string& code) const {
  // Only the accident page uses the second code list; a page number outside the table falls back
  // to the list of the other funds.
  const bool accident = page >= 0 && page < int(Funds.size()) && Funds[std::size_t(page)].Fund == kExemptTrfss;
  return CodeName(accident ? TarloTrfss : TarloTiral, code);
}

void TCardEditModel::Load(TQzBase& record) {
  // The key has to be read before PersonShow, which derives the name and the tab number from it.
  PersonKey = StrTrim(record.FieldGet(kCardPerson, ""));
  Tariff = StrTrim(record.FieldGet(kCardTariff, ""));
  PersonShow();
  // Both months index the Months of a row, so they are forced into range before use: -1 becomes 0,
  // and kMonths becomes kMonths - 1. AmountCode counts from 1, hence the + 1 below.
  CardMonth = std::clamp(CardMonth, 0, kMonths - 1);
  ShownMonth = std::clamp(ShownMonth, 0, kMonths - 1);
  Sum = StrTrim(record.FieldGet(AmountCode(CardMonth + 1), ""));
  Pages.resize(Funds.size());
  for (int p = 0; p < int(Funds.size()); ++p) {
    std::vector<TPageRow>& rows = Pages[std::size_t(p)];
    rows.clear();
    for (TExemptRow& r : GroupRows(record, Funds[std::size_t(p)].Group)) {
      TPageRow& row = rows.emplace_back();
      row.Name = ExemptName(p, r.Code);
      row.Shown = r.Months[std::size_t(ShownMonth)];
      // Moved last, because the name and the amount above are still read from r.
      row.Row = std::move(r);
    }
  }
}

// Only rows named in the order reach the record. With rows A, B, C and the order {2, 0}, the group
// is written as C, A and B is left out; a page with no entry in the order is written empty. Row
// numbers outside the page are skipped.
void TCardEditModel::Store(TQzBase& record, const std::vector<std::vector<int>>& order) const {
  record.FieldSet(kCardPerson, StrTrim(PersonKey));
  record.FieldSet(AmountCode(CardMonth + 1), StrTrim(Sum));
  record.FieldSet(kCardTariff, StrTrim(Tariff));
  for (std::size_t p = 0; p < Funds.size() && p < Pages.size(); ++p) {
    const std::vector<TPageRow>& rows = Pages[p];
    std::vector<TExemptRow> shown;
    if (p < order.size())
      for (int row : order[p])
        if (row >= 0 && row < int(rows.size())) shown.push_back(rows[std::size_t(row)].Row);
    GroupRowsWrite(record, Funds[p].Group, shown);
  }
}

namespace {

// The two separating blanks are added whatever the answers are, so a person without any name part
// gives two blanks, not an empty text.
std::string FullName(TCardPersons* p, const std::string& k) {
  return Ask(p, &TCardPersons::FindNameOfK, k) + " " + Ask(p, &TCardPersons::FindName1OfK, k) + " " +
         Ask(p, &TCardPersons::FindName2OfK, k);
}

}  // namespace

// Goes from the tab number to the key, the reverse of PersonShow. The number is trimmed only for
// the query and TabNumber stays as typed. The key is replaced on each call, with an empty one when
// there is no personnel module.
void TCardEditModel::TabNumberChange() {
  PersonKey = Ask(Persons.get(), &TCardPersons::FindKOfTN, StrTrim(TabNumber));
  Fio = FullName(Persons.get(), PersonKey);
}

void TCardEditModel::PersonShow() {
  const std::string k = StrTrim(PersonKey);
  Fio = FullName(Persons.get(), k);
  TabNumber = Ask(Persons.get(), &TCardPersons::FindTNOfK, k);
}

bool TCardEditModel::PersonChoose() {
  if (Persons == nullptr) return false;
  std::string chosen;
  if (!Persons->ExecuteCard("\\ \\" + PersonKey, chosen)) return false;
  PersonKey = StrLastField(chosen);
  PersonShow();
  return true;
}

bool TCardEditModel::TabNumberCheck() {
  // The trimmed text is kept, so a number of blanks alone counts as missing and the form can show
  // the trimmed one.
  TabNumber = StrTrim(TabNumber);
  if (!TabNumber.empty()) return true;
  AskOK("Внимание!"_cp, "Вернуться"_cp, kTabNumberMissing);
  return false;
}

// Codes are compared exactly. With the codes 101 and 114 on the page, 114 is free for except 1,
// the row that already holds it, but taken for except 0 or -1.
bool TCardEditModel::ExemptCodeFree(int page, std::string_view code, int except) const {
  const std::vector<TPageRow>& rows = Pages[std::size_t(page)];
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (int(i) != except && rows[i].Row.Code == code) return false;
  return true;
}

bool TCardEditModel::RowPut(int page, int index, const TExemptValues& values) {
  // Tested before a row is appended, so a refusal leaves the page as it was. An edited row is
  // excluded by its own index and may keep its code.
  if (!ExemptCodeFree(page, values.Code, index)) return false;
  std::vector<TPageRow>& rows = Pages[std::size_t(page)];
  TPageRow& row = index == kRowNew ? rows.emplace_back() : rows[std::size_t(index)];
  row.Row.Code = values.Code;
  row.Row.Cap.clear();
  // The amount goes to the card's month, and the other months of an edited row stay. Shown takes
  // the same amount even where ShownMonth differs: with CardMonth 4 and ShownMonth 3, Months[4] is
  // written and the list shows the new sum until the card is loaded again.
  row.Row.Months[std::size_t(CardMonth)] = values.Sum;
  row.Name = values.Name;
  row.Shown = values.Sum;
  return true;
}

// ---- Form ----

namespace {

constexpr int kMargin = 8;

// The glyphs of the pages' buttons: a plus, a pen, a cross; olive see-through.
std::array<ui::Bitmap, 3> Glyphs() {
  std::array<ui::Bitmap, 3> g;
  for (ui::Bitmap& b : g) {
    b = ui::Bitmap(16, 16, ui::clr::Olive);
    b.TransparentColor = ui::clr::Olive;
  }
  // The plus is ten pixels long and two thick, on rows and columns 7 and 8. The pen runs from (3,
  // 12) to (12, 3) with a second pixel to the right, so it reaches x = 13 and stays inside the 16
  // by 16 picture.
  for (int i = 3; i <= 12; ++i) {
    g[0].SetPixel(i, 7, ui::clr::Green), g[0].SetPixel(i, 8, ui::clr::Green);
    g[0].SetPixel(7, i, ui::clr::Green), g[0].SetPixel(8, i, ui::clr::Green);
    g[1].SetPixel(i, 15 - i, ui::clr::Navy), g[1].SetPixel(i + 1, 15 - i, ui::clr::Navy);
  }
  g[0].Name = "ImageCardAdd";
  g[1].Name = "ImageCardEdit";
  g[2] = RefCrossGlyph();
  g[2].Name = "ImageCardDel";
  return g;
}

}  // namespace

TFormMainJob::TFormMainJob(ui::Component* owner, const TCardEditRules& rules) : TQzFormMain(owner), Rules(rules) {
  SetName("FormMainJob");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 638, 480);
  SetConstraints({.minWidth = 480, .minHeight = 480});
  // The model is constructed with the newer table; the build's own replaces it before any page is
  // made, so Pages and Lists have the same length.
  Model.FundsSet(rules.Funds);

  // Comes before the layouts, since the older one resizes PanelDown and moves both buttons. The
  // layouts in turn create the edits that the handlers below are attached to.
  RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });
  if (rules.OlderLayout) LayoutOlder();
  else LayoutNewer();
  EditTN->OnChange = [this](ui::Object*) { EditTNChange(); };
  BitBtnBestor->OnClick = [this](ui::Object*) { BitBtnBestorClick(); };
  EditSym->OnKeyPress = KeyPressMoney;

  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  // Addresses of the panel fields, indexed by group, so their order must match TCardGroup. A group
  // without a page in the fund table leaves its field null.
  ui::Panel** panels[kGroupCount] = {&PanelPFRF, &PanelFOMS, &PanelTOMS, &PanelFSS, &PanelTRFSS};
  for (const TCardPageDef& def : rules.Funds) {
    ui::Panel* panel = nullptr;
    Sheets.push_back(RowPageAdd(*this, PageControl1, def.Sheet, def.Caption, def.Panel, panel));
    *panels[def.Group] = panel;
  }

  // the pictures lie on the first page in the older window, under its list
  ui::Panel* imagesOn = rules.OlderLayout && !Sheets.empty() ? *panels[rules.Funds[0].Group] : PanelMain;
  RefImagesMake(this, imagesOn, pictures_, {&Image09, &Image90, &ImageCardNormal, &imageEdit_, &imageBusy_});
  ImageCardNormal->SetName("ImageCardNormal");
  glyphs_ = Glyphs();
  for (const TCardPageDef& def : rules.Funds) {
    // The list's size before the insertion is its page number. The callbacks capture it by value,
    // so each list's buttons keep acting on their own page.
    const int p = int(Lists.size());
    TQzMaster* m = Lists
                       .emplace_back(RowMasterMake(
                           *panels[def.Group], pictures_,
                           {{.Caption = "Наименование"_cp,
                             .WidthKind = kColWidthShare,
                             .Width = 50,
                             .Sorted = true,
                             .Keys = rules.SortKeys},
                            {.Caption = "Код вычета"_cp,
                             .WidthKind = kColWidthShareMin,
                             .Width = 20,
                             .Sorted = true,
                             .WidthText = "00000",
                             .Keys = rules.SortKeys},
                            {.Caption = "Сумма вычета"_cp,
                             .WidthKind = kColWidthShare,
                             .Width = 30,
                             .Sorted = true,
                             .Align = kColAlignRight,
                             .Keys = rules.SortKeys}},
                           [this, p] { ExemptAdd(p); }, [this, p] { ExemptEdit(p); }, [this, p] { ExemptDelete(p); }))
                       .get();
    m->BitBtnAdd->SetGlyph(glyphs_[0]);
    m->BitBtnEdit->SetGlyph(glyphs_[1]);
    m->BitBtnDel->SetGlyph(glyphs_[2]);
    m->List->IndexSelect(0);
  }
  if (rules.OpenPage >= 0 && rules.OpenPage < int(Sheets.size()))
    PageControl1->SetActivePage(Sheets[std::size_t(rules.OpenPage)]);
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

// Three lines at the tops 8, 36 and 64 in a panel 96 high. The edits begin at 8 + 150 + 4 = 162,
// right of the label column.
void TFormMainJob::LayoutNewer() {
  ui::Font f = GetFont();
  f.name = "MS Sans Serif";
  f.size = 8;
  f.style = ui::fsBold;
  SetFont(f);
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Top, "Информация о папке документа"_cp);
  PanelMain->SetHeight(96);
  const int labelWidth = 150, editLeft = kMargin + labelWidth + 4;
  int top = kMargin;
  BitBtnBestor = RefButtonAt(this, PanelMain, "BitBtnBestor", "Драм&ин (кадры)"_cp, kMargin, top, labelWidth);
  LabelCf = RefLabelAt(this, PanelMain, "LabelCf", "", editLeft, top, 120);
  top += 28;
  EditTN = RefEditAt(this, PanelMain, "EditTN", editLeft, top, 80);
  LabelFolder = RefLabelAt(this, PanelMain, "LabelFolder", "Табельн&ый номер"_cp, kMargin, top, labelWidth);
  LabelFolder->FocusControl = EditTN;
  const int ktrLeft = editLeft + 80 + 112;
  EditKTR = RefEditAt(this, PanelMain, "EditKTR", ktrLeft, top, 80);
  Label3 = RefLabelAt(this, PanelMain, "Label3", "Код &взносов"_cp, editLeft + 88, top, 100);
  Label3->FocusControl = EditKTR;
  top += 28;
  // The name ends 160 short of the right edge, and the amount's label begins 148 short of it (100
  // + 8 + 40), so the two do not overlap. The name stretches with the window while the amount and
  // its label move with the right edge.
  EditFIO = RefEditAt(this, PanelMain, "EditFIO", editLeft, top, PanelMain->ClientWidth() - editLeft - 160, true);
  EditFIO->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Фамилия И.О."_cp, kMargin, top, labelWidth);
  Label1->FocusControl = EditFIO;
  const int symLeft = PanelMain->ClientWidth() - 100 - kMargin;
  EditSym = RefEditAt(this, PanelMain, "EditSym", symLeft, top, 100);
  EditSym->SetAnchors(ui::akTop | ui::akRight);
  Label2 = RefLabelAt(this, PanelMain, "Label2", "Начи&слено за месяц"_cp, symLeft - 40, top - 18, 140);
  Label2->SetAnchors(ui::akTop | ui::akRight);
  Label2->FocusControl = EditSym;
}

void TFormMainJob::LayoutOlder() {
  PanelDown->SetHeight(33);
  for (ui::BitBtn* b : {BitBtnOK, BitBtnCancel}) b->SetTop(4);
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Top, "Информация о папке документа"_cp);
  PanelMain->SetHeight(97);
  BitBtnBestor = RefButtonAt(this, PanelMain, "BitBtnBestor", "Драм&ин (кадры)"_cp, 4, 8, 140);
  // RefButtonAt takes a position and a width only; the height of 25 is set here.
  BitBtnBestor->SetBounds(4, 8, 140, 25);
  LabelCf = RefLabelAt(this, PanelMain, "LabelCf", "", 148, 8, 100);
  EditTN = RefEditAt(this, PanelMain, "EditTN", 323, 10, 78);
  LabelFolder = RefLabelAt(this, PanelMain, "LabelFolder", "Табельн&ый номер"_cp, 218, 10, 102);
  LabelFolder->FocusControl = EditTN;
  EditKTR = RefEditAt(this, PanelMain, "EditKTR", 523, 10, 62);
  Label3 = RefLabelAt(this, PanelMain, "Label3", "Код тари&фа"_cp, 445, 10, 76);
  Label3->FocusControl = EditKTR;
  EditFIO = RefEditAt(this, PanelMain, "EditFIO", 136, 40, 490, true);
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Фамилия И.О."_cp, 4, 40, 128);
  Label1->FocusControl = EditFIO;
  EditSym = RefEditAt(this, PanelMain, "EditSym", 136, 70, 107);
  Label2 = RefLabelAt(this, PanelMain, "Label2", "Начи&слено за месяц"_cp, 4, 70, 128);
  Label2->FocusControl = EditSym;
}

TFormMainJob::~TFormMainJob() {
  // The handlers call into this form, whose own members are destroyed before the base class frees
  // the controls. Detaching them keeps a late activation or text change from reaching those
  // members.
  OnActivate = nullptr;
  EditTN->OnChange = nullptr;
  // before the form frees the lists' controls
  for (auto& l : Lists) l.reset();
}

void TFormMainJob::Setup(const TTiralItem* clone, std::int32_t monthIndex, std::int32_t shownMonth) {
  Model.BindingsOf(clone);
  MonthIndex = monthIndex;
  Model.CardMonth = monthIndex;
  Model.ShownMonth = shownMonth;
}

void TFormMainJob::Setup(const THeadVarItem* clone, std::int32_t monthIndex, const TWorkingYear* workYear) {
  Model.BindingsOf(clone);
  Model.WorkYear = workYear;
  MonthIndex = monthIndex;
  Model.CardMonth = monthIndex;
  // Shown and card month are the same here, so the amount an edit opens with is the one it
  // replaces.
  Model.ShownMonth = monthIndex;
}

// Searches by group and not by fund, because two pages of the 2010 table have the same fund.
int TFormMainJob::PageOf(TCardGroup group) const {
  for (std::size_t p = 0; p < Rules.Funds.size(); ++p)
    if (Rules.Funds[p].Group == group) return int(p);
  return -1;
}

void TFormMainJob::FromModel() {
  // The label must be set before PersonShow, which reads the key back from it.
  LabelCf->SetCaption(Model.PersonKey);
  EditKTR->SetText(Model.Tariff);
  PersonShow();
  EditSym->SetText(Model.Sum);
  for (int p = 0; p < int(Lists.size()); ++p) PageShow(p, -1);
}

// The name is not read back, being derived from the key. Neither are the rows: the dialogs change
// Model.Pages directly.
void TFormMainJob::ToModel() {
  Model.PersonKey = LabelCf->Caption();
  Model.TabNumber = EditTN->Text();
  Model.Tariff = EditKTR->Text();
  Model.Sum = EditSym->Text();
}

// Translates list positions into row numbers. If sorting shows the rows 2, 0, 1 from top to
// bottom, the result for that page is {2, 0, 1}, and this is also the order in which they are
// stored.
std::vector<std::vector<int>> TFormMainJob::ShownOrder() const {
  std::vector<std::vector<int>> order(Lists.size());
  for (std::size_t p = 0; p < Lists.size(); ++p) {
    const TQzMasterColLi& list = *Lists[std::size_t(p)]->List;
    for (int i = 0; i < list.ListBox->Count(); ++i) order[p].push_back(list.RowOfIndex(i));
  }
  return order;
}

void TFormMainJob::PageShow(int page, int select) {
  // the picture column, the name, the code, the amount shown
  RowsShow(*Lists[std::size_t(page)], Model.Pages[std::size_t(page)], select, [](const TPageRow& r) {
    return std::vector<std::string>{"", r.Name, r.Row.Code, r.Shown};
  });
}

void TFormMainJob::FormActivate() {
  if (EditTN->CanFocus()) EditTN->SetFocus();
}

bool TFormMainJob::TabNumberCheck() {
  Model.TabNumber = EditTN->Text();
  const bool ok = Model.TabNumberCheck();
  EditTN->SetText(Model.TabNumber);
  if (!ok && EditTN->CanFocus()) EditTN->SetFocus();
  return ok;
}

void TFormMainJob::BitBtnOKClick() {
  if (TabNumberCheck()) SetModalResult(ui::mrOk);
}

void TFormMainJob::EditTNChange() {
  // A nonzero Tag means PersonShow is writing the edit itself. Without this test the key would be
  // looked up anew from the number just shown, and a person without a tab number could lose the
  // key.
  if (EditTN->Tag != 0) return;
  Model.TabNumber = EditTN->Text();
  Model.TabNumberChange();
  LabelCf->SetCaption(Model.PersonKey);
  EditFIO->SetText(Model.Fio);
}

void TFormMainJob::PersonShow() {
  // The destructor clears the mark on every way out, an exception included; a mark left set would
  // make the form ignore typed tab numbers.
  struct Off {
    ui::Edit* e;
    ~Off() { e->Tag = 0; }
  } off{EditTN};
  EditTN->Tag = 1;
  Model.PersonKey = StrTrim(LabelCf->Caption());
  Model.PersonShow();
  EditFIO->SetText(Model.Fio);
  EditTN->SetText(Model.TabNumber);
}

void TFormMainJob::BitBtnBestorClick() {
  Model.PersonKey = LabelCf->Caption();
  if (!Model.PersonChoose()) return;
  // PersonShow takes the key from the label, so the chosen one has to be there first.
  LabelCf->SetCaption(Model.PersonKey);
  PersonShow();
}

void TFormMainJob::ExemptAdd(int page) { PageRun(page, kRowNew); }

void TFormMainJob::ExemptEdit(int page) {
  const int row = RowCurrent(*Lists[std::size_t(page)]);
  // With no current row RowCurrent gives kRowNew, which PageRun would take as a request to add a
  // row.
  if (row != kRowNew) PageRun(page, row);
}

void TFormMainJob::PageRun(int page, int index) {
  const TCardPageDef& def = Rules.Funds[std::size_t(page)];
  // The same choice of list as in ExemptName, so the dialog offers codes from the list that names
  // the page's rows.
  TDllTarlo08a* codes = def.Fund == kExemptTrfss ? Model.TarloTrfss : Model.TarloTiral;
  if (def.Territorial) {
    TFormMCTOMS dialog(nullptr, codes, Model.WorkYear);
    PageRunIn(dialog, page, index);
  } else {
    TFormMCExempt dialog(nullptr, def.Fund, codes);
    PageRunIn(dialog, page, index);
  }
}

template <class Dialog>
void TFormMainJob::PageRunIn(Dialog& dialog, int page, int index) {
  dialog.CloneNo = CloneNo;
  // RowRun hands the entered values to RowPut, which does the duplicate test; the message differs
  // for adding and editing. A result of -1 leaves the list alone, any other refills it and selects
  // that row.
  const int row = RowRun(
      dialog, index, Model.Pages[std::size_t(page)],
      [this, page](int i, const TExemptValues& v) { return Model.RowPut(page, i, v); },
      index == kRowNew ? kCodeTakenAdd : kCodeTakenEdit);
  if (row != -1) PageShow(page, row);
}

void TFormMainJob::ExemptDelete(int page) {
  // The list and the page's rows are passed together because a row's number in the list is its
  // index in Pages.
  RowDelete(*Lists[std::size_t(page)], Model.Pages[std::size_t(page)], RowDeleteQuestion(kRowDeleteFirst));
}

// ---- Job ----

void TMainJob::RecordNew(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::RecordNew(sender, kind, record, card, quiet);
}

void TMainJob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  auto* form = dynamic_cast<TFormMainJob*>(card);
  // A card of another form class gets the base class's treatment only.
  if (form == nullptr) return;
  form->Model.Load(record);
  form->FromModel();
}

void TMainJob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  auto* form = dynamic_cast<TFormMainJob*>(card);
  if (form == nullptr) return;
  // The controls must be read back before Store, which writes the model and not the edits. The
  // base class has stored by then, so the fields written here have the last word.
  form->ToModel();
  form->Model.Store(record, form->ShownOrder());
}

std::string TMainJob::ExemptName(const TTiralItem* clone, const std::string& code, const std::string&) {
  // No clone means no list, and CodeName answers an empty text for that.
  return CodeName(clone ? clone->BindTarloTiral : nullptr, code);
}

std::string TMainJob::TravmExemptName(const TTiralItem* clone, const std::string& code, const std::string&) {
  return CodeName(clone ? clone->BindTarloTrfss : nullptr, code);
}

}  // namespace tiral
