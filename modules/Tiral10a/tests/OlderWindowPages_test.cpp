// The older window's fund pages: each page's exemption list (read only,
// filled from the card's rows, column 4 named by the month box), and the
// menu captions the pension page gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/lists/QzMaster.h"
#include "library/tests/coded_files.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using qztest::OlderWindow;
using namespace tiral::older;

// Months are given from 1 and stored from 0, so {6, "20"} lands in Months[5]. Months not listed
// keep the row's initial value.
tiral::TExemptRow ExemptRow(const std::string& code, std::initializer_list<std::pair<int, std::string>> months) {
  tiral::TExemptRow r;
  r.Code = code;
  for (auto& [m, v] : months) r.Months[std::size_t(m - 1)] = v;
  return r;
}

// The fixture writes one card with exemption rows, shows it for a chosen month and reads each
// page's list back as text.
class OlderWindowPages : public OlderWindow {
 protected:
  // A card of 1000.00 a month with rows in four groups, the window open on it.
  void Open(const std::string& year) {
    PlaceAll();
    Year(year);
    Persons(year, {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "1"}, {S("ФС"_cp), "1"}}});
    ASSERT_TRUE(tiral::SetYearPaths(*c_, year));
    Fields card = {{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}};
    for (int m = 1; m <= 12; ++m) card.emplace_back(tiral::AmountCode(m), "1000.00");
    {
      // GroupRowsWrite works on a field list, so the card's plain fields are loaded into one, the
      // group rows are added, and everything is read back into card before it is saved.
      TQzBFieldList list;
      qztest::FieldsSet(list, card);
      // Code 02 goes in before 01, while the page is expected to show 01 first, so the order shown
      // is not the order written.
      tiral::GroupRowsWrite(list, tiral::kGroupPfrf,
                            {ExemptRow("02", {{1, "10"}, {6, "20"}}), ExemptRow("01", {{6, "5"}})});
      tiral::GroupRowsWrite(list, tiral::kGroupTo, {ExemptRow("07", {{2, "3"}})});
      tiral::GroupRowsWrite(list, tiral::kGroupFo, {ExemptRow("08", {{1, "1.25"}})});
      tiral::GroupRowsWrite(list, tiral::kGroupTr, {ExemptRow("T1", {{6, "1.5"}})});
      card = qztest::FieldsOf(list);
    }
    Cards(c_->FileCards, {card});
    Make();
    ASSERT_TRUE(form_->Activate());
  }
  // The index counts from 0, so 5 is June and 2 is March. After the month change the single card
  // is selected and its funds are shown again, which the checks on the lists rely on.
  void Month(int index) {
    form_->ComboBox1->SetItemIndex(index);
    form_->ComboBox1Change();
    ASSERT_EQ(List().ListBox->Count(), 1);
    List().RowSelect(0);
    form_->ShowCardFunds(List().SelectedRow());
  }
  // The entry is dereferenced without a check, so a page that has no list, such as the territorial
  // one under the 2015 rules, must not be passed here or to Rows, Header and Footer.
  TQzMasterColLi& Of(TOlderPage p) { return *form_->Masters[std::size_t(p)]->List; }
  // The list's rows as shown: code, year's sum, month's value.
  std::vector<std::string> Rows(TOlderPage p) {
    std::vector<std::string> out;
    TQzMasterColLi& l = Of(p);
    for (int i = 0; i < l.ListBox->Count(); ++i) {
      // A position in the list box is turned into a row number first, because cells are read by
      // row. Column 2, the exemption's name, is left out of the result.
      const int r = l.RowOfIndex(i);
      out.push_back(l.CellGetByColumn(1, r) + "|" + l.CellGetByColumn(3, r) + "|" + l.CellGetByColumn(4, r));
    }
    return out;
  }
  std::string Header(TOlderPage p, int column) { return Of(p).ColumnOf(column)->Caption; }
  std::string Footer(TOlderPage p, int column) { return Of(p).HeaderDown->Section(column).text; }
};

