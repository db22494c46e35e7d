/*
 * Builds the constant data that sets the three report modules apart. Each row function fills a
 * static row on its first call and returns that same object afterwards, which lets TReportModule
 * keep a plain reference. Rows name THeadVar members by pointer, so their steps and bindings act
 * on whichever THeadVar the caller passes.
 */
#include "modules/common/reports/ReportRow.h"

#include "modules/common/reports/FormSwitch.h"
#include "modules/common/reports/ReportModule.h"
#include "platform/codepage.h"

namespace {

using V = THeadVar;

constexpr std::string_view kCheckFields = "\rНекоторые поля требуют проверки и уточнения!\r"_cp;

// Below the parent of the System folder: the payroll program's folders and
// the personnel program's data.
std::vector<TReportFolderStep> FoldersBesideSystem() {
  // The order matters, since each step enters its folder from a base an earlier one has filled:
  // PathPelvano comes first, PathBestor before PathBestorData, PathWinOrvel before
  // PathWinOrvelData.
  return {{&V::PathPelvano, &V::PathSystem, ".."},          {&V::PathOrvelMain, &V::PathPelvano, "Main"},
          {&V::PathOrvelPeople, &V::PathPelvano, "People"}, {&V::PathOrvelTaxcard, &V::PathPelvano, "TaxCard"},
          {&V::PathOrvel, &V::PathPelvano, "Orvel"},        {&V::PathBestor, &V::PathPelvano, "Bestor"},
          {&V::PathBestorData, &V::PathBestor, "Data"},     {&V::PathWinOrvel, &V::PathPelvano, "WinOrvel"},
          {&V::PathWinOrvelData, &V::PathWinOrvel, "Data"}};
}

// The certificates of the report switched in place (the 2015 form keeps its
// own signs and has no address fields to restore), under the codes the
// module names.
bool CertificatesSwitch(TReportModule& m, const TReportSwitch& s) {
  const TCertificateCodes* codes = m.CertificateCodes();
  if (!codes) return false;
  // FilePeople is passed on below, so it is derived from PathJob here and does not rely on an
  // earlier run having done it.
  m.FileNamesDefine();
  if (!m.PayrollFoldersCheck()) return false;
  // The last argument is true only for the switch from Gorva217a to Gorva215a; the two switches
  // between Gorva217a and Gorva218a pass false.
  return CertificatesFormSwitch(m.Var.FilePeople, *codes, s.To == "Gorva215a");
}

template <class T>
TReportSister Sister(TQzCounted<T> THeadVar::*holder, bool loadAndSetUp, bool classWord) {
  // The lambdas copy the member pointer and keep no THeadVar. The binding is counted, so each
  // Acquire needs its Release.
  return {T::Module, [holder](THeadVar& v) -> TQzDllFrm& { return (v.*holder).Acquire(); },
          [holder](THeadVar& v) { (v.*holder).Release(); }, loadAndSetUp, classWord};
}

}  // namespace

const TReportRow& ReportRowGorva218a() {
  // Designated initialisers must follow the member order of TReportRow. Log is left out, so its
  // levels stay 1 and the closing lines repeat the values whatever the run answered.
  static const TReportRow row{
      .Name = "Gorva218a",
      .Version = "20190116",
      .Switches = {{"Gorva217a", "Gorva218a", kCheckFields},
                   {"Gorva217a", "Gorva215a",
                    "\rНекоторые поля требуют проверки и уточнения!\r\rАДРЕСНЫЕ поля ПУСТЫ\r"_cp
                    "(нет даных для восстановления)!\r"_cp},
                   {"Gorva218a", "Gorva217a", kCheckFields}},
      .Convert = CertificatesSwitch,
      .Folders = FoldersBesideSystem(),
      .Logged = true,
      .Files = {{&V::FileInit, "Init.QzB"}, {&V::FilePeople, "People.QzB"}},
  };
  return row;
}

const TReportRow& ReportRowGorva617a() {
  // Convert and Logged keep their defaults, so a switch rewrites nothing stored and the run logs
  // no lines of its own. PathWinOrvelData starts from PathSystem, not from PathWinOrvel, so the
  // two need not share a parent.
  static const TReportRow row{
      .Name = "Gorva617a",
      .Version = "20190304",
      .Switches = {{"Gorva616a", "Gorva617a",
                    "\rВ новой форме декларации\rпоявились дополнительные реквизиты!\r\r"_cp
                    "Проверьте правильность заполнения документа!\r"_cp},
                   {"Gorva617a", "Gorva616a", "\rПроверьте правильность заполнения документа!\r"_cp}},
      // beside the host program, and the payroll data beside the System folder
      .Folders = {{&V::PathPelvano, &V::PathApplication, ".."},
                  {&V::PathWinOrvel, &V::PathPelvano, "WinOrvel"},
                  {&V::PathWinOrvelData, &V::PathSystem, "..\\WinOrvel\\Data"}},
      .Files = {{&V::FileMain, "Main.QzB"}},
      .FilesAtPathJobSet = true,
      .TextsBeforeFolders = true,
  };
  return row;
}

const TReportRow& ReportRowPelkor18a() {
  static const TReportRow row{
      .Name = "Pelkor18a",
      .Version = "20190201",
      .Switches = {{"Pelkor17a", "Pelkor18a", ""}, {"Pelkor18a", "Pelkor17a", ""}},
      .Folders = FoldersBesideSystem(),
      .Logged = true,
      .Log = {.Period = 0, .Status = 0, .Number = 0, .AgainOnlyConfirmed = true},
      .Files = {{&V::FileMain, "Main.QzB"}, {&V::FilePrint, "Pelkor.RTF"}},
      // the address module loaded for the others, the length-of-service and
      // code modules made for the windows to load
      .Sisters = {Sister(&V::Kimsa08aDll, true, false), Sister(&V::Colvi08aDll, false, false),
                  Sister(&V::QzBs10aDll, false, true)},
  };
  return row;
}

const TReportRow* ReportRowOf(std::string_view name) {
  // The match is exact, and the pointer returned is to a static row, which the caller must not
  // free.
  for (const TReportRow* row : {&ReportRowGorva218a(), &ReportRowGorva617a(), &ReportRowPelkor18a()})
    if (row->Name == name) return row;
  return nullptr;
}
