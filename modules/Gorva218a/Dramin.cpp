#include "modules/Gorva218a/Dramin.h"

#include <numeric>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/QzChooser.h"
#include "modules/common/QzMarks.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace gorva {

namespace ui = plat::ui;

namespace {

constexpr int kHeaderCount = 1;
enum { kPicNormal = 2, kPicBusy = 4 };

}  // namespace

std::string DraminFile(const std::string& pathBestorData, const std::string& year) {
  return pathBestorData + year + "/Main.QzB";
}

// ---- the model ----

bool TDraminModel::Open() const {
  TQzBase probe;
  probe.Assign(File);
  if (probe.Exists()) return true;
  AskTextCancel("Внимание!"_cp, "\rНет базы данных \"Драмин\"!\r"_cp, "Отмена"_cp);
  return false;
}

std::string TDraminModel::Caption(int logLevel) const {
  std::string c = S("Импорт из программы \"Драмин\" "_cp) + Year + S(" год"_cp);
  if (logLevel != 0) c += S(" - БД:\""_cp) + File + "\"";
  return c;
}

void TDraminModel::Fill() {
  Rows.clear();
  TQzBase b;
  b.Assign(File);
  if (b.Exists() && b.BaseOpen()) {
    if (b.RecordGo(kHeaderCount))
      while (b.RecordNext()) {
        if (!b.RecordRead()) continue;
        TDraminPerson p;
        p.Key = StrTrim(b.FieldGet("К"_cp, ""));
        if (p.Key.empty()) continue;
        p.Tab = b.FieldGet("ФН"_cp, "");
        p.Surname = b.FieldGet("ФФ"_cp, "");
        p.Name = b.FieldGet("ФИ"_cp, "");
        p.Patronymic = b.FieldGet("ФО"_cp, "");
        p.Inn = b.FieldGet("ФИНН"_cp, "");
        p.Birth = b.FieldGet("ФДр"_cp, "");
        p.Document = "(" + b.FieldGet("ФМ"_cp, "") + ") " + b.FieldGet("ФМс"_cp, "") + " " + b.FieldGet("ФМн"_cp, "");
        Rows.push_back(std::move(p));
      }
    b.BaseClose();
  }
  Shown.resize(Rows.size());
  std::iota(Shown.begin(), Shown.end(), 0);
  Selected = Rows.empty() ? -1 : 0;
}

int TDraminModel::MarkedCount() const { return qzmarks::Count(Rows); }

TDraminButtons TDraminModel::Buttons() const {
  TDraminButtons b;
  const int marked = MarkedCount();
  const bool row = Selected >= 0 && Selected < int(Rows.size());
  b.Ok = b.DeselectAll = marked != 0;
  b.SelectAll = marked != int(Rows.size());
  b.Select = row && !Rows[std::size_t(Selected)].Mark.empty();
  b.SelectUnmarks = row && Rows[std::size_t(Selected)].Mark == "1";
  return b;
}

void TDraminModel::Toggle() {
  if (Selected < 0 || Selected >= int(Rows.size())) return;
  if (!qzmarks::Toggle(Rows[std::size_t(Selected)].Mark)) return;
  for (std::size_t i = 0; i + 1 < Shown.size(); ++i)
    if (Shown[i] == Selected) {
      Selected = Shown[i + 1];
      break;
    }
}

void TDraminModel::MarkAll() { qzmarks::SetAll(Rows, true); }

void TDraminModel::UnmarkAll() { qzmarks::SetAll(Rows, false); }

void TDraminModel::Confirm() {
  Keys.clear();
  Tabs.clear();
  for (int row : Shown) {
    if (row < 0 || row >= int(Rows.size())) continue;
    const TDraminPerson& p = Rows[std::size_t(row)];
    if (p.Mark != "1") continue;
    Keys.push_back(p.Key);
    Tabs.push_back(p.Tab);
  }
}

// ---- the list ----

void TVisIt::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  TQzColLi::CellText(column, row, def, text);
  text = column == 6 ? DateYMDToDMY(text, "") : std::string();
}

void TVisIt::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzColLi::CellImage(column, row, image);
  if (column != 0) return;
  const std::string mark = CellGetByColumn(0, row);
  image = mark.empty() ? -1 : mark == "1" ? kPicBusy : kPicNormal;
}