TEST_F(OlderWindowPages, TheFiveListsShowTheCardsRowsOfTheMonth) {
  Open("2012");
  Month(5);
  const TOlderPage all[] = {kPagePension, kPageFederal, kPageTerritorial, kPageSocial, kPageAccident};
  // The names stand in the same order as the pages above, and the social and accident pages share
  // one name.
  const std::string_view names[] = {"Наименование льгот по ПФРФ"_cp, "Наименование льгот по ФОМС"_cp,
                                    "Наименование льгот по ТОМС"_cp, "Наименование льгот по ФСС"_cp,
                                    "Наименование льгот по ФСС"_cp};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(form_->Masters[std::size_t(all[i])], nullptr);
    EXPECT_EQ(Header(all[i], 1), S("Код вычета"_cp));
    EXPECT_EQ(Header(all[i], 2), S(names[i]));
    EXPECT_EQ(Header(all[i], 3), S("Сумма с начала года"_cp));
    EXPECT_EQ(Header(all[i], 4), S("Сумма за Июнь"_cp));
  }
  // by code, the year's sum to June, June's value as stored
  EXPECT_EQ(Rows(kPagePension), (std::vector<std::string>{"01|5.00|5", "02|30.00|20"}));
  // Up to June code 01 has 5 and code 02 has 10 + 20 = 30, which gives 35.00.
  EXPECT_EQ(Footer(kPagePension, 3), "35.00");
  // June alone gives 5 + 20 = 25.
  EXPECT_EQ(Footer(kPagePension, 4), "25");  // the stored values' own decimals
  EXPECT_EQ(Rows(kPageTerritorial).size(), 1u);
  // Eight characters cover the code and the year's sum. June's own value is not compared, as this
  // row has an amount for February only.
  EXPECT_EQ(Rows(kPageTerritorial)[0].substr(0, 8), "07|3.00|");
  EXPECT_EQ(Rows(kPageFederal)[0].substr(0, 8), "08|1.25|");
  // Open writes no rows for this page's group.
  EXPECT_TRUE(Rows(kPageSocial).empty());
  EXPECT_EQ(Rows(kPageAccident), (std::vector<std::string>{"T1|1.50|1.5"}));
  // another month renames column 4 in every list and sums to it
  Month(2);
  for (TOlderPage p : all) EXPECT_EQ(Header(p, 4), S("Сумма за Март"_cp)) << p;
  // Up to March only January's 10 counts for code 02. It is still the second row, so code 01 stays
  // listed although its one amount is in June.
  EXPECT_EQ(Rows(kPagePension)[1].substr(0, 9), "02|10.00|");
  form_->FormClose();
}

TEST_F(OlderWindowPages, TheListsAreForReadingOnly) {
  Open("2012");
  Month(5);
  for (const auto& m : form_->Masters) {
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->PanelButton->Visible());
    // A row is selected where there is one, so the buttons are checked as disabled on a filled
    // list too and not just on an empty one.
    if (m->List->ListBox->Count() > 0) m->List->IndexSelect(0);
    m->List->DoChange();
    EXPECT_FALSE(m->BitBtnAdd->Enabled());
    EXPECT_FALSE(m->BitBtnEdit->Enabled());
    EXPECT_FALSE(m->BitBtnDel->Enabled());
    // no key runs a command
    bool ran = false;
    // All three commands share one handler, so a single flag shows whether any key reached any of
    // them.
    m->OnAdd = m->OnEdit = m->OnDelete = [&](TQzMaster&) { ran = true; };
    for (ui::Key k : {ui::key::Insert, ui::key::Return, ui::key::Delete, ui::key::Space}) {
      ui::Key key = k;
      m->DoKey(key, 0);
    }
    EXPECT_FALSE(ran);
  }
  form_->FormClose();
}

TEST_F(OlderWindowPages, The2015WindowHasFourListsWithTheirCaptions) {
  // The rules have to be set before Open, which makes the window.
  rules_ = Main2015Rules();
  Open("2015");
  Month(5);
  EXPECT_EQ(form_->Masters[kPageTerritorial], nullptr);
  const std::pair<TOlderPage, std::string_view> lists[] = {{kPagePension, "Наименование льгот по ПФРФ"_cp},
                                                           {kPageFederal, "Наименование льгот по ФОМС"_cp},
                                                           {kPageSocial, "Наименование льгот по ФСС"_cp},
                                                           {kPageAccident, "Наименование льгот по ФСС"_cp}};
  for (auto [p, name] : lists) {
    // This check comes before Header, which would dereference a null entry.
    ASSERT_NE(form_->Masters[std::size_t(p)], nullptr) << p;
    EXPECT_EQ(Header(p, 2), S(name)) << p;
    EXPECT_EQ(Header(p, 4), S("Сумма за Июнь"_cp)) << p;
  }
  // The pension rows match those of the 2012 window, since Open writes the same card for either
  // year.
  EXPECT_EQ(Rows(kPagePension), (std::vector<std::string>{"01|5.00|5", "02|30.00|20"}));
  form_->FormClose();
}

// Showing the pension page gives the print menu its captions back.
TEST_F(OlderWindowPages, ThePensionPageNamesThePrintItems) {
  Open("2012");
  // Marker texts make it visible when the captions are replaced.
  form_->MenuPrintSv->SetCaption("x");
  form_->MenuPrintMen->SetCaption("y");
  // the window is not shown: the page changes as the platform would report them
  ui::PageControl& pages = *form_->PageControl1;
  pages.SetActivePage(form_->Tabs[kPageSocial]);
  pages.OnChange(&pages);
  // Moving to the social page leaves the marker in place, so the later change comes from the
  // pension page and not from every page change.
  EXPECT_EQ(form_->MenuPrintSv->Caption(), "x");
  pages.SetActivePage(form_->Tabs[kPagePension]);
  pages.OnChange(&pages);
  EXPECT_EQ(form_->MenuPrintSv->Caption(), S("Сводная карточка"_cp));
  EXPECT_EQ(form_->MenuPrintMen->Caption(), S("Карточка человека"_cp));
  form_->FormClose();
}

}  // namespace
