#include "modules/Dramin16a/Dramin16a.h"

#include <cstdio>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Dramin16a/Vantor.h"
#include "modules/common/formats/PersonnelMain.h"

namespace {

using C = TQzHeadVarItem;
using K = TQzFolderStep::Kind;

std::string Year4(std::int32_t year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", int(year));
  return text;
}

// A loaded HR-document module older than the card file works with ends the opening.
bool DocumentVersionOk(TQzDllFrm& b) {
  if (b.Version() >= kDocumentsVersion) return true;
  const std::string name = "\"" + b.LoadedName + "\"";
  LogWrite(0, std::string("ОТМЕНА! Устаревшая версия модуля "_cp) + name + "!");
  AskCancel("Внимание!"_cp, "Отмена"_cp, std::string("\rУстаревшая версия модуля "_cp) + name + "!\r");
  return false;
}

template <class T>
TQzSisterRow Document() {
  // program folder + N, + Dll\N, + Dll\N\N
  const TQzCloneFolder program{&C::PathApp};
  TQzSisterRow row = QzSister<T>({{program, "*"}, {program, "Dll\\*"}, {program, "Dll\\*\\*"}}, TQzSetUpKind::NewerYear,
                                 QzParentsOfClone());
  row.Check = DocumentVersionOk;
  return row;
}

// The HR-document modules in the clone record's order: loaded, checked and
// set up in it.
std::vector<TQzSisterRow> DocumentRows() {
  return {Document<TDllMervi08a>(), Document<TDllZesta09a>(),  Document<TDllHulvo09a>(), Document<TDllPradi09a>(),
          Document<TDllLumev09a>(), Document<TDllKastu09a>(),  Document<TDllYemra09a>(), Document<TDllFosti09a>(),
          Document<TDllGamur09a>(), Document<TDllWenki09a>(),  Document<TDllOlvar09a>(), Document<TDllNesti09a>(),
          Document<TDllTulep09a>(), Document<TDllSefri09a>(),  Document<TDllRanvi09a>(), Document<TDllLosmi09a>(),
          Document<TDllKovri09a>(), Document<TDllDunal09a>(),  Document<TDllPilsa09a>(), Document<TDllTovrin09a>(),
          Document<TDllVorlo09a>(), Document<TDllTovmar09a>(), Document<TDllBolmi09a>(), Document<TDllHemar09a>()};
}

// The order their bindings are made in.
const std::vector<std::string_view> kDocumentsMade = {
    "Mervi08a", "Olvar09a", "Hulvo09a", "Fosti09a", "Gamur09a", "Tovmar09a", "Tovrin09a", "Pradi09a",
    "Bolmi09a", "Lumev09a", "Zesta09a", "Kastu09a", "Vorlo09a", "Hemar09a",  "Yemra09a",  "Wenki09a",
    "Nesti09a", "Tulep09a", "Sefri09a", "Ranvi09a", "Losmi09a", "Kovri09a",  "Dunal09a",  "Pilsa09a"};

// The modules that give an order number, in the order they are asked.
const std::string_view kOrderNumbers[] = {"Nesti09a", "Tulep09a", "Hulvo09a", "Sefri09a", "Pradi09a",
                                          "Ranvi09a", "Lumev09a", "Losmi09a", "Kastu09a", "Kovri09a",
                                          "Zesta09a", "Pilsa09a", "Yemra09a"};

// A reference module's binding: made with its candidates, not loaded.
template <class T>
std::unique_ptr<T> Reference(const TQzHeadVarItem& c) {
  const TQzCloneFolder sysDll{&C::PathSysDll}, beside{&C::PathApp, "..\\SysDll\\"};
  auto b = std::make_unique<T>();
  b->Candidates = QzCandidatePaths({{sysDll, "*"}, {sysDll, "*\\*"}, {beside, "*\\*"}}, T::Module, c);
  b->SetMissingModule(std::string(T::Module));
  return b;
}

}  // namespace

const std::vector<TQzFolderStep>& DraminFolders() {
  static const std::vector<TQzFolderStep> steps = {
      {K::Into, &C::PathApp, &C::PathQzBase, "Bestor"},  {K::Into, &C::PathData, &C::PathBD, "Bestor\\Data"},
      {K::Into, &C::PathLocal, &C::PathExp, "Bestor"},   {K::Into, &C::PathLocalData, &C::PathLocal, "Data"},
      {K::Into, &C::PathModule, &C::PathApp, "Dll"},     {K::Into, &C::PathSystem, &C::PathSys, "System"},
      {K::Into, &C::PathKimsa, &C::PathSystem, "Kimsa"}, {K::Into, &C::PathSysDll, &C::PathQzBase, "SysDll"},
      {K::LogInto, nullptr, &C::PathLocal, "Log"},       {K::Into, &C::PrnPath, &C::PathLocal, "Rtf"},
      {K::IntoYear, &C::PathYear, &C::PathData},
  };
  return steps;
}

bool ResultBufferCheck(std::int32_t& capacity, std::int32_t needed) {
  if (needed <= capacity) {
    capacity = needed;
    return true;
  }
  QzResultTooSmall(capacity, needed);
  return false;
}

std::string DraminCaption(TVantorUse& use, const std::string& caption) {
  if (!caption.empty()) return caption;
  return QzListCaption(use.Noun(vantor::kKindCard, 256), kDraminVersion);
}

