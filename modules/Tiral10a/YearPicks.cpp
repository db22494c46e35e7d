/*
 * Builds the callbacks through which the settings dialogs pick codes and rates; a library is
 * loaded only when a callback runs. The Holven and Brimo picks share one path: Ready loads the
 * library and hands it the icon and folder, ExecuteCard lets the user choose a key, and Find turns
 * that key into texts. The social rate instead binds its library for the single pick. The
 * callbacks hold the clone, the module and the loaders by reference, so these must outlive the job
 * that carries them.
 */
#include "modules/Tiral10a/YearPicks.h"

#include "library/base/QzAsk.h"
#include "library/modules/QzExport.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

namespace tiral10a {

namespace {

using tiral::THeadVarItem;

const std::string kSystemFromData = "..\\..\\System";

void Unavailable(std::string_view library) {
  AskCancel("Внимание! Ошибка!"_cp, "Отмена"_cp,
            std::string("\rНедоступно!\r\rНеобходима библиотека "_cp) + std::string(library) + "\r");
}

// The loader bound and its folder defined, as every pick starts.
bool Ready(TRefLoader& loader, const THeadVarItem& c, const TQzModule& module, std::string_view missing) {
  // Each pick raises the use count and none here lowers it, which keeps the library loaded between
  // picks. After a failed load the message appears again at every pick.
  if (!loader.Load(c.PathApp)) {
    Unavailable(missing);
    return false;
  }
  loader.IconDefine(module.AppIcon);
  // The answer is not checked: a folder that could not be defined does not stop the pick.
  loader.PathDefine(c.PathData, kSystemFromData, "");
  return true;
}

std::string HolvenMissing() { return "\"Holven_060" + std::string(kQzDllExt) + "\""; }

// A key chosen in Holven_060's list titled `caption`, then its code and
// name (each empty when not found).
bool CategoryOf(TRefLoader& holven, const THeadVarItem& c, const TQzModule& module, std::string_view caption,
                std::string& code, std::string& name) {
  if (!Ready(holven, c, module, HolvenMissing())) return false;
  std::string key;
  // Leaving the list returns before the clearing below, so the caller's code and name stay as they
  // were.
  if (!holven.ExecuteCard(key, std::string(caption), 0)) return false;
  // Find leaves its result alone when it fails; without clearing, an old code could stand beside
  // the newly chosen name.
  code.clear();
  holven.Find("FindKodOf", key, code);
  name.clear();
  holven.Find("FindNameOf", key, name);
  return true;
}

}  // namespace

tiral::TOlderYearPicks OlderYearPicks(const THeadVarItem& c, const TQzModule& module, TRefLoader& holven,
                                      TRefLoader& brimo) {
  tiral::TOlderYearPicks p;
  // both buttons title the list so
  p.Category = [&c, &module, &holven](tiral::TOlderRates, std::string& code, std::string& name) {
    return CategoryOf(holven, c, module, "Категория предприятия"_cp, code, name);
  };
  p.Rates = [&c, &module, &brimo](tiral::TOlderRates, const std::string& category, std::string& fb, std::string& foms,
                                  std::string& toms) {
    if (!Ready(brimo, c, module, std::string("серии \"Brimo_060"_cp) + kQzDllExt + "\"")) return false;
    // Must come after Ready, which loads the library, and before ExecuteCard, whose list depends
    // on this category.
    brimo.HolvenSet(category);
    std::string key;
    if (!brimo.ExecuteCard(key, std::string("Категория предприятия"_cp), 0)) return false;
    // Cleared only once a key is chosen, so a rate not found ends up empty while a cancelled pick
    // keeps all three.
    fb.clear(), foms.clear(), toms.clear();
    brimo.Find("FindFbOf", key, fb);
    brimo.Find("FindFomsOf", key, foms);
    brimo.Find("FindTomsOf", key, toms);
    return true;
  };
  p.Social = [&c, &module](tiral::TOlderRates, std::string& rate) { return SocialRatePick(c, module, rate); };
  return p;
}

tiral::TCodePick TariffPick(const THeadVarItem& c, const TQzModule& module, TRefLoader& holven) {
  return [&c, &module, &holven](tiral::TYearCode which, std::string& code, std::string& name) {
    // The kind of code changes only the list's title; the library and the queries are the same for
    // all. Whatever is neither main nor foreign gets the title for the disabled.
    const std::string_view caption = which == tiral::kYearCodeMain      ? "Код тарифа"_cp
                                     : which == tiral::kYearCodeForeign ? "Код тарифа иностранцев"_cp
                                                                        : "Код тарифа инвалидов"_cp;
    return CategoryOf(holven, c, module, caption, code, name);
  };
}

bool SocialRatePick(const THeadVarItem& c, const TQzModule& module, std::string& rate) {
  return QzBoundOnce<TDllVilta10a>(QzCandidatePaths(QzCandidatesProgram(), TDllVilta10a::Module, c),
                                   [&](TDllVilta10a& d) {
                                     d.AppIconDefine(module.AppIcon);
                                     d.PathDataSet(c.PathSystem);
                                     d.FileNameSet("FssTax");
                                     // The icon, path and file name are set before Alarm. When it
                                     // answers 0 the pick ends without Retreat; otherwise Retreat
                                     // runs whether or not a rate was chosen.
                                     if (d.Alarm() == 0) return false;
                                     const bool chosen = d.ExecuteTarlo(rate);
                                     d.Retreat();
                                     return chosen;
                                   });
}

tiral::TTiralSettings Tiral10aSettings() { return tiral::TiralSettings2010(); }

void JobPicksSet(tiral::TSettingsJob& job, const THeadVarItem& c, const TQzModule& module, TRefLoader& holven,
                 TRefLoader& brimo) {
  job.Pick = TariffPick(c, module, holven);
  job.OlderPicks = OlderYearPicks(c, module, holven, brimo);
}

tiral::TSettingsJob Tiral10aJob(tiral::TTiralRecords& records, const THeadVarItem& c, const TQzModule& module,
                                TRefLoader& holven, TRefLoader& brimo) {
  // Attached before the job is filled from the records. The job then points into them, so they
  // must outlive it.
  records.Attach(c);
  tiral::TSettingsJob job;
  job.Local = &records.Local;
  job.WorkYear = &records.WorkYear;
  job.Year = &records.Year;
  JobPicksSet(job, c, module, holven, brimo);
  job.Clone = c.Clone;
  job.Init = records.Settings.Init;
  job.YearJob = records.Settings.YearJob;
  return job;
}

}  // namespace tiral10a
