// The year folders the take-over offers and the temporary year list they
// are written into.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorImpY.h"
#include "modules/Dramin16a/tests/card_file.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class YearList : public qztest::CardFile {
 protected:
  std::string Data() const { return root_ + "Bestor/Data/"; }
  void Folders(std::initializer_list<const char*> names) {
    for (const char* n : names) std::filesystem::create_directories(Data() + n);
  }
  // The records of the temporary file after its header: К=Н pairs.
  std::vector<std::string> Records() {
    TQzBase base;
    base.Assign(Data() + "YearTemp.QzB");
    std::vector<std::string> out;
    if (!base.BaseOpen()) return out;
    for (int n = 2; base.RecordGo(n) && base.RecordRead(); ++n)
      out.push_back(base.FieldGet("К"_cp, "") + "=" + base.FieldGet("Н"_cp, ""));
    base.BaseClose();
    return out;
  }
};

TEST_F(YearList, OffersDigitFoldersButTheWorkingYearAndUnsafeNames) {
  Folders({"2014", "2015", "2015_old", "backup", "2017", "20\\16"});
  // a file that begins with a digit is no folder
  std::ofstream(Data() + "2013.txt") << "x";
  EXPECT_THAT(vantor::YearFolders(Data(), 2017), ElementsAre("2014", "2015", "2015_old"));
  TImpYUse use;
  ASSERT_TRUE(vantor::YearListBuild(use, Data(), 2017));
  EXPECT_THAT(Records(), ElementsAre("2014=2014", "2015=2015", "2015_old=2015_old"));
  // built anew at every start, and left on disk
  std::filesystem::remove_all(Data() + "2014");
  ASSERT_TRUE(vantor::YearListBuild(use, Data(), 2017));
  EXPECT_THAT(Records(), ElementsAre("2015=2015", "2015_old=2015_old"));
  EXPECT_TRUE(std::filesystem::exists(Data() + "YearTemp.QzB"));
  // the list's own stamp follows the last add: no refresh reads the file again
  EXPECT_FALSE(use.BaseChanged());
}

TEST_F(YearList, NoOtherYearGivesAnEmptyList) {
  Folders({"2017"});
  TImpYUse use;
  ASSERT_TRUE(vantor::YearListBuild(use, Data(), 2017));
  EXPECT_THAT(Records(), IsEmpty());
}

TEST(YearListUse, NounsAndTheDisplayCode) {
  TImpYUse use;
  const std::pair<int, std::string_view> cases[] = {
      {0, "год"_cp},     {1, "года"_cp},   {2, "году"_cp},  {3, "год"_cp},     {4, "годом"_cp},  {5, "годе"_cp},
      {6, ""},           {256, "годы"_cp}, {257, "лет"_cp}, {258, "годам"_cp}, {259, "годы"_cp}, {260, "годами"_cp},
      {261, "годах"_cp}, {262, ""}};
  for (const auto& [c, noun] : cases) EXPECT_EQ(use.Noun(0, c), noun) << c;
  TQzBase r;
  r.FieldAdd("К"_cp, "k");
  r.FieldAdd("Н"_cp, "2015");
  std::string code;
  use.CodeOf(0, r, code);
  EXPECT_EQ(code, "2015");
}

}  // namespace
