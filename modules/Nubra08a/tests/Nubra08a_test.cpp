// The calculation parameters loaded through their binding class by a host
// with the older set-up: the choice hands back a code, not a key; the key by
// code and the sum by key with its log lines; the form's code check and reset
// choice; new keys behind the clone's prefix; Alarm and Retreat not counted;
// and a run of the module test host.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/modules/bindings/DllNubra08a.h"
#include "modules/common/tests/ref_module.h"

namespace {

namespace ui = plat::ui;
using qztest::U;

const std::string kName(S("НАЗ"_cp)), kCode(S("КОД"_cp)), kSum(S("СУМ"_cp)), kReset(S("ОБН"_cp));

class Nubra : public qztest::RefModuleTest<TDllNubra08a> {
 protected:
  void SetUp() override {
    file_ = Monthly("Nubra");
    Load();
  }
  // Rows of key, name, code, sum, reset.
  void Totals(const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteReference(file_,
                           {{kName, S("Название"_cp)},
                            {kCode, S("Код"_cp)},
                            {kSum, S("Сумма"_cp)},
                            {kReset, S("Обнулять при расчете"_cp)}},
                           rows);
  }
  void ThreeTotals() {
    Totals({{"1", S("Премия"_cp), S("П1"_cp), "100.50", "0"},
            {"2", S("Доплата"_cp), S("П2"_cp), "20"},
            {"3", S("Вторая премия"_cp), S("П1"_cp), "7", "1"}});
  }
  // The list window: Add, the job form answered by `fill`, the list closed.
  void Add(std::function<void(ui::Form&)> fill) { Card(-1, std::move(fill), "FormMainJob"); }

  std::string file_;
};

TEST_F(Nubra, ExecuteNubraHandsBackTheCodeNotTheKey) {
  ThreeTotals();
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "...");
    EXPECT_EQ(f.Width(), 586);
    EXPECT_EQ(f.GetFont().name, "MS Sans Serif");
    EXPECT_FALSE(f.GetFont().Bold());
    EXPECT_EQ(ui::FindControl(f, "PanelMain")->Hint(), S("Список параметров"_cp));
    qztest::ListSelect(f, 1);  // key 2
    ui::PressEnter();
  });
  std::string code = S("П1"_cp);
  EXPECT_TRUE(dll_.ExecuteNubra(code));
  EXPECT_EQ(code, S("П2"_cp));

  // a code no record carries opens on no row; cancelled, it comes back whole
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_FALSE(ui::FindControl(f, "BitBtnEdit")->Enabled());
    EXPECT_FALSE(ui::FindControl(f, "BitBtnOK")->Enabled());
    ui::PressEsc();
  });
  EXPECT_EQ(Answered("ExecuteNubra", S("П99"_cp), 1023), std::tuple(false, S("П99"_cp), 3));
}

TEST_F(Nubra, KeyByCodeAndSumByKey) {
  ThreeTotals();
  struct Case {
    const char* export_;
    std::string in, buffer;
    std::int32_t capacity;
    bool found;
    std::string text;
    std::int32_t length;
  } cases[] = {
      {"FindKOfNubra", S("П1"_cp), "?", 1023, true, "1", 1},            // held twice: the first in file order
      {"FindKOfNubra", S("П9"_cp), "keep", 1023, false, "keep", 1023},  // nothing written
      {"FindKOfNubra", "", "keep", 7, false, "keep", 7},
      {"FindSumOfK", "1", "?", 1023, true, "100.50", 6},
      {"FindSumOfK", "1", "?", 3, true, "100", 3},
      {"FindSumOfK", "9", "default", 3, false, "def", 3},  // the buffer's own text, cut
      {"FindSumOfK", "", "?", 1023, false, "?", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Answered(c.export_, c.buffer, c.capacity, c.in.c_str()), std::tuple(c.found, c.text, c.length))
        << c.export_ << " \"" << c.in << "\"";
}

TEST_F(Nubra, FindSumOfKLogsTheCallAndTheAnswer) {
  ThreeTotals();
  LogOn();
  for (const char* key : {"2", "9"}) Answered("FindSumOfK", "x", 1023, key);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Nubra08a: (10) FindSumOfK(K=\"2\")...",
                                                  "Nubra08a: (10) FindSumOfK(K=\"2\")=True Result=\"20\"",
                                                  "Nubra08a: (10) FindSumOfK(K=\"9\")...",
                                                  "Nubra08a: (10) FindSumOfK(K=\"9\")=False Result=\"x\""}));
}

