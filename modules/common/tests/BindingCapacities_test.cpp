// The capacities the binding classes pass with their result texts: each row
// binds one class to the fake placed under its module's name, makes one call
// and reads the line the call journals (the capacity of every result is
// cap=N; texts in buffers without a capacity show their start text). Methods whose capacities other tests already pin
// have no row here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllHovak10a.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "library/modules/bindings/DllRindo08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllZentra16a.h"
#include "library/tests/ModuleFixture.h"
#include "modules/common/tests/fakes/fake_journal.h"

namespace {

using ::testing::ElementsAre;

class BindingCapacities : public ModuleFixture {
 public:
  // The fake placed as T's module, bound through T and loaded; the journal
  // holds nothing but what `call` makes of it.
  template <class T>
  std::vector<std::string> Journaled(const std::function<void(T&)>& call) {
    const std::string module(T::Module);
    if (!std::filesystem::exists(dir_ + module + ".so")) PlaceFake("FakeBindings", dir_, module);
    FakeJournal journal(dir_ + "journal.txt");
    T dll;
    dll.Candidates.push_back(dir_ + module + ".so");
    if (!dll.LoadQuiet()) return {"<" + module + " not loaded>"};
    journal.Clear();
    call(dll);
    return journal.Lines();
  }
};

// One row: a call through binding class T and the journal line it leaves.
struct Row {
  std::function<std::vector<std::string>(BindingCapacities&)> Run;
  std::string Line;
};

template <class T>
Row On(std::function<void(T&)> call, std::string line) {
  return {[call](BindingCapacities& f) { return f.Journaled<T>(call); }, std::move(line)};
}

// n copies of a journaled argument, separated by commas.
std::string Texts(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + text;
  return out;
}

TEST_F(BindingCapacities, EachMethodPassesItsCapacity) {
  std::string s1, s2, s3;
  TAddressTexts address;
  const Row rows[] = {
      // Payroll cards of working years before 2016.
      On<TDllKarsen08a>([](auto& d) { d.FindKOfTN("0012", ""); }, R"(Karsen08a: FindKOfTN(0,"0012",cap=1023)=1)"),
      On<TDllKarsen08a>([](auto& d) { d.FindFIOOfK("12", ""); }, R"(Karsen08a: FindFIOOfK(0,"12",cap=1023)=1)"),
      On<TDllKarsen08a>([](auto& d) { d.FindParvisOfK("12", ""); }, R"(Karsen08a: FindParvisOfK(0,"12",cap=1023)=1)"),
      On<TDllKarsen08a>([](auto& d) { d.FindValue_K_KDP("12", "03", ""); },
                        R"(Karsen08a: FindValue_K_KDP(0,"12","03",cap=1023)=1)"),
      On<TDllKarsen08a>([](auto& d) { d.FindTNOfK("12", ""); }, R"(Karsen08a: FindTNOfK(0,"12",cap=1023)=1)"),
      On<TDllKarsen08a>([&](auto& d) { d.FindDebKred_K_NU("12", "2300", s1, s2); },
                        R"(Karsen08a: FindDebKred_K_NU(0,"12","2300",cap=1023,cap=1023)=1)"),
      On<TDllKarsen08a>([](auto& d) { d.FindNumberList(""); }, R"(Karsen08a: FindNumberList(0,cap=65535)=1)"),
      On<TDllKarsen08a>([](auto& d) { d.FindNumberListOfOtdel("01", ""); },
                        R"(Karsen08a: FindNumberListOfOtdel(0,"01",cap=16383)=1)"),
      // Piece-work catalogue.
      On<TDllHovak10a>([](auto& d) { d.FindKOfTN("M1", ""); }, R"(Hovak10a: FindKOfTN(0,"M1",cap=1023)=1)"),
      On<TDllHovak10a>([](auto& d) { d.FindTNOfK("12", ""); }, R"(Hovak10a: FindTNOfK(0,"12",cap=1023)=1)"),
      On<TDllHovak10a>([](auto& d) { d.FindFIOOfK("12", ""); }, R"(Hovak10a: FindFIOOfK(0,"12",cap=1023)=1)"),
      On<TDllHovak10a>([&](auto& d) { d.FindSpOp_K_Op("12", "05", s1, s2); },
                       R"(Hovak10a: FindSpOp_K_Op(0,"12","05",cap=1023,cap=1023)=1)"),
      // Code book of 2010 and 2011.
      On<TDllTessar10a>([](auto& d) { d.FindKOfNU("1010", ""); }, R"(Tessar10a: FindKOfNU(0,"1010",cap=1023)=1)"),
      On<TDllTessar10a>([](auto& d) { d.FindNUOf("7", ""); }, R"(Tessar10a: FindNUOf(0,"7",cap=1023)=1)"),
      On<TDllTessar10a>([](auto& d) { d.FindNameOf("7", ""); }, R"(Tessar10a: FindNameOf(0,"7",cap=1023)=1)"),
      // Personnel card files: an empty start text (Dramin16a) or the caller's.
      On<TDllDramin16a>([&](auto& d) { d.ExecuteCard(s1); }, R"(Dramin16a: ExecuteCard(0,"",cap=1023)=1)"),
      On<TDllDramin07a>([&](auto& d) { d.ExecuteCard("5", s1); }, R"(Dramin07a: ExecuteCard(0,"5",cap=1023)=1)"),
      // Tariff codes and rates.
      On<TDllMirel16a>(
          [&](auto& d) {
            s1 = "01";
            d.ExecuteTarlo(s1);
          },
          R"(Mirel16a: ExecuteTarlo(0,"01",cap=1023)=1)"),
      On<TDllMirel16a>([](auto& d) { d.FindNameOfTarlo("01", ""); }, R"(Mirel16a: FindNameOfTarlo(0,"01",cap=1023)=1)"),
      On<TDllMirel14a>(
          [&](auto& d) {
            s1 = "";
            d.ExecuteTarlo(s1);
          },
          R"(Mirel14a: ExecuteTarlo(0,"",cap=1023)=1)"),
      On<TDllMirel14a>([](auto& d) { d.FindNameOfTarlo("01", ""); }, R"(Mirel14a: FindNameOfTarlo(0,"01",cap=1023)=1)"),
      On<TDllDrovan16a>(
          [&](auto& d) {
            s1 = "22.0";
            d.ExecuteTarlo(s1);
          },
          R"(Drovan16a: ExecuteTarlo(0,"22.0",cap=1023)=1)"),
      On<TDllVilta10a>(
          [&](auto& d) {
            s1 = "0.2";
            d.ExecuteTarlo(s1);
          },
          R"(Vilta10a: ExecuteTarlo(0,"0.2",cap=1023)=1)"),
      // One timesheet.
      On<TDllRindo08a>([&](auto& d) { d.FindTableDayHourOf("12", "0012", s1, s2); },
                       R"(Rindo08a: FindTableDayHourOf(0,"12","0012",cap=1023,cap=1023)=1)"),
      On<TDllRindo08a>([&](auto& d) { d.FindValueOf_KKarsen_KFerrin("12", "TNV", s1); },
                       R"(Rindo08a: FindValueOf_KKarsen_KFerrin(0,"12","TNV",cap=1023)=1)"),
      // Three-field reference books.
      On<TDllZentra16a>([&](auto& d) { d.FindAplBpl_K("3", s1, s2); },
                        R"(Zentra16a: FindAplBpl_K(0,"3",cap=1023,cap=1023)=1)"),
      On<TDllZentra16a>([&](auto& d) { d.FindAplBplVpl_K("3", s1, s2, s3); },
                        R"(Zentra16a: FindAplBplVpl_K(0,"3",cap=1023,cap=1023,cap=1023)=1)"),
      // Address classifier and country list.
      On<TDllKimsa08a>(
          [&](auto& d) {
            address[20] = "12";
            d.Execute("a", "b", "Init.QzB", address);
          },
          R"(Kimsa08a: Execute(0,"a","b","Init.QzB",)" + Texts(20, R"("")") + R"(,"12")=1)"),
      On<TDllKimsa08a>([&](auto& d) { d.CountryExecuteKod("c", s1, s2); },
                       R"(Kimsa08a: CountryExecuteKod(0,"c",cap=1023,cap=1023)=1)"),
      On<TDllKimsa08a>([](auto& d) { d.CountryNameOfKod("643", ""); },
                       R"(Kimsa08a: CountryNameOfKod(0,"643",cap=1023)=1)"),
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Line);
    EXPECT_THAT(row.Run(*this), ElementsAre(row.Line));
  }
}

