// The tariff codes loaded through their binding class as the card modules
// load them: choosing a code hands back the code, not the record's key; the
// name look-up with the caller's default; a buffer too small for the result.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/tests/ref_calls.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

class Mirel : public ::testing::Test {
 protected:
  Mirel() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    qztest::WriteTariffs(dir_ / "Mirel.QzB", {{"5", "01", S("Основной тариф"_cp), S("Плательщики основного тарифа"_cp),
                                               "2017", "", "01", "01", "01"},
                                              {"7", "02"},
                                              {"9", "03", S("Упрощённая система"_cp), "", "2011", "2013", "03"}});
  }
  ~Mirel() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // As the permanent-accrual row dialog of the card modules binds it; the
  // year and month it hands over change nothing, one file serves them all.
  std::unique_ptr<TDllMirel16a> Raised() {
    auto dll = qztest::RefRaised<TDllMirel16a>(QZ_MODULE_DLL, dir_.path() + "/");
    dll->YearSet(2017);
    dll->MonthSet(3);
    return dll;
  }
  // The text of the message window shown next, answered.
  void TooSmall(std::string& shown) {
    ui_->Answer("FormQzMsg", [&](ui::Form& f) {
      shown = ui::FindIn<ui::Label>(f, "Label1")->Caption();
      ui::Click(ui::FindControl(f, "OKButton"));
    });
  }

  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
};

TEST_F(Mirel, ChoosingACodeHandsBackTheCodeNotTheKey) {
  auto dll = Raised();
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Коды (Версия 2017.05.05)"_cp));
    // opened on the host's code; the memo shows the full name of the row
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(ui::FindIn<ui::Memo>(f, "Memo1")->Lines().ToVector().empty());
    // the memo's height follows a splitter over it, which does not snap
    auto* splitter = ui::FindIn<ui::Splitter>(f, "Splitter1");
    ASSERT_NE(splitter, nullptr);
    EXPECT_FALSE(splitter->AutoSnap);
    EXPECT_EQ(splitter->Top() + splitter->Height(), ui::FindControl(f, "Memo1")->Top());
    ui::Focus(list);
    list->UserSelect(0);
    EXPECT_EQ(ui::FindIn<ui::Memo>(f, "Memo1")->Lines().ToVector(),
              std::vector<std::string>{S("Плательщики основного тарифа"_cp)});
    ui::PressEnter();
  });
  std::string code = "03";
  EXPECT_TRUE(dll->ExecuteTarlo(code));
  EXPECT_EQ(code, "01");
  dll->Retreat();
}

TEST_F(Mirel, TheNameOfACodeAndTheCallersDefault) {
  auto dll = Raised();
  struct Case {
    const char* code;
    bool found;
    std::string name;
  } cases[] = {
      {"01", true, S("Основной тариф"_cp)},
      {"02", true, "?"},  // a record without a name: the caller's text
      {"04", false, "?"},
      {"", false, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string buffer = "?";
    std::int32_t length = 1023;
    EXPECT_EQ(qztest::RefExport(*dll, "FindNameOfTarlo", buffer, length, c.code), c.found);
    EXPECT_EQ(buffer, c.name);
    EXPECT_EQ(length, c.found ? std::int32_t(c.name.size()) : 1023);
  }
  EXPECT_EQ(dll->FindNameOfTarlo("03", ""), S("Упрощённая система"_cp));
  dll->Retreat();
}

TEST_F(Mirel, AResultLongerThanTheBufferIsRefused) {
  auto dll = Raised();
  std::string shown;
  TooSmall(shown);
  std::string buffer = "x";
  std::int32_t length = 5;  // the name has 14 characters
  EXPECT_FALSE(qztest::RefExport(*dll, "FindNameOfTarlo", buffer, length, "01"));
  EXPECT_EQ(buffer, "x");
  EXPECT_EQ(length, 5);
  EXPECT_EQ(shown, S("\rНЕДОСТАТОЧНО ПАМЯТИ!\r(5 < 14)\r\rСообщение не должно появляться!\r"_cp
                     "\rОБЯЗАТЕЛЬНО СООБЩИТЕ РАЗРАБОТЧИКУ\rили обслуживающему персоналу!\r"_cp));

  ui_->Answer("FormMain", [](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(0);  // "01"
    ui::PressEnter();
  });
  TooSmall(shown);
  buffer = "";
  length = 1;
  EXPECT_FALSE(qztest::RefExport(*dll, "ExecuteTarlo", buffer, length));
  EXPECT_EQ(buffer, "");
  EXPECT_EQ(length, 1);
  EXPECT_NE(shown.find("(1 < 2)"), std::string::npos) << shown;
  dll->Retreat();
}

}  // namespace
