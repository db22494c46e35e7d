#include "orvel/StartY.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "platform/codepage.h"

using namespace plat::ui;

std::string StartYearLeft(std::string_view text) { return StrPadRight(IntToText(TextToInt(text)), '0', 4); }

bool StartYearValid(std::string_view year) {
  const int y = TextToInt(year);
  return y >= 2011 && y <= 2019;
}

TFormStartY::TFormStartY(Component* owner) : TQzFormMain(owner) {
  SetName("FormStartY");
  SetCaption("Год начала ведения Базы Данных"_cp);
  SetBorderStyle(BorderStyle::Dialog);
  Position = FormPosition::ScreenCenter;
  SetClientSize(360, 130);

  Label1 = new Label(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->SetCaption("Укажите год, с которого будет начата База Данных"_cp);
  Label1->SetBounds(16, 16, 330, 16);

  EditYear = new Edit(this);
  EditYear->SetName("EditYear");
  EditYear->SetParent(this);
  EditYear->SetHint("Введите год"_cp);
  EditYear->SetBounds(140, 42, 80, 21);
  EditYear->OnKeyPress = KeyPressInteger;
  EditYear->OnExit = [this](Object* s) { EditYearExit(s); };

  BitBtnOK = new BitBtn(this);
  BitBtnOK->SetName("BitBtnOK");
  BitBtnOK->SetParent(this);
  BitBtnOK->SetCaption("Далее"_cp);
  BitBtnOK->SetDefault(true);
  BitBtnOK->SetBounds(60, 76, 110, 26);
  BitBtnOK->Glyph.Name = "OK";
  BitBtnOK->OnClick = [this](Object* s) { BitBtnOKClick(s); };

  BitBtnCancel = new BitBtn(this);
  BitBtnCancel->SetName("BitBtnCancel");
  BitBtnCancel->SetParent(this);
  BitBtnCancel->SetCaption("Отмена"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;
  BitBtnCancel->SetBounds(190, 76, 110, 26);
  BitBtnCancel->Glyph.Name = "Cancel";
  SetActiveControl(EditYear);
}

void TFormStartY::EditYearExit(Object*) { EditYear->SetText(StartYearLeft(EditYear->Text())); }

void TFormStartY::BitBtnOKClick(Object* sender) {
  EditYearExit(sender);
  if (StartYearValid(EditYear->Text())) {
    SetModalResult(mrOk);
    return;
  }
  AskTextOK("Внимание!"_cp, "\rГод начала ведения Базы Данных\rможет быть только в интервале:\r\r2011 - 2019!\r"_cp,
            "Вернуться"_cp);
}
