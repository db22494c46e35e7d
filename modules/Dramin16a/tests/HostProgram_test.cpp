// QzModuleHost run as a program on the built Dramin16a, its windows answered
// by a window script: the newer set-up (the month finds no export), nested
// Alarm and Retreat, the checked buffer of FileNameGet, the card file and a
// query on a card file of 2017.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/scripted_run.h"
#include "modules/Dramin16a/VantorConvert.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/host/ModuleHost.h"
#include "modules/common/tests/personnel_files.h"

namespace {

// QzModuleHost on the built module over the tree under dir/root (with the
// card file's reference modules), working year 2017, its windows answered by
// the script; the further options and the commands after that.
qztest::ScriptedRun HostRun(const qztest::TempDir& dir, const std::string& script,
                            const std::vector<std::string>& more) {
  qztest::PlaceReferences(dir / "root/");
  std::vector<std::string> args = {"--dll",    QZ_DRAMIN16A,
                                   "--app",    dir / "root/Bestor",
                                   "--data",   dir / "root/Bestor/Data",
                                   "--system", dir / "root/System",
                                   "--year",   "2017"};
  args.insert(args.end(), more.begin(), more.end());
  return qztest::RunScripted(dir, script, QZ_MODULE_HOST, args);
}

TEST(DraminHostProgram, ASessionOfTheHost) {
  qztest::TempDir dir;
  qztest::DraminBuild build;
  qztest::MakePersonnel(dir / "root/Bestor/Data/2017/Main.QzB",
                        {{{S("К"_cp), "20170"}, {S("ФН"_cp), "12"}, {S("ФФ"_cp), S("ИВАНОВ"_cp)}}});
  std::filesystem::create_directories(dir / "log");
  const qztest::ScriptedRun r = HostRun(dir,
                                        "window FormVantor\n  result 1\nend\n"
                                        "window FormQzMsg\n  click OKButton\nend\n",
                                        {"--month", "3", "--log", dir / "log", "--level", "10", "Alarm", "Alarm",
                                         "find FileNameGet b:3=xyz", "find FileNameGet b:4",
                                         "func Execute t:", "find FindTNOfK t:20170 b:1024",
                                         "find FindNameOfK t:20170 b:1024", "Retreat", "Retreat", "Retreat"});
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\n"
                   "Alarm 1\n"
                   "FileNameGet false 3 \"xyz\"\n"
                   "FileNameGet true 4 \"Main\"\n"
                   "Execute 1\n"
                   "FindTNOfK true 2 \"12\"\n"
                   "FindNameOfK true 6 \"" +
                       plat::Cp1251ToUtf8("ИВАНОВ"_cp) +
                       "\"\n"
                       "Retreat 1\n"
                       "Retreat 1\n"
                       "Retreat 0\n");
  const std::string log = dir.Read("log/" +
                                   std::filesystem::directory_iterator(dir / "log")->path().filename().string());
  EXPECT_NE(log.find("Dramin16a: (10) Retreat(0): AlarmCount=0"), std::string::npos);
  EXPECT_NE(log.find(S("НЕДОСТАТОЧНО ПАМЯТИ для возврата результата (3 < 4)!"_cp)), std::string::npos);
}

}  // namespace

namespace {

// The picker as a host calls it (ExecuteCard: an empty caption, the selector
// in and out), each window answered by the window script: a card chosen in
// group 5, an empty selector cancelled, and a selector of group 5 for a card
// now only in group 7, which opens in group 7.
TEST(DraminHostProgram, ThePickerAnsweredByAScript) {
  qztest::TempDir dir;
  qztest::DraminBuild build;
  qztest::MakePersonnel(dir / "root/Bestor/Data/2017/Main.QzB",
                        {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ"_cp)}, {S("П"_cp), " "}},
                         {{S("Г"_cp), "7"}, {S("Н"_cp), S("СКЛАД"_cp)}, {S("П"_cp), " "}},
                         {{S("Г"_cp), "12"}, {S("Н"_cp), S("СЕКТОР"_cp)}, {S("П"_cp), "5"}},
                         {{S("К"_cp), "20171"}, {S("П"_cp), "5"}, {S("ФН"_cp), "1"}},
                         {{S("К"_cp), "20172"}, {S("П"_cp), "7"}, {S("ФН"_cp), "2"}}});
  const qztest::ScriptedRun r = HostRun(
      dir,
      // group 5: the group 12, then the card
      "window FormVantor\n  select PanelMainQzColLiListBox #1\n  click BitBtnOK\nend\n"
      "window FormVantor\n  click BitBtnCancel\nend\n"
      // group 7: the card alone
      "window FormVantor\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n",
      {"Alarm", "find ExecuteCard t: \"b:1023=\\\\ \\\\5\\\\\"", "find ExecuteCard t: b:1023",
       "find ExecuteCard t: \"b:1023=\\\\ \\\\5\\\\20172\"", "Retreat"});
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\n"
                   "ExecuteCard true 10 \"\\\\ \\\\5\\\\20171\"\n"
                   "ExecuteCard false 0 \"\"\n"
                   "ExecuteCard true 10 \"\\\\ \\\\7\\\\20172\"\n"
                   "Retreat 1\n");
}

}  // namespace

