#include "tiral10/Lord.h"

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "platform/scope.h"
#include "tiral10/Builds.h"
#include "tiral10/HeadVar.h"

using namespace plat::ui;

namespace {

BitBtn* NewButton(TFormLord* form, const char* name, std::string_view caption, std::string_view hint) {
  auto* b = new BitBtn(form);
  b->SetName(name);
  b->SetParent(form);
  b->SetCaption(caption);
  b->SetHint(hint);
  return b;
}

}  // namespace

TFormLord::TFormLord(TTiralStart start, Component* owner) : TQzFormMain(owner), start_(std::move(start)) {
  SetName("FormLord");
  SetCaption("Тиралия"_cp);
  SetBorderStyle(BorderStyle::Single);
  BorderIcons = biSystemMenu | biMinimize;
  Position = FormPosition::ScreenCenter;
  SetBounds(Left(), Top(), 400, 200);
  SetConstraints({400, 200, 400, 200});

  LabelYear = new Label(this);
  LabelYear->SetName("LabelYear");
  LabelYear->SetParent(this);
  LabelYear->SetCaption("Рабочий год"_cp);
  LabelYear->SetBounds(24, 28, 100, 16);

  EditYear = new Edit(this);
  EditYear->SetName("EditYear");
  EditYear->SetParent(this);
  EditYear->SetHint("Рабочий год"_cp);
  EditYear->SetText("2009");
  EditYear->SetBounds(130, 24, 80, 21);
  EditYear->OnKeyPress = [this](Object* s, char& key) { EditYearKeyPress(s, key); };

  BitBtnOpen = NewButton(this, "BitBtnOpen", "Картотека внебюджетных фондов"_cp,
                         "Работа с картотекой внебюджетных фондов"_cp);
  BitBtnOpen->SetBounds(24, 60, 344, 28);
  BitBtnOpen->SetDefault(true);
  BitBtnOpen->OnClick = [this](Object* s) { BitBtnOpenClick(s); };
  BitBtnOptions = NewButton(this, "BitBtnOptions", "Настро&йка"_cp, "Настройка параметров работы"_cp);
  BitBtnOptions->SetBounds(24, 104, 160, 26);
  BitBtnOptions->SetEnabled(false);
  BitBtnCancel = NewButton(this, "BitBtnCancel", "Выход"_cp, "Завршение работы приложения"_cp);
  BitBtnCancel->SetBounds(208, 104, 160, 26);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->Glyph.Name = "Cancel";
  BitBtnCancel->OnClick = [this](Object* s) { BitBtnCancelClick(s); };
  SetActiveControl(EditYear);

  OnActivate = [this](Object* s) { FormActivate(s); };
  OnClose = [this](Object* s, CloseAction& a) { FormClose(s, a); };
  FormCreate();
}

TFormLord::~TFormLord() { FormDestroy(); }

// ---- Start and end ----

void TFormLord::FormCreate() {
  startFailed_ = true;
  iniLoaded_ = false;
  FormTitul = new TFormTitul(this);
  FormTitul->LabelVersion->SetCaption(kVersionLabel);
  FormTitul->Show();
  FormTitul->FadeStart();
  while (FormTitul->IsWaiting()) {
    App().ProcessMessages();
    if (FormTitul->IsWaiting()) App().WaitMessage();
  }
  FormTitul->FadeOut();

  Ini = new TQzIni();
  TTiralVar& hv = HV();
  if (ParamsDefine(hv, start_.Args, start_.ProgramFolder, start_.CurrentFolder)) {
    startFailed_ = false;
    LogSetup(hv.LogPath, "Tiral10: ", 0, hv.LogLevel);
    LogBegin();
    LogWrite(0, std::string(30, '-') + std::string(" Версия="_cp) + std::string(kVersionStamp));
    LogWrite(10, "FormLord: FormCreate...");
    for (auto [name, value] : {std::pair{"PathDefault=", &hv.PathDefault},
                               {"PathQzBase=", &hv.PathQzBase},
                               {"PathBD=", &hv.PathBD},
                               {"PathSys=", &hv.PathSys},
                               {"PathExp=", &hv.PathExp}})
      LogWrite(0, name + *value);
    for (auto [name, value] : {std::pair{"PathApp=", &hv.PathApp},
                               {"PathDll=", &hv.PathDll},
                               {"PathSystem=", &hv.PathSystem},
                               {"PathKimsa=", &hv.PathKimsa},
                               {"PathSysDll=", &hv.PathSysDll},
                               {"PathData=", &hv.PathData},
                               {"PathIniM=", &hv.PathIniM},
                               {"PathIniD=", &hv.PathIniD},
                               {"FileIniM=", &hv.FileIniM},
                               {"FileIniD=", &hv.FileIniD},
                               {"PathLocal=", &hv.PathLocal},
                               {"LogPath=", &hv.LogPath}})
      LogWrite(1, name + *value);
    LogWrite(1, "LogLevel=" + IntToText(hv.LogLevel));
    LogWrite(1, "PrnPath=" + hv.PrnPath);
    App().Title = std::string("Тиралия ("_cp) + StrTrim(FormTitul->LabelVersion->Caption()) + ")";
    SetCaption(App().Title);
    IniLoad();
  }
  FormTitul->FadeFinish();
  LogWrite(10, "FormLord: FormCreate Done");
}

