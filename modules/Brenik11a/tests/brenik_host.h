#pragma once
// The sick-leave module in-process over the tree of the timesheet tests:
// a clone of the module class raised with the real employee card module
// (or none) in "WinOrvel/Dll/", the month's totals file and cards written
// as fixtures, the message windows answered and recorded.
#include <memory>
#include <string>
#include <vector>

#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik11a/HeadVar.h"
#include "modules/Brenik11a/MainJob.h"
#include "modules/Brenik11a/Writes.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class BrenikFixture : public DocumentFixture<brenik::TBrenikModule, brenik::TBrenikItem> {
 protected:
  Messages said_{ui_};
};

}  // namespace qztest