TVisIt::TVisIt(ui::Panel* panel) : TQzColLi(panel) {
  BeginUpdate();
  {
    const struct {
      std::string_view caption, width;
      std::int32_t kind, share, align;
      QzColLiValue value;
    } cols[7] = {{"N", "0000", kColWidthText, 0, kColAlignRight, QzColLiValue::Integer},
                 {"Фамилия"_cp, "", kColWidthShare, 30, kColAlignLeft, QzColLiValue::Text},
                 {"Имя"_cp, "", kColWidthShare, 30, kColAlignLeft, QzColLiValue::Text},
                 {"Отчество"_cp, "", kColWidthShare, 30, kColAlignLeft, QzColLiValue::Text},
                 {"ИНН"_cp, "000000000000", kColWidthShareMin, 10, kColAlignLeft, QzColLiValue::Text},
                 {"Дата рождения"_cp, "00.00.0000", kColWidthShareMin, 10, kColAlignCenter, QzColLiValue::Text},
                 {"Документ"_cp, "(00) 0000 000000", kColWidthShareMin, 20, kColAlignCenter, QzColLiValue::Text}};
    TQzColLiItem* chain = ColumnAdd({.Number = 8, .Width = 10});
    for (int c = 7; c >= 1; --c) {
      const auto& d = cols[c - 1];
      chain = ColumnAdd({.Number = c,
                         .WidthKind = d.kind,
                         .Width = d.share,
                         .WidthText = std::string(d.width),
                         .SortMode = QzColLiSort::Toggle,
                         .ValueType = d.value,
                         .SortImageUp = 0,
                         .SortImageDown = 1,
                         .SortDir = c <= 2 ? QzColLiDir::Ascending : QzColLiDir::Off,
                         .Caption = std::string(d.caption),
                         .CaptionAlign = kColAlignCenter,
                         .ValueMode = c == 6 ? kColKeepCellText : kColKeepShown,
                         .CellAlign = d.align,
                         .Next = chain});
    }
    Columns->Next = ColumnAdd({.Number = 0,
                               .Width = 16,
                               .FooterMode = kColFooterInteger,
                               .FooterAlign = kColAlignRight,
                               .ValueMode = kColKeepCellText,
                               .CellImage = kPicNormal,
                               .Next = chain});
    ColumnsBuild();
    ColumnsFit();
    HeaderDown->SetEnabled(true);  // the footer of the marks
    HeaderDown->SetVisible(true);
  }
  EndUpdate();
}

void TVisIt::Fill(const TDraminModel& model) {
  BeginUpdate();
  Clear();
  for (const TDraminPerson& p : model.Rows) {
    CellAdd(0, p.Mark);
    CellAdd(1, p.Tab);
    CellAdd(2, p.Surname);
    CellAdd(3, p.Name);
    CellAdd(4, p.Patronymic);
    CellAdd(5, p.Inn);
    CellAdd(6, p.Birth);
    CellAdd(7, p.Document);
    RowAdd();
  }
  TotalsRecount();
  EndUpdate();
  Sort();
}

std::vector<int> TVisIt::Shown() const {
  std::vector<int> rows;
  for (int i = 0; i < ListBox->Count(); ++i) rows.push_back(RowOfIndex(i));
  return rows;
}

// ---- the window ----

