#include "modules/Brenik/Pickers.h"

#include <functional>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/Bestor.h"
#include "modules/Brenik/Earnings.h"
#include "platform/codepage.h"

namespace brenik {

namespace ui = plat::ui;

namespace {

constexpr std::string_view kMonthNames[12] = {"Январь"_cp,   "Февраль"_cp, "Март"_cp,   "Апрель"_cp,
                                              "Май"_cp,      "Июнь"_cp,    "Июль"_cp,   "Август"_cp,
                                              "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp};

// The first record after the header of the year's personnel file that
// matches; false when none or the file is not there.
bool PersonFind(const TPickerPerson& p, const std::function<bool(TQzBase&)>& match, TQzBFieldList& person) {
  bool any = false;
  EachRecordOf(BestorFileOf(p.PathData, p.Year), [&](TQzBase& r) {
    if (!match(r)) return true;
    person.FieldsCopyFrom(r);
    any = true;
    return false;
  });
  return any;
}

std::string NameOf(TQzBFieldList& b) {
  return StrTrim(b.FieldGet("ФФ"_cp, "")) + " " + StrTrim(b.FieldGet("ФИ"_cp, "")) + " " +
         StrTrim(b.FieldGet("ФО"_cp, ""));
}

ui::Edit* EditAt(ui::Form* f, const std::string& name, int left, int top, int width) {
  auto* e = new ui::Edit(f);
  e->SetName(name);
  e->SetParent(f);
  e->SetBounds(left, top, width, 21);
  e->SetText("");
  return e;
}

ui::Label* LabelAt(ui::Form* f, const std::string& name, std::string_view caption, int left, int top) {
  auto* l = new ui::Label(f);
  l->SetName(name);
  l->SetParent(f);
  l->SetBounds(left, top, 100, 13);
  l->SetCaption(std::string(caption));
  return l;
}

template <class B>
B* ButtonAt(ui::Form* f, std::string name, std::string_view caption, int left, int top, int width) {
  auto* b = new B(f);
  b->SetName(std::move(name));
  b->SetParent(f);
  b->SetBounds(left, top, width, 25);
  b->SetCaption(std::string(caption));
  return b;
}

void Dialog(ui::Form& f, const std::string& name, int width, int height) {
  f.SetName(name);
  f.SetBorderStyle(ui::BorderStyle::Dialog);
  f.Position = ui::FormPosition::ScreenCenter;
  f.SetClientSize(width, height);
}

// The person's row at the top (key, number, "Исправить по Таб.номеру", name),
// "Принять" and "Отменить" at the bottom, and the load when shown (not again
// when a message window gives the focus back).
template <class F>
void PickerFrame(F& f, int keyWidth, int okLeft, int buttonWidth) {
  const int width = f.ClientWidth() - 16;
  f.EditKF = EditAt(&f, "EditKF", 8, 8, keyWidth);
  f.EditKF->SetEnabled(false);
  f.EditTN = EditAt(&f, "EditTN", 16 + keyWidth, 8, keyWidth);
  f.EditTN->SetEnabled(false);
  f.Button1 = ButtonAt<ui::Button>(&f, "Button1", "Исправить по Таб.номеру"_cp, 24 + 2 * keyWidth, 6,
                                   width - 16 - 2 * keyWidth);
  f.EditFIO = EditAt(&f, "EditFIO", 8, 36, width);
  f.BitBtnOK = ButtonAt<ui::BitBtn>(&f, "BitBtnOK", "Принять"_cp, okLeft, 448, buttonWidth);
  f.BitBtnOK->SetDefault(true);
  f.BitBtnOK->OnClick = [&f](ui::Object*) { f.SetModalResult(ui::mrOk); };
  f.BitBtnCancel = ButtonAt<ui::BitBtn>(&f, "BitBtnCancel", "Отменить"_cp, okLeft + buttonWidth + 8, 448, buttonWidth);
  f.BitBtnCancel->SetCancel(true);
  f.BitBtnCancel->ModalResult = ui::mrCancel;
  f.Button1->OnClick = [&f](ui::Object*) {
    f.Model.Button1();
    f.FromModel();
  };
  f.OnShow = [&f](ui::Object*) {
    f.SetCaption(f.Model.Caption);
    f.Model.Activate();
    f.FromModel();
  };
}

}  // namespace

// ---- The person ----

void TPickerPerson::Open(const std::string& data, std::string_view buttonCaption, std::string_view kod,
                         std::string_view tn) {
  PathData = data;
  Year = StrTrim(buttonCaption);
  Caption = captionStem_ + std::string(buttonCaption);
  EditKF = std::string(kod);
  EditTN = std::string(tn);
}

void TPickerPerson::Activate() {
  NameByKey();
  Load();
}

void TPickerPerson::Button1() {
  NameByNumber();
  Load();
}

void TPickerPerson::NameByKey() {
  const std::string key = StrTrim(EditKF);
  TQzBFieldList b;
  if (PersonFind(
          *this, [&](TQzBase& r) { return StrTrim(r.FieldGet(kQzFieldCode, "")) == key; }, b))
    EditFIO = NameOf(b);
}

void TPickerPerson::NameByNumber() {
  const std::string tn = StrTrim(EditTN);
  TQzBFieldList b;
  if (PersonFind(
          *this, [&](TQzBase& r) { return StrTrim(r.FieldGet("ФН"_cp, "")) == tn; }, b)) {
    EditFIO = NameOf(b);
    EditKF = StrTrim(b.FieldGet(kQzFieldCode, ""));
  }
}

// ---- Earnings picker ----

TBrenikKartModel::TBrenikKartModel() : TPickerPerson("Выплаты за "_cp) { Fresh(); }

void TBrenikKartModel::Fresh() {
  Edit.fill("0.00");
  EditL.fill("0.00");
  EditIt = EditLit = EditRSym = "0.00";
}

void TBrenikKartModel::Load() {
  // the person shown before leaves nothing behind
  Fresh();
  const std::string key = StrTrim(EditKF);
  const int year = TextToInt(Year);
  if (year < 2009) return;
  if (year > 2009) EditL.fill("");
  const TYearEarnings e = year == 2009 ? Earnings2009(PathData, key) : CardEarnings(PathData, Year, key);
  if (!e.Found || e.Refused) return;
  Edit = e.Paid;
  EditL = e.Exempt;
  EditIt = e.PaidTotal;
  EditLit = e.ExemptTotal;
  EditRSym = e.Result;
}

// ---- Days picker ----

TBrenikGendoModel::TBrenikGendoModel() : TPickerPerson("Табель за "_cp) { Edit.fill("0"); }

void TBrenikGendoModel::Load() { Count(); }

void TBrenikGendoModel::Count() {
  const auto days = DaysOfYear(PathData, TextToInt(Year), StrTrim(EditKF));
  for (std::size_t m = 0; m < 12; ++m) Edit[m] = std::to_string(days[m]);
  Total();
}

void TBrenikGendoModel::Total() {
  int sum = 0;
  for (const std::string& e : Edit) sum += TextToInt(e);
  EditIt = std::to_string(sum);
}

void TBrenikGendoModel::MonthSet(int month, std::string text) {
  std::string& e = Edit[std::size_t(month - 1)];
  if (e == text) return;
  e = std::move(text);
  Total();
}

void TBrenikGendoModel::MonthExit(int month) {
  const std::string& e = Edit[std::size_t(month - 1)];
  MonthSet(month, NumToText(0, TextToNum(e)));
}

void TBrenikGendoModel::MonthLookup(int month) {
  std::string result;
  if (Gendo == nullptr || Gendo->LoadCount <= 0) {
    MsgCancel("Сообщение"_cp, "Отмена"_cp, Gendo ? Gendo->MissingText : std::string());
  } else {
    Gendo->YearSet(TextToInt(Year));
    Gendo->MonthSet(month);
    if (Gendo->Alarm() != 0) {
      std::uint8_t flag = 0;
      std::string text = result;
      if (Gendo->ShowTableLumev("", EditTN, flag, text, 1023)) result = text;
      else MsgOK("Сообщение"_cp, "OK", "\rНет табеля с данным человеком!\r"_cp);
      Gendo->Retreat();
    }
  }
  // the month's change handler runs whatever came back
  Edit[std::size_t(month - 1)] = result;
  Total();
}

// ---- Forms ----

TFormBrenikKart::TFormBrenikKart(ui::Component* owner) : Form(owner) {
  Dialog(*this, "FormBrenikKart", 396, 480);
  PickerFrame(*this, 80, 112, 132);
  LabelAt(this, "Label1", "Выплаты"_cp, 112, 62);
  LabelAt(this, "Label2", "Льготы"_cp, 252, 62);
  for (int m = 0; m < 12; ++m) {
    const int top = 78 + m * 26;
    LabelAt(this, "LabelM" + std::to_string(m + 1), kMonthNames[m], 8, top + 4);
    Edit[std::size_t(m)] = EditAt(this, "Edit" + std::to_string(m + 1), 112, top, 132);
    Edit[std::size_t(m)]->SetHint("Сумма, возмещенная в месяце"_cp);
    EditL[std::size_t(m)] = EditAt(this, "EditL" + std::to_string(m + 1), 252, top, 132);
  }
  LabelAt(this, "Label3", "Итого"_cp, 8, 394);
  EditIt = EditAt(this, "EditIt", 112, 390, 132);
  EditLit = EditAt(this, "EditLit", 252, 390, 132);
  LabelAt(this, "Label4", "Итого для расчета"_cp, 8, 422);
  EditRSym = EditAt(this, "EditRSym", 252, 418, 132);
  for (ui::Edit* e : {EditKF, EditTN, EditFIO, EditIt, EditLit, EditRSym}) e->SetReadOnly(true);
  for (int m = 0; m < 12; ++m)
    for (ui::Edit* e : {Edit[std::size_t(m)], EditL[std::size_t(m)]}) {
      e->SetReadOnly(true);
      e->OnKeyPress = KeyPressMoney;
    }
  for (ui::Edit* e : {EditIt, EditLit, EditRSym}) e->OnKeyPress = KeyPressMoney;
  FromModel();
}

void TFormBrenikKart::FromModel() {
  EditKF->SetText(Model.EditKF);
  EditTN->SetText(Model.EditTN);
  EditFIO->SetText(Model.EditFIO);
  for (std::size_t m = 0; m < 12; ++m) {
    Edit[m]->SetText(Model.Edit[m]);
    EditL[m]->SetText(Model.EditL[m]);
  }
  EditIt->SetText(Model.EditIt);
  EditLit->SetText(Model.EditLit);
  EditRSym->SetText(Model.EditRSym);
}

TFormBrenikGendo::TFormBrenikGendo(ui::Component* owner) : Form(owner) {
  Dialog(*this, "FormBrenikGendo", 352, 480);
  PickerFrame(*this, 72, 88, 120);
  LabelAt(this, "Label1", "Календарные дни"_cp, 160, 62);
  for (int m = 0; m < 12; ++m) {
    const int top = 78 + m * 26;
    Months[std::size_t(m)] = ButtonAt<ui::Button>(this, "Button" + std::to_string(m + 2), kMonthNames[m], 8, top, 140);
    ui::Edit* e = Edit[std::size_t(m)] = EditAt(this, "Edit" + std::to_string(m + 1), 160, top + 2, 100);
    e->OnKeyPress = KeyPressDigits;
    e->OnChange = [this, m, e](ui::Object*) {
      if (filling_) return;
      Model.MonthSet(m + 1, e->Text());
      EditIt->SetText(Model.EditIt);
    };
    e->OnExit = [this, m](ui::Object*) {
      Model.MonthExit(m + 1);
      FromModel();
    };
    Months[std::size_t(m)]->OnClick = [this, m](ui::Object*) {
      Model.MonthLookup(m + 1);
      FromModel();
    };
  }
  LabelAt(this, "Label2", "Итого"_cp, 8, 394);
  EditIt = EditAt(this, "EditIt", 160, 390, 100);
  for (ui::Edit* e : {EditKF, EditTN, EditFIO, EditIt}) e->SetReadOnly(true);
  FromModel();
}

void TFormBrenikGendo::FromModel() {
  filling_ = true;
  EditKF->SetText(Model.EditKF);
  EditTN->SetText(Model.EditTN);
  EditFIO->SetText(Model.EditFIO);
  for (std::size_t m = 0; m < 12; ++m) Edit[m]->SetText(Model.Edit[m]);
  EditIt->SetText(Model.EditIt);
  filling_ = false;
}

}  // namespace brenik
