// The older totals module's pay slip (ViewKore) as the vacation, sick-leave
// and average-earnings modules call it, over March totals files of 2013 and
// 2017 with the real card module and code book: the codes of the caller's
// file counted at first, the accepted sum; a sum longer than the caller's
// buffer refused with the message and false, not cut; the card module
// missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "modules/Soval08a/tests/soval08_host.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;

Fields L(const char* key, const char* kod, const char* nach, const char* sum) {
  return {{S(kQzFieldCode), key}, {S(soval::kKod), kod}, {S(soval::kNach), nach}, {S(soval::kSum), sum}};
}

class Soval08Kore : public qztest::Soval08Fixture {
 protected:
  // A salary, a bonus, the income tax and another person's salary.
  void March(int year) {
    Lines(year, 3,
          {L("1", "20150", "101", "120.50"), L("2", "20150", "150", "100.25"), L("3", "20150", "682", "15"),
           L("4", "20151", "101", "999")});
  }
  // A caller's own file whose records name these codes in НАЧ.
  std::string Codes(const std::vector<std::string>& codes) {
    std::string file = dir_ + "Lumev03.QzB";
    std::filesystem::remove(file);
    std::vector<Fields> records = {{{S(soval::kNach), "header"}}};
    for (const std::string& c : codes) records.push_back({{S(soval::kNach), c}});
    qztest::MakeRecordFile(file, records);
    return file;
  }
};

TEST_F(Soval08Kore, TheCallersCodesCountAndTheAcceptedSumComesBack) {
  struct Case {
    std::vector<std::string> codes;  // none: no file
    const char* sum;
  } cases[] = {{{}, "220.75"}, {{"150"}, "100.25"}, {{"101", "682"}, "120.50"}};
  for (int year : {2013, 2017}) {
    Stage(year);
    March(year);
    auto host = Soval(year, 3);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(year) + " " + c.sum);
      ui_->Answer("FormKore", [&](ui::Form& f) {
        EXPECT_EQ(ui::FindControl(f, "EditSum")->Text(), c.sum);
        ui::Click(ui::FindControl(f, "BitBtnOK"));
      });
      std::string sum = "before";
      EXPECT_TRUE(host->Dll().ViewKore("20150", "3", c.codes.empty() ? "" : Codes(c.codes), sum));
      EXPECT_EQ(sum, c.sum);
    }
  }
}

TEST_F(Soval08Kore, ASumLongerThanTheBufferIsRefusedNotCut) {
  Stage(2013);
  March(2013);
  auto host = Soval(2013, 3);
  RawModule m(QZ_SOVAL08A);
  for (std::int32_t capacity : {3, 5}) {
    SCOPED_TRACE(capacity);
    ui_->Answer("FormKore", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnOK")); });
    qztest::MsgScript messages(ui_);
    messages.Then(S("Продолжить"_cp));
    const qztest::RawAnswer a = qztest::RawCall(m, 0, "ViewKore", {"20150", "3", ""}, "keep", capacity);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(a.length, capacity);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание! ОШИБКА!"_cp));
    EXPECT_NE(messages.shown[0].text.find("(" + std::to_string(capacity) + " < 6)"), std::string::npos);
    EXPECT_TRUE(messages.Done());
  }
  ui_->Answer("FormKore", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnOK")); });
  const qztest::RawAnswer fits = qztest::RawCall(m, 0, "ViewKore", {"20150", "3", ""}, "keep", 6);
  EXPECT_TRUE(fits.ok);
  EXPECT_EQ(fits.text, "220.75");
  EXPECT_EQ(fits.length, 6);
}

TEST_F(Soval08Kore, TheCardModuleMissingShowsItsMessageAndNoWindow) {
  Stage(2017, false);
  March(2017);
  auto host = Soval(2017, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  std::string sum = "before";
  EXPECT_FALSE(host->Dll().ViewKore("20150", "3", "", sum));
  EXPECT_EQ(sum, "before");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("\"Karsen08a" + std::string(kQzDllExt) + "\""), std::string::npos);
  EXPECT_TRUE(messages.Done());
}

}  // namespace
