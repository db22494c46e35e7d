#pragma once
// The vacation module in-process over the tree of the timesheet tests: a
// clone of the module class raised with the real sister modules placed in
// "WinOrvel/Dll/" (or none), the sources of a calculation written as
// fixtures (totals files, accrual lists, timesheets, the previous payroll's
// dBase tables in code page 866, employee cards), the message windows
// answered and recorded.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/base/QzDate.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/dbf_fixture.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Lumev10a/Calc.h"
#include "modules/Lumev10a/HeadVar.h"
#include "modules/Lumev10a/Lines.h"
#include "modules/Lumev10a/MainJob.h"
#include "modules/Lumev10a/Pickers.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class LumevFiles : public DocumentFixture<lumev10::TLumevModule, lumev10::TLumevItem> {
 protected:
  std::string Orvel() const { return Root() + "orvel/"; }
  void WriteDbf(const std::string& path, const DbfFile& f) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << f.Bytes();
  }
  // Cards of the month: K7 (tab number 7) with the accounts of 2100 and 82,
  // K8; from 2016 on in the layout the newer card module writes.
  void Cards(int year, int month) {
    using namespace karsen;
    KarsenBuild build;
    MakeCards(CardFile(Data(), year, month), year > 2015 ? TCardFields::Newer : TCardFields::Older,
              {Join({{{S(kKey), "K7"}, {S(kTabNumber), "7"}, {S(kName), S("ИВАНОВ И.И."_cp)}, {S(kOtdel), "1"}},
                     Rows(kAccounts, {{"2100", "x", "20", "70"}, {"82", "y", "70", "68"}})}),
               {{S(kKey), "K8"}, {S(kTabNumber), "8"}, {S(kName), S("ПЕТРОВ П.П."_cp)}, {S(kOtdel), "2"}}});
  }
  // A card of K7 in a clone of that year and month.
  static lumev10::TCalcModel Card(const lumev10::TLumevItem& c) {
    lumev10::TCalcModel m;
    m.Year = c.Year;
    m.Month = c.Month;
    m.DaysPerMonth = lumev10::DaysPerMonthOf(c.Year);
    m.KKarsen = m.KKarsenOpened = "K7";
    m.EditTn = "7";
    m.EditFio = S("ИВАНОВ И.И."_cp);
    m.KParvis = "1";
    return m;
  }
  // Full timesheets of K7 for the twelve months before the month, each
  // month's every day "8".
  void FullSheets(int year, int month) {
    int y = year, mo = month;
    for (int n = 1; n <= 12; ++n) {
      if (--mo < 1) mo = 12, --y;
      Fields days;
      for (int d = 1; d <= DateMonthDays(y, mo); ++d) days.emplace_back(timesheet::DayField(d), "8");
      MakeList(List(y, mo), {ListRow("1", "a", "", "")});
      MakeSheet(Sheet(y, mo, "1"), {SheetRow("1", "K7", "7", "", "", "", days)});
    }
  }
};

// The same with every message window recorded and answered ("Отмена", or
// its last button).
class LumevFixture : public LumevFiles {
 protected:
  Messages said_{ui_};
};

class LumevBuild : public QzBuildScope {
 public:
  LumevBuild() : QzBuildScope(QzBuildOf("Lumev10a")) {}
};

}  // namespace qztest
