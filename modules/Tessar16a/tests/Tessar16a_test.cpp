// The 2016 code book loaded through its binding class by a host set up as the
// main program and the totals module do: the look-ups by key and by code, the
// income-tax data of a code and its accounts with their log lines, the rates
// in use, the three data sets byte for byte and read back by the binding's
// parsers, on a book of 2017 and one of 2015 in the older field set; Alarm
// and Retreat with their log; and the window's choose exports.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "modules/Tessar16a/tests/tessar_host.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::U;

// The module bound on a copy of the installed tree with the code book of 2017.
class Tessar : public qztest::RefModuleTest<TDllTessar16a> {
 protected:
  void SetUp() override {
    qztest::InstallTree(root_);
    book_ = qztest::CodeBookFile(root_, 2017);
    qztest::WriteCodeBook(book_, true, qztest::Book2017());
    qztest::BindCodeBook(dll_, root_, 2017, 3);
    ASSERT_TRUE(dll_.Alarm());
  }
  void TearDown() override { dll_.Retreat(); }
  template <class Fn>
  Fn Export(const char* name) {
    return reinterpret_cast<Fn>(plat::FindExport(dll_.Handle, name));
  }

  std::string book_;
};

TEST_F(Tessar, LookUpsByKeyAndByCode) {
  struct Case {
    const char* export_;
    std::string arg;
    std::int32_t capacity;
    bool found;
    std::string text;  // the buffer afterwards (it comes in as "default")
    std::int32_t length;
    std::string message;  // the short-buffer message's numbers
  } cases[] = {
      {"FindNUOf", "1", 1023, true, "101", 3, ""},
      {"FindNameOf", "1", 1023, true, S("Оклад"_cp), 5, ""},
      {"FindKOfNU", "582", 1023, true, "16=582", 6, ""},
      {"FindNameOfNU", "150", 1023, true, S("Материальная помощь"_cp), 19, ""},
      {"FindNameOfNU", "160", 1023, true, S("Отпускные прошлых лет"_cp), 21, ""},  // hidden: still found
      {"FindNameOfNU", "800", 1023, true, "default", 7, ""},                       // no НАЗ: the caller's text
      {"FindNameOf", "11", 1023, true, "default", 7, ""},
      {"FindNameOfNU", "999", 1023, false, "default", 1023, ""},
      {"FindNUOf", "99", 1023, false, "default", 1023, ""},
      {"FindKOfNU", "", 1023, false, "default", 1023, ""},
      {"FindNameOf", "", 1023, false, "default", 1023, ""},
      {"FindNameOfNU", " 101", 1023, false, "default", 1023, ""},  // codes compare exactly
      {"FindNameOfNU", "101", 4, false, "default", 4, "(4 < 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.export_) + " \"" + c.arg + "\" " + std::to_string(c.capacity));
    std::string message;
    if (!c.message.empty()) Message(message, "Продолжить"_cp);
    std::string buffer = "default";
    std::int32_t length = c.capacity;
    EXPECT_EQ(Raw(c.export_, buffer, length, c.arg.c_str()), c.found);
    EXPECT_EQ(buffer, c.text);
    EXPECT_EQ(length, c.length);
    if (!c.message.empty()) {
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
  // through the binding's queries, as the totals module asks
  EXPECT_EQ(dll_.FindNameOfNU("682", "?"), S("НДФЛ"_cp));
  EXPECT_EQ(dll_.FindKOfNU("710", "?"), "10");
  EXPECT_EQ(dll_.FindNUOf("9", "?"), "700");
  EXPECT_EQ(dll_.FindNameOf("77", "?"), "?");
}

TEST_F(Tessar, IncomeTaxDataAndAccountsOfACodeWithTheirLogLines) {
  LogOn();
  auto dataset1 = Export<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*, char*, std::int32_t*, char*,
                                    std::int32_t*, char*, std::int32_t*, char*, std::int32_t*)>("FindDataset1OfNU");
  auto debKrd = Export<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*, char*, std::int32_t*)>(
      "FindDebKrd_NU");
  struct Buf {
    char text[32] = "x";
    std::int32_t length = 31;
  };
  struct Case1 {
    std::string code;
    std::int32_t capacity;
    bool found;
    std::vector<std::string> texts;  // НУД, НУС, НУСЪ, НУУ, НДФЛ afterwards (each starts as "x")
    std::vector<std::int32_t> lengths;
  } cases1[] = {
      {"150", 31, true, {" 2760 ", "503", "1", "4000", "13"}, {6, 3, 1, 4, 2}},
      {"101", 31, true, {"2000", "x", "x", "x", "13"}, {4, 1, 1, 1, 2}},  // missing fields: the caller's texts
      {"150", 2, true, {" 2", "50", "1", "40", "13"}, {2, 2, 1, 2, 2}},   // cut to the capacity
      {"999", 31, false, {"x", "x", "x", "x", "x"}, {31, 31, 31, 31, 31}},
      {"", 31, false, {"x", "x", "x", "x", "x"}, {31, 31, 31, 31, 31}},
  };
  for (const Case1& c : cases1) {
    SCOPED_TRACE("FindDataset1OfNU \"" + c.code + "\" " + std::to_string(c.capacity));
    Buf b[5];
    for (Buf& x : b) x.length = c.capacity;
    EXPECT_EQ(AsBool(dataset1(dll_.Clone, c.code.c_str(), b[0].text, &b[0].length, b[1].text, &b[1].length, b[2].text,
                              &b[2].length, b[3].text, &b[3].length, b[4].text, &b[4].length)),
              c.found);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(b[i].text, c.texts[std::size_t(i)]) << i;
      EXPECT_EQ(b[i].length, c.lengths[std::size_t(i)]) << i;
    }
  }
  struct Case2 {
    std::string code;
    bool found;
    std::string debit, credit;
  } cases2[] = {
      {"101", true, "70", "20"},  // ДБКР "0": the payroll account on the debit side
      {"150", true, "26", "70"},  // no ДБКР: on the credit side
      {"201", true, "", ""},      // "1", neither account
      {"999", false, "x", "x"},
  };
  for (const Case2& c : cases2) {
    SCOPED_TRACE("FindDebKrd_NU \"" + c.code + "\"");
    Buf d, k;
    EXPECT_EQ(AsBool(debKrd(dll_.Clone, c.code.c_str(), d.text, &d.length, k.text, &k.length)), c.found);
    EXPECT_EQ(std::string(d.text) + "|" + k.text, c.debit + "|" + c.credit);
  }
  // the binding keeps its texts unless the module answers
  std::string pro = "p", red = "r", join = "j", sum = "s", tax = "t";
  EXPECT_TRUE(dll_.FindDataset1OfNU("102", pro, red, join, sum, tax));
  EXPECT_EQ(pro + red + join + sum + tax, "1010rjs13d");

  std::vector<std::string> lines;
  for (const std::string& l : LogLines())
    if (l.find("Find") != std::string::npos) lines.push_back(l);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "Tessar16a: (1) FindDataset1OfNU:=True: sNU=150 sK=3  sPro= 2760  sRed=503 sJoin=1 sSum=4000 sTax=13",
                "Tessar16a: (1) FindDataset1OfNU:=True: sNU=101 sK=1  sPro=2000 sRed=x sJoin=x sSum=x sTax=13",
                "Tessar16a: (1) FindDataset1OfNU:=True: sNU=150 sK=3  sPro= 2760  sRed=503 sJoin=1 sSum=4000 sTax=13",
                "Tessar16a: (0) FindDebKrd_NU:=True: sNU=101 sK=1  sDeb=70 sKrd=20",
                "Tessar16a: (0) FindDebKrd_NU:=True: sNU=150 sK=3  sDeb=26 sKrd=70",
                "Tessar16a: (0) FindDebKrd_NU:=True: sNU=201 sK=5  sDeb= sKrd=",
                "Tessar16a: (1) FindDataset1OfNU:=True: sNU=102 sK=2  sPro=1010 sRed=r sJoin=j sSum=s sTax=13d",
            }));
}

