// Soval16a: the totals module of the working years from 2016 (the newer
// frame); it reads the totals files written before 2016 as well.
#include "modules/Soval/Frame.h"
#include "modules/Soval16a/Soval.h"

namespace {

using soval::SovalModule;
using soval::TSovalItem;

// The newer set-up with the key prefix; year and month are logged.
#define QZ_FRAME_ROW_SOVAL()                    \
  QZ_EXPORT_SET_TEXT(PathQzBaseSet, PathQzBase) \
  QZ_EXPORT_SET_TEXT(PathBDSet, PathBD)         \
  QZ_EXPORT_SET_TEXT(PathSysSet, PathSys)       \
  QZ_EXPORT_SET_TEXT(PathExpSet, PathExp)       \
  QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp)         \
  QZ_EXPORT_SET_TEXT(PrefixSet, Prefix)         \
  SOVAL_EXPORT_YEAR_MONTH(SovalModule())

}  // namespace

QZ_FRAME(soval::TSovalModule, SOVAL)

QZ_EXPORT QzBool CalculateOfKarsen(std::int32_t clone, const char* separator, const char* keys) {
  return QzBool(SovalModule().Func<TSovalItem>(clone, [&](TSovalItem& c) {
    return SovalModule().CalculateOfKarsen(c, separator ? separator : "", keys ? keys : "");
  }));
}

SOVAL_EXPORT_QUERIES(SovalModule(), TSovalItem)
