// Soval08a: the exports of the older totals build: the older frame with the
// ready folders, logged clone, year and month calls, the cut file name, the
// monthly calculation, and the value query and the pay slip answered by the
// checked rule.
#include "library/base/QzLog.h"
#include "modules/Soval/Frame.h"
#include "modules/Soval08a/Soval.h"

using soval08::SovalModule;
using soval08::TSovalItem;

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
SOVAL_EXPORT_YEAR_MONTH(SovalModule())
SOVAL_EXPORT_QUERIES(SovalModule(), TSovalItem)

QZ_EXPORT QzBool CalculateOfKarsen(std::int32_t clone, const char* separator, const char* keys) {
  return QzBool(SovalModule().Func<TSovalItem>(clone, [&](TSovalItem& c) {
    return SovalModule().CalculateOfKarsen(c, separator ? separator : "", keys ? keys : "");
  }));
}

QZ_EXPORT void CloneCreate(std::int32_t* clone) {
  SovalModule().CloneCreate(clone);
  if (clone) LogWrite(10, "CloneCreate=" + std::to_string(*clone));
}

QZ_EXPORT void CloneFree(std::int32_t clone) {
  LogWrite(10, "CloneFree=" + std::to_string(clone));
  SovalModule().CloneFree(clone);
}
