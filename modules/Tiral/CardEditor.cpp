#include "modules/Tiral/CardEditor.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/Frame.h"
#include "modules/common/RefControls.h"
#include "modules/common/RowLists.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace tiral {

namespace ui = plat::ui;

namespace {

constexpr std::array<TCardPageDef, kPageCount> kPages = {{
    {kGroupPfrf, kExemptPfrf, "Pfrf", "&1.Отч-ния в ПФ"_cp},
    {kGroupFo, kExemptFoms, "Foms", "&3.Отч-ния в ОМС"_cp},
    {kGroupFss, kExemptFss, "Fss", "&4.Отч-ния в ФСС"_cp},
    {kGroupTr, kExemptTrfss, "Trfss", "&5.Отч-ния в ФСС(Травм)"_cp},
}};

std::string Ask(TDllDramin16a* dramin, std::string (TDllDramin16a::*query)(const std::string&, const std::string&),
                const std::string& k) {
  return dramin ? (dramin->*query)(k, "") : std::string();
}

}  // namespace

const TCardPageDef& CardPageDef(int page) { return kPages[std::size_t(page)]; }

// ---- Model ----

void TCardEditModel::BindingsOf(const TTiralItem* clone) {
  Dramin = clone ? clone->BindDramin : nullptr;
  TarloTiral = clone ? clone->BindTarloTiral : nullptr;
  TarloTrfss = clone ? clone->BindTarloTrfss : nullptr;
}

std::string CodeName(TDllTarlo08a* list, const std::string& code) {
  return list ? list->FindNameOfTarlo(code, "") : std::string();
}

std::string TCardEditModel::ExemptName(int page, const std::string& code) const {
  return CodeName(page == kPageTrfss ? TarloTrfss : TarloTiral, code);
}

void TCardEditModel::Load(TQzBase& record) {
  PersonKey = StrTrim(record.FieldGet(kCardPerson, ""));
  Tariff = StrTrim(record.FieldGet(kCardTariff, ""));
  PersonShow();
  CardMonth = std::clamp(CardMonth, 0, kMonths - 1);
  ShownMonth = std::clamp(ShownMonth, 0, kMonths - 1);
  Sum = StrTrim(record.FieldGet(AmountCode(CardMonth + 1), ""));
  for (int p = 0; p < kPageCount; ++p) {
    std::vector<TPageRow>& rows = Pages[std::size_t(p)];
    rows.clear();
    for (TExemptRow& r : GroupRows(record, kPages[std::size_t(p)].Group)) {
      TPageRow& row = rows.emplace_back();
      row.Name = ExemptName(p, r.Code);
      row.Shown = r.Months[std::size_t(ShownMonth)];
      row.Row = std::move(r);
    }
  }
}

void TCardEditModel::Store(TQzBase& record, const std::array<std::vector<int>, kPageCount>& order) const {
  record.FieldSet(kCardPerson, StrTrim(PersonKey));
  record.FieldSet(AmountCode(CardMonth + 1), StrTrim(Sum));
  record.FieldSet(kCardTariff, StrTrim(Tariff));
  for (int p = 0; p < kPageCount; ++p) {
    const std::vector<TPageRow>& rows = Pages[std::size_t(p)];
    std::vector<TExemptRow> shown;
    for (int row : order[std::size_t(p)])
      if (row >= 0 && row < int(rows.size())) shown.push_back(rows[std::size_t(row)].Row);
    GroupRowsWrite(record, kPages[std::size_t(p)].Group, shown);
  }
}

void TCardEditModel::TabNumberChange() {
  PersonKey = Dramin ? Dramin->FindKOfTN(StrTrim(TabNumber), "") : std::string();
  Fio = Ask(Dramin, &TDllDramin16a::FindNameOfK, PersonKey) + " " + Ask(Dramin, &TDllDramin16a::FindName1OfK, PersonKey) +
        " " + Ask(Dramin, &TDllDramin16a::FindName2OfK, PersonKey);
}

void TCardEditModel::PersonShow() {
  const std::string k = StrTrim(PersonKey);
  Fio = Ask(Dramin, &TDllDramin16a::FindNameOfK, k) + " " + Ask(Dramin, &TDllDramin16a::FindName1OfK, k) + " " +
        Ask(Dramin, &TDllDramin16a::FindName2OfK, k);
  TabNumber = Ask(Dramin, &TDllDramin16a::FindTNOfK, k);
}

