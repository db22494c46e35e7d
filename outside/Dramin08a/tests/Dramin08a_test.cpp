// Dramin08a through the library's binding on a personnel file of the
// personnel module's layout (dictionary, root group, a group, cards with row
// groups) and its index: every query the older modules ask, key look-ups
// through the index and kept until the file changes, and the chooser's start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "library/records/QzIndx.h"
#include "outside/common/QzBookWindow.h"
#include "outside/tests/outside_fixture.h"

namespace outside_test {
namespace {

namespace ui = plat::ui;

const std::string kK = Cp("К"_cp), kG = Cp("Г"_cp), kN = Cp("Н"_cp), kP = Cp("П"_cp), kB = Cp("В"_cp);
const std::string kFile = "Bestor/Data/2016/Main.QzB";

// A disability certificate row as the card editor writes it.
void Certificate(Fields& card, const char* number, const char* issued, const char* group, const char* from,
                 const char* to) {
  for (const auto& [code, value] : std::initializer_list<std::pair<std::string_view, const char*>>{
           {"иН"_cp, number}, {"иД"_cp, issued}, {"иГ"_cp, group}, {"иДН"_cp, from}, {"иДК"_cp, to}})
    card.emplace_back(Cp(code), value);
}

class Dramin08a : public StagedTree {
 protected:
  void SetUp() override {
    StagedTree::SetUp();
    Fields ivanov = {{kK, "20160"},
                     {kP, " "},
                     {Cp("ФН"_cp), "12"},
                     {Cp("ФФ"_cp), Cp("ИВАНОВ"_cp)},
                     {Cp("ФИ"_cp), Cp("ИВАН"_cp)},
                     {Cp("ФО"_cp), Cp("ИВАНОВИЧ"_cp)},
                     {Cp("ФИНН"_cp), "500100732259"},
                     {Cp("ФПФН"_cp), "112-233-445 95"},
                     {Cp("ФДр"_cp), "19800115"},
                     {Cp("ПКат"_cp), Cp("НР"_cp)},
                     {Cp("ДН"_cp), Cp("БУХГАЛТЕР"_cp)}};
    Certificate(ivanov, "1", "20150301", "2", "20150301", "20160229");
    Fields petrova = {
        {kK, "20161"}, {kP, "5"}, {Cp("ФН"_cp), "7"}, {Cp("ФФ"_cp), Cp("ПЕТРОВА"_cp)}, {Cp("ФИ"_cp), Cp("АННА"_cp)}};
    Certificate(petrova, "7", "20170510", "1", "20170510", " ");
    MakeFile(kFile, {{{kK, Cp("Код"_cp)},
                      {kG, Cp("Группа"_cp)},
                      {kN, Cp("Наименование"_cp)},
                      {kP, Cp("Принадлежность группам"_cp)},
                      {Cp("ФН"_cp), Cp("Табельный номер"_cp)}},
                     {{kG, " "}, {kN, Cp("Картотека отдела кадров"_cp)}, {kP, " "}, {kB, "1"}},
                     {{kG, "5"}, {kN, Cp("Бухгалтерия"_cp)}, {kP, " "}},
                     ivanov,
                     petrova,
                     {{kK, "20162"}, {kP, " "}, {Cp("ФН"_cp), "007"}, {Cp("ФФ"_cp), Cp("СИДОРОВ"_cp)}}});
    Index();
  }
  // The index of the personnel file as its owner keeps it: current for the
  // file's stamp.
  void Index() {
    TQzBase base;
    base.Assign(Root() + kFile);
    ASSERT_TRUE(base.BaseOpen());
    ASSERT_TRUE(base.RecordGo(1));
    TQzIndUs index;
    index.SetBaseName(Root() + kFile);
    ASSERT_TRUE(index.IndxBuild(&base));
    ASSERT_TRUE(base.BaseClose());
  }
  // The module's log lines so far (level 20 shows the engine's steps).
  std::string ModuleLog() {
    std::ifstream in(Root() + "log/20240514.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void BindLogged() {
    std::filesystem::create_directories(Root() + "log");
    host_.LogFolder = Root() + "log/";
    host_.LogLevel = 20;
    Bind(2016, 1);
  }
  // A raw text of an export (key, text) and whether it answered.
  std::pair<bool, std::string> Raw(const char* name, const std::string& t1, const std::string& t2, std::string preset) {
    const bool ok = Dramin().FindTextsOut(name, t1, t2, TQzDll::TOut{preset, 16384});
    return {ok, preset};
  }
};

TEST_F(Dramin08a, QueriesOfACard) {
  Bind(2016, 1);
  Raised raised(Dramin());
  ASSERT_TRUE(raised.Ok());
  auto& d = Dramin();
  EXPECT_EQ(d.FindTNOfK("20160", "-"), "12");
  EXPECT_EQ(d.FindNameOfK("20160", "-"), Cp("ИВАНОВ"_cp));
  EXPECT_EQ(d.FindName1OfK("20160", "-"), Cp("ИВАН"_cp));
  EXPECT_EQ(d.FindName2OfK("20160", "-"), Cp("ИВАНОВИЧ"_cp));
  EXPECT_EQ(d.FindBornYMDOfK("20160", "-"), "19800115");
  EXPECT_EQ(d.FindINNOfK("20160", "-"), "500100732259");
  EXPECT_EQ(d.FindPFNOfK("20160", "-"), "112-233-445 95");
  EXPECT_EQ(d.FindJobOfK("20160", "-"), Cp("БУХГАЛТЕР"_cp));
  EXPECT_EQ(d.FindValueOfKField("20160", Cp("ПКат"_cp), "-"), Cp("НР"_cp));
  // a card without the field: the caller's text, and true
  EXPECT_EQ(Raw("FindValueOfKField", "20161", Cp("ФГ"_cp), "643"), std::make_pair(true, std::string("643")));
  EXPECT_EQ(d.FindName2OfK("20161", "-"), "-");
  // no card, no key, a group's key
  for (const char* key : {"20169", "", "5"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Raw("FindValueOfKField", key, Cp("ФН"_cp), "-"), std::make_pair(false, std::string("-")));
  }
}

// The same stand-in under the name of the 2008 vacation build's personnel
// module, where that build finds it ("..\Bestor\" beside the program), set
// up as that build's Execute sets it up.
TEST_F(Dramin08a, TheSameStandInAsDramin07a) {
  using C = TQzHeadVarItem;
  const TQzHeadVarItem c = Clone(2016, 1);
  TDllDramin07a d;
  d.Candidates = QzCandidatePaths({{{&C::PathApp, "..\\Bestor\\"}, "*"}}, TDllDramin07a::Module, c);
  d.SetMissingModule("Dramin07a");
  ASSERT_TRUE(d.LoadQuiet());
  d.ParamSet("");
  d.PathAppSet(c.PathApp);
  d.PathDataSet(c.PathData + "..\\..\\Bestor\\Data\\");
  d.YearSet(2016);
  {
    Raised raised(d);
    ASSERT_TRUE(raised.Ok());
    EXPECT_EQ(d.FindTNOfK("20160", "-"), "12");
    EXPECT_EQ(d.FindNameOfK("20160", "-"), Cp("ИВАНОВ"_cp));
    EXPECT_EQ(d.FindName1OfK("20160", "-"), Cp("ИВАН"_cp));
    EXPECT_EQ(d.FindName2OfK("20160", "-"), Cp("ИВАНОВИЧ"_cp));
    EXPECT_EQ(d.FindName2OfK("20169", "-"), "-");  // no such card
  }
  d.Unload();
}

TEST_F(Dramin08a, KeyOfAPersonnelNumberExactly) {
  Bind(2016, 1);
  Raised raised(Dramin());
  struct Case {
    const char* number;
    const char* key;
  };
  for (const Case& c : {Case{"7", "20161"}, Case{"007", "20162"}, Case{"07", "-"}, Case{"12", "20160"}, Case{"", "-"},
                        Case{" 7", "-"}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Dramin().FindKOfTN(c.number, "-"), c.key);
  }
}

TEST_F(Dramin08a, CertificatesOfAYear) {
  Bind(2016, 1);
  Raised raised(Dramin());
  struct Case {
    const char* key;
    const char* year;
    std::string text;
  };
  for (const Case& c :
       {Case{"20160", "2015", "\r\t1\t20150301\t2\t20150301\t20160229\r"},
        Case{"20160", "2016", "\r\t1\t20150301\t2\t20150301\t20160229\r"}, Case{"20160", "2017", "\r"},
        Case{"20161", "2016", "\r"}, Case{"20161", "2018", "\r\t7\t20170510\t1\t20170510\t\r"},  // still open
        Case{"20162", "2016", "\r"}}) {
    SCOPED_TRACE(std::string(c.key) + " " + c.year);
    EXPECT_EQ(Raw("FindInvalidDataset1OfKYear", c.key, c.year, ""), std::make_pair(true, c.text));
  }
  EXPECT_FALSE(Raw("FindInvalidDataset1OfKYear", "20169", "2016", "").first);
  // as the fund-contribution modules read it
  StrList numbers, from, group, to, rest;
  ASSERT_TRUE(Dramin().FindInvalidDataset1OfKYear("20160", "2016", numbers, from, group, to, rest));
  EXPECT_EQ(numbers, StrList{"1"});
  EXPECT_EQ(rest, StrList{"20160229"});
}

TEST_F(Dramin08a, KeyLookUpsGoThroughTheIndexAndAreKept) {
  BindLogged();
  Raised raised(Dramin());
  EXPECT_EQ(Dramin().FindTNOfK("20161", "-"), "7");
  const std::string first = ModuleLog();
  EXPECT_NE(first.find("IndxLoad=True"), std::string::npos);
  const auto opens = [](const std::string& log) {
    std::size_t n = 0;
    for (std::size_t at = log.find("QzBase: BaseOpen..."); at != std::string::npos;
         at = log.find("QzBase: BaseOpen...", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(opens(first), 1u);  // to the one record, not a walk
  EXPECT_EQ(Dramin().FindNameOfK("20161", "-"), Cp("ПЕТРОВА"_cp));
  EXPECT_EQ(opens(ModuleLog()), 1u);  // kept
  // another program changes the file (and its index): read again
  clock_.Tick();
  qztest::ChangeRecord(Root() + kFile, kK, "20161", [](TQzBase& b) { b.FieldSet("ФН"_cp, "8"); });
  Index();
  EXPECT_EQ(Dramin().FindTNOfK("20161", "-"), "8");
  EXPECT_EQ(opens(ModuleLog()), 2u);
}

TEST_F(Dramin08a, WithoutACurrentIndexTheFileIsRead) {
  clock_.Tick();
  qztest::ChangeRecord(Root() + kFile, kK, "20162", [](TQzBase& b) { b.FieldSet("ФИ"_cp, "ПЁТР"_cp); });
  BindLogged();
  Raised raised(Dramin());
  EXPECT_EQ(Dramin().FindName1OfK("20162", "-"), Cp("ПЁТР"_cp));
  EXPECT_EQ(ModuleLog().find("IndxLoad=True"), std::string::npos);
  std::filesystem::remove(Root() + "Bestor/Data/2016/Main.Qzi");
  EXPECT_EQ(Dramin().FindTNOfK("20160", "-"), "12");
}

TEST_F(Dramin08a, ChooserStartsOnTheBuffersKeyElseTheStartTextElseTheRoot) {
  Bind(2016, 1);
  Raised raised(Dramin());
  struct Case {
    std::string buffer, start, selected;
  };
  for (const Case& c : {Case{"\\ \\20161", "20162", "20161"}, Case{"", "20162", "20162"},
                        Case{"", "\\ \\5\\20160", "20160"}, Case{"", "", ""}}) {
    SCOPED_TRACE(c.buffer + "|" + c.start);
    std::vector<std::string> numbers;
    std::string selected = "?";
    ui_->Answer("FormDramin", [&](ui::Form& f) {
      auto& book = dynamic_cast<TFormQzBook&>(f);
      selected = book.View().SelectedKey();
      numbers = book.View().Shown(0);
      if (selected.empty()) book.View().RowSelect(0);
      RunScript(f, "click " + U("Выбрать"_cp) + "\n");
    });
    std::string chosen = c.buffer;
    ASSERT_TRUE(Dramin().ExecuteCard(c.start, chosen));
    EXPECT_EQ(selected, c.selected);
    EXPECT_THAT(numbers, ::testing::UnorderedElementsAre("12", "7", "007"));  // cards, no groups
    EXPECT_EQ(chosen.substr(0, 3), "\\ \\");
    EXPECT_EQ(chosen.size(), 8u);
  }
  ui_->Answer("FormDramin", [&](ui::Form& f) { ui::PressEsc(); });
  std::string chosen = "\\ \\20160";
  EXPECT_FALSE(Dramin().ExecuteCard("", chosen));
  EXPECT_EQ(chosen, "\\ \\20160");
}

}  // namespace
}  // namespace outside_test
