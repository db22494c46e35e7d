#pragma once
// The 2010 sick-leave module in-process over the tree of the timesheet
// tests: a clone of the module class raised with its sisters from
// "WinOrvel/Dll/" when placed, the older payroll's dBase tables beside the
// program folder ("orvel/", code page 866), the message windows answered
// and recorded.
#include <string>
#include <vector>

#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik10a/HeadVar.h"
#include "modules/Lumev/tests/orvel_tables.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class Brenik10Fixture : public DocumentFixture<brenik10::TBrenikModule, brenik10::TBrenikItem> {
 protected:
  std::string Orvel() const { return Root() + "orvel/"; }
  void WriteDbf(const std::string& name, const DbfFile& f) const { WriteOrvelTable(Orvel(), name, f); }
  // A month's lines of the older payroll: NOM, NACH, NAME, SYM.
  void PaySlips(const std::string& yyyymm, const std::vector<DbfRecord>& rows) const {
    WriteOrvelPaySlips(Orvel(), yyyymm, rows);
  }

  Messages said_{ui_};
};

}  // namespace qztest
