#pragma once
// The return checked by xmllint against the official schema of 6-NDFL.
#include <string>

#include "library/tests/xsd_errors.h"

namespace d060test {

// xmllint's verdict on the file: empty when valid.
inline std::string SchemaErrors(const std::string& file) { return qztest::SchemaErrors(QZ_XSD_NDFL6, file); }

}  // namespace d060test
