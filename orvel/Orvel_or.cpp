#include "orvel/Orvel_or.h"

#include <limits>
#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "orvel/FirstRun.h"
#include "orvel/HeadVar.h"
#include "orvel/InitJob.h"
#include "orvel/Instances.h"
#include "orvel/PrnKor.h"
#include "orvel/PrnVed.h"
#include "orvel/Rasorvel.h"
#include "orvel/Spravka.h"
#include "orvel/SprvFSS.h"
#include "orvel/Unit2.h"
#include "platform/codepage.h"
#include "platform/file.h"

using namespace plat::ui;

namespace {

constexpr std::uint32_t kHoldMax = std::numeric_limits<std::uint32_t>::max();

Label* InfoLabel(TForm1* form, const char* name, int top, int height) {
  auto* l = new Label(form);
  l->SetName(name);
  l->SetParent(form);
  l->SetBounds(24, top, 700, 20);
  Font f = l->GetFont();
  f.height = height;
  f.style = fsBold;
  l->SetFont(f);
  return l;
}

}  // namespace

TForm1::TForm1(TOrvelStart start, Component* owner) : TQzFormMain(owner), start_(std::move(start)) {
  SetName("Form1");
  SetCaption("Орвел"_cp);
  State = WindowState::Maximized;
  Position = FormPosition::ScreenCenter;
  SetClientSize(780, 440);

  LabelOrg = InfoLabel(this, "LabelOrg", 24, 20);
  LabelBoos = InfoLabel(this, "LabelBoos", 64, 14);
  LabelBook = InfoLabel(this, "LabelBook", 92, 14);
  LabelDate = InfoLabel(this, "LabelDate", 140, 18);

  LabelYMDBlock = new Label(this);
  LabelYMDBlock->SetName("LabelYMDBlock");
  LabelYMDBlock->SetParent(this);
  LabelYMDBlock->SetAlign(Align::Bottom);
  LabelYMDBlock->SetAlignment(Alignment::Center);
  Font warning = LabelYMDBlock->GetFont();
  warning.style = fsBold;
  warning.color = clr::Red;
  LabelYMDBlock->SetFont(warning);
  LabelYMDBlock->SetCaption("Одновременная работа нескольких экземпляров программы!"_cp);
  LabelYMDBlock->SetVisible(false);

  MainMenu1 = new MainMenu(this);
  MainMenu1->SetName("MainMenu1");
  MenuMake();
  SetMenu(MainMenu1);

  TimerYMDBlock = new Timer(this);
  TimerYMDBlock->SetName("TimerYMDBlock");
  TimerYMDBlock->SetEnabled(false);
  TimerYMDBlock->SetInterval(3000);
  TimerYMDBlock->OnTimer = [this](Object* s) { TimerYMDBlockTimer(s); };

  OnActivate = [this](Object* s) { FormActivate(s); };
  OnClose = [this](Object* s, CloseAction& a) { FormClose(s, a); };
  FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::MenuMake() {
  for (const TMenuEntry& e : MenuEntries()) {
    auto* item = new MenuItem(this);
    item->SetName(e.Name);
    item->SetCaption(e.Caption);
    item->SetHint(e.Hint);
    item->SetShortCut(e.Key);
    item->SetEnabled(e.Kind != TItemKind::Dialog);
    if (e.Kind != TItemKind::Group && e.Kind != TItemKind::Line && e.Kind != TItemKind::None)
      item->OnClick = [this, &e](Object*) { ItemClick(e); };
    MenuItem* parent = e.Parent.empty() ? MainMenu1->Items() : Item(e.Parent);
    parent->Add(item);
    items_[std::string(e.Name)] = item;
  }
}

MenuItem* TForm1::Item(std::string_view name) const {
  const auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

void TForm1::DialogWire(std::string_view item, std::function<void(TForm1&)> run) {
  dialogs_[std::string(item)] = std::move(run);
  if (MenuItem* i = Item(item)) i->SetEnabled(true);
}

TModuleHostValues TForm1::HostValues() const {
  return {&HV(), IniM->Viewer, IniD->Text("СЧ_ЗП"_cp), TextToInt(IniD->Text(kIniMinWage)), App().Icon};
}

// ---- Start and end ----

void TForm1::FormCreate() {
  startFailed_ = true;
  timerHold_ = 0;
  THeadVar& hv = HV();
  TInstances& instances = Instances();

  FormTitul = new TFormTitul(this);
  FormTitul->LabelVersion->SetCaption(kVersionLabel);
  FormTitul->Show();
  FormTitul->WaitFirstTick();

  IniM = new TMachineIni();
  IniD = new TDatabaseIni();

  // every step runs only when the ones before succeeded; the splash's close,
  // the copies' line and the timer come whatever happened
  [&] {
    const bool parsed = OptionsParse(hv, start_.Args, start_.ProgramFolder, start_.CurrentFolder);
    instances.DataFolder = hv.PathData;
    if (!parsed) {
      LogWrite(0, "НЕВОЗМОЖНО ЗАПУСТИТЬ ПРОГРАММУ!"_cp);
      AskTextOK("Внимание! Ошибка!"_cp,
                "\rНЕВОЗМОЖНО ЗАПУСТИТЬ ПРОГРАММУ!\r\rСообщите об этом обслуживающему персоналу!\r"_cp, "Закрыть"_cp);
      return;
    }
    LogSetup(hv.PathLog, "Orvel[]: ", 0, hv.LogLevel);
    LogBegin();
    LogWrite(0, std::string(30, '-') + std::string(" Версия="_cp) + std::string(kVersionStamp));
    if (!StartupWait(instances)) return;
    if (!instances.LockSet(true)) {
      lockFailed_ = true;
      LogWrite(0, std::string("Блокировка НЕ установлена: папка \""_cp) + hv.PathData + "\"");
      AskTextOK("Внимание! Ошибка!"_cp,
                std::string("\rНЕВОЗМОЖНО ЗАПУСТИТЬ ПРОГРАММУ!\r\rНе удалось создать файл блокировки в папке\r\""_cp) +
                    hv.PathData + std::string("\"\r\rСообщите об этом обслуживающему персоналу!\r"_cp),
                "Закрыть"_cp);
      return;
    }
    LogSetup(hv.PathLog, "Orvel[" + instances.Instance + "]: ", 0, hv.LogLevel);
    LogWrite(0, "LogLevel=" + IntToText(hv.LogLevel));
    std::string version = FormTitul->LabelVersion->Caption();
    UpdateMarkersCheck(hv.PathApp, kVersionStamp, version);
    FormTitul->LabelVersion->SetCaption(version);
    App().Title = std::string("Орвел ("_cp) + StrTrim(version) + ") ";
    SetCaption(App().Title);
    IniM->SetFileName(hv.FileIniM);
    IniD->SetFileName(hv.FileIniD);
    if (DataBaseCheck(hv, instances, *IniD)) startFailed_ = false;
    if (!startFailed_) startFailed_ = !WorkPeriodShow();
  }();

  FormTitul->TimerClose->SetEnabled(true);
  InstanceLabelRefresh();
  TimerStart();
}

void TForm1::FormActivate(Object*) {
  LogWrite(10, "FormLord: FormActivate...");
  if (startFailed_) {
    Close();
  } else {
    if (!ConversionsRun()) Close();
    TimerYMDBlock->SetEnabled(true);
  }
  LogWrite(10, "FormLord: FormActivate Done");
}

void TForm1::FormClose(Object*, CloseAction&) { TimerYMDBlock->SetEnabled(false); }

void TForm1::FormDestroy() {
  delete FormTitul;
  FormTitul = nullptr;
  delete IniD;
  IniD = nullptr;
  delete IniM;
  IniM = nullptr;
  Instances().LockRelease(true);
  LogWrite(0, std::string(30, '='));
  LogEnd();
}

// ---- Working period and copies ----

bool TForm1::WorkPeriodShow() {
  // A settings file that cannot be read (its message was shown) ends the
  // program: it never works in a period nobody chose.
  for (TQzIni* ini : {static_cast<TQzIni*>(IniM), static_cast<TQzIni*>(IniD)})
    if (!ini->Load() && ini->Unreadable()) {
      LogWrite(0, std::string("Файл настроек \""_cp) + ini->FileName + std::string("\" НЕ прочитан"_cp));
      return false;
    }
  LogWrite(0, std::string("Рабочий год="_cp) + IniD->Year() + std::string(", месяц="_cp) + IniD->Month());
  if (!WorkPeriodSet(HV(), IniD->Year(), IniD->Month())) return false;
  LabelOrg->SetCaption(IniD->Text("ПРД"_cp));
  LabelBoos->SetCaption(IniD->Text("ДДР"_cp) + " " + IniD->Text("ФДР"_cp));
  LabelBook->SetCaption(IniD->Text("ДБХ"_cp) + " " + IniD->Text("ФБХ"_cp));
  LabelDate->SetCaption(MonthName(TextToInt(IniD->Month())) + " " + IniD->Year());
  YearCaptionsApply([this](std::string_view name) { return Item(name); }, TextToInt(IniD->Year()));
  return true;
}

bool TForm1::ConversionsRun() {
  const THeadVar& hv = HV();
  const int year = TextToInt(hv.Year);
  const TModuleBuild* book = ConversionBuildOf(year);
  bool ok = true;
  if (book && !plat::FileExists(hv.PathYear + "Modify160314._OK")) ok = ModuleRun(*book, HostValues());
  if (ok && year >= 2016 && !plat::FileExists(hv.PathYear + "Modify161227._OK")) ok = ModuleRun(*book, HostValues());
  return ok;
}

void TForm1::InstanceLabelRefresh() {
  const int n = Instances().LockCount();
  LabelYMDBlock->SetCaption(InstancesText(n));
  LabelYMDBlock->SetEnabled(n != 1);
  LabelYMDBlock->SetVisible(n != 1);
}

void TForm1::TimerStart() {
  if (timerHold_ == kHoldMax) return;
  if (timerHold_++ == 0) TimerYMDBlock->SetEnabled(true);
}

void TForm1::TimerStop() {
  if (timerHold_ == 0) return;
  if (timerHold_-- == 1) TimerYMDBlock->SetEnabled(false);
}

void TForm1::TimerYMDBlockTimer(Object*) {
  TimerStop();
  InstanceLabelRefresh();
  TimerStart();
}

// ---- Menu commands ----

void TForm1::ItemClick(const TMenuEntry& entry) {
  switch (entry.Kind) {
    case TItemKind::Module: {
      auto run = [&] {
        if (const TModuleBuild* build = ModuleBuildOf(entry.Name, TextToInt(IniD->Year())))
          ModuleRun(*build, HostValues());
      };
      if (entry.Alone) RunAlone(entry, run);
      else run();
      break;
    }
    case TItemKind::Books: BooksRun(entry.Name, HostValues()); break;
    case TItemKind::Dialog: {
      const auto it = dialogs_.find(entry.Name);
      if (it == dialogs_.end()) break;
      const std::function<void(TForm1&)> run = it->second;
      if (entry.Alone) RunAlone(entry, [&] { run(*this); });
      else run(*this);
      break;
    }
    case TItemKind::Calendar: RunAlone(entry, [this] { CalendarRun(); }); break;
    case TItemKind::Options: RunAlone(entry, [this] { OptionsRun(); }); break;
    case TItemKind::Exit: Close(); break;
    default: break;
  }
}

void TForm1::RunAlone(const TMenuEntry& entry, const std::function<void()>& run) {
  const std::string command = CommandOfCaption(entry.Caption);
  CommandRunAlone(Instances(), command, [&] {
    LogWrite(0, std::string("Команда \""_cp) + command + "\"...");
    run();
    LogWrite(0, std::string("Команда \""_cp) + command + std::string("\" завершена"_cp));
  });
  InstanceLabelRefresh();
  TimerStart();
}

void TForm1::CalendarRun() {
  IniD->Load();
  FormKal->Execute();
  if (!WorkPeriodShow() || !ConversionsRun()) Close();
}

void TForm1::OptionsRun() {
  auto form = std::make_unique<TFormInitJob>(*IniM, *IniD, HostValues(), this);
  form->Execute();
  form.reset();
  if (!WorkPeriodShow() || !ConversionsRun()) Close();
}

// ---- Program body ----

TForm1* OrvelFormsCreate(TOrvelStart start) {
  App().Title = "Орвел"_cp;
  auto* form = new TForm1(std::move(start));
  App().SetMainForm(form);
  form->FormKal = new TFormKal(HV(), *form->IniD, form);
  // Dialogs of later units join here: made once, then their items wired.
  auto host = [form] { return form->HostValues(); };
  auto* run = new TFormRasorvel(host, form);
  form->DialogWire("N10", [run](TForm1& f) { run->Execute(f.LabelDate->Caption()); });
  auto* slips = new TFormPRN_Kr(*form->IniD, host, form);
  form->DialogWire("N11", [slips](TForm1& f) { slips->Execute(f.LabelDate->Caption()); });
  auto* documents = new TFormPrnVed(host, form);
  for (auto [item, kind] : {std::pair{"N34", TDocKind::Statement}, std::pair{"N51", TDocKind::Annual}})
    form->DialogWire(item, [documents, kind = kind](TForm1& f) {
      documents->Prepare(kind, f.LabelDate->Caption(), f.LabelOrg->Caption());
      documents->OrgInn = f.IniD->Text("ИНН"_cp);
      documents->OrgKpp = f.IniD->Text("КПП"_cp);
      documents->WageAccount = f.IniD->Text("СЧ_ЗП"_cp);
      documents->Run();
    });
  form->DialogWire("N37", [documents](TForm1& f) {
    documents->Prepare(TDocKind::SlipIssue, f.LabelDate->Caption(), f.LabelOrg->Caption());
    documents->Run();
  });
  auto* certificate = new TFormSpravka(*form->IniD, host, form);
  form->DialogWire("N24", [certificate](TForm1&) { certificate->ShowModal(); });
  auto* insured = new TFormSprvFSS(*form->IniD, host, form);
  form->DialogWire("N22", [insured](TForm1&) { insured->ShowModal(); });
  auto* wages = new TFormWag(*form->IniD, host, form);
  form->DialogWire("Old1", [wages](TForm1&) { wages->ShowModal(); });
  return form;
}
