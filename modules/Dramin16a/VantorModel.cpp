#include "modules/Dramin16a/VantorModel.h"

#include <cstdio>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/Bestor16.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/GrpCombo.h"
#include "modules/Dramin16a/VantorView.h"
#include "modules/common/QzSisters.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/scope.h"

namespace key = plat::ui::key;
using plat::Finally;
using plat::ui::MakeShortCut;

namespace vantor {

const std::array<TDocument, kDocuments>& Documents() {
  static const std::array<TDocument, kDocuments> documents = {{
      {"Приказ о приеме на работу (Т-1)"_cp, "Приказ о приеме на работу (Т-1)"_cp, "Приказ о приеме на работу (Т-1)"_cp,
       "Приказ о приеме на работу (Т-1)"_cp, "Zesta09a"},
      {"Личная карточка работника (Т-2)"_cp, "Личная карточка работника (Т-2)"_cp, "Личная карточка работника (Т-2)"_cp,
       "Личная карточка работника (Т-2)"_cp, "Tovrin09a"},
      {"Личная карточка государственного (муниципального) служащего Т-2ГС(МС)"_cp,
       "Личная карточка государственного (муниципального) служащего Т-2ГС(МС)"_cp,
       "Личная карточка государственного (муниципального) служащего Т-2ГС(МС)"_cp,
       "Личная карточка государственного (муниципального) служащего Т-2ГС(МС)"_cp, "Tovmar09a"},
      {"Учетная карточка научного, научно-педагогического работника Т-4"_cp,
       "Учетная карточка научного, научного-педагогического работника Т-4"_cp,
       "Учетная карточка научного, научно-педагогического работника Т-4"_cp,
       "Учетная карточка научного, научно-педагогического работника"_cp, "Bolmi09a"},
      {"Приказ о переводе работника на другую работу (Т-5)"_cp, "Приказ о переводе работника на другую работу (Т-5)"_cp,
       "Приказ о переводе работника на другую работу (Т-5)"_cp, "Приказ о переводе работника на другую работу (Т-5)"_cp,
       "Kastu09a"},
      {"Приказ о предоставлении отпуска работнику (Т-6)"_cp, "Приказ о предоставлении отпуска работнику (Т-6)"_cp,
       "Приказ о предоставлении отпуска работнику (Т-6)"_cp, "Приказ о предоставлении отпуска работнику (Т-6)"_cp,
       "Lumev09a"},
      {"Приказ о прекращении трудового договора с работником (Т-8)"_cp,
       "Приказ о прекращении трудового договора с работником (Т-8)"_cp,
       "Приказ о прекращении трудового договора с работником (Т-8)"_cp,
       "Приказ о прекращении трудового договора с работником (Т-8)"_cp, "Yemra09a"},
      {"Приказ о направлении работника в командировку (Т-9)"_cp,
       "Приказ о направлении работника в командировку (Т-9)"_cp,
       "Приказ о направлении работника в командировку (Т-9)"_cp,
       "Приказ о направлении работника в командировку (Т-9)"_cp, "Hulvo09a"},
      {"Командировочное удостоверение (T-10)"_cp, "Командировочное удостоверение (T-10)"_cp,
       "Командировочное удостоверение (T-10)"_cp, "Командировочное удостоверение"_cp, "Fosti09a"},
      {"Служебные задания для направления в командировку (T-10a)"_cp,
       "Служебные задания для направления в командировку (T-10a)"_cp,
       "Служебные задания для направления в командировку (T-10a)"_cp,
       "Служебные задания для направления в командировку"_cp, "Gamur09a"},
      {"Приказ о поощрении работника (Т-11)"_cp, "Приказ о поощрении работника (Т-11)"_cp,
       "Приказ о поощрении работника (Т-11)"_cp, "Приказ о поощрении работника (Т-11)"_cp, "Pradi09a"},
      {"Записка-расчет о предоставлении отпуска работнику (Т-60)"_cp,
       "Записка-расчет о предоставлении отпуска (Т-60)"_cp, "Записка-расчет о предоставлении отпуска (Т-60)"_cp,
       "Записка-расчет о предоставлении отпуска работнику (Т-60)"_cp, "Mervi08a"},
      {"Записки-расчеты при прекращении трудового договора с работником (T-61)"_cp,
       "Записки-расчеты при прекращении трудового договора с работником (T-61)"_cp,
       "Записки-расчеты при прекращении трудового договора с работником (T-61)"_cp,
       "Записки-расчеты при прекращении трудового договора с работником"_cp, "Wenki09a"},
      {"Акты о приеме работ (T-73)"_cp, "Акты о приеме работ (T-73)"_cp, "Акты о приеме работ (T-73)"_cp,
       "Акты о приеме работ"_cp, "Olvar09a"},
      {"Трудовой договор"_cp, "Трудовой договор"_cp, "Трудовой договор"_cp, "Трудовой договор"_cp, "Hemar09a"},
  }};
  return documents;
}

TCommands ControlsOf(const TControlsState& s, TVantorUse& use) {
  TCommands c;
  const bool enabled = s.WindowEnabled;
  const bool full = enabled && !s.Picker;
  const bool row = enabled && s.Kind != -1;
  const int kind = s.Kind == kKindGroup ? kKindGroup : kKindCard;
  // a shortcut only while the list has the focus and the quick search is closed
  const bool keys = s.ListFocused && !s.SearchOpen;
  auto key = [](const TCommand& command, bool when, plat::ui::Key k, plat::ui::ShiftState shift = 0) {
    return command.Enabled && when ? MakeShortCut(k, shift) : 0;
  };

  c.Cancel.Enabled = enabled;
  c.Cancel.Key = key(c.Cancel, !s.SearchOpen, key::Escape);

  c.OtherYear.Hint = S("Добавление карточки из другого года"_cp);
  c.Service.Enabled = c.ServiceSet.Enabled = c.DeleteEnable.Enabled = full;
  c.FindErr.Hint = S("Проверка картотеки"_cp);
  c.SetColvi.Hint = S("Запись общего стажа в выбираемые карточки"_cp);
  c.SetTiralv.Hint = S("Запись общего \"Кода взносов\" в выбираемые карточки"_cp);
  c.SetStatus.Hint = S("Запись общего \"Статуса НДФЛ\" в выбираемые карточки"_cp);
  c.PrnList.Hint = S("Печать списка"_cp);
  c.FindErr.Enabled = c.SetColvi.Enabled = c.SetTiralv.Enabled = c.SetStatus.Enabled = full;
  // the bank list is a "Сервис" item like the free list
  c.PrnList.Enabled = c.PrnMir.Enabled = full;
  c.SetPemba.Enabled = c.SetPemba.Visible = false;
  c.OtherYear.Enabled = full;

  c.Path.Enabled = enabled;
  c.GroupUp.Enabled = enabled && s.BelowRoot;
  c.GroupUp.Visible = c.GroupUp.Enabled;
  c.GroupUp.Key = key(c.GroupUp, keys, key::Back);

  c.AddCard.Enabled = enabled && s.AddCard;
  c.AddCard.Caption = c.AddCard.Hint = S("Добавить "_cp) + use.Noun(kKindCard, 3);
  c.AddCard.Key = MakeShortCut(key::Insert);
  c.AddGroup.Enabled = enabled && s.AddGroup;
  c.AddGroup.Caption = c.AddGroup.Hint = S("Добавить "_cp) + use.Noun(kKindGroup, 3);
  c.AddGroup.Key = MakeShortCut(key::Insert, plat::ui::ssCtrl);
  c.GroupButton = S("Новая "_cp) + use.Noun(kKindGroup, 0);

  c.Edit.Enabled = row && s.Edit;
  c.Edit.Caption = c.Edit.Hint = S("Исправить "_cp) + use.Noun(kind, 3);
  c.Edit.Key = key(c.Edit, keys, key::Space);
  c.Delete.Enabled = row && s.Delete && s.DeleteTicked;
  c.Delete.Caption = c.Delete.Hint = S("Удалить "_cp) + use.Noun(kind, 3);
  c.Delete.Key = key(c.Delete, keys, key::Delete);
  c.Unlock.Enabled = row && s.Unlock;
  c.Unlock.Caption = c.Unlock.Hint = S("Разрешить доступ к "_cp) + use.Noun(kind, 2);
  for (TCommand* command : {&c.Edit, &c.Delete, &c.Unlock}) command->Visible = command->Enabled;
  c.GroupPictures = s.Kind == kKindGroup;

  c.OK.Enabled = row && s.Choose;
  c.OK.Caption = c.OK.Hint = (s.Kind == kKindGroup ? S("Открыть "_cp) : S("Выбрать "_cp)) + use.Noun(kind, 3);
  c.OK.Key = key(c.OK, keys, key::Return);

  c.DocumentsMenu.Enabled = row && s.Kind == kKindCard;
  c.DocumentsMenu.Hint = S("Документы"_cp);
  for (int i = 0; i < kDocuments; ++i)
    c.Document[std::size_t(i)] = c.DocumentsMenu.Enabled && s.DocumentLoaded[std::size_t(i)];
  return c;
}

std::string FioPart(std::string_view label, const std::string& value) {
  const std::string v = StrTrim(value);
  return v.empty() ? std::string() : S(label) + "\"" + v + "\"";
}

TPanels PanelsOf(TVantorUse& use, int kind, const std::string& key, bool addressOn, bool fnsMarked, bool pfrMarked) {
  TPanels p;
  TQzBase card;
  const bool read = kind == kKindCard && (addressOn || fnsMarked || pfrMarked) &&
                    use.RecordOfCode(kKindCard, key, card);
  if (read && addressOn) {
    auto f = [&](std::string_view code) { return card.FieldGet(code, ""); };
    auto pair = [&](std::string_view name, std::string_view kindWord) { return f(name) + " " + f(kindWord); };
    p.Address = {f("РСН"_cp),
                 pair("РРН"_cp, "РРС"_cp),
                 pair("РГН"_cp, "РГС"_cp),
                 pair("РУН"_cp, "РУС"_cp),
                 f("РИ"_cp),
                 pair("РЙН"_cp, "РЙС"_cp),
                 pair("РПН"_cp, "РПС"_cp),
                 f("РД"_cp),
                 f("РО"_cp),
                 f("РК"_cp)};
  }
  auto line = [&](std::string_view head, const std::array<std::string_view, 3>& codes) {
    return S(head) + FioPart(" фамилия: "_cp, card.FieldGet(codes[0], "")) +
           FioPart(" имя: "_cp, card.FieldGet(codes[1], "")) + FioPart(" отчество: "_cp, card.FieldGet(codes[2], "")) +
           ".";
  };
  if (read && fnsMarked) p.Fns = line("ФИО для ФНС: "_cp, kNamesFns);
  if (read && pfrMarked) p.Pfr = line("ФИО для ПФР: "_cp, kNamesPfr);
  return p;
}

void GroupChange(TVantorView& view, TGrpComboBox& path) {
  const std::string group = view.CurrentGroup;
  std::string selected;
  const int selectedKind = view.RowKind(view.SelectedRow(), selected);
  std::string cameFrom;
  path.PathCut(cameFrom);
  view.IndexSelect(-1);
  if (view.Job && view.Job->Use) view.Job->Use->Stamp.Clear();
  view.DoTimer();
  if (view.CurrentGroup != group) view.RowSelect(view.ItemCodes->ItemIndexOf(kKindGroup, cameFrom));
  else if (selectedKind != -1) view.RowSelect(view.ItemCodes->ItemIndexOf(selectedKind, selected));
}

void GroupPathApply(TVantorView& view, const TGrpComboBox& path) {
  view.CurrentGroup = path.Path.substr(path.Path.rfind(TGrpComboBox::kSeparator) + 1);
}

void ServiceRun(TVantorView& view, const TServiceFrame& frame, const std::function<void()>& body) {
  if (!frame.Before.empty()) LogWrite(0, frame.Before);
  view.SearchHide();
  view.TimerLock();
  view.FormDisable();
  Finally done([&view, &frame] {
    if (!frame.After.empty()) LogWrite(0, frame.After);
    view.FormEnable();
    view.TimerUnlock();
    if (frame.Writes && view.Job && view.Job->Use) view.Job->Use->Stamp.Clear();
    view.DoTimer();
  });
  body();
}

// ---- The reference modules ----

namespace {

// The four in their loading order, with the line each logs and its folders.
struct TReference {
  TQzDllFrm* (*Of)(TDraminItem&);
  std::string_view Line;
};

const TReference kReferences[] = {
    {[](TDraminItem& c) -> TQzDllFrm* { return c.Pemba.get(); }, "- Категории"_cp},
    {[](TDraminItem& c) -> TQzDllFrm* { return c.Colvi.get(); }, "- Стаж"_cp},
    {[](TDraminItem& c) -> TQzDllFrm* { return c.Kimsa.get(); }, "- Адрес в России"_cp},
    {[](TDraminItem& c) -> TQzDllFrm* { return c.QzBs.get(); }, "- QzB-Справочники"_cp},
};
constexpr int kReferenceCount = 4;

void SetUp(TDraminItem& c, int i) {
  TQzDllFrm& b = *kReferences[i].Of(c);
  if (c.Module) {
    b.LogPathSet(c.Module->LogFolder);
    b.LogLevelSet(c.Module->LogLevel);
  }
  b.LogDefine();
  b.LogEnable();
  if (c.Module) b.AppIconDefine(c.Module->AppIcon);
  b.CallCloneText("PathSystemSet", c.PathSystem);
  if (i == 1) {
    b.CallCloneText("PathSysDllSet", c.PathSysDll);
    char period[16];
    std::snprintf(period, sizeof period, "%04d0101", int(c.Year));
    c.Colvi->PeriodSet(period);
  } else if (i >= 2) {
    b.CallCloneText("PathKimsaSet", c.PathKimsa);
    b.CallCloneText("PathSysDllSet", c.PathSysDll);
  }
  b.Alarm();
}

}  // namespace

TReferenceModules::TReferenceModules(TDraminItem& clone) : clone_(clone) {}

TReferenceModules::~TReferenceModules() { Release(); }

bool TReferenceModules::Load() {
  LogWrite(1, "Загрузка модулей..."_cp);
  for (const TReference& r : kReferences) {
    TQzDllFrm* b = r.Of(clone_);
    if (b == nullptr || !b->Load()) {
      Release();
      return false;
    }
    ++loaded_;
    LogWrite(1, r.Line);
  }
  raised_ = true;
  for (int i = 0; i < kReferenceCount; ++i) SetUp(clone_, i);
  LogWrite(1, "Загрузка модулей завершена"_cp);
  return true;
}

void TReferenceModules::Release() {
  if (raised_) {
    LogWrite(1, "Выгрузка модулей..."_cp);
    for (int i = kReferenceCount - 1; i >= 0; --i) kReferences[i].Of(clone_)->Retreat();
    raised_ = false;
  }
  if (loaded_ == 0) return;
  for (int i = loaded_ - 1; i >= 0; --i) {
    TQzDllFrm* b = kReferences[i].Of(clone_);
    b->LogDisable();
    b->Unload();
    LogWrite(1, kReferences[i].Line);
  }
  loaded_ = 0;
  LogWrite(1, "Выгрузка модулей завершена"_cp);
}

void DocumentRun(TDraminItem& clone, std::string_view module, const std::string& key, bool thisYear) {
  auto* d = clone.Documents ? static_cast<TBestorDocuments*>(clone.Documents->Find(module)) : nullptr;
  if (d == nullptr) return;
  if (d->Unloaded()) {
    d->MissingMessage();
    return;
  }
  if (d->Alarm() == 0) return;
  Finally retreat([d] { d->Retreat(); });
  d->Execute("", "\\ \\" + key, thisYear ? clone.Year : 0);
}

}  // namespace vantor
