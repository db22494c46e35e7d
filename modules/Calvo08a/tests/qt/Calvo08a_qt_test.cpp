// The other accruals' window and the card of a line under the Qt driver
// offscreen: <build>/screenshots/calvo08a_list.png and calvo08a_card.png.
// The month holds a calculation line too, which the window leaves out.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "modules/common/tests/ref_screens.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using namespace soval;

qztest::Fields Line(const std::string& key, const std::string& tn, const std::string& fio, const std::string& nach,
                    const std::string& naz, const std::string& sum, const std::string& kved) {
  return {{S(kQzFieldCode), key}, {S(kKod), "2017" + key}, {S(kTnm), tn},   {S(kFio), fio},  {S(kNach), nach},
          {S(kNaz), naz},         {S(kSum), sum},          {S(kDeb), "20"}, {S(kKrd), "70"}, {S(kKved), kved},
          {S(kOtd), "1"},         {S(kPrm), S("П1"_cp)},   {S(kKNbf), "01"}};
}

TEST(CalvoQt, ListAndCard) {
  qztest::TempDir root;
  const std::string r = root.path() + "/";
  const std::string file = r + "WinOrvel/Data/2019/Soval03.QzB";
  const std::string mark = S("ПРНУ"_cp);
  TMainUse use;
  qztest::MakeByUse(use, file,
                    {Line("0", "12", S("ИВАНОВ И.И."_cp), "090", S("Разовая премия"_cp), "5000.00", mark),
                     Line("1", "7", S("ПЕТРОВА А.С."_cp), "001", S("Оклад"_cp), "12000.00", ""),
                     Line("2", "7", S("ПЕТРОВА А.С."_cp), "7002", S("Профсоюз"_cp), "120.00", mark)});
  TDllCalvo08a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathAppSet(r + "WinOrvel/");
  dll.PathDataSet(r + "WinOrvel/Data/");
  dll.PathSystemSet(r + "System/");
  dll.YearSet(2019);
  dll.MonthSet(3);
  ASSERT_TRUE(dll.Alarm());
  qztest::SaveListAndNext([&] { EXPECT_EQ(dll.Execute(), 0); }, 1, "calvo08a_list", "BitBtnEdit", "FormMainCard",
                          "calvo08a_card",
                          [&](ui::Form& f) {
                            EXPECT_EQ(ui::FindControl(f, "EditNch")->Text(), "7002");
                            EXPECT_EQ(ui::FindControl(f, "EditK_Vd")->Text(), S("ПРНУ"_cp));
                          });
  dll.Retreat();
}

}  // namespace
