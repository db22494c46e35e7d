/*
 * Supplies ready-made window settings, the field captions shared by rate scales and a noun table
 * for reference books to build on.
 */
#include "modules/common/RefBook.h"

#include "platform/codepage.h"

const TRefNouns kRefNounsCode = {"код"_cp,  "кода"_cp,  "коду"_cp,  "код"_cp,  "кодом"_cp,  "коде"_cp,
                                 "коды"_cp, "кодов"_cp, "кодам"_cp, "коды"_cp, "кодами"_cp, "кодах"_cp};

TRefWindow RefWindowPlain() { return {}; }

// Settings not named here keep the TRefWindow defaults, such as the minimum size of 480 by 360.
TRefWindow RefWindowOlder() {
  return {
      .Memo = false, .QuickSearch = false, .EditTiedToChoose = false, .EditPanel = true, .Width = 540, .Height = 480};
}

std::vector<TQzFieldCaption> RefScaleFields(std::vector<TQzFieldCaption> before,
                                            const std::vector<TQzFieldCaption>& after) {
  before.insert(before.end(), {{"СТР"_cp, "Начало действия ставок"_cp},
                               {"КОН"_cp, "Конец действия"_cp},
                               {"МАКС"_cp, "сумма макс. для этих ставок"_cp},
                               {"МИНС"_cp, "сумма мин. для этих ставок"_cp}});
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// Starts from the older window, so a change there, such as its width of 540, reaches this one too.
TRefWindow RefWindowBatch() {
  TRefWindow w = RefWindowOlder();
  w.Height = 360;
  w.MinWidth = 400;
  w.MinHeight = 200;
  w.CommandTexts = TRefCommandTexts::NounMenus;
  w.Batch = true;
  return w;
}