bool TCardEditModel::PersonChoose() {
  if (Dramin == nullptr) return false;
  std::string selector = "\\ \\" + PersonKey;
  if (!Dramin->ExecuteCard(selector)) return false;
  PersonKey = StrLastField(selector);
  PersonShow();
  return true;
}

bool TCardEditModel::TabNumberCheck() {
  TabNumber = StrTrim(TabNumber);
  if (!TabNumber.empty()) return true;
  AskOK("Внимание!"_cp, "Вернуться"_cp, kTabNumberMissing);
  return false;
}

bool TCardEditModel::CodeUnique(int page, std::string_view code, int except) const {
  const std::vector<TPageRow>& rows = Pages[std::size_t(page)];
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (int(i) != except && rows[i].Row.Code == code) return false;
  return true;
}

bool TCardEditModel::RowPut(int page, int index, const TExemptValues& values) {
  if (!CodeUnique(page, values.Code, index)) return false;
  std::vector<TPageRow>& rows = Pages[std::size_t(page)];
  TPageRow& row = index == kRowNew ? rows.emplace_back() : rows[std::size_t(index)];
  row.Row.Code = values.Code;
  row.Row.Cap.clear();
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

TFormMainJob::TFormMainJob(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormMainJob");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 638, 480);
  SetConstraints({.minWidth = 480, .minHeight = 480});
  ui::Font f = GetFont();
  f.name = "MS Sans Serif";
  f.size = 8;
  f.style = ui::fsBold;
  SetFont(f);

  RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Top, "Информация о папке документа"_cp);
  PanelMain->SetHeight(96);
  const int labelWidth = 150, editLeft = kMargin + labelWidth + 4;
  int top = kMargin;
  BitBtnBestor = RefButtonAt(this, PanelMain, "BitBtnBestor", "Драм&ин (кадры)"_cp, kMargin, top, labelWidth);
  BitBtnBestor->OnClick = [this](ui::Object*) { BitBtnBestorClick(); };
  LabelCf = RefLabelAt(this, PanelMain, "LabelCf", "", editLeft, top, 120);
  top += 28;
  EditTN = RefEditAt(this, PanelMain, "EditTN", editLeft, top, 80);
  EditTN->OnChange = [this](ui::Object*) { EditTNChange(); };
  LabelFolder = RefLabelAt(this, PanelMain, "LabelFolder", "Табельн&ый номер"_cp, kMargin, top, labelWidth);
  LabelFolder->FocusControl = EditTN;
  const int ktrLeft = editLeft + 80 + 112;
  EditKTR = RefEditAt(this, PanelMain, "EditKTR", ktrLeft, top, 80);
  Label3 = RefLabelAt(this, PanelMain, "Label3", "Код &взносов"_cp, editLeft + 88, top, 100);
  Label3->FocusControl = EditKTR;
  top += 28;
  EditFIO = RefEditAt(this, PanelMain, "EditFIO", editLeft, top, PanelMain->ClientWidth() - editLeft - 160, true);
  EditFIO->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Фамилия И.О."_cp, kMargin, top, labelWidth);
  Label1->FocusControl = EditFIO;
  const int symLeft = PanelMain->ClientWidth() - 100 - kMargin;
  EditSym = RefEditAt(this, PanelMain, "EditSym", symLeft, top, 100);
  EditSym->SetAnchors(ui::akTop | ui::akRight);
  EditSym->OnKeyPress = KeyPressMoney;
  Label2 = RefLabelAt(this, PanelMain, "Label2", "Начи&слено за месяц"_cp, symLeft - 40, top - 18, 140);
  Label2->SetAnchors(ui::akTop | ui::akRight);
  Label2->FocusControl = EditSym;

  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  ui::Panel** panels[kPageCount] = {&PanelPFRF, &PanelFOMS, &PanelFSS, &PanelTRFSS};
  const std::string_view panelNames[kPageCount] = {"PanelPFRF", "PanelFOMS", "PanelFSS", "PanelTRFSS"};
  for (int p = 0; p < kPageCount; ++p)
    Sheets[std::size_t(p)] = RowPageAdd(*this, PageControl1, "TabSheet" + std::string(kPages[std::size_t(p)].Prefix),
                                        kPages[std::size_t(p)].Caption, panelNames[p], *panels[p]);
  PageControl1->SetActivePage(Sheets[0]);

  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageCardNormal, &imageEdit_, &imageBusy_});
  ImageCardNormal->SetName("ImageCardNormal");
  glyphs_ = Glyphs();
  for (int p = 0; p < kPageCount; ++p) {
    TQzMaster* m = (Lists[std::size_t(p)] = RowMasterMake(
                        *panels[p], pictures_,
                        {{"Наименование"_cp, kColWidthShare, 50, true},
                         {"Код вычета"_cp, kColWidthShareMin, 20, true, false, kColAlignLeft, "00000"},
                         {"Сумма вычета"_cp, kColWidthShare, 30, true, false, kColAlignRight}},
                        [this, p] { PageAdd(p); }, [this, p] { PageEdit(p); }, [this, p] { PageDelete(p); }))
                       .get();
    m->BitBtnAdd->SetGlyph(glyphs_[0]);
    m->BitBtnEdit->SetGlyph(glyphs_[1]);
    m->BitBtnDel->SetGlyph(glyphs_[2]);
    m->List->IndexSelect(0);
  }
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainJob::~TFormMainJob() {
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

void TFormMainJob::FromModel() {
  LabelCf->SetCaption(Model.PersonKey);
  EditKTR->SetText(Model.Tariff);
  PersonShow();
  EditSym->SetText(Model.Sum);
  for (int p = 0; p < kPageCount; ++p) PageShow(p, -1);
}

void TFormMainJob::ToModel() {
  Model.PersonKey = LabelCf->Caption();
  Model.TabNumber = EditTN->Text();
  Model.Tariff = EditKTR->Text();
  Model.Sum = EditSym->Text();
}

std::array<std::vector<int>, kPageCount> TFormMainJob::ShownOrder() const {
  std::array<std::vector<int>, kPageCount> order;
  for (int p = 0; p < kPageCount; ++p) {
    const TQzMasterColLi& list = *Lists[std::size_t(p)]->List;
    for (int i = 0; i < list.ListBox->Count(); ++i) order[std::size_t(p)].push_back(list.RowOfIndex(i));
  }
  return order;
}

void TFormMainJob::PageShow(int page, int select) {
  // the picture column, the name, the code, the amount shown
  RowsShow(*Lists[std::size_t(page)], Model.Pages[std::size_t(page)], select,
           [](const TPageRow& r) { return std::vector<std::string>{"", r.Name, r.Row.Code, r.Shown}; });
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
  if (EditTN->Tag != 0) return;
  Model.TabNumber = EditTN->Text();
  Model.TabNumberChange();
  LabelCf->SetCaption(Model.PersonKey);
  EditFIO->SetText(Model.Fio);
}

void TFormMainJob::PersonShow() {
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
  LabelCf->SetCaption(Model.PersonKey);
  PersonShow();
}

void TFormMainJob::PageAdd(int page) { PageRun(page, kRowNew); }

void TFormMainJob::PageEdit(int page) {
  const int row = RowCurrent(*Lists[std::size_t(page)]);
  if (row != kRowNew) PageRun(page, row);
}

void TFormMainJob::PageRun(int page, int index) {
  const TCardPageDef& def = kPages[std::size_t(page)];
  TFormMCExempt dialog(nullptr, def.Fund, page == kPageTrfss ? Model.TarloTrfss : Model.TarloTiral);
  dialog.CloneNo = CloneNo;
  const int row = RowRun(
      dialog, index, Model.Pages[std::size_t(page)],
      [this, page](int i, const TExemptValues& v) { return Model.RowPut(page, i, v); },
      index == kRowNew ? kCodeTakenAdd : kCodeTakenEdit);
  if (row != -1) PageShow(page, row);
}

void TFormMainJob::PageDelete(int page) {
  RowDelete(*Lists[std::size_t(page)], Model.Pages[std::size_t(page)], RowDeleteQuestion(kRowDeleteFirst));
}

// ---- Job ----

void TMainJob::RecordNew(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::RecordNew(sender, kind, record, card, quiet);
}

void TMainJob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  auto* form = dynamic_cast<TFormMainJob*>(card);
  if (form == nullptr) return;
  form->Model.Load(record);
  form->FromModel();
}

void TMainJob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  auto* form = dynamic_cast<TFormMainJob*>(card);
  if (form == nullptr) return;
  form->ToModel();
  form->Model.Store(record, form->ShownOrder());
}

std::string TMainJob::ExemptName(const TTiralItem* clone, const std::string& code, const std::string&) {
  return CodeName(clone ? clone->BindTarloTiral : nullptr, code);
}

std::string TMainJob::TravmExemptName(const TTiralItem* clone, const std::string& code, const std::string&) {
  return CodeName(clone ? clone->BindTarloTrfss : nullptr, code);
}

}  // namespace tiral
