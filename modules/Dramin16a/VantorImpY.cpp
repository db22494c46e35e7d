#include "modules/Dramin16a/VantorImpY.h"

#include <array>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"
#include "platform/file.h"

TImpYUse::TImpYUse() = default;
TImpYUse::~TImpYUse() = default;

void TImpYUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n == 1) record.FieldSet("Н"_cp, "Наименование"_cp);
}

std::string TImpYUse::Noun(int, int wordCase) {
  static constexpr std::array<std::string_view, 12> kYear = {"год"_cp,   "года"_cp, "году"_cp,   "год"_cp,
                                                             "годом"_cp, "годе"_cp, "годы"_cp,   "лет"_cp,
                                                             "годам"_cp, "годы"_cp, "годами"_cp, "годах"_cp};
  if (wordCase >= 0 && wordCase <= 5) return std::string(kYear[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(kYear[std::size_t(wordCase - 256 + 6)]);
  return {};
}

void TImpYUse::CodeOf(int, TQzBase& record, std::string& code) { code = record.FieldGet("Н"_cp, ""); }

bool TImpYUse::YearAdd(const std::string& year) {
  TQzBase base;
  base.Assign(FileName);
  if (!base.BaseOpen()) return false;
  bool ok = base.RecordGo(HeaderCount);
  if (ok) {
    base.FieldsClear();
    base.FieldAdd(kQzFieldCode, year);
    base.FieldAdd("Н"_cp, year);
    ok = base.RecordAppend();
  }
  base.BaseClose();
  Stamp.SetStamp(base.Stamp());
  return ok && base.Error.Ok();
}

namespace vantor {

std::vector<std::string> YearFolders(const std::string& dataFolder, int year) {
  const std::string own = StrPadLeft(std::to_string(year), '0', 4);
  std::vector<std::string> out;
  for (const plat::FoundEntry& e : plat::FindFiles(dataFolder + "*.*", plat::kAttrDirectory)) {
    if (!(e.attr & plat::kAttrDirectory) || e.name.empty() || e.name[0] < '0' || e.name[0] > '9') continue;
    if (e.name == own || !plat::IsPlainFileName(e.name)) continue;
    out.push_back(e.name);
  }
  return out;
}

bool YearListBuild(TImpYUse& use, const std::string& dataFolder, int year) {
  use.SetFileName(dataFolder + std::string(kYearTempFile));
  plat::DeleteFile(use.FileName);
  if (!use.BasePrepare(true, true, true)) return false;
  for (const std::string& name : YearFolders(dataFolder, year)) use.YearAdd(name);
  return true;
}

}  // namespace vantor