TEST_F(Tessar, TaxratesKeepEachRateOnceInTheOrderOfItsFirstAppearance) {
  struct Case {
    std::vector<std::string> rates;
    std::string separator, text;
  } cases[] = {
      {{"13", "9", "13", "30"}, ",", "13,9,30,"},
      {{"13", "1"}, ",", "13,1,"},  // "1" is not "13": looked for between separators
      {{"13", "", "13d", "9", "13d"}, ";", "13;13d;9;"},
      {{}, ",", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<qztest::Fields> records;
    for (std::size_t i = 0; i < c.rates.size(); ++i) {
      qztest::Fields f = qztest::Code(std::to_string(i + 1), std::to_string(101 + i), "x");
      if (!c.rates[i].empty()) f.push_back(qztest::P("НДФЛ"_cp, c.rates[i]));
      records.push_back(f);
    }
    qztest::WriteCodeBook(book_, true, records);
    EXPECT_EQ(dll_.Taxrates(c.separator, "none"), c.text);
  }
  // a year without a code book: false, and the totals module goes on with its default
  TDllTessar16a other;
  qztest::BindCodeBook(other, root_, 2018, 1);
  ASSERT_TRUE(other.Alarm());
  EXPECT_EQ(other.Taxrates(",", "13"), "13");
  other.Retreat();
}

TEST_F(Tessar, DatasetsOf2017ByteForByteAndReadBack) {
  const std::string ndfl6 = dll_.QDatasetNDFL6(), ndfl2 = dll_.QDatasetNDFL2(), soval = dll_.QDatasetSoval16();
  EXPECT_EQ(ndfl6, "\r\t1\t101\t2000\t13\r\t2\t102\t1010\t13d\r\t3\t150\t2760\t13\r\t4\t160\t\t13\r\t5\t201\t2000\t30"
                   "\r\t16=582\t582\t\t\r\t16=583\t583\t\t\r\t16=593\t593\t\t\r\t16=595\t595\t\t\r\t6\t640\t\t"
                   "\r\t7\t682\t\t13\r\t8\t782\t\t13d\r\t9\t700\t\t\r\t10\t710\t\t\r\t11\t800\t\t");
  const std::string ndfl2Start =
      "\r\t1\t101\t2000\t\t\t\t13\r\t2\t102\t1010\t\t\t\t13d\r\t3\t150\t2760\t503\t1\t4000\t13\r\t4\t";
  EXPECT_EQ(ndfl2.substr(0, ndfl2Start.size()), ndfl2Start);
  EXPECT_TRUE(ndfl2.ends_with("\r\t11\t800\t\t\t\t\t"));
  // income tax of the calculation (682) and of the budgets (782); not 640 (Тип1 0) nor the payment
  EXPECT_EQ(soval, "\r\t682\t13\t1\t\r\t782\t13d\t2\t\r");

  // the totals module's readings
  EXPECT_EQ(TDllTessar16a::QTessarFind(ndfl6, "16=593"), "593");
  std::string value, key;
  EXPECT_TRUE(TDllTessar16a::DatasetValueOf(soval, "782", value));
  EXPECT_EQ(value, "13d");
  EXPECT_TRUE(TDllTessar16a::DatasetKeyOfFlag(soval, "13", key));
  EXPECT_EQ(key, "682");
  EXPECT_FALSE(TDllTessar16a::DatasetKeyOfFlag(soval, "13d", key));  // only the calculation's own
  std::string income, rate;
  EXPECT_TRUE(TDllTessar16a::DatasetFind2(ndfl6, "201", income, rate));
  EXPECT_EQ(income + "/" + rate, "2000/30");
  std::string r1, r2, r3, r4, r5;
  EXPECT_TRUE(TDllTessar16a::DatasetFind5(ndfl2, "150", r1, r2, r3, r4, r5));
  EXPECT_EQ(r1 + "/" + r2 + "/" + r3 + "/" + r4 + "/" + r5, "2760/503/1/4000/13");

  // a buffer one short of the size: false, the message, nothing copied; the
  // data set stays and comes whole with the size it needs
  const std::int32_t size = dll_.FuncCloneStatic("QDatasetNDFL6Memory");
  ASSERT_EQ(size, std::int32_t(ndfl6.size()));
  std::string message;
  Message(message, "Продолжить"_cp);
  std::vector<char> buffer(std::size_t(size) + 1, 'z');
  std::int32_t length = size - 1;
  auto get = Export<QzBool (*)(std::int32_t, char*, std::int32_t*)>("QDatasetNDFL6Get");
  EXPECT_FALSE(AsBool(get(dll_.Clone, buffer.data(), &length)));
  EXPECT_EQ(length, size - 1);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(std::size_t(size) + 1, 'z'));
  EXPECT_NE(message.find("(" + std::to_string(size - 1) + " < " + std::to_string(size) + ")"), std::string::npos);
  length = size;
  EXPECT_TRUE(AsBool(get(dll_.Clone, buffer.data(), &length)));
  EXPECT_EQ(std::string(buffer.data()), ndfl6);

  // a failed Calculate keeps what was calculated before
  std::filesystem::remove(book_);
  EXPECT_EQ(dll_.FuncClone("QDatasetSoval16Calculate"), 0);
  EXPECT_EQ(dll_.FuncCloneStatic("QDatasetSoval16Memory"), std::int32_t(soval.size()));
}

