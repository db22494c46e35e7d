#include "modules/Brenik/Pickers.h"

#include <functional>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/records/QzBase.h"
#include "library/records/QzBUseIt.h"
#include "modules/Brenik/Bestor.h"
#include "modules/Brenik/Earnings.h"
#include "platform/codepage.h"

namespace brenik {

namespace ui = plat::ui;

namespace {

constexpr std::string_view kMonthNames[12] = {"Январь"_cp, "Февраль"_cp, "Март"_cp,     "Апрель"_cp,
                                              "Май"_cp,    "Июнь"_cp,    "Июль"_cp,     "Август"_cp,
                                              "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp};

// The first record after the header of the year's personnel file that
// matches; false when none or the file is not there.
bool PersonFind(const TPickerPerson& p, const std::function<bool(TQzBase&)>& match, TQzBFieldList& person) {
  TQzBase found;
  found.Assign(BestorFileOf(p.PathData, p.Year));
  if (!found.Exists() || !found.BaseOpen()) return false;
  bool any = false;
  if (found.RecordGo(1))
    while (!any && found.RecordNext()) {
      if (!found.RecordRead()) {
        found.Error.Clear();
        continue;
      }
      any = match(found);
    }
  if (any) person.FieldsCopyFrom(found);
  found.Error.Clear();
  found.BaseClose();
  return any;
}

std::string NameOf(TQzBFieldList& b) {
  return StrTrim(b.FieldGet("ФФ"_cp, "")) + " " + StrTrim(b.FieldGet("ФИ"_cp, "")) + " " +
         StrTrim(b.FieldGet("ФО"_cp, ""));
}

ui::Edit* EditAt(ui::Form* f, std::string name, int left, int top, int width) {
  auto* e = new ui::Edit(f);
  e->SetName(std::move(name));
  e->SetParent(f);
  e->SetBounds(left, top, width, 21);
  e->SetText("");
  return e;
}

ui::Label* LabelAt(ui::Form* f, std::string name, std::string_view caption, int left, int top) {
  auto* l = new ui::Label(f);
  l->SetName(std::move(name));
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

void Dialog(ui::Form& f, std::string name, int width, int height) {
  f.SetName(std::move(name));
  f.SetBorderStyle(ui::BorderStyle::Dialog);
  f.Position = ui::FormPosition::ScreenCenter;
  f.SetClientSize(width, height);
}

}  // namespace

// ---- The person ----

void TPickerPerson::Open(const std::string& data, std::string_view buttonCaption, std::string_view kod,
                         std::string_view tn) {
  PathData = data;
  Year = StrTrim(buttonCaption);
  EditKF = std::string(kod);
  EditTN = std::string(tn);
}

void TPickerPerson::NameByKey() {
  const std::string key = StrTrim(EditKF);
  TQzBFieldList b;
  if (PersonFind(*this, [&](TQzBase& r) { return StrTrim(r.FieldGet(kQzFieldCode, "")) == key; }, b))
    EditFIO = NameOf(b);
}

void TPickerPerson::NameByNumber() {
  const std::string tn = StrTrim(EditTN);
  TQzBFieldList b;
  if (PersonFind(*this, [&](TQzBase& r) { return StrTrim(r.FieldGet("ФН"_cp, "")) == tn; }, b)) {
    EditFIO = NameOf(b);
    EditKF = StrTrim(b.FieldGet(kQzFieldCode, ""));
  }
}

// ---- Earnings picker ----

void TBrenikKartModel::Open(const std::string& data, std::string_view buttonCaption, std::string_view kod,
                            std::string_view tn) {
  TPickerPerson::Open(data, buttonCaption, kod, tn);
  Caption = std::string("Выплаты за "_cp) + std::string(buttonCaption);
}

void TBrenikKartModel::Fresh() {
  Edit.fill("0.00");
  EditL.fill("0.00");
  EditIt = EditLit = EditRSym = "0.00";
}

void TBrenikKartModel::Activate() {
  NameByKey();
  Load();
}

void TBrenikKartModel::Button1() {
  NameByNumber();
  Load();
}

void TBrenikKartModel::Load() {
  // the person shown before leaves nothing behind
  Fresh();
  const std::string key = StrTrim(EditKF);
  const int year = TextToInt(Year);
  if (year < 2009) return;
  if (year > 2009) EditL.fill("");
  const TYearEarnings e = year == 2009 ? Earnings2009(PathData, key) : CardEarnings(PathData, Year, key);
  if (!e.Found) return;
  Edit = e.Paid;
  EditL = e.Exempt;
  EditIt = e.PaidTotal;
  EditLit = e.ExemptTotal;
  EditRSym = e.Result;
}

// ---- Days picker ----

void TBrenikGendoModel::Open(const std::string& data, std::string_view buttonCaption, std::string_view kod,
                             std::string_view tn) {
  TPickerPerson::Open(data, buttonCaption, kod, tn);
  Caption = std::string("Табель за "_cp) + std::string(buttonCaption);
}

void TBrenikGendoModel::Activate() {
  NameByKey();
  Count();
}

void TBrenikGendoModel::Button1() {
  NameByNumber();
  Count();
}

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
  EditKF = EditAt(this, "EditKF", 8, 8, 80);
  EditKF->SetEnabled(false);
  EditTN = EditAt(this, "EditTN", 96, 8, 80);
  EditTN->SetEnabled(false);
  Button1 = ButtonAt<ui::Button>(this, "Button1", "Исправить по Таб.номеру"_cp, 184, 6, 204);
  EditFIO = EditAt(this, "EditFIO", 8, 36, 380);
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
  BitBtnOK = ButtonAt<ui::BitBtn>(this, "BitBtnOK", "Принять"_cp, 112, 448, 132);
  BitBtnOK->SetDefault(true);
  BitBtnOK->OnClick = [this](ui::Object*) { SetModalResult(ui::mrOk); };
  BitBtnCancel = ButtonAt<ui::BitBtn>(this, "BitBtnCancel", "Отменить"_cp, 252, 448, 132);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  Button1->OnClick = [this](ui::Object*) {
    Model.Button1();
    FromModel();
  };
  // loaded when shown, not again when a message window gives the focus back
  OnShow = [this](ui::Object*) {
    SetCaption(Model.Caption);
    Model.Activate();
    FromModel();
  };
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
  EditKF = EditAt(this, "EditKF", 8, 8, 72);
  EditKF->SetEnabled(false);
  EditTN = EditAt(this, "EditTN", 88, 8, 72);
  EditTN->SetEnabled(false);
  Button1 = ButtonAt<ui::Button>(this, "Button1", "Исправить по Таб.номеру"_cp, 168, 6, 176);
  EditFIO = EditAt(this, "EditFIO", 8, 36, 336);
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
  BitBtnOK = ButtonAt<ui::BitBtn>(this, "BitBtnOK", "Принять"_cp, 88, 448, 120);
  BitBtnOK->SetDefault(true);
  BitBtnOK->OnClick = [this](ui::Object*) { SetModalResult(ui::mrOk); };
  BitBtnCancel = ButtonAt<ui::BitBtn>(this, "BitBtnCancel", "Отменить"_cp, 216, 448, 120);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  Button1->OnClick = [this](ui::Object*) {
    Model.Button1();
    FromModel();
  };
  // loaded when shown, not again when a message window gives the focus back
  OnShow = [this](ui::Object*) {
    SetCaption(Model.Caption);
    Model.Activate();
    FromModel();
  };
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