TEST_F(Nubra, FormChecksTheCodeAndShowsTheResetChoice) {
  // a code not beginning with "П" keeps the form open
  std::string said;
  Message(said, "Вернуться"_cp);
  Add([](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Добавление операции"_cp));
    EXPECT_EQ(f.Width(), 561);
    EXPECT_EQ(f.Height(), 137);
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditN"));
    ui::FindControl(f, "EditN")->SetText(S("Премия"_cp));
    ui::FindControl(f, "EditK")->SetText(" k1");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditK"));
    EXPECT_EQ(ui::FindControl(f, "EditK")->Text(), "K1");
    // lower case and blanks are put right; the name and sum are not checked
    ui::FindControl(f, "EditN")->SetText("");
    ui::FindControl(f, "EditK")->SetText(S(" п1 "_cp));
    ui::FindControl(f, "EditC")->SetText("abc");
    ui::FindIn<ui::ComboBox>(f, "ComboBox1")->UserSelect(1);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(said, S("Внимание!|\rЗначение в поле код \r\rдолжно начинаться на букву \"П\".\r"_cp));
  EXPECT_EQ(qztest::ReferenceField(file_, "0", kCode), S("П1"_cp));
  EXPECT_EQ(qztest::ReferenceField(file_, "0", kName), "-");
  EXPECT_EQ(qztest::ReferenceField(file_, "0", kSum), "abc");
  EXPECT_EQ(qztest::ReferenceField(file_, "0", kReset), "1");

  // a record without ОБН lists as "Нет", opens as "Да" and is stored "0"
  ThreeTotals();
  Card(
      1,  // key 2
      [](ui::Form& f) {
        EXPECT_EQ(ui::FindIn<ui::ComboBox>(f, "ComboBox1")->Text(), S("Да"_cp));
        ui::Click(ui::FindControl(f, "BitBtnOK"));
      },
      "FormMainJob");
  EXPECT_EQ(qztest::ReferenceField(file_, "2", kReset), "0");
}

TEST_F(Nubra, NewKeysBehindThePrefixAndAlarmsNotCounted) {
  ThreeTotals();
  // every Alarm makes the clone's record class anew, so the prefix set now counts
  dll_.CallCloneText("PrefixSet", "7");
  EXPECT_TRUE(dll_.Alarm());
  Add([](ui::Form& f) {
    ui::FindControl(f, "EditN")->SetText(S("Новая"_cp));
    ui::FindControl(f, "EditK")->SetText(S("П7"_cp));
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(qztest::ReferenceField(file_, "70", kCode), S("П7"_cp));

  // one Retreat closes the clone however many Alarms came before
  EXPECT_TRUE(dll_.Retreat());
  EXPECT_EQ(Answered("FindSumOfK", "x", 1023, "1"), std::tuple(false, "x", 1));
  EXPECT_TRUE(dll_.Retreat());  // always true
  EXPECT_TRUE(dll_.Alarm());
  EXPECT_EQ(Answered("FindSumOfK", "x", 1023, "1"), std::tuple(true, "100.50", 6));
}

TEST_F(Nubra, ModuleTestHostChoosesACode) {
  ThreeTotals();
  qztest::ScriptedRun r = Host("window FormMain\n"
                               "  select PanelMainQzColLiListBox #2\n"
                               "  click BitBtnOK\n"
                               "end\n",
                               {"Alarm", "find ExecuteNubra b:1023=" + U("П2"_cp), "find FindSumOfK t:3 b:1023",
                                "find FindKOfNubra t:" + U("П2"_cp) + " b:1023", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecuteNubra true 2 \"" + U("П1"_cp) +
                       "\"\nFindSumOfK true 1 \"7\"\nFindKOfNubra true 1 \"2\"\nRetreat 1\n");
}

}  // namespace
