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

// The two fields of a certificate record the switch rewrites, named by the
// module that owns the record.
struct TCertificateCodes {
  std::string_view Correction;  // the correction number, "00" after a switch
  std::string_view Sign;        // the certificate's sign
};

// The sign of the older form for a sign as stored; empty: none.
std::string CertificateSignOlder(const std::string& sign);

// Switches the certificates of file; true when the file opened and every
// record was written.
bool CertificatesFormSwitch(const std::string& file, const TCertificateCodes& codes, bool signsOfOlderForm);
