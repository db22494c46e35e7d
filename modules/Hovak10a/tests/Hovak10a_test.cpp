// The piece-work catalogue loaded through its binding class as the main
// program and the work-order module bind it (stem "1MdOp", May 2011): the
// work-order module's queries, choosing a model, and the model card's checks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "library/modules/bindings/DllHovak10a.h"
#include "modules/common/tests/ref_calls.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

std::string S(std::string_view t) { return std::string(t); }

const std::string kK(S("К"_cp)), kModel(S("КМД"_cp)), kName(S("МНЗ"_cp)), kOpCode(S("ОПК"_cp)),
    kOpName(S("ОПНЗ"_cp)), kOpRate(S("ОПРЦ"_cp)), kOpNorm(S("ОПНВ"_cp)), kParKey(S("ДПК"_cp)),
    kParName(S("ДПП"_cp)), kParCode(S("КДП"_cp)), kParValue(S("СДП"_cp));

class Hovak : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    std::filesystem::create_directories(root_ / "2011");
    file_ = root_ / "2011/1MdOp05.QzB";
    qztest::MakeRecordFile(
        file_, {{{kK, S("Код"_cp)}, {kModel, S("код модели"_cp)}, {kName, S("Название модели"_cp)}},
                {{kK, "1"}, {kModel, "12"}, {kName, S("Куртка"_cp)},
                 {kOpCode, "05"}, {kOpName, S("Пошив"_cp)}, {kOpRate, "7.50"}, {kOpNorm, " "},
                 {kOpCode, "06"}, {kOpName, S("Утюжка"_cp)}, {kOpRate, "1.20"}, {kOpNorm, "0.5"},
                 {kParKey, "3"}, {kParName, S("Размер"_cp)}, {kParCode, "R"}, {kParValue, "48"}},
                {{kK, "2"}, {kModel, "12"}, {kName, S("Двойник"_cp)}},
                {{kK, "3"}, {kModel, "7"}}});
    dll_.Candidates.push_back(QZ_MODULE_DLL);
    ASSERT_TRUE(dll_.LoadQuiet());
    dll_.PathAppSet(root_.path() + "/");
    dll_.PathDataSet(root_.path() + "/");
    dll_.FileNameSet("1MdOp");
    dll_.YearSet(2011);
    dll_.MonthSet(5);
    ASSERT_TRUE(dll_.Alarm());
  }
  void TearDown() override {
    dll_.Retreat();
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  qztest::TempDir root_;
  ui::HeadlessScope ui_;
  TDllHovak10a dll_;
  std::string file_;
};

TEST_F(Hovak, QueriesOfTheWorkOrderModule) {
  struct Case {
    const char* export_;
    std::string key;
    bool found;
    std::string text;
  } cases[] = {
      {"FindKOfTN", "12", true, "1"},  // two models with the code: the first in the file
      {"FindKOfTN", "99", false, "before"},
      {"FindKOfTN", "", false, "before"},
      {"FindTNOfK", "3", true, "7"},
      {"FindTNOfK", "9", false, "before"},
      {"FindFIOOfK", "1", true, S("Куртка"_cp)},
      {"FindFIOOfK", "3", true, "before"},      // no name: the buffer as it was
      {"FindGBestorOfK", "1", true, "before"},  // models carry no card fields
      {"FindGBestorOfTN", "1", false, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.export_) + " " + c.key);
    std::string buffer = "before";
    std::int32_t length = 1023;
    EXPECT_EQ(qztest::RefExport(dll_, c.export_, buffer, length, c.key.c_str()), c.found);
    EXPECT_EQ(buffer, c.text);
  }
}

TEST_F(Hovak, OperationOfAModel) {
  auto f = reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*, char*,
                                       std::int32_t*)>(plat::FindExport(dll_.Handle, "FindSpOp_K_Op"));
  struct Case {
    std::string key, op, nameIn, rateIn;
    bool result;
    std::string name, rate;
  } cases[] = {
      {"1", "06", "", "", true, S("Утюжка"_cp), "1.20"},
      {"1", "99", "", "", false, "", ""},
      // the work-order dialog presets the rate: an unknown operation still answers false
      {"1", "99", S("Пошив"_cp), "7.50", false, S("Пошив"_cp), "7.50"},
      {"8", "05", "", "", false, "", ""},
      {"", "05", "n", "r", false, "n", "r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.op + " " + c.rateIn);
    char name[1024], rate[1024];
    std::strcpy(name, c.nameIn.c_str());
    std::strcpy(rate, c.rateIn.c_str());
    std::int32_t ln = 1023, lr = 1023;
    EXPECT_EQ(AsBool(f(dll_.Clone, c.key.c_str(), c.op.c_str(), name, &ln, rate, &lr)), c.result);
    EXPECT_EQ(std::string(name), c.name);
    EXPECT_EQ(std::string(rate), c.rate);
  }
  // through the binding as the work-order module asks
  std::string n, r;
  EXPECT_TRUE(dll_.FindSpOp_K_Op("1", "05", n, r));
  EXPECT_EQ(n, S("Пошив"_cp));
  EXPECT_EQ(r, "7.50");
}

