#include "orvel/Unit2.h"

#include "library/base/QzSys.h"
#include "library/dbase/DBF_Use.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "modules/common/QzPrint.h"
#include "orvel/HeadVar.h"
#include "orvel/Rasorvel.h"
#include "platform/codepage.h"

using namespace plat::ui;

TFormWag::TFormWag(TDatabaseIni& settings, std::function<TModuleHostValues()> host, Component* owner)
    : TQzFormMain(owner), settings_(settings), host_(std::move(host)) {
  DialogFrame(this, "FormWag", "Справка о зарплате"_cp, 519, 487);
  ButtonTn = DialogControl<Button>(this, this, "ButtonTn", "Выбрать человека"_cp, 8, 8, 130, 25);
  EditFio = DialogControl<Edit>(this, this, "EditFio", {}, 144, 10, 330, 21);
  LabelSex = DialogControl<Label>(this, this, "LabelSex", {}, 480, 12, 20, 16);
  LabelTn = DialogControl<Label>(this, this, "LabelTn", {}, 144, 34, 100, 16);
  Label1 = DialogControl<Label>(this, this, "Label1", "Количество месяцев"_cp, 8, 56, 130, 16);
  EditKol = DialogControl<Edit>(this, this, "EditKol", {}, 140, 54, 30, 21);
  Label2 = DialogControl<Label>(this, this, "Label2", "Год"_cp, 180, 56, 30, 16);
  EditYear = DialogControl<Edit>(this, this, "EditYear", {}, 212, 54, 50, 21);
  Label3 = DialogControl<Label>(this, this, "Label3", "С месяца"_cp, 272, 56, 60, 16);
  EditMs = DialogControl<Edit>(this, this, "EditMs", {}, 334, 54, 30, 21);
  RadioButtonOld = DialogControl<RadioButton>(this, this, "RadioButtonOld", "Орвела 1.0"_cp, 380, 44, 130, 17);
  RadioButtonOld->SetHint("Данные будут браться из Орвела 1.0 (принятой в обиходе у бухгалтеров старой)"_cp);
  RadioButtonNew = DialogControl<RadioButton>(this, this, "RadioButtonNew", "Орвела 2.0"_cp, 380, 64, 130, 17);
  RadioButtonNew->SetHint("Данные будут браться из Орвела 2.0 (принятой в обиходе у бухгалтеров новой) "_cp);
  RadioButtonNew->SetChecked(true);
  ButtonAdd = DialogControl<Button>(this, this, "ButtonAdd", "Запись данных"_cp, 8, 84, 130, 25);
  for (int k = 0; k < 12; ++k) {
    const int top = 116 + 26 * k;
    Amount[k] = DialogControl<Edit>(this, this, ("Edit" + std::to_string(k + 5)).c_str(), {}, 8, top, 100, 21);
    MonthButton[k] = DialogControl<Button>(this, this, ("Button" + std::to_string(k + 2)).c_str(), {}, 114, top - 1, 90,
                                           23);
    PathLabel[k] = DialogControl<Label>(this, this, ("Label" + std::to_string(k + 4)).c_str(), {}, 210, top + 2, 300,
                                        16);
    Amount[k]->OnKeyPress = KeyPressMoney;
    Amount[k]->OnChange = [this, k](Object*) { AmountChange(k); };
    MonthButton[k]->OnClick = [this, k](Object*) { MonthClick(k); };
  }
  Label16 = DialogControl<Label>(this, this, "Label16", "Среднемесячная заработная плата"_cp, 8, 431, 220, 16);
  EditSr = DialogControl<Edit>(this, this, "EditSr", {}, 230, 429, 100, 21);
  EditSr->SetReadOnly(true);
  BButtonRTF = DialogControl<BitBtn>(this, this, "BButtonRTF", "Документ"_cp, 8, 456, 100, 25);
  BButtonRTF->SetHint("Формирование, просмотр и печать документа"_cp);
  BitBtnCancel = DialogControl<BitBtn>(this, this, "BitBtnCancel", "Отменить"_cp, 411, 456, 100, 25);
  BitBtnCancel->SetHint("Завершить с отменой всех изменений"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;
  for (Edit* e : {EditKol, EditYear, EditMs}) e->OnKeyPress = KeyPressDigits;
  ButtonTn->OnClick = [this](Object*) { ButtonTnClick(); };
  ButtonAdd->OnClick = [this](Object*) { ButtonAddClick(); };
  BButtonRTF->OnClick = [this](Object*) { BButtonRTFClick(); };
  RowsShow();
}

void TFormWag::ModelRead() {
  Model.Fio = EditFio->Text();
  Model.Tn = LabelTn->Caption();
  Model.Sex = LabelSex->Caption();
  Model.Kol = EditKol->Text();
  Model.Year = EditYear->Text();
  Model.Ms = EditMs->Text();
  Model.Old = RadioButtonOld->Checked();
}

void TFormWag::RowsShow() {
  showing_ = true;
  for (int k = 0; k < 12; ++k) {
    const TWagRow& row = Model.Rows[k];
    Amount[k]->SetText(row.Amount);
    Amount[k]->SetEnabled(row.Enabled);
    Amount[k]->SetColor(row.Enabled ? clr::Window : clr::BtnFace);
    MonthButton[k]->SetCaption(row.Caption);
    MonthButton[k]->SetEnabled(row.Enabled);
    PathLabel[k]->SetCaption(row.Path);
  }
  showing_ = false;
  EditSr->SetText(Model.Choose_Sr());
}

void TFormWag::AmountChange(int row) {
  if (showing_) return;
  TWagRow& r = Model.Rows[row];
  if (Amount[row]->Text() != r.Amount) {
    r.Amount = Amount[row]->Text();
    r.FetchedFor.clear();  // typed by hand: kept by a refill
  }
  Model.Kol = EditKol->Text();
  EditSr->SetText(Model.Choose_Sr());
}

void TFormWag::ButtonTnClick() {
  const TModuleHostValues host = host_();
  if (RadioButtonNew->Checked()) {
    ModuleRun(SlipCardsBuild(), host, [&](TLordDll& dll) {
      auto* cards = dynamic_cast<TDllKarsen16a*>(&dll);
      if (!cards) return;
      std::string k = cards->FindKOfTN(LabelTn->Caption(), "");
      if (!dll.ExecuteCard(k)) return;
      LabelTn->SetCaption(cards->FindTNOfK(k, ""));
      EditFio->SetText(cards->FindFIOOfK(k, ""));
      LabelSex->SetCaption(TextToInt(cards->FindSexOfK(k, "")) == 2 ? "Ж"_cp : "М"_cp);
    });
  } else {
    // the older people file lies beside the program's folder, wherever it was started
    const std::string people = host.Hv->PathApp + "..\\PEOPLE\\PEOPLE.DBF";
    TFormDFio chooser;
    chooser.User->SetFileName(people);
    if (chooser.Choose()) {
      const std::string code = chooser.User->Choice;
      TDFioUse look;
      look.SetFileName(people);
      std::string sur, name, name2, tn, sex;
      look.Lookup(code, "SURNAME", "", sur);
      look.Lookup(code, "NAME", "", name);
      look.Lookup(code, "NAME2", "", name2);
      look.Lookup(code, "CODE", "", tn);
      look.Lookup(code, "SEX", "", sex);
      EditFio->SetText(sur + " " + name + " " + name2);
      LabelTn->SetCaption(OldTn(tn));
      LabelSex->SetCaption(StrLeft(sex, 1));
    }
  }
  Model.RowsClear();
  ModelRead();
  RowsShow();
}

void TFormWag::ButtonAddClick() {
  ModelRead();
  if (const auto failed = Model.Check()) {
    MsgTextCancel("Ошибка!"_cp, failed->Message, failed->Button);
    Edit* field = failed->Field == TWagField::Fio    ? EditFio
                  : failed->Field == TWagField::Kol  ? EditKol
                  : failed->Field == TWagField::Year ? EditYear
                                                     : EditMs;
    if (failed->Clear) field->SetText("");
    field->SetFocus();
    return;
  }
  Model.Fill(host_().Hv->PathData, host_().Hv->PathApp);
  RowsShow();
}

void TFormWag::MonthClick(int row) {
  ModelRead();
  TWagRow& r = Model.Rows[row];
  if (Model.Old) {
    TFormDItg chooser;
    chooser.User->SetFileName(r.Path);
    chooser.User->Choice = Model.Tn;
    chooser.ItgView()->PersonNo = Model.Tn;
    chooser.Choose();  // only shows the month's lines
    return;
  }
  const std::string caption = MonthButton[row]->Caption();
  std::string amount = r.Amount;
  Look_sovalNew(TextToInt(StrLeft(StrDropLeft(caption, 3), 4)), TextToInt(StrLeft(caption, 2)), amount, Model.Tn);
  if (amount == r.Amount) return;
  r.Amount = amount;  // the accepted sum of that month
  r.FetchedFor = caption;
  RowsShow();
}

bool TFormWag::Look_sovalNew(int year, int month, std::string& amount, const std::string& tn) {
  TModuleHostValues host = host_();
  THeadVar period = *host.Hv;  // both modules set to the row's month
  period.Year = std::to_string(year);
  period.Month = StrPadLeft(std::to_string(month), '0', 2);
  host.Hv = &period;
  const auto builds = CalculationBuildsOf(2016);  // the cards and totals of every year
  return ModulesRun(builds, host, [&](std::span<TLordDll* const> dll) {
    auto* cards = dynamic_cast<TKarsenCards*>(dll[0]);
    auto* totals = dynamic_cast<TSovalTotals*>(dll[1]);
    if (!cards || !totals) return;
    const std::string k = cards->FindKOfTN(tn, "");
    std::string sum;
    if (totals->ViewKore(k, tn, "", sum)) amount = sum;
  });
}

void TFormWag::BButtonRTFClick() {
  ModelRead();
  const TModuleHostValues host = host_();
  TWagPrint p;
  p.Fio = Model.Fio;
  p.Sex = Model.Sex;
  p.Period = WagPeriod(Model.Kol, Model.Year);
  if (Model.Old) {
    p.Signers = Org_file(host.Hv->PathApp + "..\\MAIN\\PROPERTY.DBF");
  } else {
    p.Signers.Org = settings_.Text("ПРД"_cp);
    p.Signers.DirectorPost = settings_.Text("ДДР"_cp);
    p.Signers.DirectorName = settings_.Text("ФДР"_cp);
    p.Signers.AccountantPost = settings_.Text("ДБХ"_cp);
    p.Signers.AccountantName = settings_.Text("ФБХ"_cp);
  }
  p.Rows = Model.Rows;
  p.Sr = EditSr->Text();
  QzDocumentPrint(host.Hv->PathData + "Spr_ZP.rtf", host.Viewer, [&](TQzFile& file) { file.WriteStr(Rtf_file(p)); });
}
