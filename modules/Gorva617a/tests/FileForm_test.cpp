// The windows of the checks and of the return on the headless driver:
// "Сохранить" stopped by the sender's check shows the sender's page with the
// organisation button focused; the writer form saves into the working folder
// and starts the host's barcode program with its two arguments only after
// the file was written.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/script_answers.h"
#include "modules/Gorva617a/D060.h"
#include "modules/Gorva617a/D060FileForm.h"
#include "modules/Gorva617a/tests/d060_document.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "platform/system.h"

namespace d060test {
namespace {

namespace ui = plat::ui;

// The document has its year, period and date but no sender, so pressing BitBtnOK must keep the
// form open and move the user to the place where a sender is chosen.
TEST_F(D060Tree, SaveWithoutACardGoesToTheSendersOrganisationButton) {
  Var.Year = "2019";
  Var.Period = "21";
  Var.DateYMD = "20190410";
  TFormD060 form(Var);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp)).Then(S("Отменить"_cp));
  std::string page, focused;
  // Registered before Execute, which runs it while the form is open. It first selects another page
  // so that the jump to TabSheetFirm is a real change, and it reads the page and focus before
  // BitBtnCancel closes the form.
  ui_->Answer("FormD060", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\n");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
    page = ui::FindIn<ui::PageControl>(f, "PageControl1")->ActivePage()->Name();
    focused = f.ActiveControl() ? f.ActiveControl()->Name() : "";
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(form.Execute());
  EXPECT_EQ(page, "TabSheetFirm");
  EXPECT_EQ(focused, "BitBtnFirm");
  ASSERT_GE(messages.shown.size(), 1u);
  EXPECT_EQ(
      messages.shown[0].text,
      S("\rНе указан отправитель!\rНажмите кнопку \"Организаци&я / ИП\" ивыберите отправителя из справочника.\r"_cp));
  EXPECT_THAT(messages.shown[0].buttons, ::testing::ElementsAre(S("Вернуться"_cp)));
}

// Opened in binary so that line ends are compared exactly; a file that cannot be opened reads as
// empty.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the recording program wrote once it ended (it is not waited for).
std::string Recorded(const std::string& file) {
  return qztest::WrittenWhen(file, 2000, [](const std::string& text) { return text.find("END") != std::string::npos; });
}

TEST_F(D060Tree, TheBarcodeStartsTheHostProgramOnlyAfterTheFileWasWritten) {
  // The GUID is part of the file name, so it is fixed to make the expected path predictable, and
  // released at the end because the setting outlives this test's objects.
  plat::SetGuidForTest("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
  const std::string program = Root() + "Ulmar host/";
  fs::create_directories(program);
  const std::string record = program + "seen.txt";
  {
    // The script writes one argument per line, which shows that a path with a space arrives as one
    // argument. It writes to a .tmp file and renames it last, so a reader cannot see half a
    // record. The enclosing block closes the stream before the script is run.
    std::ofstream(program + "Ulmarsk") << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + record +
                                              ".tmp\"\necho END >> \"" + record + ".tmp\"\nmv \"" + record +
                                              ".tmp\" \"" + record + "\"\n";
  }
  fs::permissions(program + "Ulmarsk", fs::perms::owner_all);
  struct Case {
    const char* name;
    std::string job;  // the working folder
    bool written;
  } cases[] = {
      {"written into the working folder", Root() + "Ulmar/Data/my rep/", true},
      {"a working folder that is missing", Root() + "Ulmar/Data/none/", false},
  };
  fs::create_directories(cases[0].job);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A record left by the successful case would make the failing case look as if the program had
    // been started.
    fs::remove(record);
    THeadVar var;
    var.PathApplication = program;
    // The quotes in this path are deliberate: the /S: argument is expected without them, as "Shabl
    // x", while the space stays.
    var.PathShabl = Root() + "Ulmar/Shabl \"x\"/";
    var.PathJob = c.job;
    TD060Model m(var);
    FillDocument(m);
    qztest::MsgScript messages(ui_);
    if (!c.written) messages.Then(S("Закрыть"_cp));
    TFormD060File form(m);
    EXPECT_TRUE(form.MemoFile->ReadOnly());
    EXPECT_TRUE(form.BitBtnFNTaxDoc->Visible());
    form.ProgressReset();
    EXPECT_EQ(form.GaugeProgress->MaxValue(), 7);
    form.Generate();
    const std::string file = c.job +
                             "NO_NDFL6_7707_7707_7707083893770701001_20190410_0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0.xml";
    // Generate has to come first, since the click saves the lines it built. The button must be
    // enabled again afterwards, whether or not the file could be written.
    form.BitBtnFNTaxDocClick(nullptr);
    EXPECT_TRUE(form.BitBtnFNTaxDoc->Enabled());
    EXPECT_EQ(form.SaveDialog1->Filter, S("(*.xml) Файлы отчетности|*.xml|(*.*) Все файлы|*.*"_cp));
    if (c.written) {
      EXPECT_EQ(ReadAll(file), form.Lines.Text());
      EXPECT_EQ(Recorded(record), "/S:" + Root() + "Ulmar/Shabl x/\n/F:" + file + "\nEND\n");
    } else {
      EXPECT_FALSE(fs::exists(file));
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("Произошла ошибка записи файла"_cp));
      // The program is not waited for, so an immediate check could pass before a wrongly started
      // one had left its record; the pause gives it time to do so.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_FALSE(fs::exists(record));
    }
  }
  plat::SetGuidForTest(std::nullopt);
}

}  // namespace
}  // namespace d060test
