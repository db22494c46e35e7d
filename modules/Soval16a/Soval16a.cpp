// Soval16a: the totals module of the working years from 2016 (the newer
// frame); it reads the totals files written before 2016 as well.
#include "modules/Soval/Value.h"
#include "modules/Soval16a/Soval.h"

namespace {

using soval::SovalModule;
using soval::TSovalItem;

// The newer set-up with the key prefix; year and month are logged.
#define QZ_FRAME_ROW_SOVAL()                                                          \
  QZ_EXPORT_SET_TEXT(PathQzBaseSet, PathQzBase)                                       \
  QZ_EXPORT_SET_TEXT(PathBDSet, PathBD)                                               \
  QZ_EXPORT_SET_TEXT(PathSysSet, PathSys)                                             \
  QZ_EXPORT_SET_TEXT(PathExpSet, PathExp)                                             \
  QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp)                                               \
  QZ_EXPORT_SET_TEXT(PrefixSet, Prefix)                                               \
  QZ_EXPORT void YearSet(std::int32_t clone, std::int32_t value) { SetLogged(clone, "YearSet(", &TQzHeadVarItem::Year, value); } \
  QZ_EXPORT void MonthSet(std::int32_t clone, std::int32_t value) { SetLogged(clone, "MonthSet(", &TQzHeadVarItem::Month, value); }

void SetLogged(std::int32_t clone, const char* head, std::int32_t TQzHeadVarItem::*field, std::int32_t value) {
  SovalModule().Call(clone, [&](TQzHeadVarItem& c) {
    soval::SovalLog(10, head + std::to_string(clone) + "," + std::to_string(value) + ")");
    c.*field = value;
  });
}

}  // namespace

QZ_FRAME(soval::TSovalModule, SOVAL)

QZ_EXPORT QzBool CalculateOfKarsen(std::int32_t clone, const char* separator, const char* keys) {
  return QzBool(SovalModule().Func<TSovalItem>(clone, [&](TSovalItem& c) {
    return SovalModule().CalculateOfKarsen(c, separator ? separator : "", keys ? keys : "");
  }));
}

QZ_EXPORT QzBool FindValueOf_KKarsen_KTessar_STessar(std::int32_t clone, const char* card, const char* tessar,
                                                     const char* code, char* buffer, std::int32_t* length) {
  return SovalModule().Answer<TSovalItem>(clone, buffer, length, TQzResultKind::Checked,
                                          [&](TSovalItem& c, std::string& sum) {
                                            return c.Use && soval::TotalsValueOf(c.Clone, *c.Use, card ? card : "",
                                                                                 tessar ? tessar : "",
                                                                                 code ? code : "", sum);
                                          });
}

QZ_EXPORT QzBool ViewKore(std::int32_t clone, const char* card, const char* number, const char* codes, char* buffer,
                          std::int32_t* length) {
  // a sum longer than the caller's buffer is refused with the message, not cut
  return SovalModule().Answer<TSovalItem>(clone, buffer, length, TQzResultKind::Checked,
                                          [&](TSovalItem& c, std::string& sum) {
                                            return SovalModule().ViewKore(c, card ? card : "", number ? number : "",
                                                                          codes ? codes : "", sum);
                                          });
}
