#pragma once
// The 2008 sick-leave module in-process over the tree of the timesheet
// tests: a clone of the module class raised (the timesheet list from
// "WinOrvel/Dll/" when placed), the older payroll's dBase tables beside the
// data folder ("orvel/", code page 866), the month's accrual list, and the
// message windows answered and recorded.
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik08a/HeadVar.h"
#include "modules/Lumev/tests/old_payroll.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class Brenik08Build : public QzBuildScope {
 public:
  Brenik08Build() : QzBuildScope(QzBuildOf("Brenik08a")) {}
};

class Brenik08Fixture : public OldPayrollFiles<DocumentFixture<brenik08::TBrenikModule, brenik08::TBrenikItem>> {
 protected:
  Messages said_{ui_};
};

}  // namespace qztest
