// The pay slip through the totals module's binding (TDllSoval16a.ViewKore)
// and a raw call of its export, over March totals files of 2014 and of 2019
// with the real card module and code book: whose lines it shows and which it
// counts at first (no codes file, codes that name none, some, a letter, an
// unknown code-book key), the toggle and its sum, a deduction's line, the
// answers of OK, cancel and Esc, a sum too long for the caller's buffer, a
// refill while shown, and missing modules.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "modules/Soval16a/tests/soval_windows.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;

// Иванов (card 20170, number 12): lines of a salary, a bonus, the income
// tax, one of his number without a card key, one of another person, one of
// a code that begins with a letter, one whose code-book key the book does
// not know, one whose code is the book's code of its key (101).
Fields L(const char* key, const char* kod, const char* tnm, const char* nuk, const std::string& nach, const char* sum) {
  Fields f = {{S(kQzFieldCode), key}};
  if (*kod) f.emplace_back(S(soval::kKod), kod);
  if (*tnm) f.emplace_back(S(soval::kTnm), tnm);
  if (*nuk) f.emplace_back(S(soval::kNuk), nuk);
  f.emplace_back(S(soval::kNach), nach);
  f.emplace_back(S(soval::kNaz), "n" + std::string(key));
  f.emplace_back(S(soval::kSum), sum);
  return f;
}
std::vector<Fields> March() {
  return {L("1", "20170", "12", "", "101", "12.50"), L("2", "20170", "12", "", "150", "100.5"),
          L("3", "20170", "12", "", "682", "15"),    L("4", "", "12", "", "201", "7.00"),
          L("5", "20171", "7", "", "101", "999"),    L("6", "20170", "", "", S("Б1"_cp), "1"),
          L("7", "20170", "", "77", "402", "3"),     L("8", "20170", "", "1", "999", "2.25")};
}

class SovalKore : public qztest::SovalWindowsFixture {
 protected:
  // A codes file of the accrual codes given (its first record the header).
  std::string Codes(const std::vector<std::string>& codes) {
    std::string file = dir_ + "Codes.QzB";
    std::filesystem::remove(file);
    std::vector<Fields> records = {{{S(soval::kNach), "header"}}};
    for (const std::string& c : codes) records.push_back({{S(soval::kNach), c}});
    qztest::MakeRecordFile(file, records);
    return file;
  }
  ui::ListBox* List(ui::Form& f) { return ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox"); }
  std::string Text(ui::Form& f, const char* name) { return ui::FindControl(f, name)->Text(); }
  // BitBtn2's caption on each line in turn: what its mark lets the user do.
  std::vector<std::string> Captions(ui::Form& f) {
    std::vector<std::string> out;
    ui::ListBox* list = List(f);
    list->SetFocus();
    for (int i = 0; i < list->Count(); ++i) {
      list->UserSelect(i);
      out.push_back(ui::FindControl(f, "BitBtn2")->Caption());
    }
    list->UserSelect(0);
    return out;
  }
};

const std::string kOut = S("Исключить"_cp), kIn = S("Включить"_cp), kSkip = S("Пропустить"_cp);

TEST_F(SovalKore, MarksSumsAndAnswersIn2014And2019) {
  struct Case {
    const char* what;
    std::optional<std::vector<std::string>> codes;  // none: no codes file
    std::vector<std::string> captions;              // per line, in the file's order
    std::function<void(ui::Form&)> act;             // before "Принять"
    const char* sum;                                // the text handed back
  } cases[] = {
      {"no codes file: every accrual counted",
       std::nullopt,
       {kOut, kOut, kSkip, kOut, kOut, kOut, kOut},
       nullptr,
       "126.25"},
      {"codes that name none: nothing counted",
       std::vector<std::string>{"555"},
       {kIn, kIn, kSkip, kIn, kIn, kIn, kIn},
       nullptr,
       ""},
      {"12.50 + 100.5",
       std::vector<std::string>{"150"},
       {kIn, kOut, kSkip, kIn, kIn, kIn, kIn},
       [this](ui::Form& f) {
         ui::Click(ui::FindControl(f, "BitBtn2"));  // the salary (first line) counted too
         EXPECT_EQ(List(f)->ItemIndex(), 1);        // and the next line selected
       },
       "113.00"},
      {"the tax line has no mark: toggling only moves",
       std::nullopt,
       {kOut, kOut, kSkip, kOut, kOut, kOut, kOut},
       [this](ui::Form& f) {
         List(f)->UserSelect(2);
         ui::Press(List(f), plat::ui::key::Insert);
         EXPECT_EQ(List(f)->ItemIndex(), 3);
         List(f)->UserSelect(2);
         EXPECT_EQ(ui::FindControl(f, "BitBtn2")->Caption(), kSkip);
       },
       "126.25"},
      {"a code that begins with a letter",
       std::vector<std::string>{S("Б1"_cp)},
       {kIn, kIn, kSkip, kIn, kOut, kIn, kIn},
       nullptr,
       "1"},
      {"by the number alone", std::vector<std::string>{"201"}, {kIn, kIn, kSkip, kOut, kIn, kIn, kIn}, nullptr, "7.00"},
      {"a code-book key the book does not know",
       std::vector<std::string>{"402"},
       {kIn, kIn, kSkip, kIn, kIn, kOut, kIn},
       nullptr,
       "3"},
      {"the book's code of the key",
       std::vector<std::string>{"101"},
       {kOut, kIn, kSkip, kIn, kIn, kIn, kOut},
       nullptr,
       "14.75"},
  };
  for (int year : {2014, 2019}) {
    Stage(year);
    Lines(year, 3, March());
    auto host = Soval(year, 3);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(year) + ": " + c.what);
      const std::string codes = c.codes ? Codes(*c.codes) : std::string();
      ui_->Answer("FormKore", [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), S("Корешок"_cp));
        EXPECT_EQ(List(f)->Count(), 7);  // another person's line left out
        EXPECT_EQ(Captions(f), c.captions);
        if (c.act) c.act(f);
        EXPECT_EQ(Text(f, "EditSum"), c.sum);
        ui::Click(ui::FindControl(f, "BitBtnOK"));
      });
      std::string sum = "before";
      EXPECT_TRUE(host->Dll().ViewKore("20170", "12", codes, sum));
      EXPECT_EQ(sum, c.sum);
    }
    host.reset();
  }
}