TEST_F(Tessar, BookOf2015InTheOlderFieldSet) {
  TDllTessar16a older;
  qztest::WriteCodeBook(qztest::CodeBookFile(root_, 2015), false, qztest::Book2015());
  qztest::BindCodeBook(older, root_, 2015, 12);
  ASSERT_TRUE(older.Alarm());
  EXPECT_EQ(older.FindNameOfNU("201", "?"), S("Доход нерезидента"_cp));  // hidden, still found
  EXPECT_EQ(older.FindKOfNU("640", "?"), "4");
  EXPECT_EQ(older.Taxrates(",", "13"), "13,30,");
  EXPECT_EQ(older.QDatasetNDFL6(), "\r\t1\t101\t2000\t13\r\t2\t201\t\t30\r\t3\t682\t\t\r\t4\t640\t\t");
  EXPECT_EQ(older.QDatasetNDFL2(),
            "\r\t1\t101\t2000\t\t\t\t13\r\t2\t201\t\t\t\t\t30\r\t3\t682\t\t\t\t\t\r\t4\t640\t\t\t\t\t");
  // no types: no deduction is income tax
  EXPECT_EQ(older.FuncClone("QDatasetSoval16Calculate"), 1);
  EXPECT_EQ(older.FuncCloneStatic("QDatasetSoval16Memory"), 0);
  older.Retreat();
}

