#pragma once
// The certificate record's codes the layer's test module hands the form
// switch: the layer rewrites whichever two fields a module names.
#include "modules/common/reports/FormSwitch.h"

namespace reports_test {

inline constexpr TCertificateCodes kCertificateCodes{"Nk", "Pr"};

}  // namespace reports_test
