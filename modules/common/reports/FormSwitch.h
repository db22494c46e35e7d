#pragma once
// The annual certificates' switch between form versions: every certificate
// record of the report's People.QzB gets the correction number "00" and,
// going back to the 2015 form, its sign of the older form (1 and 2 stay, a
// successor's 3 and 4 become 1 and 2, any other sign is removed).
//
// All or nothing: the records are rewritten in a copy of the file beside it,
// which replaces the file only when every record was written; otherwise the
// file stays as it was. A file another program holds is not touched.

#include <string>
#include <string_view>

#include "platform/codepage.h"

// The certificate record's codes the switch rewrites: the correction number
// (two Latin letters) and the sign (Cyrillic Ф, Latin P and r).
inline constexpr std::string_view kCertificateCorrection = "Nk";
inline constexpr std::string_view kCertificateSign = "ФPr"_cp;

// The sign of the older form for a sign as stored; empty: none.
std::string CertificateSignOlder(const std::string& sign);

// Switches the certificates of file; true when the file opened and every
// record was written.
bool CertificatesFormSwitch(const std::string& file, bool signsOfOlderForm);