namespace {

// The status writer of the card file as the host runs it, every window
// answered by the script: the status defined, all cards marked, the run; the
// overlapping card refused with its message, the open period of the other
// closed, and the written card read back.
TEST(DraminHostProgram, TheStatusWriterAnsweredByAScript) {
  qztest::TempDir dir;
  qztest::DraminBuild build;
  const std::string file = dir / "root/Bestor/Data/2017/Main.QzB";
  auto card = [](const std::string& key, std::string_view surname, std::string_view first, std::string_view last) {
    return qztest::Join({{{S("К"_cp), key},
                          {S("П"_cp), " "},
                          {S("ФН"_cp), key},
                          {S("ФФ"_cp), S(surname)},
                          {S("ФИ"_cp), S("ИВАН"_cp)},
                          {S("ФС"_cp), "1"},
                          {S("ФП"_cp), "1"}},
                         qztest::Row({{"ФС1"_cp, first}, {"ФС2"_cp, last}, {"ФСк"_cp, "1"}})});
  };
  qztest::MakePersonnel(file,
                        {card("1", "ОВЕРЛАП"_cp, "20170101", "20171231"), card("2", "ОТКРЫТ"_cp, "20160301", "")});
  for (int n = 0; n < vantor::kConversions; ++n) qztest::WriteAll(vantor::ConversionMarker(file, n), "x");
  const qztest::ScriptedRun r = HostRun(
      dir,
      "window FormVantor\n  menu MenuServSetStatus\n  result 2\nend\n"
      "window FormStatSet\n  check RadioButtonFilterOne 1\n  click BitBtnDefine\n  print MemoDefine\n"
      "  click BitBtnSelectAll\n  click BitBtnOK\n  result 2\nend\n"
      "window FormStatus\n  set EditInvDate1 01.01.2017\n  select ComboBoxStatus #1\n  click BitBtnOK\nend\n"
      "window FormQzMsg\n  click \"" +
          plat::Cp1251ToUtf8("Оставить так"_cp) + "\"\nend\n" + "window FormQzMsg\n  click " +
          plat::Cp1251ToUtf8("Продолжить"_cp) + "\nend\n",
      {"Alarm", "func Execute t:", "Retreat"});
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  EXPECT_NE(r.out.find(plat::Cp1251ToUtf8("Код: (2)"_cp)), std::string::npos) << r.out;
  TQzBase written;
  TVantorUse use;
  use.SetFileName(file);
  ASSERT_TRUE(use.RecordOfCode(0, "2", written));
  std::vector<std::string> ends, codes;
  for (bool more = written.FieldFind("ФС2"_cp); more; more = written.FieldFindNext("ФС2"_cp))
    ends.push_back(written.FieldValueGet());
  for (bool more = written.FieldFind("ФСк"_cp); more; more = written.FieldFindNext("ФСк"_cp))
    codes.push_back(written.FieldValueGet());
  EXPECT_EQ(ends, (std::vector<std::string>{"20161231", " "}));
  EXPECT_EQ(codes, (std::vector<std::string>{"1", "2"}));
  TQzBase refused;
  ASSERT_TRUE(use.RecordOfCode(0, "1", refused));
  EXPECT_EQ(refused.FieldCount("ФС1"_cp), 1);
}

}  // namespace
