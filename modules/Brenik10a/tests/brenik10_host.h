#pragma once
// The 2010 sick-leave module in-process over the tree of the timesheet
// tests: a clone of the module class raised with its sisters from
// "WinOrvel/Dll/" when placed, the older payroll's dBase tables beside the
// program folder ("orvel/", code page 866), the message windows answered
// and recorded.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/tests/dbf_fixture.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik10a/HeadVar.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class Brenik10Fixture : public DocumentFixture<brenik10::TBrenikModule, brenik10::TBrenikItem> {
 protected:
  std::string Orvel() const { return Root() + "orvel/"; }
  void WriteDbf(const std::string& name, const DbfFile& f) const {
    std::filesystem::create_directories(Orvel());
    std::ofstream(Orvel() + name, std::ios::binary) << f.Bytes();
  }
  // A month's lines of the older payroll: NOM, NACH, NAME, SYM.
  void PaySlips(const std::string& yyyymm, const std::vector<DbfRecord>& rows) const {
    WriteDbf("it" + yyyymm + ".dbf",
             {{{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 20}, {"SYM", 'N', 12, 2}}, rows});
  }

  Messages said_{ui_};
};

}  // namespace qztest
