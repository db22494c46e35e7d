#include "tiral10/Builds.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllTable.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace {

template <class T>
std::unique_ptr<TTiralCards> Make() {
  return std::make_unique<T>();
}

struct TYearRow {
  int From;  // the first year of the row; it lasts until the next row's
  TTiralBuild Build;
};
constexpr TYearRow kYears[] = {
    {2010, {TDllTiral10a::Module, true, Make<TDllTiral10a>}},
    {2014, {TDllTiral14a::Module, true, Make<TDllTiral14a>}},
    {2015, {TDllTiral15a::Module, true, Make<TDllTiral15a>}},
    {2016, {TDllTiral16a::Module, false, Make<TDllTiral16a>}},
    {2017, {TDllTiral17a::Module, false, Make<TDllTiral17a>}},
};

std::string Running(std::string_view name) {
  return S("Работа с картотекой внебюджетных фондов ("_cp) + std::string(name) + ")";
}

}  // namespace

const TTiralBuild* TiralBuildOf(int year) {
  const TTiralBuild* found = nullptr;
  for (const TYearRow& row : kYears)
    if (year >= row.From) found = &row.Build;
  return found;
}

std::unique_ptr<TTiralCards> TiralBindingOf(const TTiralBuild& build, const std::string& pathApp) {
  std::unique_ptr<TTiralCards> dll = build.Bind();
  const std::string name(build.Name), file = name + kQzDllExt;
  for (const std::string& candidate : {file, "Dll\\" + file, "Dll\\" + name + "\\" + file})
    dll->Candidates.push_back(pathApp + candidate);
  dll->SetMissingModule(name);
  return dll;
}

void TiralRun(const TTiralVar& hv, std::string_view yearText, const plat::ui::Bitmap& icon) {
  LogWrite(0, S("Рабочий год: "_cp) + std::string(yearText));
  const int year = LeadingNumber(yearText);
  const std::string yearDigits = IntToText(year);
  const TTiralBuild* build = TiralBuildOf(year);
  if (!build) {
    const std::string wrong = S("Год ("_cp) + yearDigits + S(") НЕВЕРЕН!"_cp);
    LogWrite(0, wrong);
    MsgCancel("Внимание!"_cp, "Отмена"_cp,
              "\r" + wrong + "\r" + S("\rРабота с указанным годом\rНЕ ПРЕДУСМОТРЕНА!\r"_cp));
    return;
  }
  if (year > kTiralNewest) {
    LogWrite(0, S("Год ("_cp) + yearDigits + S("). Рекомендуется ОБНОВЛЕНИЕ."_cp));
    MsgOK("Внимание!"_cp, "Продолжить"_cp,
          "\rТекущая версия может не соответствовать\r2018 и последующим годам!\r\r"_cp
          "Рекомендуется установить новую версию.\rОбратитесь к обслуживающему персоналу.\r"_cp);
  }

  std::unique_ptr<TTiralCards> dll = TiralBindingOf(*build, hv.PathApp);
  LogWrite(0, Running(build->Name) + "...");
  const plat::Finally freed([&] {
    LogWrite(0, Running(build->Name) + S(" завершена"_cp));
    dll.reset();
  });
  if (!dll->Load()) return;
  const plat::Finally released([&] {
    dll->LogDisable();
    dll->Unload();
  });
  dll->SetUpLog(hv.LogPath, hv.LogLevel, icon);
  dll->PathQzBaseSet(hv.PathQzBase);
  dll->PathBDSet(hv.PathBD);
  dll->PathSysSet(hv.PathSys);
  dll->PathExpSet(hv.PathExp);
  dll->PrnAppSet("");
  if (build->PrnPath) dll->PrnPathSet(hv.PrnPath);
  dll->YearSet(yearDigits);
  if (dll->Alarm() == 0) return;
  const plat::Finally retreated([&] { dll->Retreat(); });
  dll->Execute();
}
