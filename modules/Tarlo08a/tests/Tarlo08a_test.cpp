// The generic code list loaded through its binding class: clones on two
// stems in one folder, choosing a code (an empty start, a code cut to the
// host's capacity), the name look-up, and a host's look-ups.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/ref_calls.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

const std::string kCode(S("КОД"_cp)), kName(S("НАЗ"_cp)), kNote(S("ПРМ"_cp));

class Tarlo : public ::testing::Test {
 protected:
  Tarlo() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~Tarlo() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // A clone on the stem in the folder, raised.
  std::unique_ptr<TDllTarlo08a> Clone(const std::string& folder, const std::string& stem) {
    return qztest::RefRaised<TDllTarlo08a>(QZ_MODULE_DLL, folder, stem);
  }
  // Rows of key, code, name, note.
  void Codes(const std::string& stem, const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteReference(dir_ / (stem + ".QzB"),
                           {{kCode, S("Код"_cp)}, {kName, S("Наименование"_cp)}, {kNote, S("Примечание"_cp)}}, rows);
  }
  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
};

TEST_F(Tarlo, TwoClonesOnTwoStemsWorkOnTwoFilesOfOneFolder) {
  Codes("TRFSS", {{"1", "01", S("Травматизм"_cp)}});
  Codes("Tiral", {{"1", "01", S("Пенсионный фонд"_cp)}});
  // one host passes the folder with its separator, the other without
  auto tiral = Clone(dir_.path(), "Tiral");
  auto trfss = Clone(dir_.path() + "\\", "TRFSS");
  EXPECT_EQ(tiral->Clone, 0);
  EXPECT_EQ(trfss->Clone, 1);
  EXPECT_EQ(tiral->FindNameOfTarlo("01", "?"), S("Пенсионный фонд"_cp));
  EXPECT_EQ(trfss->FindNameOfTarlo("01", "?"), S("Травматизм"_cp));

  // the file name comes back whole with its length however small the buffer
  std::string stem = "xx";
  std::int32_t length = 3;
  EXPECT_TRUE(qztest::RefExport(*trfss, "FileNameGet", stem, length));
  EXPECT_EQ(stem, "TRF");
  EXPECT_EQ(length, 5);

  // a clone without a stem works on the module's own list, made when its window opens
  auto own = Clone(dir_.path(), "");
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Коды (Версия 2011.05.11)"_cp));
    EXPECT_TRUE(f.GetFont().Bold());
    ui::PressEsc();
  });
  EXPECT_EQ(own->Execute(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Tarlo.QzB"));
  for (auto* d : {tiral.get(), trfss.get(), own.get()}) EXPECT_TRUE(d->Retreat());
}

TEST_F(Tarlo, ExecuteTarloWritesTheCodeBackCutToTheCapacity) {
  Codes("Tiral", {{"1", "ABCDEFGHIJ", "Long", S("примечание"_cp)}, {"2", "02", "B"}});
  auto dll = Clone(dir_.path(), "Tiral");
  struct Case {
    const char* what;
    std::int32_t capacity;
    std::function<void(ui::Form&)> act;
    bool chosen;
    std::string buffer;
    std::int32_t length;
  } cases[] = {
      {"an empty buffer opens on no row; cancelled: nothing", 1023,
       [](ui::Form& f) {
         // the plain form chooses only: no row, nothing but Cancel
         for (const char* name : {"BitBtnOK", "ToolButtonOK", "ToolButtonAdd", "ToolButtonEdit"})
           EXPECT_FALSE(ui::FindControl(f, name)->Enabled()) << name;
         EXPECT_FALSE(ui::FindControl(f, "PanelEdit")->Visible());
         ui::PressEnter();
         EXPECT_EQ(f.ModalResult(), ui::mrNone);
         ui::Click(ui::FindControl(f, "BitBtnCancel"));
       },
       false, "", 0},
      {"a code longer than the capacity: cut, with its full length", 3,
       [](ui::Form& f) {
         auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
         ui::Focus(list);
         list->UserSelect(1);  // sorted by code: "02", then "ABCDEFGHIJ"
         EXPECT_EQ(ui::FindIn<ui::Memo>(f, "Memo1")->Lines().ToVector(), std::vector<std::string>{S("примечание"_cp)});
         ui::PressEnter();
       },
       true, "ABC", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_->Answer("FormMain", c.act);
    std::string buffer;
    std::int32_t length = c.capacity;
    EXPECT_EQ(qztest::RefExport(*dll, "ExecuteTarlo", buffer, length), c.chosen);
    EXPECT_EQ(buffer, c.buffer);
    EXPECT_EQ(length, c.length);
  }
  dll->Retreat();
}

TEST_F(Tarlo, FindNameOfTarloGivesTheFirstRecordsName) {
  Codes("Tiral", {{"1", "01", "First"}, {"2", "01", "Second"}, {"3", "02"}, {"4", "03", "Long name"}});
  auto dll = Clone(dir_.path(), "Tiral");
  struct Case {
    std::string code, buffer;
    std::int32_t capacity;
    bool found;
    std::string text;
    std::int32_t length;
  } cases[] = {
      {"01", "?", 1023, true, "First", 5},  // held twice: the first in file order
      {"02", "?", 1023, true, "?", 1},      // no name: the caller's text
      {"", "?", 1023, false, "?", 1},        {"09", "?", 1023, false, "?", 1},
      {"03", "?", 4, true, "Long", 4},        // cut, the smaller length
      {"09", "unknown", 3, false, "unk", 3},  // the caller's text cut as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.code + "\" " + std::to_string(c.capacity));
    std::string buffer = c.buffer;
    std::int32_t length = c.capacity;
    EXPECT_EQ(qztest::RefExport(*dll, "FindNameOfTarlo", buffer, length, c.code.c_str()), c.found);
    EXPECT_EQ(buffer, c.text);
    EXPECT_EQ(length, c.length);
  }
  dll->Retreat();
}

TEST_F(Tarlo, HostLooksCodesUpThroughTheBinding) {
  Codes("VytK", {{"1", "201", S("Вычет"_cp)}, {"2", "202", S("Другой вычет"_cp)}});
  auto dll = Clone(dir_.path(), "VytK");
  EXPECT_EQ(dll->FindNameOfTarlo("202", S("нет"_cp)), S("Другой вычет"_cp));
  EXPECT_EQ(dll->FindNameOfTarlo("999", S("нет"_cp)), S("нет"_cp));
  // the list opens on the host's code; Enter chooses it
  ui_->Answer("FormMain", [](ui::Form&) { ui::PressEnter(); });
  std::string code = "202";
  EXPECT_TRUE(dll->ExecuteTarlo(code));
  EXPECT_EQ(code, "202");
  dll->Retreat();
}

}  // namespace

namespace {

// The module test host drives the code list as a host program would: the
// older set-up with a stem, Alarm, a look-up by code, Retreat.
TEST(TarloHost, LookUpThroughTheModuleHost) {
  qztest::TempDir dir;
  qztest::WriteReference(dir / "Tiral.QzB", {{kCode, S("Код"_cp)}, {kName, S("Наименование"_cp)}},
                         {{"1", "01", S("Наёмные"_cp)}});
  const std::string folder = dir.path() + "/";
  dir.Write("answers.txt", "");
  const qztest::ProgramRun r = qztest::RunProgram(
      dir, QZ_MODULE_HOST,
      {"--dll", QZ_MODULE_DLL, "--setup", "older", "--app", folder, "--data", folder, "--stem", "Tiral", "Alarm",
       "find FindNameOfTarlo t:01 b:1023", "find FindNameOfTarlo t:99 b:1023", "Retreat"},
      {"QZ_UI_SCRIPT=" + (dir / "answers.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nFindNameOfTarlo true 7 \"" + plat::Cp1251ToUtf8("Наёмные"_cp) +
                       "\"\nFindNameOfTarlo false 0 \"\"\nRetreat 1\n");
}

}  // namespace
