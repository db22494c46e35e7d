#pragma once
// The 2010 sick-leave module in-process over the tree of the timesheet
// tests: a clone of the module class raised with its sisters from
// "WinOrvel/Dll/" when placed, the message windows answered and recorded.
#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik10a/HeadVar.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class Brenik10Fixture : public DocumentFixture<brenik10::TBrenikModule, brenik10::TBrenikItem> {
 protected:
  Messages said_{ui_};
};

}  // namespace qztest
