#pragma once
// A build's main window in process for the print commands' tests: its
// year's rate tables under tariff "01" (22 %, 5.1 % and 2.9 % up to the
// limits), a card base paying given January amounts, the viewer a
// recording program, "Стоп" pressed at a run's first message pump, and the
// outcomes of a stopped run that every build shares.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Tiral/tests/main_window.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"

namespace tiraltest {

template <class TModule>
class PrintWindowFixture : public BuildWindowFixture<TModule> {
 protected:
  PrintWindowFixture(tiral::TMainRules rules, const std::string& year, std::string limitPF, std::string limitFSS)
      : BuildWindowFixture<TModule>(std::move(rules), year),
        limitPF_(std::move(limitPF)),
        limitFSS_(std::move(limitFSS)) {}
  void SetUp() override {
    BuildWindowFixture<TModule>::SetUp();
    tiral::TTiralItem& c = *this->clone_;
    const std::string& y = this->year_;
    c.PathSystem = this->dir_ / "System/";
    c.PathRtf = this->dir_ / "Rtf/";
    std::filesystem::create_directories(c.PathSystem);
    std::filesystem::create_directories(c.PathRtf);
    qztest::WriteRates(c.PathSystem + "TaxPFRF.QzB", {{"1", y, y, limitPF_, "0", "22", "0", "01"}});
    qztest::WriteRates(c.PathSystem + "TaxFOMS.QzB", {{"1", y, y, "0", "0", "5.1", "0", "01"}});
    qztest::WriteRates(c.PathSystem + "TaxFSS.QzB", {{"1", y, y, limitFSS_, "0", "2.9", "0", "01"}});
    qztest::WriteTariffs(c.PathSystem + "Mirel.QzB", {{"1", "01", "", "", y, y, "01", "01", "01"}});
    qztest::Recorder(tools_, "viewer");
  }
  // The window over cards paying these January amounts.
  void Window(const std::vector<std::string>& pay) {
    std::vector<std::vector<std::pair<std::string, std::string>>> cards;
    for (std::size_t i = 0; i < pay.size(); ++i)
      cards.push_back({{std::string(tiral::kCardKey), std::to_string(i + 1)},
                       {std::string(tiral::kCardPerson), std::to_string(100 + i)},
                       {std::string(tiral::kCardTariff), "01"},
                       {std::string(tiral::AmountCode(1)), pay[i]}});
    file_ = this->dir_ / (this->year_ + "/SocProf.QzB");
    tiral::TMainUse use;
    qztest::MakeByUse(use, file_, cards);
    this->WindowMake();
    tiral::TFormMain& form = *this->form_;
    form.LimitPF = limitPF_;
    form.LimitFSS = limitFSS_;
    form.Records.WorkYear.Year = this->year_;
    form.Records.Local.Viewer = tools_ / "viewer";
    this->ListFill(file_);
  }
  // "Стоп" pressed at the first message pump of the run.
  void StopAtFirstPump() {
    this->ui_->OnPump = [this] {
      tiral::TFormMain& form = *this->form_;
      if (form.ButtonStop->Visible() && form.ButtonStop->Enabled()) form.ButtonStop->OnClick(form.ButtonStop);
    };
  }
  // The window as it is between runs.
  void ExpectRestored() {
    tiral::TFormMain& form = *this->form_;
    EXPECT_TRUE(form.PanelMain->Enabled());
    EXPECT_FALSE(form.ButtonStop->Visible());
    EXPECT_FALSE(form.ButtonStop->Enabled());
    EXPECT_FALSE(form.LabelProcess->Visible());
    EXPECT_TRUE(form.MainMenuPrint->Enabled());
  }
  // The statement of three persons stopped at the first: that person, the
  // total of that one person and the end written, the cancel message,
  // nothing shown.
  void ExpectStoppedStatement() {
    Window({"1000.00", "2000.00", "4000.00"});
    StopAtFirstPump();
    qztest::MsgScript messages(this->ui_);
    messages.Then("OK");
    this->form_->N4Click();
    ExpectRestored();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, std::string("Сообщение"_cp));
    EXPECT_EQ(messages.shown[0].text,
              std::string("\rФормирование документа отменено!\r"_cp) + Rtf("Ulmar_Qz.rtf") + "\r");
    EXPECT_TRUE(qztest::NothingSeen(tools_));
    const std::string doc = Read("Ulmar_Qz.rtf");
    EXPECT_NE(doc.find("1000.00"), std::string::npos);
    EXPECT_EQ(doc.find("2000.00"), std::string::npos);
    EXPECT_EQ(Count(doc, std::string("ИТОГО"_cp)), 1u);
    EXPECT_TRUE(doc.ends_with("}\r\n")) << doc.substr(doc.size() - 20);
  }
  // A stopped summary card: the file made and left empty, the cancel
  // message, nothing shown.
  void ExpectStoppedSummary() {
    Window({"1000.00", "2000.00"});
    StopAtFirstPump();
    qztest::MsgScript messages(this->ui_);
    messages.Then("OK");
    this->form_->N1Click();
    ExpectRestored();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::string("\rФормирование документа отменено!\r"_cp) + Rtf("Ulmar.rtf") + "\r");
    ASSERT_TRUE(std::filesystem::exists(Rtf("Ulmar.rtf")));
    EXPECT_EQ(std::filesystem::file_size(Rtf("Ulmar.rtf")), 0u);
    EXPECT_TRUE(qztest::NothingSeen(tools_));
  }
  std::string Rtf(const std::string& name) const { return this->clone_->PathRtf + name; }
  std::string Read(const std::string& name) const { return this->dir_.Read("Rtf/" + name); }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  qztest::TempDir tools_;
  std::string limitPF_, limitFSS_;
  std::string file_;  // the card base of Window
};

}  // namespace tiraltest
