#pragma once
// The 2008 vacation module in-process over a tree of its own: a clone of
// the module class raised (the timesheet list from "WinOrvel/Dll/" when
// placed), the previous payroll's dBase tables beside the data folder
// ("orvel/", code page 866), the month's accrual list, and the message
// windows answered and recorded.
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Lumev/tests/old_payroll.h"
#include "modules/Lumev08a/Calc.h"
#include "modules/Lumev08a/HeadVar.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class Lumev08Build : public QzBuildScope {
 public:
  Lumev08Build() : QzBuildScope(QzBuildOf("Lumev08a")) {}
};

using Lumev08Files = OldPayrollFiles<DocumentFixture<lumev08::TLumevModule, lumev08::TLumevItem>>;

class Lumev08Fixture : public Lumev08Files {
 protected:
  Messages said_{ui_};
};

}  // namespace qztest
