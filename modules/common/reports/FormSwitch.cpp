#include "modules/common/reports/FormSwitch.h"

#include <fstream>
#include <iterator>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "platform/file.h"

namespace {

bool ReadWhole(const std::string& file, std::string& bytes) {
  const auto native = plat::NativePath(file);
  if (!native) return false;
  std::ifstream in(*native, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Every record after the header record rewritten; false at the first that
// could not be written.
bool Convert(const std::string& file, const TCertificateCodes& codes, bool signsOfOlderForm) {
  TQzBase base;
  base.Assign(file);
  if (!base.BaseOpen()) return false;
  bool ok = base.RecordGo(1);
  while (ok && base.RecordNext()) {
    // a record that cannot be prepared for the rewrite is left as it is
    if (!base.RecordEdit()) continue;
    base.FieldSet(codes.Correction, "00");
    if (signsOfOlderForm) base.FieldSet(codes.Sign, CertificateSignOlder(base.FieldGet(codes.Sign, "")));
    ok = base.RecordPost();
  }
  const bool closed = base.BaseClose();
  return ok && closed && base.Error.Ok();
}

}  // namespace

std::string CertificateSignOlder(const std::string& sign) {
  std::string trimmed = StrTrim(sign);
  switch (TextToInt(trimmed)) {
    case 1:
    case 2: return trimmed;
    case 3: return "1";
    case 4: return "2";
    default: return {};
  }
}

bool CertificatesFormSwitch(const std::string& file, const TCertificateCodes& codes, bool signsOfOlderForm) {
  if (!plat::FileExists(file)) return false;
  const std::string copy = file + ".~switch";
  if (plat::FileExists(copy) && !plat::DeleteFile(copy)) return false;
  // The copy is taken under the file's shared lock: a holder refuses it.
  if (!plat::CopyFileNoOverwrite(file, copy)) return false;
  std::string bytes;
  const bool ok = Convert(copy, codes, signsOfOlderForm) && ReadWhole(copy, bytes) &&
                  plat::WriteFileWhole(file, bytes, true) == plat::WriteWholeResult::Written;
  plat::DeleteFile(copy);
  return ok;
}
