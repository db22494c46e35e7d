// The certificate of insured earnings in the installed program, each run of
// Orvel answered by the script driver: "Справка ФСС" opens the dialog, the
// person is chosen in the installed Bestor/Dramin08a.so over the year's
// personnel file, a year's sum and days are counted, and the certificate
// goes to the machine's viewer as its one argument.
#include <gtest/gtest.h>

#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/common/settings/IniMUse.h"
#include "orvel/tests/installed_orvel.h"
#include "orvel/tests/insured_files.h"
#include "platform/codepage.h"

namespace {

using qztest::ScriptWindow;

class OrvelInsured : public qztest::InstalledOrvel {};

TEST_F(OrvelInsured, APersonsSumAndDaysOnTheCertificate) {
  FirstRun(2019);
  const std::string root = tree.path() + "/";
  for (int year : {2018, 2019})
    qztest::WritePersonnel(root, year,
                           {qztest::Join({{{S("К"_cp), "K1"},
                                           {S("ФН"_cp), "12"},
                                           {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                           {S("ФИ"_cp), S("ИВАН"_cp)},
                                           {S("ФПФН"_cp), "112-233-445 95"}},
                                          qztest::ExcludedRow("20181220", "20190110", S("ВРНЕТРУД"_cp))})});
  qztest::WriteCards(root, 2018,
                     {{"K1", "01", {{1, "1000.00"}, {2, "2000.00"}}, {qztest::FssRow("01", {{1, "0.50"}})}}});
  RecordingViewer();
  const auto r = Run(qztest::OrvelWindow("  menu N22\n") +
                     ScriptWindow("FormSprvFSS", "  click ButtonTn\n  print EditFio\n  set EditG1 2018\n"
                                                 "  click ButtonG1\n  click ButtonKlD1\n  print EditGym1\n"
                                                 "  print EditKld1\n  click BitBtnRtf\n  click BitBtnCancel\n") +
                     ScriptWindow("FormDramin", "  select PanelMainQzColLiListBox #0\n  click BitBtnChoose\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, plat::Cp1251ToUtf8("ИВАНОВ ИВАН"_cp) + "\n2999.50\n12\n");
  const std::string document = tree / "WinOrvel/Rtf/SFss182n.rtf";
  EXPECT_EQ(qztest::Seen(scripts), document + "\n");
  EXPECT_NE(qztest::ReadAll(document).find("2999.50"), std::string::npos);
}

}  // namespace
