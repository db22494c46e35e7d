// The older totals module's window under the Qt driver offscreen, saved in
// <build>/screenshots/soval08a_list.png: the lines of March 2015 with a
// line being edited, a busy one and a fixed discount, a row chosen.
#include <gtest/gtest.h>

#include "library/records/QzBCnt.h"
#include "modules/Soval/tests/totals_line.h"
#include "modules/Soval08a/tests/soval08_host.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using qztest::TotalsLine;

class Soval08Qt : public qztest::Soval08Fixture {};

TEST_F(Soval08Qt, TotalsListOf2015) {
  Stage(2015);
  Lines(2015, 3,
        {TotalsLine("1", "3", "20150", "101", S("Оклад"_cp), "20000.00",
                    {{S(soval::kSskd), "4000.00"}, {S(soval::kKskd), "503"}, {S(soval::kRskd), "1"}}),
         TotalsLine("2", "3", "20150", "682", S("НДФЛ"_cp), "2600", {{S(kQzFieldEdit), "1"}}),
         TotalsLine("3", "4", "20151", "101", S("Оклад"_cp), "15500.50", {{S(kQzFieldBusy), "1"}}),
         TotalsLine("4", "4", "20151", "640", S("Профсоюзные взносы"_cp), "155.00",
                    {{S(soval::kSvych), "1400"}, {S(soval::kPrVych), "1400"}, {S(soval::kKvych), "126"}})});
  auto host = Soval(2015, 3);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  qt->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Итоговые записи (Версия 2016.12.09)"_cp));
    EXPECT_EQ(f.Width(), 1018);
    qztest::SelectRow(f, 0);
    EXPECT_TRUE(ui::FindControl(f, "BitBtnEdit")->Enabled());
    qztest::SaveWindow(*qt, f, "soval08a_list");
    person.Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(host->Dll().Execute(), 1);
}

}  // namespace
