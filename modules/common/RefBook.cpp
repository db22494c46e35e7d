#include "modules/common/RefBook.h"

#include "platform/codepage.h"

const TRefNouns kRefNounsCode = {"код"_cp,  "кода"_cp,  "коду"_cp,  "код"_cp,  "кодом"_cp,  "коде"_cp,
                                 "коды"_cp, "кодов"_cp, "кодам"_cp, "коды"_cp, "кодами"_cp, "кодах"_cp};

TRefWindow RefWindowPlain() { return {}; }

TRefWindow RefWindowOlder() {
  return {.Memo = false, .QuickSearch = false, .EditTiedToChoose = false, .EditPanel = true, .Width = 540,
          .Height = 480};
}

TRefWindow RefWindowBatch() {
  TRefWindow w = RefWindowOlder();
  w.Height = 360;
  w.MinWidth = 400;
  w.MinHeight = 200;
  w.CommandTexts = TRefCommandTexts::NounMenus;
  w.Batch = true;
  return w;
}
