// The return's file window on the headless driver: saved into the job
// folder under its prescribed name as UTF-8, a changed name put back, a
// name that is no plain file name refused, and a cancel while the lines are
// built.
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "library/dialogs/QzMsg.h"
#include "library/tests/save_dialog_answer.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/Periods.h"
#include "modules/Pelkor18a/SpisXml.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace pelkortest {
namespace {

namespace ui = plat::ui;
using ::testing::HasSubstr;

class PelkorXmlWindow : public ::testing::Test {
 protected:
  // The model is built on var_ and the form on the model, so these members must stay declared in
  // that order. ui_ stands before them all, so the driver exists before the form and outlives it.
  PelkorXmlWindow() : model_(var_), form_(model_) {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    TitleFill(model_);
    // The quotes, ampersand and angle brackets are there for the escaping check on the written
    // file.
    model_.Value("NameK") = S("ООО \"А&Б\" <В>"_cp);
    for (int i = 0; i < 3; ++i)
      model_.Persons.push_back({S("Петров"_cp), S("Петр"_cp), "", "112-233-445 95", "\r\tStart\t20180101"});
    form_.PathJob = plat::Utf8ToCp1251(dir_.path()) + "/";
    form_.Log = [this](int, const std::string& l) { log_.push_back(l); };
  }
  // Makes each registered answer an expectation: a window or message that never appeared leaves
  // its answer unused and fails the test.
  ~PelkorXmlWindow() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  void ShowAndDo(const std::function<void()>& inside) {
    // The answer has to be registered before ShowModal, which runs it. Advance lets driver time
    // pass before the steps start, and the closing Cancel is skipped if the steps have already
    // closed the window.
    ui_->Answer("FormEFFile", [&](ui::Form&) {
      ui_->Advance(100);
      if (inside) inside();
      if (form_.Visible()) ui::Click(form_.BitBtnCancel);
    });
    form_.ShowModal();
  }
  void AnswerMessage(const char* button, std::vector<std::string>* texts = nullptr) {
    // Runs only when the message appears, so both pointers must stay valid until then. One call
    // answers one message, and the recorded text is the caption and the label joined by a bar.
    ui_->Answer("FormQzMsg", [=](ui::Form& f) {
      auto& m = static_cast<TFormQzMsg&>(f);
      if (texts) texts->push_back(m.Caption() + "|" + m.Label1->Caption());
      ui::Click(ui::FindIn<ui::Button>(f, button));
    });
  }
  void AnswerDialog(const std::optional<std::string>& name, std::string* seenFolder = nullptr,
                    std::string* seenName = nullptr) {
    qztest::AnswerSaveDialog(ui_, name, seenFolder, seenName);
  }
  // Names come back in UTF-8 as they are on disk. The directory order is unspecified, so this
  // suits comparison with an empty or one-name list, not with several names.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir_.path())) out.push_back(e.path().filename().string());
    return out;
  }

  ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  THeadVar var_;
  TPelkorModel model_;
  TSpisXml form_;
  std::vector<std::string> log_;
};

constexpr std::string_view kName =
    "ПФР_087-012-003456_087012_СЗВ-СТАЖ_20190305_11111111-2222-3333-4444-555555555555.XML"_cp;
std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }

TEST_F(PelkorXmlWindow, SavedIntoTheJobFolderUnderItsNameAsUtf8) {
  std::string folder, name;
  AnswerDialog(std::string(kName), &folder, &name);
  AnswerMessage("OKButton");
  ShowAndDo([&] {
    EXPECT_EQ(form_.GaugeProgress->MaxValue(), 6);
    ui::Click(form_.BitBtnSave);
  });
  EXPECT_EQ(folder, form_.PathJob);
  EXPECT_EQ(name, kName);
  EXPECT_EQ(form_.SaveDialog1->FilterIndex, 1);
  // Comparing the whole folder also shows that no other file was left beside the saved one.
  EXPECT_EQ(Entries(), std::vector<std::string>{U(kName)});
  const std::string bytes = dir_.Read(U(kName));
  // A prefix test: rfind from position 0 can only match at the very start, so a byte-order mark in
  // front would fail it.
  EXPECT_EQ(bytes.rfind(U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ЭДПФР "_cp), 0), 0u);  // no byte-order mark
  // The round trip gives the same bytes only if everything decodes as UTF-8 and exists in CP1251.
  EXPECT_EQ(plat::Cp1251ToUtf8(plat::Utf8ToCp1251(bytes)), bytes);                               // valid UTF-8
  EXPECT_THAT(bytes, HasSubstr(U("<ИС2:Наименование>ООО &quot;А&amp;Б&quot; &lt;В&gt;</ИС2:Наименование>"_cp)));
  EXPECT_EQ(log_,
            (std::vector<std::string>{S("  Формирование сведений..."_cp), S("  Формирование сведений завершено"_cp)}));
}

// Two messages come: the first says that the name must not change, and the second has to be
// confirmed too. The file is then found under the prescribed name and none under other.xml.
TEST_F(PelkorXmlWindow, AChangedNameIsPutBack) {
  std::vector<std::string> texts;
  AnswerDialog("other.xml");
  AnswerMessage("OKButton", &texts);
  AnswerMessage("OKButton", &texts);
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });
  EXPECT_EQ(Entries(), std::vector<std::string>{U(kName)});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_THAT(texts[0], HasSubstr(S("Имя файла не должно изменяться!"_cp)));
}

TEST_F(PelkorXmlWindow, ANameWithASlashIsRefused) {
  // NumPFR is part of the prescribed name, so its slash would turn the start of the name into a
  // folder. Putting the name back over x.xml therefore still leads to a refusal, and nothing is
  // written.
  model_.Value("NumPFR") = "087/012-003456";
  std::vector<std::string> texts;
  AnswerDialog("x.xml");
  AnswerMessage("OKButton", &texts);  // the dialog's name put back
  AnswerMessage("OKButton", &texts);  // refused
  ShowAndDo([&] { ui::Click(form_.BitBtnSave); });
  EXPECT_TRUE(Entries().empty());
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_THAT(texts[1], HasSubstr(S("Имя файла указано неверно:"_cp)));
}

TEST_F(PelkorXmlWindow, ACancelWhileBuildingEndsTheWindow) {
  std::vector<std::string> texts;
  bool clicked = false;
  ui_->OnPump = [&] {
    if (!clicked && form_.Generating()) {
      // Set before the click, because the message opened by the click may pump again and would
      // otherwise bring a second click.
      clicked = true;
      ui::Click(form_.BitBtnCancel);
    }
  };
  AnswerMessage("CancelButton", &texts);
  // Does not use ShowAndDo, whose closing Cancel could hide a window that failed to end by itself.
  ui_->Answer("FormEFFile", [&](ui::Form&) { ui_->Advance(100); });
  form_.ShowModal();
  // The handler refers to the local flag, so it is removed before that flag goes out of scope.
  ui_->OnPump = nullptr;
  EXPECT_TRUE(clicked);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Внимание|\rФормирование сведений ОТМЕНЕНО!\r"_cp);
  EXPECT_EQ(form_.ModalResult(), ui::mrCancel);
  // The finishing line is logged even after a cancel, behind the cancel line at index 1.
  EXPECT_EQ(log_.back(), "  Формирование сведений завершено"_cp);
  EXPECT_EQ(log_[1], "  Формирование сведений ОТМЕНЕНО"_cp);
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace pelkortest