TEST_F(Tessar, BookWithoutRecords) {
  qztest::WriteCodeBook(book_, true, {});
  EXPECT_EQ(dll_.Taxrates(",", "13"), "");
  for (const char* set : {"DatasetNDFL6", "DatasetNDFL2", "DatasetSoval16"}) {
    SCOPED_TRACE(set);
    const std::string q = std::string("Q") + set;
    EXPECT_EQ(dll_.FuncClone((q + "Calculate").c_str()), 1);
    EXPECT_EQ(dll_.FuncCloneStatic((q + "Memory").c_str()), 0);
    std::string text = "old";
    EXPECT_TRUE(dll_.FuncCloneBuffer((q + "Get").c_str(), text, 0));
    EXPECT_EQ(text, "");
  }
}

TEST_F(Tessar, ChooseExportsStartOnTheirRowAndHandBackTheChoice) {
  // the rows by code: 101 102 150 201 582 583 593 595 640 682 700 710 782 800 (160 hidden)
  struct Case {
    const char* export_;
    std::string start;
    int startRow;  // the row selected first, -1 none
    int choose;    // the row then chosen; -1 cancel
    bool chosen;
    std::string after;
  } cases[] = {
      {"ExecuteNU", "", -1, 2, true, "150"},      {"ExecuteNU", "682", 9, 9, true, "682"},
      {"ExecuteNU", "999", -1, -1, false, "999"}, {"ExecuteCard", "7", 9, 9, true, "7"},
      {"ExecuteCard", "", -1, 0, true, "1"},      {"ExecuteCard", "4", -1, -1, false, "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.export_) + " \"" + c.start + "\"");
    // the book has deductions without a type: the warning at the window's activation
    ui_->Answer("FormQzMsg", [](ui::Form& f) { ui::Click(ui::FindControl(f, "Продолжить"_cp)); });
    ui_->Answer("FormMain", [&](ui::Form& f) {
      EXPECT_EQ(f.Caption(), S("Начисления (Версия 2017.08.10)"_cp));
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      EXPECT_EQ(list->Count(), 14);
      EXPECT_EQ(list->ItemIndex(), c.startRow);
      // choose mode: the card commands and hiding are off
      for (const char* off : {"BitBtnAdd", "BitBtnEdit", "BitBtnDel", "BitBtnUnlock", "BitBtnHide"})
        EXPECT_FALSE(ui::FindControl(f, off)->Enabled()) << off;
      if (c.choose == -1) {
        ui::Click(ui::FindControl(f, "BitBtnCancel"));
        return;
      }
      ui::Focus(list);
      list->UserSelect(c.choose);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
    std::string text = c.start;
    const bool chosen = std::string(c.export_) == "ExecuteNU" ? dll_.ExecuteNU(text) : dll_.ExecuteCard(text);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(text, c.after);
  }
}

// The module loaded and set up, not yet raised.
using TessarFrame = qztest::RefModuleTest<TDllTessar16a>;

TEST_F(TessarFrame, AlarmDerivesTheFoldersAndNeedsNoReferenceModule) {
  qztest::InstallTree(root_, false);  // no QzBs10a anywhere
  qztest::BindCodeBook(dll_, root_, 2017, 3);
  LogOn();
  dll_.LogEnable();  // a second enable writes no second version line
  EXPECT_TRUE(dll_.Alarm());
  EXPECT_TRUE(dll_.Alarm());
  for (const char* folder : {"WinOrvel/Data", "WinOrvel/Rtf", "System/Kimsa", "SysDll"})
    EXPECT_TRUE(std::filesystem::is_directory(root_ / folder)) << folder;
  EXPECT_TRUE(dll_.Retreat());
  EXPECT_TRUE(dll_.Retreat());
  EXPECT_FALSE(dll_.Retreat());
  dll_.LogDisable();
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{S("Tessar16a: (0) .................... Версия=20170810"_cp),
                                      "Tessar16a: (10) Alarm(0)...", "Tessar16a: (10) Alarm(0): AlarmCount=1",
                                      "Tessar16a: (10) Alarm(0)=True", "Tessar16a: (10) Alarm(0)...",
                                      "Tessar16a: (10) Alarm(0): AlarmCount=2", "Tessar16a: (10) Alarm(0)=True",
                                      "Tessar16a: (10) Retreat(0)...", "Tessar16a: (10) Retreat(0): AlarmCount=1",
                                      "Tessar16a: (10) Retreat(0)=True", "Tessar16a: (10) Retreat(0)...",
                                      "Tessar16a: (10) Retreat(0): AlarmCount=0", "Tessar16a: (10) Retreat(0)=True",
                                      "Tessar16a: (10) Retreat(0)...", "Tessar16a: (10) Retreat(0): AlarmCount=0",
                                      "Tessar16a: (10) Retreat(0)=False", "Tessar16a: (0) ~~~~~~~~~~~~~~~~~~~~"}));
}