TEST_F(Hovak, ParametersAndTheKeyList) {
  auto value = reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "FindValue_K_KDP"));
  auto wislo = reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "FindValue_K_Wislo"));
  char buffer[1024] = "x";
  std::int32_t length = 1023;
  EXPECT_TRUE(AsBool(value(dll_.Clone, "1", "R", buffer, &length)));
  EXPECT_STREQ(buffer, "48");
  length = 1023;
  EXPECT_TRUE(AsBool(wislo(dll_.Clone, "1", "3", buffer, &length)));
  EXPECT_STREQ(buffer, "48");
  std::strcpy(buffer, "x");
  length = 1023;
  EXPECT_FALSE(AsBool(value(dll_.Clone, "9", "R", buffer, &length)));
  EXPECT_STREQ(buffer, "x");

  auto list = reinterpret_cast<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "FindKList"));
  length = 1023;
  EXPECT_TRUE(AsBool(list(dll_.Clone, ",", buffer, &length)));
  EXPECT_STREQ(buffer, ",1,2,3");
}

TEST_F(Hovak, ExecuteCardCutsTheChosenKeyToTheCapacity) {
  qztest::MakeRecordFile(file_, {{{kK, S("Код"_cp)}, {kModel, S("код модели"_cp)}},
                                 {{kK, "12345"}, {kModel, "1"}}});
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Карточки"_cp));
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(0);
    ui::PressEnter();
  });
  auto card = reinterpret_cast<QzBool (*)(std::int32_t, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "ExecuteCard"));
  char buffer[16] = "";
  std::int32_t length = 3;
  EXPECT_TRUE(AsBool(card(dll_.Clone, buffer, &length)));
  EXPECT_STREQ(buffer, "123");
  EXPECT_EQ(length, 3);
}

TEST_F(Hovak, TheCardRefusesAMissingOrTakenModelCode) {
  struct Case {
    bool add;
    std::string code;
    std::string said;  // empty: saved
  } cases[] = {
      {true, "  ", S("\rНе указан код модели!\r"_cp)},
      {true, "7", S("\rКарточка с таким кодом модели (7) уже существует!\r\"\"\r"_cp)},
      // the first row (model 7, sorted by code) edited: its own code kept, another's refused
      {false, "7", ""},
      {false, "12", S("\rКарточка с таким кодом модели (12) уже существует!\r\"Куртка\"\r"_cp)},
      {true, " 40 ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ui_->Answer("FormMain", [&](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      ui::Focus(list);
      list->UserSelect(0);
      ui::Click(ui::FindControl(f, c.add ? "BitBtnAdd" : "BitBtnEdit"));
      ui::PressEsc();
    });
    std::string said;
    ui_->Answer("FormMainCard", [&](ui::Form& f) {
      ui::FindIn<ui::Edit>(f, "EditKod")->SetText(c.code);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
      if (f.ModalResult() == ui::mrNone) ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    if (!c.said.empty())
      ui_->Answer("FormQzMsg", [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), S("Ошибка"_cp));
        said = ui::FindIn<ui::Label>(f, "Label1")->Caption();
        ui::Click(ui::FindControl(f, "Вернуться"_cp));
      });
    EXPECT_EQ(dll_.Execute(), 0);
    EXPECT_EQ(said, c.said);
  }
  EXPECT_EQ(dll_.FindKOfTN("40", "?"), "0");  // the new model's key
  // the edited model kept its operations
  std::string n, r;
  EXPECT_TRUE(dll_.FindSpOp_K_Op("1", "05", n, r));
}

TEST_F(Hovak, AClonePutAsideOrNeverGivenAnswersFalseAndLeavesTheBuffer) {
  TDllHovak10a other;
  other.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(other.LoadQuiet());  // a clone of its own, never raised
  struct Case {
    std::int32_t clone;
  } cases[] = {{other.Clone}, {77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clone);
    char buffer[16] = "before";
    std::int32_t length = 15;
    auto tn = reinterpret_cast<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*)>(
        plat::FindExport(dll_.Handle, "FindTNOfK"));
    EXPECT_FALSE(AsBool(tn(c.clone, "1", buffer, &length)));
    EXPECT_STREQ(buffer, "before");
    auto card = reinterpret_cast<QzBool (*)(std::int32_t, char*, std::int32_t*)>(
        plat::FindExport(dll_.Handle, "ExecuteCard"));
    EXPECT_FALSE(AsBool(card(c.clone, buffer, &length)));  // no window
    EXPECT_STREQ(buffer, "before");
  }
}

}  // namespace
