// QzBs10a through the library's binding, on the staged books: the books'
// names, look-ups at a date, the rate and kind letters of income codes, the
// choosers with their letter filters, and the validity periods of a code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/dialogs/QzMsg.h"
#include "outside/common/QzBookWindow.h"
#include "outside/tests/outside_fixture.h"

namespace outside_test {
namespace {

namespace ui = plat::ui;
using ::testing::Contains;
using ::testing::Not;

// Runs each test against a staged folder tree with the module bound and raised; raised_ holds the
// module's set-up for the length of one test.
class QzBs10a : public StagedTree {
 protected:
  // The order matters: the tree has to exist before the module is bound, and the binding before
  // Raised is built on it. ASSERT_TRUE stops a test whose module did not come up.
  void SetUp() override {
    StagedTree::SetUp();
    Bind();
    raised_ = std::make_unique<Raised>(QzBs());
    ASSERT_TRUE(raised_->Ok());
  }
  void TearDown() override {
    // Released by hand so that it goes before the tree is torn down; left to the fixture's
    // destructor, it would outlive the tree.
    raised_.reset();
    StagedTree::TearDown();
  }
  // The code of a key of a book (empty when none).
  std::string CodeOf(const std::string& book, const std::string& date, const std::string& code) {
    std::string key;
    // Looks up by code and date and returns the record's key. The "" is the default for a failed
    // look-up, so callers can take an empty key as "not valid at that date".
    QzBs().FindKOfPeriodKod(book, date, code, "", key);
    return key;
  }
  std::unique_ptr<Raised> raised_;
};

// The expected paths are built from the staged root, which shows that the module joins its own
// folder and the file names.
TEST_F(QzBs10a, NamesItsFourBooksInTheSystemFolder) {
  const std::string system = Root() + "System\\";
  EXPECT_EQ(QzBs().FileNDFLProGet(), system + "NDFLPro.QzB");
  EXPECT_EQ(QzBs().FileNDFLDedGet(), system + "NDFLDed.QzB");
  EXPECT_EQ(QzBs().FileNDFLTaxGet(), system + "NDFLTax.QzB");
  EXPECT_EQ(QzBs().FileTiralvGet(), system + "Tiralv.QzB");
}

TEST_F(QzBs10a, CodesAreLookedUpAtADate) {
  const std::string ded = QzBs().FileNDFLDedGet(), tax = QzBs().FileNDFLTaxGet();
  struct Case {
    const char* code;
    const char* date;
    bool valid;
  };
  // Codes 114 and 126 swap places between 2015 and 2017, and 103 is valid in 2011 but not in 2012,
  // so a look-up that ignored the date would fail here. 999 is in no record at all.
  for (const Case& c : {Case{"114", "20150101", true}, Case{"114", "20170101", false}, Case{"126", "20150101", false},
                        Case{"126", "20170101", true}, Case{"103", "20110101", true}, Case{"103", "20120101", false},
                        Case{"104", "20080101", true}, Case{"999", "20170101", false}}) {
    SCOPED_TRACE(std::string(c.code) + " at " + c.date);
    const std::string key = CodeOf(ded, c.date, c.code);
    EXPECT_EQ(!key.empty(), c.valid);
    // Only a valid case has a key to turn back into its code, which proves that the key belongs to
    // the right record.
    if (c.valid) {
      EXPECT_EQ(QzBs().FindKodOf(ded, key, ""), c.code);
    }
  }
  // the dividends rate: 9 per cent to 2014, 13 from 2015
  EXPECT_EQ(QzBs().FindNameOf(tax, CodeOf(tax, "20140101", Cp("Д"_cp)), ""), "9");
  // The letter Д stands in two records of the rates book, and the date alone decides which key,
  // and so which rate, comes back.
  EXPECT_EQ(QzBs().FindNameOf(tax, CodeOf(tax, "20150101", Cp("Д"_cp)), ""), "13");
  EXPECT_EQ(QzBs().FindRemOf(tax, CodeOf(tax, "20170101", Cp("П"_cp)), ""),
            Cp("Резиденты (пункт 1 статьи 224 НК РФ)"_cp));
}

TEST_F(QzBs10a, NameOfADocumentAndKeyOfACategoryName) {
  const std::string docs = Root() + "System\\DocumFNS.QzB", categories = Root() + "System\\Category.QzB";
  EXPECT_EQ(QzBs().FindNameOf(docs, CodeOf(docs, "20170101", "21"), ""),
            Cp("Паспорт гражданина Российской Федерации"_cp));
  std::string key;
  // Goes the other way round from most look-ups: the full name and a date give the key, and the
  // key gives the code.
  ASSERT_TRUE(QzBs().FindKOfPeriodName(
      categories, "20170101",
      Cp("Временно пребывающие в Российской Федерации иностранные граждане и лица без гражданства"_cp), "", key));
  EXPECT_EQ(QzBs().FindKodOf(categories, key, ""), Cp("ВПНР"_cp));
}

TEST_F(QzBs10a, ABookIsNamedByItsFileNameAlone) {
  const std::string key = CodeOf(QzBs().FileNDFLProGet(), "20170101", "2000");
  ASSERT_FALSE(key.empty());
  // The name has no folder and is in lower case, yet finds the income book, because only the file
  // name part is compared and case is ignored.
  EXPECT_EQ(QzBs().FindKodOf("ndflpro.qzb", key, "-"), "2000");
  // The key is a good one, so the default "-" can only come from the unknown file name, even
  // though the folder is right.
  EXPECT_EQ(QzBs().FindKodOf(Root() + "System\\Other.QzB", key, "-"), "-");
  std::string found = "-";
  EXPECT_FALSE(QzBs().FindKOfPeriodKod("Mirel.QzB", "20170101", "2000", "-", found));
  EXPECT_EQ(found, "-");
  EXPECT_EQ(QzBs().FindNameOf(QzBs().FileNDFLProGet(), "999", "-"), "-");  // no such key
}

TEST_F(QzBs10a, RateAndKindLettersOfAnIncomeCode) {
  struct Case {
    const char* code;
    std::string rates, kinds;
  };
  // 9999 is an unknown code: its expected rates "ДПВ" are simply the default passed in the call
  // below, and its kinds are the empty default.
  for (const Case& c : {Case{"2000", Cp("ПНБ"_cp), ""}, Case{"2720", Cp("ПБ"_cp), Cp("а"_cp)},
                        Case{"1010", Cp("ДЫ"_cp), ""}, Case{"9999", Cp("ДПВ"_cp), ""}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(QzBs().FindTaxOfPeriodKod(c.code, "20170101", Cp("ДПВ"_cp)), c.rates);
    EXPECT_EQ(QzBs().FindRedOfPeriodKod(c.code, "20170101", ""), c.kinds);
  }
}

TEST_F(QzBs10a, DeductionChooserOffersTheValidCodesOfTheLetters) {
  std::string caption;
  std::vector<std::string> offered;
  // The answer is registered before the call that opens the window, since the call returns only
  // after the window has closed. Caption and rows are noted before the script makes its choice.
  ui_->Answer("FormQzBsBook", [&](ui::Form& f) {
    caption = f.Caption();
    offered = dynamic_cast<TFormQzBook&>(f).View().Shown();
    // the first digit opens the quick search, the others go on in it; Enter
    // ends the search on the row found, a second Enter chooses it
    RunScript(f, "type PanelMainQzColLiListBox 1\ntype . 26\nkey . Enter\nkey . Enter\n");
  });
  // Starts from a code that is no longer valid in 2017, so the 126 found afterwards must come from
  // the choice typed in the script.
  std::string code = "114";
  EXPECT_TRUE(QzBs().NDFLDedExecuteKod(Cp("Вычеты (ФНС)..."_cp), "20170101", Cp("П"_cp), Cp("СИФЦ"_cp), code));
  EXPECT_EQ(code, "126");
  EXPECT_EQ(caption, Cp("Вычеты (ФНС)..."_cp));
  EXPECT_THAT(offered, Contains("320"));
  EXPECT_THAT(offered, Contains("104"));
  EXPECT_THAT(offered, Not(Contains("114")));  // ended in 2016
  EXPECT_THAT(offered, Not(Contains("501")));  // an exemption of an income
}

TEST_F(QzBs10a, DiscountChooserOffersTheIncomesOwnExemptions) {
  // The income's own letters serve as selectors: 2720 has rates "ПБ" and kind "а", and 501 is the
  // one deduction offered that passes both.
  const std::string rates = QzBs().FindTaxOfPeriodKod("2720", "20170101", Cp("ДПВ"_cp));
  const std::string kinds = QzBs().FindRedOfPeriodKod("2720", "20170101", "");
  std::string caption;
  std::vector<std::string> offered;
  ui_->Answer("FormQzBsBook", [&](ui::Form& f) {
    auto& w = dynamic_cast<TFormQzBook&>(f);
    offered = w.View().Shown();
    ui::Click(w.BitBtnCancel);
  });
  std::string code;
  // Cancelling gives false and leaves the code empty, although a row was on offer.
  EXPECT_FALSE(QzBs().NDFLDedExecuteKod(Cp("Вычеты..."_cp), "20170101", rates, kinds, code));
  EXPECT_EQ(offered, std::vector<std::string>{"501"});
  EXPECT_EQ(code, "");
}

TEST_F(QzBs10a, RateLettersSelectTheIncomeCodesOffered) {
  struct Case {
    std::string rates;
    std::vector<std::string> offered;
  };
  const std::vector<std::string> all = {"1010", "2000", "2002", "2003", "2010", "2012", "2300",
                                        "2720", "2740", "2760", "2762", "2770", "4800"};
  // With "ДН" one shared letter is enough: 1010 has "ДЫ" and passes by Д, 2000 has "ПНБ" and
  // passes by Н. "В" is carried by no income code valid at the date, while "?" refuses every
  // record whatever its letters.
  for (const Case& c : {Case{"", all}, Case{Cp("Ы"_cp), {"1010"}},
                        Case{Cp("ДН"_cp), {"1010", "2000", "2002", "2003", "2010", "2012", "4800"}},
                        Case{Cp("В"_cp), {}}, Case{"?", {}}}) {
    SCOPED_TRACE(c.rates);
    std::string caption;
    std::vector<std::string> offered;
    ui_->Answer("FormQzBsBook", [&](ui::Form& f) {
      auto& w = dynamic_cast<TFormQzBook&>(f);
      caption = f.Caption();
      offered = w.View().Shown();
      ui::Click(w.BitBtnCancel);
    });
    std::string key;
    // The empty title makes the chooser fall back on the book's own caption, checked below.
    EXPECT_FALSE(QzBs().NDFLProExecutePeriodTaxK("", QzBs().FileNDFLProGet(), "20170101", c.rates, key));
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(caption, Cp("Коды доходов (ФНС)"_cp));  // no title: the book's own
  }
}

TEST_F(QzBs10a, ChooserStartsOnTheKeyAndCancelKeepsIt) {
  const std::string tax = QzBs().FileNDFLTaxGet();
  std::string key = CodeOf(tax, "20170101", Cp("Ц"_cp));
  ui_->Answer("FormQzBsBook", [&](ui::Form& f) {
    auto& w = dynamic_cast<TFormQzBook&>(f);
    // key is captured by reference and still holds the value passed in, so this compares the
    // window's starting row with the caller's key.
    EXPECT_EQ(w.View().SelectedKey(), key);
    EXPECT_EQ(w.View().ListBox->Count(), 7);  // one dividends rate of the two
    ui::PressEsc();
  });
  // Kept apart because key is also the output of the call.
  const std::string before = key;
  EXPECT_FALSE(QzBs().ExecutePeriodK(Cp("Ставки налога..."_cp), tax, "20170101", key));
  EXPECT_EQ(key, before);
}

TEST_F(QzBs10a, PeriodsOfAContributionCodeAreFullDates) {
  // a book of two periods for one code, one of them open
  std::ofstream(Root() + "tariffs.tsv") << "#layout book\n"
                                        << U("КОД\tНАЗ\tСТР\tКОН"_cp) << "\n"
                                        << "01\tx\t2010\t2013\n02\ty\t201401\t\n01\tz\t2014\t\n";
  ASSERT_EQ(BookMake(Root() + "tariffs.tsv", Root() + "System/Tiralv.QzB"), 0);
  std::string periods;
  // Code 01 has two rows with a row of 02 between them, which must not show up. Short dates are
  // filled up to eight digits, a start with zeros and an end with nines: 2010 becomes 20100000 and
  // 2013 becomes 20139999, while the empty end becomes 99999999.
  ASSERT_TRUE(QzBs().TiralvQPeriod_Kod("01", periods));
  EXPECT_EQ(periods, "\r\t20100000\t20139999\r\t20140000\t99999999");
  // adjoining periods merge; a period across them lies in the merged one
  const std::string merged = TDllQzBs10a::PeriodsMerge(2, '0', '9', periods);
  EXPECT_EQ(merged, "\r\t20100000\t99999999");
  EXPECT_EQ(TDllQzBs10a::PeriodLocate(merged, "20130101", "20141231"), 1);
  // The same span gives another result on the unmerged list, because it begins in the first period
  // and ends in the second. The next check uses a span that lies before both.
  EXPECT_EQ(TDllQzBs10a::PeriodLocate(periods, "20130101", "20141231"), 3);
  EXPECT_EQ(TDllQzBs10a::PeriodLocate(periods, "20090101", "20091231"), 5);
  EXPECT_FALSE(QzBs().TiralvQPeriod_Kod("03", periods));
}

TEST_F(QzBs10a, AChangedBookIsReadAgain) {
  const std::string pro = QzBs().FileNDFLProGet();
  const std::string key = CodeOf(pro, "20170101", "2000");
  // This first look-up loads the book into memory, so the later one can see the changed letters
  // only if the file is read again.
  EXPECT_EQ(QzBs().FindTaxOf(pro, key, ""), Cp("ПНБ"_cp));
  clock_.Tick();
  qztest::ChangeRecord(Root() + "System/NDFLPro.QzB", Cp("КОД"_cp), "2000",
                       [](TQzBase& b) { b.FieldSet(Cp("НАЛ"_cp), Cp("П"_cp)); });
  EXPECT_EQ(QzBs().FindTaxOf(pro, key, ""), Cp("П"_cp));
}

TEST_F(QzBs10a, ATextLongerThanTheBufferIsRefusedAndTold) {
  const std::string pro = QzBs().FileNDFLProGet();
  const std::string key = CodeOf(pro, "20170101", "2000");
  std::string shown;
  // The refusal is told in a message window during the call, so its answer has to be registered
  // beforehand.
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    shown = dynamic_cast<TFormQzMsg&>(f).Label1->Caption();
    ui::Click(ui::FindIn<ui::BitBtn>(f, Cp("Продолжить"_cp)));
  });
  std::string name = "-";
  // The room given is 10, less than the name needs. The call fails, name keeps its "-" instead of
  // a cut text, and the message mentions the 10.
  EXPECT_FALSE(QzBs().FindTextsOut("FindNameOf", pro, key, TQzDll::TOut{name, 10}));
  EXPECT_EQ(name, "-");
  EXPECT_NE(shown.find("(10 < "), std::string::npos) << shown;
}

}  // namespace
}  // namespace outside_test