TEST_F(TessarFrame, AlarmFailsWhenAFolderCannotBeMade) {
  // a file where the local folder's print folder belongs
  root_.Write("WinOrvel/Rtf", "not a folder");
  qztest::BindCodeBook(dll_, root_, 2017, 3);
  EXPECT_FALSE(dll_.Alarm());
  EXPECT_FALSE(dll_.Retreat());  // the count went back to 0
  // no code book to work with: the window is not shown
  EXPECT_EQ(dll_.Execute(), 0);
}

TEST_F(TessarFrame, ReferenceModuleIsHeldFromTheFirstAlarmToTheLastRetreat) {
  qztest::InstallTree(root_);
  const std::string sister = root_ / "SysDll/QzBs10a.so";
  // the libraries mapped into this process
  auto mapped = [&] {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
      if (line.ends_with(sister)) return true;
    return false;
  };
  qztest::BindCodeBook(dll_, root_, 2017, 3);
  EXPECT_FALSE(mapped());
  ASSERT_TRUE(dll_.Alarm());
  EXPECT_TRUE(mapped());
  ASSERT_TRUE(dll_.Alarm());
  EXPECT_TRUE(dll_.Retreat());
  EXPECT_TRUE(mapped());
  EXPECT_TRUE(dll_.Retreat());
  EXPECT_FALSE(mapped());
}

}  // namespace