TDramin16a::TDramin16a()
    : TQzModule({.Name = std::string(kDraminName),
                 .Version = std::string(kDraminVersion),
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::Newer,
                 .VersionLine = true,
                 .FileStem = "Main",
                 .FileExt = ".QzB",
                 .Year = 2016,
                 .Folders = DraminFolders(),
                 .FileNameKind = TQzResultKind::Checked}) {}

std::unique_ptr<TQzHeadVarItem> TDramin16a::NewItem() { return std::make_unique<TDraminItem>(); }

bool TDramin16a::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TDraminItem&>(item);
  c.Module = this;
  c.Use = std::make_unique<TVantorUse>();
  c.Use->Clone = c.Clone;
  c.Use->CodePrefixSet(Year4(c.Year));
  // cards and groups taken over from other years, and the root, stay editable
  c.Use->CodePrefixEmpty = true;
  c.Use->SetFileName(c.PathYear + c.FileName + c.FileExt);
  c.Ini = std::make_unique<TRememberedCardIni>();
  c.Ini->SetFileName(c.PathYear + "Init.QzB");
  c.Pemba = Reference<TDllPemba08a>(c);
  c.Colvi = Reference<TDllColvi08a>(c);
  c.Kimsa = Reference<TDllKimsa08a>(c);
  c.QzBs = Reference<TDllQzBs10a>(c);
  c.Documents = std::make_unique<TQzSisterSet>(DocumentRows(), TQzSisterOrder::CheckedPass, kDocumentsMade);
  return c.Documents->Open(c, *this);
}

void TDramin16a::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TDraminItem&>(item);
  c.Use.reset();
  c.Ini.reset();
  c.Pemba.reset();
  c.Colvi.reset();
  c.Kimsa.reset();
  c.QzBs.reset();
  c.Documents.reset();  // LogDisable, unload and free each, in table order
}

bool TDramin16a::ExecuteCaption(TDraminItem& c, const std::string& caption) {
  if (!c.Opened()) return false;
  std::unique_ptr<TFormVantor> form(TFormVantor::CreateForClone(c));
  form->SetCaption(DraminCaption(*c.Use, caption));
  form->GroupPath() = std::string(1, '\\') + std::string(vantor::kRootKey);
  form->ChosenKind = -1;
  form->ChosenCode.clear();
  form->RunCardFile(true, true, true);
  return true;
}

bool TDramin16a::ExecuteCardCaption(TDraminItem& c, const std::string& caption, std::string& selector) {
  if (!c.Opened()) return false;
  const std::string root = "\\ \\";
  const std::string start = selector.empty() ? root : selector;
  std::unique_ptr<TFormVantor> form(TFormVantor::CreateForClone(c));
  form->SetCaption(DraminCaption(*c.Use, caption));

  // Whatever stands first separates the path's keys and the card key.
  const char sep = start[0];
  const std::size_t last = start.rfind(sep);
  std::string path = start.substr(0, last);
  const std::string key = start.substr(last + 1);
  TQzBase card;
  if (!key.empty() && c.Use->RecordOfCode(vantor::kKindCard, key, card)) {
    std::string groups(1, sep);
    for (bool more = card.FieldFind(vantor::kGroupsOf); more; more = card.FieldFindNext(vantor::kGroupsOf))
      groups += card.FieldValueGet() + sep;
    const std::string lastKey = path.substr(path.rfind(sep) + 1);
    if (groups.find(sep + lastKey + sep) == std::string::npos) {
      // the card left that group: open in its first group (the root when it has none)
      const std::string first = card.FieldGet(vantor::kGroupsOf, vantor::kRootKey);
      path = std::string(1, sep) + std::string(vantor::kRootKey);
      if (first != vantor::kRootKey) path += sep + first;
    }
  }
  form->GroupPath() = path;
  form->ChosenKind = vantor::kKindCard;
  form->ChosenCode = key;
  if (!form->RunPicker(true, true, false)) return false;
  const std::string& chosen = form->GroupPath();
  selector = chosen.empty() ? std::string() : chosen + chosen[0] + form->ChosenCode;
  return true;
}

bool TDramin16a::FindOrderNumMax(TDraminItem& c, std::int32_t& number) {
  LogWrite(0, "Поиск максимального номера приказа..."_cp);
  bool result = true;
  bool first = true;
  for (std::string_view module : kOrderNumbers) {
    const bool asking = first || result;
    TQzDllFrm* b = asking && c.Documents ? c.Documents->Find(module) : nullptr;
    if (b != nullptr && !b->Unloaded() && b->Alarm() != 0) {
      std::int32_t found = 0;
      const bool ok = static_cast<TBestorDocuments*>(b)->FindNumMax(found);
      LogWrite(0, " " + std::string(module) + std::string("... Было:"_cp) + std::to_string(number) +
                      std::string(" Новое:"_cp) + std::to_string(found));
      if (ok && number < found) number = found;
      b->Retreat();
      // the first module's answer does not count
      result = first || ok;
    }
    first = false;
  }
  LogWrite(0, std::string("Поиск максимального номера приказа завершен: "_cp) +
                  (result ? std::string("Успешно"_cp) : std::string("Неудачно"_cp)) + std::string(" Результат="_cp) +
                  std::to_string(number));
  return result;
}
