// The data file: exported as the certificate file's exact bytes, loaded by
// appending under the first free codes without the edit and busy counters.
#include <gmock/gmock.h>

#include <fstream>

#include "library/tests/qzbase_files.h"
#include "modules/Gorva218a/P050Data.h"
#include "modules/Gorva218a/tests/gorva_files.h"

namespace gorva_test {
namespace {

using ::testing::ElementsAre;

using qztest::ReadAll;

class P050Data : public ::testing::Test {
 protected:
  qztest::TempDir dir_;
  const std::string people_ = dir_ / "People.QzB", data_ = dir_ / "NDFL2._nd";
  const std::vector<std::string> codes_ = {S(qztest::kK), S(p050::kNumber), S(p050::kSurname), S(kQzFieldEdit),
                                           S(kQzFieldBusy)};

  // Two certificates, the first open and busy elsewhere, the second without a code.
  void Source() {
    WriteCertificates(data_, {Certificate("7",
                                          {{S(p050::kNumber), "3"},
                                           {S(p050::kSurname), "A"},
                                           {S(p050::kTabNumber), "11"},
                                           {S(kQzFieldEdit), "1"},
                                           {S(kQzFieldBusy), "2"}},
                                          {}),
                              {{S(p050::kNumber), "4"}, {S(p050::kSurname), "B"}}});
  }
};

TEST_F(P050Data, TheExportIsTheCertificateFileByteForByte) {
  Source();
  ASSERT_TRUE(P050DataExport(data_, people_));
  EXPECT_EQ(ReadAll(people_), ReadAll(data_));
  // a copy that cannot be written leaves nothing behind
  EXPECT_FALSE(P050DataExport(data_, dir_ / "none/NDFL2._nd"));
  EXPECT_FALSE(fs::exists(dir_ / "none"));
  EXPECT_FALSE(P050DataExport(dir_ / "missing.QzB", dir_ / "out._nd"));
  EXPECT_FALSE(fs::exists(dir_ / "out._nd"));
}

TEST_F(P050Data, TheImportTakesFreeCodesTwiceAndNoCounters) {
  Source();
  WriteCertificates(people_, {});
  std::vector<std::string> log;
  ASSERT_TRUE(P050DataImport(data_, people_, log));
  EXPECT_THAT(log, ElementsAre(S("    (3) A (TN=11) К=(0) Старый=(7)"_cp), S("    (4) B (TN=) К=(1) Старый=()"_cp)));
  ASSERT_TRUE(P050DataImport(data_, people_, log));
  EXPECT_THAT(CertificateValues(people_, codes_), ElementsAre("0/3/A/-/-", "1/4/B/-/-", "2/3/A/-/-", "3/4/B/-/-"));
  // the source keeps its counters
  EXPECT_THAT(CertificateValues(data_, codes_), ElementsAre("7/3/A/1/2", "-/4/B/-/-"));
}

TEST_F(P050Data, AFileThatIsNoRecordFileLoadsNothing) {
  WriteCertificates(people_, {Certificate("1", {{S(p050::kNumber), "1"}}, {})});
  { std::ofstream(data_, std::ios::binary) << "not a record file"; }
  plat::ui::HeadlessScope ui;
  qztest::MsgScript messages(ui);
  messages.Then(S("Отмена"_cp));
  std::vector<std::string> log;
  EXPECT_FALSE(P050DataImport(data_, people_, log));
  EXPECT_TRUE(log.empty());
  EXPECT_THAT(CertificateValues(people_, {S(qztest::kK)}), ElementsAre("1"));
  // the record library says why
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(S("не является Базой Данных"_cp)));
}

}  // namespace
}  // namespace gorva_test
