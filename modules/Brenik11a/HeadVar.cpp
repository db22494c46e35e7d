#include "modules/Brenik11a/HeadVar.h"

#include "modules/Brenik11a/Main.h"
#include "modules/common/totals/Totals.h"

namespace brenik {

using C = TQzHeadVarItem;

std::vector<TQzSisterRow> BrenikSisters() {
  const std::vector<TQzCloneFolder> older = {{&C::PathApp},    {&C::PathSystem}, {&C::PathKimsa},
                                             {&C::PathSysDll}, {&C::PathData},   {&C::PrnPath}};
  return {
      QzSister<TDllKarsen08a>(QzCandidatesProgram(), TQzSetUpKind::AppData, {{&C::PathApp}, {&C::PathData}}),
      QzSister<TDllGendo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
      QzSister<TDllNolve08a>(QzCandidatesProgram(), TQzSetUpKind::Older, older),
  };
}

std::string CardFileOf(const TQzHeadVarItem& c) { return QzMonthFile(c.PathData, c.Year, "Karsen", c.Month, ".QzB"); }
std::string DepartmentFileOf(const TQzHeadVarItem& c) {
  return QzMonthFile(c.PathData, c.Year, "Parvis", c.Month, ".QzB");
}

TBrenikModule::TBrenikModule()
    : TQzModule({.Name = "Brenik11a",
                 .Version = "20181011",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = "Brenik",
                 .FileExt = ".QzB",
                 .Year = 2010,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull}) {}

std::unique_ptr<TQzHeadVarItem> TBrenikModule::NewItem() { return std::make_unique<TBrenikItem>(); }

bool TBrenikModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  c.Use = std::make_unique<TMainUse>(c.Clone);
  c.Use->SetFileName(c.RecordFile());
  c.Sisters = std::make_unique<TQzSisterSet>(BrenikSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  c.Ini = std::make_unique<TDatabaseIni>();
  c.Ini->SetFileName(c.PathData + "Init.QzB");
  return true;
}

void TBrenikModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TBrenikItem&>(item);
  c.Use.reset();
  c.Sisters.reset();  // LogDisable, unload and free each, in table order
  c.Ini.reset();
}

bool TBrenikModule::Execute(TQzHeadVarItem& item) { return ListShow(static_cast<TBrenikItem&>(item), *this); }

}  // namespace brenik