// The accounts are taken over only on a true answer; on false the caller's
// texts stay as they were.
TEST_F(BindingCapacities, DebitAndCreditKeptOnFalse) {
  PlaceFake("FakeBindings", dir_, "Karsen08a");
  TDllKarsen08a dll;
  dll.Candidates.push_back(dir_ + "Karsen08a.so");
  ASSERT_TRUE(dll.LoadQuiet());
  std::string deb = "d", kred = "k";
  EXPECT_TRUE(dll.FindDebKred_K_NU("12", "2300", deb, kred));
  EXPECT_EQ(deb, "20");
  EXPECT_EQ(kred, "70");
  {
    std::ofstream answers(dir_ + "Karsen08a.answers");
    answers << "FindDebKred_K_NU\n";
  }
  deb = "d", kred = "k";
  EXPECT_FALSE(dll.FindDebKred_K_NU("12", "2300", deb, kred));
  EXPECT_EQ(deb, "d");
  EXPECT_EQ(kred, "k");
  // without the library: false, the texts as they were
  TDllKarsen08a missing;
  EXPECT_FALSE(missing.FindDebKred_K_NU("12", "2300", deb, kred));
  EXPECT_EQ(deb, "d");
}

// The catalogue's and the code book's look-ups keep the default given when
// the module answers false (an unknown code) or is not there; the operation
// look-up then answers false and leaves both texts as they were.
TEST_F(BindingCapacities, CatalogueAndCodeBookKeepTheirDefaults) {
  PlaceFake("FakeBindings", dir_, "Tessar10a");
  PlaceFake("FakeBindings", dir_, "Hovak10a");
  TDllTessar10a book;
  book.Candidates.push_back(dir_ + "Tessar10a.so");
  ASSERT_TRUE(book.LoadQuiet());
  TDllHovak10a catalogue;
  catalogue.Candidates.push_back(dir_ + "Hovak10a.so");
  ASSERT_TRUE(catalogue.LoadQuiet());
  EXPECT_EQ(book.FindKOfNU("1010", ""), "7");
  {
    std::ofstream answers(dir_ + "Tessar10a.answers");
    answers << "FindKOfNU\nFindNUOf\nFindNameOf\n";
  }
  EXPECT_EQ(book.FindKOfNU("9999", ""), "");
  EXPECT_EQ(book.FindKOfNU("9999", "def"), "def");
  EXPECT_EQ(book.FindNUOf("99", "def"), "def");
  EXPECT_EQ(book.FindNameOf("99", "def"), "def");
  std::string name = "n", rate = "r";
  EXPECT_TRUE(catalogue.FindSpOp_K_Op("12", "05", name, rate));
  EXPECT_EQ(name + "/" + rate, std::string("Раскрой/12.50"_cp));
  {
    std::ofstream answers(dir_ + "Hovak10a.answers");
    answers << "FindSpOp_K_Op\nFindFIOOfK\n";
  }
  name = "n", rate = "r";
  EXPECT_FALSE(catalogue.FindSpOp_K_Op("12", "06", name, rate));
  EXPECT_EQ(name + "/" + rate, "n/r");
  EXPECT_EQ(catalogue.FindFIOOfK("12", "def"), "def");
  // the catalogue not loaded: defaults, false, the texts untouched
  TDllHovak10a missing;
  missing.Candidates.push_back(dir_ + "nowhere/Hovak10a.so");
  EXPECT_FALSE(missing.LoadQuiet());
  EXPECT_EQ(missing.FindFIOOfK("12", "def"), "def");
  EXPECT_EQ(missing.FindKOfTN("M1", "def"), "def");
  EXPECT_FALSE(missing.FindSpOp_K_Op("12", "05", name, rate));
  EXPECT_EQ(name + "/" + rate, "n/r");
  TDllTessar10a noBook;
  EXPECT_EQ(noBook.FindKOfNU("1010", ""), "");
}

}  // namespace
