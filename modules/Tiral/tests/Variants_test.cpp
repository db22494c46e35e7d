// The builds' settings records as each keeps them (2016, 2017 and the older
// builds' rules): the defaults of a missing year or viewer, a file without
// the local record, an empty viewer, the files they are attached to, and the
// program's own record beside the builds' two in one Init.QzB.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/records/QzIni.h"
#include "library/tests/coded_files.h"
#include "modules/Tiral/Variants.h"
#include "modules/Tiral16a/Tiral16a.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/Lord.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;

struct Variant {
  const char* name;
  tiral::TTiralSettings settings;
  const char* yearMissing;    // ГОД missing
  const char* noRecord;       // viewer read from a file without "Локальные"
  const char* viewerMissing;  // ПФ missing
  const char* newFile;        // viewer read from no file; "-": the file is made
};

std::vector<Variant> Variants() {
  return {{"2016", Tiral16aSettings(), "2016", "", "Start", "-"},
          {"2017", Tiral17aSettings(), "2016", "", "", "-"},
          {"older", tiral::TiralOlderSettings(), "2010", "Start", "Start", "Start"}};
}

TEST(TiralVariants, TheRecordsOfEachBuild) {
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    qztest::TempDir dir;
    const std::string file = dir / "Init.QzB";
    tiral::TWorkingYear year(v.settings.WorkYear);
    tiral::TLocalSettings local(v.settings.Local);
    EXPECT_EQ(year.Year, "2010");  // cleared
    // a file without either record
    ASSERT_TRUE(qztest::PutSetting(file, kYearRecord, kYearField, "2016"));
    year.SetFileName(file);
    local.SetFileName(file);
    local.Viewer = "x";
    EXPECT_FALSE(local.LocalRead());
    EXPECT_EQ(local.Viewer, v.noRecord);
    EXPECT_FALSE(year.Load());
    EXPECT_EQ(year.Year, "2010");
    // the records without their fields
    ASSERT_TRUE(qztest::PutSetting(file, tiral::kIniMain, "X", "1"));
    ASSERT_TRUE(qztest::PutSetting(file, tiral::kIniLocal, "X", "1"));
    EXPECT_TRUE(year.Load());
    EXPECT_EQ(year.Year, v.yearMissing);
    EXPECT_TRUE(local.LocalRead());
    EXPECT_EQ(local.Viewer, v.viewerMissing);
    // a viewer stored trimmed; an empty one removes ПФ
    local.Viewer = " /usr/bin/viewer ";
    ASSERT_TRUE(local.LocalWrite());
    EXPECT_EQ(qztest::ValuesOf(file, S(tiral::kIniLocal), S(tiral::kIniViewer)), "/usr/bin/viewer");
    local.Viewer.clear();
    ASSERT_TRUE(local.LocalWrite());
    EXPECT_EQ(qztest::GetSetting(file, tiral::kIniLocal, tiral::kIniViewer), "");
    EXPECT_TRUE(local.LocalRead());
    EXPECT_EQ(local.Viewer, v.viewerMissing);
    // no file at all
    tiral::TLocalSettings fresh(v.settings.Local);
    fresh.SetFileName(dir / "new/Init.QzB");
    fs::create_directories(dir / "new");
    EXPECT_FALSE(fresh.LocalRead());
    if (S(v.newFile) == "-") {
      EXPECT_TRUE(fs::exists(dir / "new/Init.QzB"));
    } else {
      EXPECT_EQ(fresh.Viewer, v.newFile);
      EXPECT_FALSE(fs::exists(dir / "new/Init.QzB"));
    }
  }
}

TEST(TiralVariants, EachBuildsFiles) {
  struct Case {
    const char* name;
    tiral::TTiralSettings settings;
    std::unique_ptr<tiral::TTiralFrame> frame;
    const char* workYearFile;
    const char* localFile;
  };
  Case cases[] = {{"2016", Tiral16aSettings(), std::make_unique<TTiral16a>(), "B/Tiral10/Data/Init.QzB",
                   "B/Tiral10/Data/Init.QzB"},
                  {"2017", Tiral17aSettings(), std::make_unique<TTiral17a>(), "B/Tiral10/Data/Init.QzB",
                   "E/Tiral10/Data/Init.QzB"}};
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    qztest::TempDir tree;
    for (const char* f : {"Q", "B", "S", "E"}) fs::create_directories(tree / f);
    std::int32_t n = -1;
    k.frame->CloneCreate(&n);
    tiral::TTiralItem& c = *k.frame->HeadVarItemOf(n);
    c.PathQzBase = tree / "Q/";
    c.PathBD = tree / "B/";
    c.PathSys = tree / "S/";
    c.PathExp = tree / "E/";
    ASSERT_EQ(k.frame->Alarm(n), 1);
    ASSERT_TRUE(k.frame->SetYearPaths(n, "2017"));
    tiral::TTiralRecords records(k.settings);
    records.Attach(c);
    records.WorkYear.Year = "2017";
    ASSERT_TRUE(records.WorkYear.Save());
    records.Local.Viewer = "/usr/bin/viewer";
    ASSERT_TRUE(records.Local.LocalWrite());
    records.Year.OrgName = "Org";
    ASSERT_TRUE(records.Year.Save());
    EXPECT_EQ(qztest::GetSetting(tree / k.workYearFile, tiral::kIniMain, tiral::kIniYear), "2017");
    EXPECT_EQ(qztest::GetSetting(tree / k.localFile, tiral::kIniLocal, tiral::kIniViewer), "/usr/bin/viewer");
    EXPECT_EQ(qztest::GetSetting(tree / "B/Tiral10/Data/2017/Init.QzB", tiral::kIniMain, "ПРД"_cp), "Org");
    const tiral::TSettingsJob job = records.Job(c);
    EXPECT_EQ(job.Local, &records.Local);
    EXPECT_EQ(job.Init.YearFrom, k.settings.Init.YearFrom);
    EXPECT_EQ(job.YearJob.MinWidth, 480);
  }
}

