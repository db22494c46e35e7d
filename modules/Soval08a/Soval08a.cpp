// Soval08a: the exports of the older totals build: the older frame with the
// ready folders, logged clone, year and month calls, the cut file name, and
// the value query and the pay slip answered by the checked rule.
#include "library/base/QzLog.h"
#include "modules/Soval/Value.h"
#include "modules/Soval08a/Soval.h"

namespace {

using soval08::SovalModule;
using soval08::TSovalItem;

void SetLogged(std::int32_t clone, const char* head, std::int32_t TQzHeadVarItem::*field, std::int32_t value) {
  SovalModule().Call(clone, [&](TQzHeadVarItem& c) {
    LogWrite(10, head + std::to_string(clone) + "," + std::to_string(value) + ")");
    c.*field = value;
  });
}

}  // namespace

QZ_MODULE(soval08::TSovalModule)
QZ_EXPORT_VERSION()
QZ_EXPORT_ALARM()
QZ_EXPORT_EXECUTE()
QZ_EXPORT_LOG(LogPathSet)
QZ_EXPORT_APP_ICON(AppIconDefine)
QZ_EXPORT_FILE_NAME(TQzResultKind::TruncFull)
QZ_EXPORT_SET_TEXT(PathAppSet, PathApp)
QZ_EXPORT_SET_TEXT(PathDataSet, PathData)
QZ_EXPORT_SET_TEXT(PathSystemSet, PathSystem)
QZ_EXPORT_SET_TEXT(PathKimsaSet, PathKimsa)
QZ_EXPORT_SET_TEXT(PathSysDllSet, PathSysDll)
QZ_EXPORT_SET_TEXT(PrefixSet, Prefix)

QZ_EXPORT void CloneCreate(std::int32_t* clone) {
  SovalModule().CloneCreate(clone);
  if (clone) LogWrite(10, "CloneCreate=" + std::to_string(*clone));
}

QZ_EXPORT void CloneFree(std::int32_t clone) {
  LogWrite(10, "CloneFree=" + std::to_string(clone));
  SovalModule().CloneFree(clone);
}

QZ_EXPORT void YearSet(std::int32_t clone, std::int32_t value) {
  SetLogged(clone, "YearSet(", &TQzHeadVarItem::Year, value);
}

QZ_EXPORT void MonthSet(std::int32_t clone, std::int32_t value) {
  SetLogged(clone, "MonthSet(", &TQzHeadVarItem::Month, value);
}

QZ_EXPORT QzBool FindValueOf_KKarsen_KTessar_STessar(std::int32_t clone, const char* card, const char* tessar,
                                                     const char* code, char* buffer, std::int32_t* length) {
  return SovalModule().Answer<TSovalItem>(clone, buffer, length, TQzResultKind::Checked,
                                          [&](TSovalItem& c, std::string& sum) {
                                            return c.Opened() && soval::TotalsValueOf(c.Clone, *c.Use,
                                                                                      card ? card : "",
                                                                                      tessar ? tessar : "",
                                                                                      code ? code : "", sum);
                                          });
}

QZ_EXPORT QzBool ViewKore(std::int32_t clone, const char* card, const char* number, const char* codes, char* buffer,
                          std::int32_t* length) {
  return SovalModule().Answer<TSovalItem>(clone, buffer, length, TQzResultKind::Checked,
                                          [&](TSovalItem& c, std::string& sum) {
                                            return SovalModule().ViewKore(c, card ? card : "", number ? number : "",
                                                                          codes ? codes : "", sum);
                                          });
}
