// The piece-work catalogue in the installed program, opened from its item
// under "Расчет Нарядов" / "Справочники": a model keyed on its card with an
// operation (the rate typed "7,5") and a parameter through their dialogs,
// saved into the month's book and read back from the file and through the
// catalogue reopened from the menu.
#include <gtest/gtest.h>

#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Hovak10a/HovakRecord.h"
#include "modules/common/tests/ref_files.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

using qztest::ScriptWindow;
using namespace hovak;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }
std::string Quoted(std::string_view cp1251) { return "\"" + U(cp1251) + "\""; }

class OrvelHovak : public qztest::InstalledOrvel {
 protected:
  // The catalogue's list from the menu, the card the list's command opens
  // (the script's blocks for the card and its dialogs follow).
  qztest::ProgramRun FromMenu(const std::string& list, const std::string& rest) {
    return Run(qztest::OrvelWindow("  menu NSprNar\n") + ScriptWindow("FormMain", list + "  click BitBtnCancel\n") +
               rest);
  }
  static std::string Page(std::string_view caption) { return "  select PageControl1 " + Quoted(caption) + "\n"; }
};

TEST_F(OrvelHovak, AModelKeyedOnItsCardFromTheMenu) {
  FirstRun(2019);
  auto r = FromMenu("  click BitBtnAdd\n",
                    ScriptWindow("FormMainCard", "  set EditKod 40\n  set EditName " + Quoted("Брюки"_cp) + "\n" +
                                                     Page("Коды операций по данной модели"_cp) +
                                                     "  click PanelNDFLQzMasterBitBtnAdd\n" +
                                                     Page("Дополнительные параметры"_cp) +
                                                     "  click PanelDopQzMasterBitBtnAdd\n  click BitBtnOK\n") +
                        ScriptWindow("FormMCNDFL", "  set EditKod 01\n  set EditNaz " + Quoted("Крой"_cp) +
                                                       "\n  type EditSym 7,5\n  click BitBtnOK\n") +
                        ScriptWindow("FormMCDop", "  set EditKod R\n  set EditNaz " + Quoted("Размер"_cp) +
                                                      "\n  type EditSym 48\n  click BitBtnOK\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;

  // the month's book as stored: the model with its two rows in the record's order
  const auto records = qztest::FileRecords(Data() + "2019/1MdOp01.QzB");
  ASSERT_EQ(records.size(), 1u);
  qztest::Fields stored = records[0];
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front().first, S("К"_cp));  // the key the library gave, first
  stored.erase(stored.begin());
  const qztest::Fields expected = {
      {std::string(kModel), "40"},          {std::string(kName), S("Брюки"_cp)},     {std::string(kOpCode), "01"},
      {std::string(kOpName), S("Крой"_cp)}, {std::string(kOpRate), "7.50"},          {std::string(kOpNorm), " "},
      {std::string(kParKey), " "},          {std::string(kParName), S("Размер"_cp)}, {std::string(kParCode), "R"},
      {std::string(kParValue), "48"},
  };
  EXPECT_EQ(stored, expected);

  // reopened from the menu: the card and both dialogs show what was keyed
  r = FromMenu(
      "  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n",
      ScriptWindow("FormMainCard", "  print EditKod\n  print EditName\n" + Page("Коды операций по данной модели"_cp) +
                                       "  select PanelNDFLQzMasterPanelMainQzColLiListBox #0\n"
                                       "  click PanelNDFLQzMasterBitBtnEdit\n" +
                                       Page("Дополнительные параметры"_cp) +
                                       "  select PanelDopQzMasterPanelMainQzColLiListBox #0\n"
                                       "  click PanelDopQzMasterBitBtnEdit\n  click BitBtnCancel\n") +
          ScriptWindow("FormMCNDFL", "  print EditKod\n  print EditNaz\n  print EditSym\n  click BitBtnCancel\n") +
          ScriptWindow("FormMCDop", "  print EditKod\n  print EditNaz\n  print EditSym\n  click BitBtnCancel\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, "40\n" + U("Брюки"_cp) + "\n01\n" + U("Крой"_cp) + "\n7.50\nR\n" + U("Размер"_cp) + "\n48\n");
  EXPECT_EQ(qztest::FileRecords(Data() + "2019/1MdOp01.QzB"), records);  // nothing written by looking
}

}  // namespace