void TFormLord::FormActivate(Object*) {
  LogWrite(10, "FormLord: FormActivate...");
  if (startFailed_) Close();
  LogWrite(10, "FormLord: FormActivate Done");
}

void TFormLord::FormClose(Object*, CloseAction&) {
  if (startFailed_ || !iniLoaded_ || !Ini->BasePrepare(true, true, false)) return;
  Ini->Save();
  LogWrite(0, std::string("Рабочий год (перед завершением): "_cp) + EditYear->Text());
}

void TFormLord::FormDestroy() {
  LogWrite(10, "FormLord: FormDestroy...");
  LogWrite(0, "Освобождение ресурсов..."_cp);
  delete FormTitul;
  FormTitul = nullptr;
  delete Ini;
  Ini = nullptr;
  LogWrite(0, "Освобождение ресурсов завершено"_cp);
  LogWrite(10, "FormLord: FormDestroy Done");
  LogWrite(0, std::string(30, '='));
  LogEnd();
}

// ---- The working year ----

void TFormLord::IniLoad() {
  Ini->SetFileName(HV().FileIniD);
  Ini->Name = kYearRecord;
  Ini->OnHeaderDescribe = [this](TQzIni& i, TQzBase& b) { IniHeaderDescribe(i, b); };
  Ini->OnClear = [this](TQzIni& i) { IniClear(i); };
  Ini->OnReadFields = [this](TQzIni& i, TQzBase& b) { IniReadFields(i, b); };
  Ini->OnWriteFields = [this](TQzIni& i, TQzBase& b) { IniWriteFields(i, b); };
  if (!Ini->BasePrepare(true, true, false)) return;
  Ini->Load();
  iniLoaded_ = true;
  LogWrite(0, std::string("Рабочий год: "_cp) + EditYear->Text());
}

void TFormLord::IniHeaderDescribe(TQzIni&, TQzBase& base) { base.FieldSet(kYearField, kYearCaption); }

void TFormLord::IniClear(TQzIni&) {
  TQzDate today;
  today.SetToday();
  EditYear->SetText(StrPadLeft(today.TextYMD().substr(0, 4), '0', 4));
}

void TFormLord::IniReadFields(TQzIni&, TQzBase& base) { EditYear->SetText(StrTrim(base.FieldGet(kYearField, ""))); }

void TFormLord::IniWriteFields(TQzIni&, TQzBase& base) { base.FieldSet(kYearField, StrTrim(EditYear->Text())); }

// ---- Commands ----

void TFormLord::EditYearKeyPress(Object* sender, char& key) { DigitKeyFilter(sender, key); }

void TFormLord::ButtonsDisable() {
  for (Control* c : std::initializer_list<Control*>{EditYear, LabelYear, BitBtnOpen, BitBtnOptions, BitBtnCancel})
    c->SetEnabled(false);
}

void TFormLord::ButtonsEnable() {
  for (Control* c : std::initializer_list<Control*>{BitBtnCancel, BitBtnOpen, LabelYear, EditYear}) c->SetEnabled(true);
  BitBtnOptions->SetEnabled(false);
}

void TFormLord::BitBtnOpenClick(Object*) {
  WinControl* focused = ActiveControl();
  ButtonsDisable();
  const plat::Finally enabled([&] {
    ButtonsEnable();
    if (focused && focused->Enabled()) SetActiveControl(focused);
  });
  TiralRun(HV(), EditYear->Text(), App().Icon);
}

void TFormLord::BitBtnCancelClick(Object*) { Close(); }

// ---- Program body ----

TFormLord* TiralFormsCreate(TTiralStart start) {
  App().Title = "Тиралия"_cp;
  auto* form = new TFormLord(std::move(start));
  App().SetMainForm(form);
  return form;
}
