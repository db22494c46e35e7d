// The totals module's windows under the Qt driver offscreen, saved in
// <build>/screenshots/: the totals list with a line being edited, a busy one,
// plain ones and a fixed exemption (soval16a_list.png), a line's card
// (soval16a_card.png) and the pay slip with counted, not counted and
// unmarked lines and their sum (soval16a_kore.png); the hand split of a
// return with more placed than the sum, "Перебор" in red (soval16a_back.png).
#include <gtest/gtest.h>

#include "library/records/QzBCnt.h"
#include "modules/Soval/BackForm.h"
#include "modules/Soval/BackYolan.h"
#include "modules/Soval/tests/totals_line.h"
#include "modules/Soval16a/tests/soval_windows.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using qztest::TotalsLine;

class SovalQt : public qztest::SovalWindowsFixture {};

// The answers are registered before the call that opens their windows, as each runs while its
// window is up. Execute shows the list, the list's edit button brings up the card, and cancelling
// the card returns to the list's answer, which cancels the list in turn.
TEST_F(SovalQt, TotalsListLineCardAndPaySlip) {
  Stage(2019);
  Lines(2019, 3,
        {TotalsLine(
             "1", "12", "20170", "101", S("Оклад"_cp), "30000.00",
             {{S(soval::kSskd), "4000.00"}, {S(soval::kKskd), "503"}, {S(soval::kRskd), "1"}, {S(soval::kKNbf), "01"}}),
         TotalsLine("2", "12", "20170", "150", S("Материальная помощь"_cp), "5000.00", {{S(kQzFieldEdit), "1"}}),
         TotalsLine("3", "12", "20170", "682", S("НДФЛ"_cp), "3900", {{S(soval::kKved), "17"}}),
         TotalsLine("4", "17", "20171", "101", S("Оклад"_cp), "21500.50", {{S(kQzFieldBusy), "1"}}),
         TotalsLine("5", "27", "20172", "640", S("Профсоюзные взносы"_cp), "215.00",
                    {{S(soval::kSvych), "1400"}, {S(soval::kPrVych), "1400"}, {S(soval::kKvych), "126"}})});
  // Set to the year and month the lines were just written under, or the list would not show them.
  auto host = Soval(2019, 3);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  qt->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Итоговые записи (Версия 2019.03.05)"_cp));
    EXPECT_EQ(f.Width(), 1018);
    qztest::SelectRow(f, 0);  // sorted by the number: Иванов's lines first
    qztest::SaveWindow(*qt, f, "soval16a_list");
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditFIO")->Text(), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
    EXPECT_EQ(f.Height(), 440);
    qztest::SaveWindow(*qt, f, "soval16a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  // Both windows were left by their cancel buttons, and 0 is the result expected for that.
  EXPECT_EQ(host->Dll().Execute(), 0);

  // The code list holds 101 alone after its header record. Of person 20170's three lines only the
  // 30000.00 is therefore counted; the 5000.00 under 150 and the 3900 under 682 stay out of the
  // sum.
  const std::string codes = dir_ + "Codes.QzB";
  qztest::MakeRecordFile(codes, {{{S(soval::kNach), "header"}}, {{S(soval::kNach), "101"}}});
  qt->Answer("FormKore", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditSum")->Text(), "30000.00");
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "soval16a_kore");
    person.Click(ui::FindControl(f, "BitBtnOK"));
  });
  // Starts empty, so the comparison below shows that ViewKore filled it.
  std::string sum;
  EXPECT_TRUE(host->Dll().ViewKore("20170", "12", codes, sum));
  EXPECT_EQ(sum, "30000.00");
}

TEST(SovalBackQt, AReturnSplitWithTooMuchPlaced) {
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // The last source fills three lists that belong together by index: row "1" pairs 682 with 683,
  // row "2" pairs 682 with 684. They must keep equal lengths.
  const soval::TBackSources sources{
      [](const std::string&) { return std::string("12"); }, [](const std::string&) { return S("Иванов И.И."_cp); },
      [](const std::string& k) { return k == "1" ? S("Федеральный"_cp) : S("Областной"_cp); },
      [](const std::string&, std::vector<std::string>& b, std::vector<std::string>& g, std::vector<std::string>& o) {
        b = {"1", "2"}, g = {"682", "682"}, o = {"683", "684"};
        return true;
      }};
  // Answers the window that RowEdit opens from the split below, so it has to be registered first.
  // The field is emptied before typing, or the digits would join what it already held.
  qt->Answer("FormBackForm", [&](ui::Form& f) {
    auto* sum = ui::FindIn<ui::Edit>(f, "EditSum");
    sum->SetText("");
    person.Type(sum, "1200");
    person.Click(ui::FindControl(f, "BitBtnOK"));
  });
  // Of the 1000.00 to split, 1200 is placed on one row: 1000 - 1200 = -200, shown as the excess.
  qt->Answer("FormBackYolan", [&](ui::Form& f) {
    // The cast reaches RowEdit and LabelSum, which the base form lacks; it holds only while this
    // name belongs to a TFormBackYolan.
    auto& back = static_cast<soval::TFormBackYolan&>(f);
    back.RowEdit();
    EXPECT_EQ(back.LabelSum->Caption(), S("Перебор: -200.00"_cp));
    EXPECT_EQ(back.LabelSum->GetFont().color, ui::clr::Red);
    qztest::SaveWindow(*qt, f, "soval16a_back");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  std::vector<std::pair<std::string, std::string>> rows;
  // False because the split window was cancelled.
  EXPECT_FALSE(soval::BackYolanSplit(sources, 0, "20170", "682", "1000.00", rows));
}

}  // namespace
