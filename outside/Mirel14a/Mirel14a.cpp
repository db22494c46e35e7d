// Mirel14a, the stand-in of the older tariff-code reference the 2014 and 2015
// contribution builds pick their codes from: thirteen exports on the clone
// frame of outside/common. Its codes are those of the file its set-up names,
// PathData + FileName + ".QzB" (System/Mirel.QzB, the layout of
// modules/common/formats/Mirel.h), read only: ExecuteTarlo lists every code,
// starts on the buffer's КОД and answers the chosen КОД; FindNameOfTarlo
// answers a code's НАЗ (false without one). The file is named at the first
// Alarm and read at every call, so a changed file is seen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzFresh.h"
#include "modules/common/formats/Mirel.h"
#include "outside/common/MirelBook.h"
#include "outside/common/QzBookWindow.h"
#include "outside/common/QzOutside.h"
#include "platform/codepage.h"

namespace {

struct TCodes {
  std::string FileName;
};

// The key К and the field of the first record whose КОД is the code; false
// for an empty code or none.
bool RecordOfCode(const std::string& file, const std::string& code, std::string_view field, std::string& key,
                  std::string& value) {
  if (code.empty()) return false;
  bool seen = false;
  QzFileRecordsEach(file, 1, [&](TQzBase& r) {
    if (seen || StrTrim(r.FieldGet(mirel::kCode, "")) != code) return;
    seen = true;
    key = StrTrim(r.FieldGet(kQzFieldCode, ""));
    value = r.FieldGet(field, "");
  });
  return seen;
}

class TMirel14a : public TQzOutsideModule<TCodes> {
 public:
  TMirel14a() : TQzOutsideModule({.Name = "Mirel14a", .Version = "20161214", .Alarm = TQzAlarmKind::Older}) {}

  bool ExecuteCard(TQzHeadVarItem& c, std::string& code) override {
    const TCodes* codes = Of(c);
    if (codes == nullptr) return false;
    TQzBookUse use(codes->FileName, MirelBookLayout());
    TQzBookWindow book{.Name = "FormMirel14a",
                       .Caption = std::string("Код тарифа"_cp),
                       .Use = &use,
                       .Columns = {{mirel::kCode, "Код"_cp, 6}, {mirel::kName, "Наименование"_cp}},
                       .Choose = true};
    std::string key, unused;
    RecordOfCode(codes->FileName, StrTrim(code), mirel::kCode, key, unused);
    if (!QzBookShow(book, key)) return false;
    // the chosen record's code
    bool found = false;
    std::string chosen;
    QzFileRecordsEach(codes->FileName, 1, [&](TQzBase& r) {
      if (found || StrTrim(r.FieldGet(kQzFieldCode, "")) != key) return;
      found = true;
      chosen = StrTrim(r.FieldGet(mirel::kCode, ""));
    });
    if (!found || chosen.empty()) return false;
    code = chosen;
    return true;
  }

  bool NameOf(TQzHeadVarItem& c, const std::string& code, std::string& name) {
    const TCodes* codes = Of(c);
    if (codes == nullptr) return false;
    std::string key;
    return RecordOfCode(codes->FileName, code, mirel::kName, key, name) && !name.empty();
  }

 protected:
  std::unique_ptr<TCodes> Make(const TQzHeadVarItem& c) override {
    return std::make_unique<TCodes>(TCodes{PathAddSlash(c.PathData) + c.FileName + ".QzB"});
  }
};

}  // namespace

QZ_MODULE(TMirel14a)
QZ_EXPORT_CLONES()
QZ_EXPORT_ALARM()
QZ_EXPORT_APP_ICON(AppIconDefine)
QZ_EXPORT_SET_TEXT(PathAppSet, PathApp)
QZ_EXPORT_SET_TEXT(PathDataSet, PathData)
QZ_EXPORT_SET_TEXT(FileNameSet, FileName)
QZ_EXPORT_SET_INT(YearSet, Year)
QZ_EXPORT_SET_INT(MonthSet, Month)
QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp)

QZ_EXPORT QzBool ExecuteTarlo(std::int32_t clone, char* buffer, std::int32_t* length) {
  return QzThisModule().ExecuteCardExport(clone, buffer, length, TQzResultKind::Checked);
}

QZ_EXPORT QzBool FindNameOfTarlo(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) {
  return QzThisModule().Answer(clone, buffer, length, TQzResultKind::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    return QzThisModuleAs<TMirel14a>().NameOf(c, StrTrim(code ? code : ""), out);
  });
}
