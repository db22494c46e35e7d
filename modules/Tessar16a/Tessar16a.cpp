// Tessar16a: the accrual and deduction code book of the working years from
// 2016 (it reads the books of earlier years as well): the code-book window,
// the look-ups of a code's key, name and income-tax data, the debit and
// credit accounts, the rates in use and the three data sets of the totals
// module's income-tax calculation and reports.
#include "modules/Tessar/TessarExports.h"

namespace {

class TTessar16a : public tessar::TTessarModule {
 public:
  TTessar16a() : TTessarModule(tessar::TessarBuild16()) {}
};

}  // namespace

QZ_FRAME(TTessar16a, NEWER)
QZ_TESSAR_BOOK()
QZ_TESSAR_DATASET(DatasetSoval16, Soval16)
