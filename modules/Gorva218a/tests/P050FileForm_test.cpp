// The return's writer form on the headless driver: "Прервать" in the
// intermediate list ends the walk, a stop request answered "Отменить" ends
// it and closes the window, the window stays open while generating, and the
// barcode program starts with its two arguments after the silent save.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "library/dialogs/QzInfo.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050FileForm.h"
#include "modules/Gorva218a/tests/p050_books.h"
#include "modules/common/reports/HeadVar.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

using qztest::ReadAll;

// Runs the writer form itself on the headless driver, with scripted replies to its messages and
// list windows. The fixture supplies the agent's data and a Read callback that makes up a card for
// whatever key the walk asks for; the form works on the fixture's walk, so the tests read the
// outcome there after Generate. The form's own lines and its Closable flag show what was written
// and whether the window may close.
class P050FileForm : public ::testing::Test {
 protected:
  ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  p050_test::Books books;
  TI050Use p;
  THeadVar var;
  TP050FileWalk walk;

  P050FileForm() {
    // Turns a failure noticed by the driver into a failure of the running test.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    p.Year = 2019;
    p.Sign = 1;
    p.FirmName = "F";
    p.Inn = "7707083893";
    p.Kpp = "770701001";
    p.Oktmo = "45382000";
    p.Signatory = "1";
    p.Head = {"H", "H", ""};
    var.FileId = "NO_NDFL2_ID";
    var.FileNameXml = "NO_NDFL2_ID.xml";
    var.DateYMD = "20200115";
    walk.Read = [this](const std::string& key) {
      auto c = std::make_unique<TP050Card>(books);
      c->Number = key;
      c->Surname = c->Name = "X";
      c->Born = "01.01.1980";
      // Certificate 2 lacks its document code and is the erroneous one; any other key gives a card
      // that can be written.
      c->DocCode = key == "2" ? "" : "21";
      c->DocNumber = "45 06 123456";
      c->Citizen = "643";
      TP050Section& s = c->SectionNew();
      s.Rate = S("П"_cp);
      s.RateShow();
      s.LineAdd({"1", "2000", "100.00", "", ""});
      return c;
    };
  }
};

TEST_F(P050FileForm, BreakingOffAtAnErroneousCertificate) {
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));  // the errors' warning
  std::vector<std::string> titles;
  // One handler serves both list windows, the intermediate and the final one, and notes their
  // titles in order.
  ui_->Answer(
      "FormQzInfo",
      [&](ui::Form& f) {
        auto& info = dynamic_cast<TFormQzInfo&>(f);
        titles.push_back(info.Caption());
        ui::Click(info.BitBtnCancel);  // "Прервать", then "Закрыть"
      },
      -1);
  TFormP050File form(var, p, walk, {"1", "2", "3"});
  form.Generate();
  EXPECT_TRUE(walk.Broken);
  // Certificate 1 is written, 2 is faulty and the walk ends there, so 3 never gets into the
  // return.
  EXPECT_EQ(walk.Written, 1);
  EXPECT_THAT(titles, ::testing::ElementsAre(S("Промежуточные сообщения"_cp), S("Итоговые сообщения"_cp)));
  EXPECT_TRUE(form.Closable);
  // A return that was broken off is still closed with its end tag.
  EXPECT_EQ(form.Lines[form.Lines.Count() - 1], S("</Файл>"_cp));
}

TEST_F(P050FileForm, AStopRequestAskedAndTheClosing) {
  TFormP050File form(var, p, walk, {"1", "3"});
  bool canClose = true;
  form.Closable = false;
  form.FormCloseQuery(nullptr, canClose);
  EXPECT_FALSE(canClose);
  // While generating, the button only leaves a request; the walk acts on it later.
  form.BitBtnCancelClick(nullptr);
  EXPECT_TRUE(form.StopRequest);
  {
    qztest::MsgScript messages(ui_);
    messages.Then(S("Продолжить"_cp));
    // Choosing to continue also withdraws the request.
    EXPECT_FALSE(form.StopAsked());
    EXPECT_FALSE(form.StopRequest);
  }
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отменить"_cp)).Then(S("Отмена"_cp));
  walk.Log = nullptr;
  // the request comes in before the first certificate
  ui_->OnPump = [&] { form.StopRequest = true; };
  form.Generate();
  // The handler refers to the local form, so it is removed before the form goes.
  ui_->OnPump = nullptr;
  EXPECT_TRUE(walk.Stopped);
  EXPECT_EQ(walk.Written, 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, S("\rПродолжить формирование или отменить?\r"_cp));
  EXPECT_EQ(messages.shown[1].text, S("\rФормирование сведений ОТМЕНЕНО!\r"_cp));
  EXPECT_TRUE(form.Closable);
}

TEST_F(P050FileForm, TheBarcodeStartsTheHostAfterTheSilentSave) {
  qztest::Recorder(dir_, "Ulmarsk");
  var.PathApplication = dir_.path() + "/";
  // The quotes in this path are dropped from the /S: argument, and the space in the job path must
  // not split /F: in two.
  var.PathShabl = dir_ / "Shabl \"x\"/";
  var.PathJob = dir_ / "my rep/";
  fs::create_directories(var.PathJob);
  TFormP050File form(var, p, walk, {"1"});
  form.Generate();
  form.BitBtnFNTaxDocClick(nullptr);
  EXPECT_TRUE(form.BitBtnFNTaxDoc->Enabled());
  EXPECT_EQ(ReadAll(var.PathJob + "NO_NDFL2_ID.xml"), form.Lines.Text());
  std::string seen;
  // The program runs on its own, so its record is polled for about two seconds, until the end of
  // the second argument appears.
  for (int i = 0; i < 100 && seen.find(".xml\n") == std::string::npos; ++i) {
    if (i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    seen = qztest::Seen(dir_);
  }
  EXPECT_EQ(seen, "/S:" + (dir_ / "Shabl x/") + "\n/F:" + var.PathJob + "NO_NDFL2_ID.xml\n");
}

}  // namespace
