// Colvi08a, a stand-in for the outside length-of-service editor that the
// personnel card file binds: one row of service in a dialog of its thirteen
// texts. The first and last day are shown DD.MM.YYYY and handed back
// YYYYMMDD (a text that is no date goes back as typed); the report period
// given by PeriodSet heads the dialog.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "library/base/QzDate.h"
#include "modules/common/QzFrame.h"
#include "outside/common/TextsForm.h"
#include "platform/codepage.h"

using std::int32_t;

namespace {

struct TColviItem : TQzHeadVarItem {
  std::string Period;  // YYYY0101 of the report year
};

class TColvi08a : public TQzModule {
 public:
  TColvi08a() : TQzModule({.Name = "Colvi08a", .Version = "20161117", .Alarm = TQzAlarmKind::NewerNoFolders}) {}
  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TColviItem>(); }
};

const std::vector<std::string>& Labels() {
  static const std::vector<std::string> labels = {S("Начало (ДД.ММ.ГГГГ)"_cp),
                                                  S("Окончание (ДД.ММ.ГГГГ)"_cp),
                                                  S("Территориальные условия"_cp),
                                                  S("Особые условия"_cp),
                                                  S("Страховой стаж"_cp),
                                                  S("Страховой стаж, дополнительно 1"_cp),
                                                  S("Страховой стаж, дополнительно 2"_cp),
                                                  S("Страховой стаж, прочее"_cp),
                                                  S("Досрочный стаж"_cp),
                                                  S("Досрочный стаж, дополнительно 1"_cp),
                                                  S("Досрочный стаж, дополнительно 2"_cp),
                                                  S("Досрочный стаж, ставка"_cp),
                                                  S("Досрочный стаж, код позиции списка"_cp)};
  return labels;
}

constexpr std::size_t kDays = 2;  // the first two texts are days

}  // namespace

#define QZ_FRAME_ROW_COLVI()                    \
  QZ_EXPORT_SET_TEXT(PathSystemSet, PathSystem) \
  QZ_EXPORT_SET_TEXT(PathSysDllSet, PathSysDll) \
  QZ_EXPORT_SET_TEXT_OF(TColviItem, PeriodSet, Period)
QZ_FRAME_BASE(TColvi08a, COLVI)

// The thirteen texts of a row, each in a buffer of 1024 bytes, written back on OK.
QZ_EXPORT QzBool Execute(int32_t clone, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6, char* a7, char* a8,
                         char* a9, char* a10, char* a11, char* a12, char* a13) {
  char* buffers[] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13};
  return QzThisModule().Func<TColviItem>(clone, [&](TColviItem& c) {
    TTextsForm form("FormColvi", S("Стаж"_cp) + " " + DateYMDToDMY(c.Period, c.Period), Labels());
    std::vector<std::string> texts;
    for (char* b : buffers) texts.emplace_back(b ? b : "");
    for (std::size_t i = 0; i < kDays; ++i) texts[i] = DateYMDToDMY(texts[i], texts[i]);
    if (!form.Run(texts)) return false;
    for (std::size_t i = 0; i < kDays; ++i) texts[i] = DateDMYToYMD(texts[i], texts[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string t = texts[i].substr(0, 1023);
      std::memcpy(buffers[i], t.c_str(), t.size() + 1);
    }
    return true;
  });
}