TEST_F(SovalKore, CancelEscAndATooShortBufferAnswerZeroAndLeaveTheBufferAlone) {
  Stage(2019);
  Lines(2019, 3, March());
  auto host = Soval(2019, 3);
  RawModule m(QZ_SOVAL16A);
  struct Case {
    const char* what;
    std::function<void(ui::Form&)> close;
    std::int32_t capacity;
  } cases[] = {
      {"cancel", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); }, 1023},
      {"Esc", [this](ui::Form& f) { ui::PressEsc(List(f)); }, 1023},
      // "126.25" is longer: refused with the message, not cut
      {"a buffer of 5", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnOK")); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_->Answer("FormKore", c.close);
    qztest::MsgScript messages(ui_);
    if (c.capacity == 5) messages.Then(S("Продолжить"_cp));
    const qztest::RawAnswer a = qztest::RawCall(m, 0, "ViewKore", {"20170", "12", ""}, "keep", c.capacity);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(a.length, c.capacity);
    EXPECT_TRUE(messages.Done());
    if (c.capacity == 5) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].title, S("Внимание! ОШИБКА!"_cp));
      EXPECT_NE(messages.shown[0].text.find("(5 < 6)"), std::string::npos);
    }
    ui_->ClearAnswers();
  }
  // the sum fits exactly
  ui_->Answer("FormKore", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnOK")); });
  const qztest::RawAnswer fits = qztest::RawCall(m, 0, "ViewKore", {"20170", "12", ""}, "keep", 6);
  EXPECT_TRUE(fits.ok);
  EXPECT_EQ(fits.text, "126.25");
  EXPECT_EQ(fits.length, 6);
}

TEST_F(SovalKore, ARefillWhileShownCountsTheSumAgain) {
  Stage(2019);
  Lines(2019, 3, March());
  auto host = Soval(2019, 3);
  ui_->Answer("FormKore", [&](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtn2"));  // the salary left out
    EXPECT_EQ(Text(f, "EditSum"), "113.75");
    // another program adds a line of his meanwhile
    soval::TMainUse use;
    use.SetFileName(TotalsFile(2019, 3));
    soval::TTotalsLine line;
    line.Kod = "20170";
    line.Nach = "160";
    line.Sum = "10.005";
    ASSERT_TRUE(soval::TotalsLineAppend(use, line));
    ui_->Advance(1100);  // the refresh: every mark as the codes say again
    EXPECT_EQ(List(f)->Count(), 8);
    EXPECT_EQ(Text(f, "EditSum"), "136.255");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  std::string sum;
  EXPECT_TRUE(host->Dll().ViewKore("20170", "12", "", sum));
  EXPECT_EQ(sum, "136.255");
}

TEST_F(SovalKore, AMissingCodeBookShowsItsMessageAndNoWindow) {
  Stage(2019);
  std::filesystem::remove(root_ + "WinOrvel/Dll/Tessar16a.so");
  Lines(2019, 3, March());
  auto host = Soval(2019, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  std::string sum = "before";
  EXPECT_FALSE(host->Dll().ViewKore("20170", "12", "", sum));
  EXPECT_EQ(sum, "before");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Tessar16a"), std::string::npos);
}

}  // namespace