TFormDramin::TFormDramin(TDraminModel& model, ui::Component* owner) : TQzFormMain(owner), Model(model) {
  SetName("FormDramin");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 640, 400);
  SetConstraints({.minWidth = 400, .minHeight = 200});
  PanelDown = new ui::Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetCaption("");
  PanelDown->SetAlign(ui::Align::Bottom);
  PanelDown->SetHeight(64);
  auto button = [&](const char* name, std::string_view caption, std::string_view hint, int left, int top) {
    auto* b = new ui::BitBtn(this);
    b->SetName(name);
    b->SetParent(PanelDown);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetBounds(left, top, 120, 25);
    return b;
  };
  BitBtnSelect = button("BitBtnSelect", "Отметить"_cp, "Отметить карточку / Убрать отметку (Ins)"_cp, 4, 6);
  BitBtnSelectAll = button("BitBtnSelectAll", "Отметить все"_cp, "Отметить все карточки (Numpad \"+\")"_cp, 128, 6);
  BitBtnDeselectAll = button("BitBtnDeselectAll", "Снять отметки"_cp,
                             "Снять отметки со всех карточек (Numpad \"-\")"_cp, 252, 6);
  BitBtnOK = button("BitBtnOK", "Импорт"_cp, "", 388, 34);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = button("BitBtnCancel", "Отмена"_cp, "", 512, 34);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnOK->SetAnchors(ui::akTop | ui::akRight);
  BitBtnCancel->SetAnchors(ui::akTop | ui::akRight);
  CheckBox13 = new ui::CheckBox(this);
  CheckBox13->SetName("CheckBox13");
  CheckBox13->SetParent(PanelDown);
  CheckBox13->SetCaption("");
  CheckBox13->SetHint(
      "Если нет доходов и вычетов, то выполнить загрузку паспортных данных (по стандартной ставке налога)"_cp);
  CheckBox13->SetBounds(4, 38, 20, 17);
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  VisIt = std::make_unique<TVisIt>(PanelMain);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  RefImagesToList(*VisIt, pictures_);
  VisIt->OnChangeRow = [this](ui::Object*, std::int32_t) { ButtonsShow(); };
  VisIt->OnEnterRow = [this](ui::Object*, std::int32_t) { ButtonsShow(); };
  VisIt->OnExitRow = [this](ui::Object*, std::int32_t) { ButtonsShow(); };
  BitBtnOK->OnClick = [this](ui::Object*) {
    Model.Shown = VisIt->Shown();
    Model.Confirm();
    SetModalResult(ui::mrOk);
  };
  qzmarks::ChooserWire({*VisIt, BitBtnSelect, BitBtnSelectAll, BitBtnDeselectAll, BitBtnOK, BitBtnCancel},
                       {.Toggle = [this] { Act([this] { Model.Toggle(); }); },
                        .MarkAll = [this] { Act([this] { Model.MarkAll(); }); },
                        .UnmarkAll = [this] { Act([this] { Model.UnmarkAll(); }); }});
  // read again on every activation: the marks start afresh
  OnActivate = [this](ui::Object*) {
    Model.Fill();
    VisIt->Fill(Model);
    VisIt->IndexSelect(0);
    ButtonsShow();
    if (VisIt->ListBox->CanFocus()) VisIt->ListBox->SetFocus();
  };
}

TFormDramin::~TFormDramin() {
  OnActivate = nullptr;
  VisIt.reset();
}

template <class Fn>
void TFormDramin::Act(Fn fn) {
  Model.Shown = VisIt->Shown();
  Model.Selected = VisIt->SelectedRow();
  fn();
  VisIt->BeginUpdate();
  for (std::size_t r = 0; r < Model.Rows.size(); ++r) VisIt->CellSet(0, int(r), Model.Rows[r].Mark);
  VisIt->TotalsRecount();
  VisIt->EndUpdate();
  VisIt->RowSelect(Model.Selected);
  ButtonsShow();
}

void TFormDramin::ButtonsShow() {
  Model.Selected = VisIt->SelectedRow();
  const TDraminButtons b = Model.Buttons();
  const bool on = Enabled();
  BitBtnCancel->SetEnabled(on);
  BitBtnOK->SetEnabled(on && b.Ok);
  BitBtnDeselectAll->SetEnabled(on && b.DeselectAll);
  BitBtnSelectAll->SetEnabled(on && b.SelectAll);
  BitBtnSelect->SetEnabled(on && b.Select);
  BitBtnSelect->SetCaption(b.SelectUnmarks ? "Снять отметку"_cp : "Отметить"_cp);
}

bool DraminRun(TDraminModel& model, int logLevel, bool* passportOnly) {
  if (!model.Open()) return false;
  TFormDramin form(model);
  form.SetCaption(model.Caption(logLevel));
  form.PanelMain->SetHint("Список карточек"_cp);
  form.BitBtnCancel->SetHint("Отмена импорта"_cp);
  form.BitBtnOK->SetHint("Выполнить импорт"_cp);
  const bool ok = form.ShowModal() == ui::mrOk;
  if (passportOnly) *passportOnly = form.CheckBox13->Checked();
  return ok;
}

}  // namespace gorva