// The program's working year and the 2016 build's two records share the data
// folder's Init.QzB: a save of one leaves the others as they were.
TEST(TiralVariants, TheProgramsRecordAndTheBuildsSurviveEachOthersSaves) {
  qztest::TempDir dir;
  const std::string file = dir / "Init.QzB";
  const tiral::TTiralSettings s = Tiral16aSettings();
  tiral::TWorkingYear year(s.WorkYear);
  tiral::TLocalSettings local(s.Local);
  year.SetFileName(file);
  local.SetFileName(file);
  ASSERT_TRUE(qztest::PutSetting(file, kYearRecord, kYearField, "2016"));
  year.Year = "2016";
  ASSERT_TRUE(year.Save());
  local.Viewer = "/usr/bin/viewer";
  ASSERT_TRUE(local.LocalWrite());
  ASSERT_TRUE(qztest::PutSetting(file, kYearRecord, kYearField, "2015"));
  year.Year = "2017";
  ASSERT_TRUE(year.Save());
  EXPECT_EQ(qztest::GetSetting(file, kYearRecord, kYearField), "2015");
  EXPECT_EQ(qztest::GetSetting(file, tiral::kIniMain, tiral::kIniYear), "2017");
  EXPECT_EQ(qztest::GetSetting(file, tiral::kIniLocal, tiral::kIniViewer), "/usr/bin/viewer");
  local.Viewer = "/bin/other";
  ASSERT_TRUE(local.LocalWrite());
  EXPECT_EQ(qztest::GetSetting(file, kYearRecord, kYearField), "2015");
  EXPECT_EQ(qztest::GetSetting(file, tiral::kIniMain, tiral::kIniYear), "2017");
  EXPECT_EQ(qztest::Records(file).size(), 3u);  // no record doubled
}

}  // namespace

namespace {

// The older builds' year parameters and working year, each field stored as
// given (or left out: nullptr), loaded, and saved back.
TEST(TiralVariants, TheOlderRecordsRoundTrips) {
  struct Case {
    const char* name;
    std::string_view field;
    const char* stored;   // nullptr: the record without the field
    const char* loaded;   // the value held after the load
    const char* written;  // the field after the save
  };
  const Case cases[] = {
      {"December", "МЕС"_cp, "12", "11", "12"},
      {"a month without digits", "МЕС"_cp, "x", "-1", "0"},
      {"no month", "МЕС"_cp, nullptr, "0", "1"},
      {"a payroll type with a blank", "ЗАР"_cp, " 1", "1", "1"},
      {"no payroll type", "ЗАР"_cp, nullptr, "0", "0"},
      {"the other payroll", "ЗАР"_cp, "2", "2", "2"},
      {"the personnel data first", "ЪК"_cp, "1", "1", "1"},
      {"a priority without digits", "ЪК"_cp, "a", "0", "0"},
  };
  const tiral::TTiralSettings s = tiral::TiralOlderSettings();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    qztest::TempDir dir;
    const std::string file = dir / "Init.QzB";
    const std::string field(k.field);
    ASSERT_TRUE(qztest::PutSetting(file, tiral::kIniMain, k.stored ? field : "X", k.stored ? k.stored : "1"));
    tiral::TYearParameters year(s.Year);
    EXPECT_EQ(year.PayrollType, "0");  // cleared
    year.SetFileName(file);
    ASSERT_TRUE(year.Load());
    std::string held;
    if (field == "МЕС"_cp) held = std::to_string(year.Month);
    else if (field == "ЗАР"_cp) held = year.PayrollType;
    else held = std::to_string(year.Priority);
    EXPECT_EQ(held, k.loaded);
    ASSERT_TRUE(year.Save());
    EXPECT_EQ(qztest::GetSetting(file, tiral::kIniMain, field), k.written);
  }
  // the working year without ГОД
  qztest::TempDir dir;
  const std::string file = dir / "Init.QzB";
  ASSERT_TRUE(qztest::PutSetting(file, tiral::kIniMain, "X", "1"));
  tiral::TWorkingYear work(s.WorkYear);
  work.SetFileName(file);
  work.Year = "2013";
  ASSERT_TRUE(work.Load());
  EXPECT_EQ(work.Year, "2010");
}

}  // namespace
