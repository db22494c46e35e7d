// The older window's print menu over the 2010 build's frame, in-process,
// with the real sister modules and the installed rate tables: each
// document written into the print folder, read back by LibreOffice and its
// figures checked; the window held and given back; "Стоп"; the selections
// over the month's payroll cards and the old payroll's dBase files; a
// print folder that cannot be written; the viewer's one argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tiral/DBaseLists.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral/tests/fund_cards.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::Fields;
using namespace tiral::older;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// A card of the older builds: its person, tariff, payments from January
// (an empty one left out) and exemption rows.
struct Card {
  std::string person, tariff = "01";
  std::vector<std::string> pay;
  tiraltest::TGroupRows rows = {};
};

// A person of the personnel module: key, tab number, surname, birth date, residency.
struct Person {
  std::string key, tab, surname, born, residency = "1";
};

class OlderWindowPrints : public qztest::OlderWindow {
 protected:
  OlderWindowPrints() {
    PlaceAll();
    qztest::Recorder(tools_, "viewer");
  }
  ~OlderWindowPrints() override {
    if (form_) form_->FormClose();
    form_.reset();
  }

  // The 2010 window over these persons and cards, the month box at `month`
  // (1..12), the viewer the recording program.
  void Window(const std::vector<Person>& persons, const std::vector<Card>& cards, int month = 12,
              const std::string& year = "2010") {
    Year(year);
    std::vector<Fields> people;
    for (const Person& p : persons) {
      Fields f = {{S("К"_cp), p.key},
                  {S("П"_cp), " "},
                  {S("ФН"_cp), p.tab},
                  {S("ФФ"_cp), p.surname},
                  {S("ФС"_cp), p.residency}};
      if (!p.born.empty()) f.emplace_back(S("ФДр"_cp), p.born);
      people.push_back(f);
    }
    Persons(year, people);
    ASSERT_TRUE(tiral::SetYearPaths(*c_, year));
    const std::string system = plat::NativePath(c_->PathSystem).value();
    fs::create_directories(system);
    for (const char* t : {"VozPf", "Brimo", "FssTax"})
      fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t + ".QzB", system + t + ".QzB",
                    fs::copy_options::overwrite_existing);
    const std::string file = plat::NativePath(c_->FileCards).value_or(c_->FileCards);
    {
      tiral::TMainUse use;
      qztest::MakeByUse(use, file, {});
    }
    TQzBase b;
    b.Assign(file);
    ASSERT_TRUE(b.BaseOpen());
    int key = 0;
    for (const Card& card : cards) {
      b.FieldsClear();
      b.FieldAdd(tiral::kCardKey, std::to_string(++key));
      b.FieldAdd(tiral::kCardPerson, card.person);
      if (!card.tariff.empty()) b.FieldAdd(tiral::kCardTariff, card.tariff);
      for (std::size_t m = 0; m < card.pay.size(); ++m)
        if (!card.pay[m].empty()) b.FieldAdd(tiral::AmountCode(int(m) + 1), card.pay[m]);
      for (int g = 0; g < tiral::kGroupCount; ++g) {
        std::vector<tiral::TExemptRow> group;
        for (const auto& [of, row] : card.rows)
          if (of == g) group.push_back(row);
        if (!group.empty()) tiral::GroupRowsWrite(b, tiral::TCardGroup(g), group);
      }
      ASSERT_TRUE(b.RecordAppend());
    }
    ASSERT_TRUE(b.BaseClose());
    Make();
    ASSERT_TRUE(form_->Activate());
    form_->ComboBox1->SetItemIndex(month - 1);
    form_->ComboBox1Change();
    form_->Records.Local.Viewer = tools_ / "viewer";
    ASSERT_EQ(form_->View->ListBox->Count(), int(cards.size()));
  }
  // The list's row of the card of this person.
  int RowOf(const std::string& person) {
    for (int r = 0; r < form_->View->ListBox->Count(); ++r)
      if (form_->View->CellGetByColumn(kColPerson, r) == person) return r;
    return -1;
  }
  std::string Rtf(const std::string& name) const { return c_->PathRtf + name; }
  std::string Read(const std::string& name) const {
    std::ifstream in(plat::NativePath(Rtf(name)).value_or(Rtf(name)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The document's table rows as LibreOffice reads them (UTF-8); empty
  // without LibreOffice.
  std::vector<std::string> Rows(const std::string& name) {
    if (soffice_.empty()) return {};
    return qztest::TableRows(qztest::FlatOdf(readback_, soffice_, plat::NativePath(Rtf(name)).value_or(Rtf(name))));
  }
  // The first row that begins with `head` (UTF-8), cells after it split.
  static std::vector<std::string> Cells(const std::vector<std::string>& rows, const std::string& head) {
    for (const std::string& r : rows)
      if (r.starts_with(head)) {
        std::vector<std::string> cells;
        std::size_t at = 0;
        while (true) {
          const std::size_t bar = r.find('|', at);
          cells.push_back(r.substr(at, bar - at));
          if (bar == std::string::npos) break;
          at = bar + 1;
        }
        return cells;
      }
    return {};
  }
  // The cells of the row after the first that begins with `head`.
  static std::vector<std::string> CellsAfter(const std::vector<std::string>& rows, const std::string& head) {
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
      if (rows[i].starts_with(head)) return Cells({rows[i + 1]}, "");
    return {};
  }
  static bool Has(const std::vector<std::string>& rows, const std::string& part) {
    for (const std::string& r : rows)
      if (r.find(part) != std::string::npos) return true;
    return false;
  }
  bool NeedsReadback() {
    if (soffice_.empty()) {
      ADD_FAILURE() << "LibreOffice is needed to read the documents back";
      return false;
    }
    return true;
  }
  void ExpectGivenBack() {
    EXPECT_TRUE(form_->PanelMain->Enabled());
    EXPECT_FALSE(form_->ButtonStop->Visible());
    EXPECT_FALSE(form_->ButtonStop->Enabled());
    EXPECT_FALSE(form_->LabelProcess->Visible());
    EXPECT_EQ(form_->LabelProcess->Caption(), "");
    EXPECT_TRUE(form_->MainMenuPrint->Enabled());
  }
  // "Стоп" pressed at the run's first message pump.
  void StopAtFirstPump() {
    ui_->OnPump = [this] {
      if (form_->ButtonStop->Visible() && form_->ButtonStop->Enabled()) form_->ButtonStop->OnClick(form_->ButtonStop);
    };
  }
  void Click(ui::MenuItem* item) { item->OnClick(item); }
  // The summary card of the whole organisation under `rules` in `year`, one
  // person paid 1000.00 in January, the year's medical rates `foms` and
  // `toms`, as LibreOffice reads it back; empty without LibreOffice.
  std::vector<std::string> OneSummary(const TOlderMainRules& rules, const std::string& year, const std::string& foms,
                                      const std::string& toms) {
    rules_ = rules;
    Window({{"P1", "10", S("Волков"_cp)}}, {{"P1", "01", {"1000.00"}}}, 1, year);
    if (HasFatalFailure()) return {};
    form_->Records.Year.RateFoms = foms;
    form_->Records.Year.RateToms = toms;
    Click(form_->N1);
    ExpectGivenBack();
    if (!NeedsReadback()) return {};
    return Rows("Ulmar.rtf");
  }

  qztest::TempDir tools_, readback_;
  std::string soffice_ = qztest::FindSoffice();
};

// ---- The person card ----

TEST_F(OlderWindowPrints, NoRowSelectedNoFileAndNoMessage) {
  Window({}, {});
  Click(form_->MenuPrintMen);
  EXPECT_FALSE(fs::exists(plat::NativePath(Rtf("KartL.rtf")).value()));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
  ExpectGivenBack();
}

// The rate box's rows: СЧ, НЧ, ФФОМС, ТФОМС and ФСС.
std::string RateBox(const std::vector<std::string>& rows) {
  std::string out;
  bool first = true;
  for (std::string_view head : {"ОПС|СЧ|"_cp, "НЧ|"_cp, "ОМС|ФФОМС|"_cp, "ТФОМС|"_cp, "ФСС|"_cp}) {
    const std::string h = plat::Cp1251ToUtf8(head);  // the read-back's UTF-8
    std::string cell = "?";
    for (const std::string& r : rows)
      if (r.starts_with(h) && r.find('|', h.size()) == std::string::npos) {
        cell = r.substr(h.size());
        break;
      }
    out += (first ? "" : " ") + cell;
    first = false;
  }
  return out;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  return all;
}

TEST_F(OlderWindowPrints, ThePersonCardWithThe2010RateBox) {
  Window({{"P1", "10", S("Волков"_cp), "19800115"}, {"P2", "11", S("Абрамов"_cp)}},
         {{"P1", "01", {"1000.00", "1000.00"}}, {"P2", "01", {"500.00"}}}, 2);
  form_->Records.Year.RateFoms = "3.1";
  form_->Records.Year.RateToms = "2";
  struct {
    const char* person;
    std::string name, box, paid;
  } cases[] = {
      // born in 1980: the scale's 14 and 6; the medical rates the year's, no social rate
      {"P1", U("Волков"_cp), "14 6 3.1 2 ", "2000.00"},
      // no birth date: no band, the pension cells empty
      {"P2", U("Абрамов"_cp), "  3.1 2 ", "500.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.person);
    form_->View->RowSelect(RowOf(c.person));
    fs::remove(tools_ / "seen.txt");
    Click(form_->MenuPrintMen);
    ExpectGivenBack();
    EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf("KartL.rtf")).value() + "\n");
    const std::string doc = Read("KartL.rtf");
    // no minimum row height in the person block
    EXPECT_EQ(doc.find("\\trrh227"), std::string::npos);
    if (!NeedsReadback()) return;
    const std::vector<std::string> rows = Rows("KartL.rtf");
    EXPECT_EQ(RateBox(rows), c.box) << Joined(rows);
    EXPECT_TRUE(Has(rows, c.name)) << Joined(rows);
    // no tariff code after the line to underline
    EXPECT_TRUE(Has(rows, U("(нужное подчеркнуть)|Код тарифа||%"_cp))) << Joined(rows);
    const std::vector<std::string> paid = Cells(rows, U("с начала года|"_cp));
    ASSERT_GT(paid.size(), 2u) << Joined(rows);
    EXPECT_EQ(paid[2], c.paid);
  }
}

// A card holding an amount the suite's money cannot hold writes no document
// that reads it, told with the file, the card and the field; the other
// person's card prints.
TEST_F(OlderWindowPrints, AnAbsurdAmountWritesNoDocumentThatReadsIt) {
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}},
         {{"P1", "01", {"1000.00"}}, {"P2", "01", {std::string(40, '9')}}}, 1);
  struct {
    const char* file;
    plat::ui::MenuItem* item;
  } cases[] = {{"KartL.rtf", form_->MenuPrintMen}, {"Ulmar.rtf", form_->N1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    form_->View->RowSelect(RowOf("P2"));
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    Click(c.item);
    ExpectGivenBack();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(S("\rНедопустимая сумма в файле\r\""_cp)), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find(S("\rЗапись: К=\"2\"\rПоле: \"ИТ01\""_cp)), std::string::npos);
    EXPECT_FALSE(fs::exists(plat::NativePath(Rtf(c.file)).value()));
    EXPECT_TRUE(qztest::NothingSeen(tools_));
  }
  form_->View->RowSelect(RowOf("P1"));
  Click(form_->MenuPrintMen);
  EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf("KartL.rtf")).value() + "\n");
}

// The 2014 build's person card: its table's ПФСт, never a funded rate.
TEST_F(OlderWindowPrints, ThePersonCardWithThe2014RateBox) {
  rules_ = Main2014Rules();
  Window({{"P1", "10", S("Волков"_cp), "19800115"}, {"P2", "11", S("Абрамов"_cp), "19800115"}},
         {{"P1", "01", {"1000.00"}}, {"P2", "09", {"1000.00"}}}, 1, "2014");
  const std::string system = plat::NativePath(c_->PathSystem).value();
  fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/Drovan14.QzB", system + "Drovan14.QzB",
                fs::copy_options::overwrite_existing);
  form_->Records.Year.RateFoms = "5.1";
  form_->Records.Year.RateToms = "";
  // a tariff the table has no band for: "СЧ" empty as well
  for (auto [person, box] : {std::pair{"P1", "22  5.1  "}, std::pair{"P2", "  5.1  "}}) {
    SCOPED_TRACE(person);
    form_->View->RowSelect(RowOf(person));
    fs::remove(tools_ / "seen.txt");
    Click(form_->MenuPrintMen);
    ASSERT_FALSE(qztest::Seen(tools_).empty());
    if (!NeedsReadback()) return;
    const std::vector<std::string> rows = Rows("KartL.rtf");
    EXPECT_EQ(RateBox(rows), box) << Joined(rows);
  }
}

// ---- The summaries ----

TEST_F(OlderWindowPrints, TheSummaryCardAddsThePersons) {
  // P1's territorial exemption makes its medical bases a combined text,
  // which counts as zero; P3 has no payments and counts with zeros
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}, {"P3", "12", S("Борисов"_cp)}},
         {{"P1", "01", {"1000.00"}, {{tiral::kGroupTo, tiraltest::ExemptRow("9.2", {"100.00"})}}},
          {"P2", "01", {"500.00", "500.00"}},
          {"P3", "01", {}}},
         2);
  form_->Records.Year.RateFoms = "3.1";
  form_->Records.Year.RateToms = "2";
  Click(form_->N1);
  ExpectGivenBack();
  EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf("Ulmar.rtf")).value() + "\n");
  if (!NeedsReadback()) return;
  const std::vector<std::string> rows = Rows("Ulmar.rtf");
  const std::vector<std::string> paid = Cells(rows, U("Выплаты"_cp));
  ASSERT_GT(paid.size(), 4u) << Joined(rows);
  EXPECT_EQ(paid[2], "1500.00");
  EXPECT_EQ(paid[3], "500.00");
  const std::vector<std::string> medical = Cells(rows, U("База для начисления страховых взносов на ОМС|"_cp));
  ASSERT_GT(medical.size(), 4u) << Joined(rows);
  EXPECT_EQ(medical[2], "500.00");
  EXPECT_EQ(medical[3], "500.00");
  // and so far (the row after it)
  const std::vector<std::string> medicalSoFar = CellsAfter(rows, U("База для начисления страховых взносов на ОМС|"_cp));
  ASSERT_GT(medicalSoFar.size(), 3u) << Joined(rows);
  EXPECT_EQ(medicalSoFar[1], "500.00");
  EXPECT_EQ(medicalSoFar[2], "1000.00");
  // the head: the whole organisation, the year's medical rates
  EXPECT_TRUE(Has(rows, U("Вся организация"_cp))) << Joined(rows);
  EXPECT_EQ(RateBox(rows), "  3.1 2 ") << Joined(rows);
}

// The window closed while a print lets its messages through: the close
// waits for the print (which still asks the modules the close releases), so
// the document is written and shown before the window closes.
TEST_F(OlderWindowPrints, TheWindowClosedDuringAPrintClosesOnceItIsOver) {
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}},
         {{"P1", "01", {"1000.00"}}, {"P2", "01", {"500.00"}}}, 1);
  int closes = 0;
  bool asked = false, closedWhilePrinting = false;
  form_->OnClose = [&](ui::Object*, ui::CloseAction&) {
    ++closes;
    closedWhilePrinting = !form_->PanelMain->Enabled();
    form_->FormClose();
  };
  ui_->OnPump = [&] {
    if (asked || !form_->ButtonStop->Visible()) return;
    asked = true;
    form_->Close();
  };
  Click(form_->N1);
  ui_->OnPump = nullptr;
  EXPECT_TRUE(asked);
  EXPECT_EQ(closes, 0);
  ui::App().ProcessMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(closedWhilePrinting);
  EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf("Ulmar.rtf")).value() + "\n");
}

TEST_F(OlderWindowPrints, TheAlternativeSummaryLeavesOutWhoWasNotPaid) {
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}, {"P3", "12", S("Борисов"_cp)}},
         {{"P1", "01", {"1000.00"}}, {"P2", "01", {}}, {"P3", "01", {"", "3000.00"}}}, 2);
  // a message pass after each of the three persons, the list, the panel and
  // the menus held, "Стоп" shown, the label empty
  int held = 0;
  ui_->OnPump = [&] {
    if (!form_->PanelMain->Enabled() && form_->ButtonStop->Visible() && form_->ButtonStop->Enabled() &&
        form_->LabelProcess->Visible() && form_->LabelProcess->Caption().empty() && !form_->MainMenuPrint->Enabled())
      ++held;
  };
  Click(form_->N4);
  EXPECT_EQ(held, 3);
  ui_->OnPump = nullptr;
  ExpectGivenBack();
  EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf("Ulmar_Qz.rtf")).value() + "\n");
  if (!NeedsReadback()) return;
  const std::vector<std::string> rows = Rows("Ulmar_Qz.rtf");
  EXPECT_FALSE(Has(rows, U("Абрамов"_cp))) << Joined(rows);
  const std::vector<std::string> total = Cells(rows, U("ИТОГО"_cp));
  ASSERT_GT(total.size(), 1u) << Joined(rows);
  EXPECT_EQ(total[1], "4000.00");
}

// The quarter's heads by the month box; tariff "03": 60 % of the base and
// the disabled persons' columns.
TEST_F(OlderWindowPrints, TheAccidentTableOfTheQuarter) {
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}},
         {{"P1", "03", {"1000.00", "1000.00", "1000.00"}}, {"P2", "01", {"", "", "500.00"}}}, 1);
  form_->Records.Year.RateAccident = "0.2";
  struct {
    int month;
    std::string head, first, total;
  } cases[] = {
      {1, U("всего|Январь|----|----|всего|Январь|----|----|"_cp),
       // a missing month's amounts empty, in the total "0.00"
       "10 0.2% 60%|" + U("Волков"_cp) +
           "|1000.00|1000.00|||0.00||||1000.00|1000.00|||0.2% *60% 1.20|0.2% *60% 1.20|0.2% *60%|0.2% *60%",
       "|" + U("ИТОГО"_cp) +
           "|1000.00|1000.00|0.00|0.00|0.00|0.00|0.00|0.00|1000.00|1000.00|0.00|0.00|1.20|1.20|0.00|0.00"},
      {2, U("всего|Январь|Февраль|----|всего|Январь|Февраль|----|"_cp), "", ""},
      {3, U("всего|Январь|Февраль|Март|всего|Январь|Февраль|Март|"_cp), "",
       "|" + U("ИТОГО"_cp) +
           "|3500.00|1000.00|1000.00|1500.00|0.00|0.00|0.00|0.00|3000.00|1000.00|1000.00|1000.00|4.60|1.20|1.20|2.20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    form_->ComboBox1->SetItemIndex(c.month - 1);
    form_->ComboBox1Change();
    fs::remove(tools_ / "seen.txt");
    Click(form_->N5);
    ExpectGivenBack();
    EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf("TrFss.rtf")).value() + "\n");
    if (!NeedsReadback()) return;
    const std::vector<std::string> rows = Rows("TrFss.rtf");
    EXPECT_TRUE(Has(rows, c.head)) << Joined(rows);
    // P2 is paid from March only
    EXPECT_EQ(Has(rows, U("Абрамов"_cp)), c.month == 3) << Joined(rows);
    if (!c.first.empty()) {
      EXPECT_TRUE(Has(rows, c.first)) << Joined(rows);
    }
    if (!c.total.empty()) {
      EXPECT_TRUE(Has(rows, c.total)) << Joined(rows);
    }
  }
}

// The accident rate by the list's residency column: "2" takes the year's
// rate for non-residents, any other value the usual one.
TEST_F(OlderWindowPrints, TheAccidentRateByResidency) {
  Window({{"P1", "10", S("Волков"_cp), "", "1"}, {"P2", "11", S("Абрамов"_cp), "", "2"}},
         {{"P1", "01", {"1000.00"}}, {"P2", "01", {"1000.00"}}}, 1);
  form_->Records.Year.RateAccident = "0.2";
  form_->Records.Year.ForeignRateAccident = "1.5";
  Click(form_->N5);
  ExpectGivenBack();
  if (!NeedsReadback()) return;
  const std::vector<std::string> rows = Rows("TrFss.rtf");
  EXPECT_TRUE(Has(rows, "10 0.2%|" + U("Волков"_cp) + "|1000.00|1000.00|")) << Joined(rows);
  EXPECT_TRUE(Has(rows, "11 1.5%|" + U("Абрамов"_cp) + "|1000.00|1000.00|")) << Joined(rows);
  EXPECT_TRUE(Has(rows, "|0.2% 2.00|")) << Joined(rows);
  EXPECT_TRUE(Has(rows, "|1.5% 15.00|")) << Joined(rows);
}

// "Стоп" at the first person: the alternative summary keeps that person,
// the total and the end; the summary card is left empty; each tells it was
// cancelled and shows nothing.
TEST_F(OlderWindowPrints, StopDuringTheSummaries) {
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}},
         {{"P1", "01", {"1000.00"}}, {"P2", "01", {"2000.00"}}}, 1);
  StopAtFirstPump();
  for (auto [item, file] : {std::pair{form_->N4, "Ulmar_Qz.rtf"}, std::pair{form_->N1, "Ulmar.rtf"}}) {
    SCOPED_TRACE(file);
    qztest::MsgScript messages(ui_);
    messages.Then("OK");
    Click(item);
    ExpectGivenBack();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Сообщение"_cp));
    EXPECT_EQ(messages.shown[0].text, S("\rФормирование документа отменено!\r"_cp) + Rtf(file) + "\r");
    EXPECT_TRUE(form_->StopRequested);
  }
  EXPECT_TRUE(qztest::NothingSeen(tools_));
  EXPECT_EQ(fs::file_size(plat::NativePath(Rtf("Ulmar.rtf")).value()), 0u);
  const std::string doc = Read("Ulmar_Qz.rtf");
  EXPECT_TRUE(doc.ends_with("}\r\n")) << doc.substr(doc.size() - 20);
  if (!NeedsReadback()) return;
  const std::vector<std::string> rows = Rows("Ulmar_Qz.rtf");
  EXPECT_TRUE(Has(rows, U("Волков"_cp) + "|1000.00|")) << Joined(rows);
  EXPECT_FALSE(Has(rows, U("Абрамов"_cp))) << Joined(rows);
  EXPECT_TRUE(Has(rows, U("ИТОГО"_cp) + "|1000.00|")) << Joined(rows);
}

// Over the limit with bases that differ: the question for each month past
// it; "Отменить" keeps June uncapped, July asked again and capped.
TEST_F(OlderWindowPrints, TheLimitQuestionDuringASummary) {
  Window({{"P1", "10", S("Волков"_cp)}},
         {{"P1",
           "01",
           {"80000", "80000", "80000", "80000", "80000", "50000", "30000"},
           {{tiral::kGroupFo, tiraltest::ExemptRow("9.2", {"1000"})},
            {tiral::kGroupFss, tiraltest::ExemptRow("9.2", {"2000"})}}}},
         7);
  ASSERT_EQ(form_->EditPredSym->Text(), "415000.00");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отменить"_cp)).Then(S("Выполнить"_cp));
  Click(form_->N1);
  ExpectGivenBack();
  ASSERT_EQ(messages.shown.size(), 2u);
  for (const auto& m : messages.shown) EXPECT_EQ(m.text, S("Значение налоговых баз по фондам не совпадают!"_cp));
  if (!NeedsReadback()) return;
  const std::vector<std::string> rows = Rows("Ulmar.rtf");
  const std::vector<std::string> base = Cells(rows, U("База для начисления страховых взносов на ОПС|"_cp));
  ASSERT_GT(base.size(), 8u) << Joined(rows);
  EXPECT_EQ(base[7], "50000.00");  // June uncapped
  const std::vector<std::string> over = Cells(rows, U("Сумма выплат, превышающая"_cp));
  ASSERT_GT(over.size(), 8u) << Joined(rows);
  EXPECT_EQ(over[7], "0.00");
  EXPECT_EQ(over[8], "30000.00");
}

// The 2014 build: a group summary prints nothing with either payroll.
TEST_F(OlderWindowPrints, GroupsPrintNothingIn2014) {
  rules_ = Main2014Rules();
  Window({{"P1", "10", S("Волков"_cp)}}, {{"P1", "01", {"1000.00"}}}, 1);
  for (const char* payroll : {"0", "1"}) {
    SCOPED_TRACE(payroll);
    form_->Records.Year.PayrollType = payroll;
    // with the new payroll the window tells that groups are not there
    qztest::MsgScript messages(ui_);
    if (payroll == std::string("1")) messages.Then(S("Ок"_cp)).Then(S("Ок"_cp));
    for (ui::MenuItem* item : {form_->N3, form_->N7}) Click(item);
    EXPECT_TRUE(messages.Done());
    EXPECT_FALSE(fs::exists(plat::NativePath(Rtf("Ulmar.rtf")).value()));
    EXPECT_FALSE(fs::exists(plat::NativePath(Rtf("Ulmar_Qz.rtf")).value()));
  }
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// The summary card's rate box in the later builds: 2014's the year's
// medical rates as in 2010 (an empty one left empty), 2015's none at all.
TEST_F(OlderWindowPrints, TheSummaryHeadOf2014) {
  const std::vector<std::string> rows = OneSummary(Main2014Rules(), "2014", "5.1", "");
  if (rows.empty()) return;
  EXPECT_TRUE(Has(rows, U("Вся организация"_cp))) << Joined(rows);
  EXPECT_EQ(RateBox(rows), "  5.1  ") << Joined(rows);
}

TEST_F(OlderWindowPrints, TheSummaryHeadOf2015) {
  const std::vector<std::string> rows = OneSummary(Main2015Rules(), "2015", "5.1", "2");
  if (rows.empty()) return;
  EXPECT_EQ(RateBox(rows), "    ") << Joined(rows);
  const std::vector<std::string> paid = Cells(rows, U("Выплаты"_cp));
  ASSERT_GT(paid.size(), 2u) << Joined(rows);
  EXPECT_EQ(paid[2], "1000.00");
}

// ---- The selections ----

// Department "3" of the month's payroll cards (ЗАР 1): P1 in it, P2 in
// another, P3 unknown to the personnel module (an empty tab number, which
// matches the card without one in department 3, yet belongs nowhere).
TEST_F(OlderWindowPrints, TheDepartmentOfTheMonthsPayrollCards) {
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}},
         {{"P1", "01", {"1000.00"}}, {"P2", "01", {"2000.00"}}, {"P3", "01", {"4000.00"}}}, 1);
  form_->Records.Year.PayrollType = "1";
  const std::string data = plat::NativePath(c_->PathWinOrvelData).value();
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(qztest::CardFile(data, 2010, 1), karsen::TCardFields::Older,
                      {{{S(karsen::kKey), "1"}, {S(karsen::kTabNumber), ""}, {S(karsen::kOtdel), "3"}},
                       {{S(karsen::kKey), "2"}, {S(karsen::kTabNumber), "10"}, {S(karsen::kOtdel), " 3"}},
                       {{S(karsen::kKey), "3"}, {S(karsen::kTabNumber), "11"}, {S(karsen::kOtdel), "4"}}});
  }
  form_->OnPrintSummary(true, "3", "");
  ExpectGivenBack();
  if (!NeedsReadback()) return;
  std::vector<std::string> rows = Rows("Ulmar_Qz.rtf");
  EXPECT_TRUE(Has(rows, U("Волков"_cp))) << Joined(rows);
  EXPECT_FALSE(Has(rows, U("Абрамов"_cp))) << Joined(rows);
  EXPECT_TRUE(Has(rows, U("ИТОГО"_cp) + "|1000.00|")) << Joined(rows);
  // without the month's file nobody passes: the grid's cells empty
  fs::remove(qztest::CardFile(data, 2010, 1));
  form_->OnPrintSummary(false, "3", "");
  rows = Rows("Ulmar.rtf");
  const std::vector<std::string> paid = Cells(rows, U("Выплаты"_cp));
  ASSERT_EQ(paid.size(), 14u) << Joined(rows);
  for (std::size_t m = 2; m < 14; ++m) EXPECT_EQ(paid[m], "") << m;
}

// The old payroll (ЗАР "0"): departments from "KARSEN.DBF", groups through
// "OTDEL.DBF"; the group picked in the window's dBase list.
TEST_F(OlderWindowPrints, TheOldPayrollsDepartmentsAndGroups) {
  Window({{"P1", "10", S("Волков"_cp)}, {"P2", "11", S("Абрамов"_cp)}, {"P3", "12", S("Борисов"_cp)}},
         {{"P1", "01", {"1000.00"}}, {"P2", "01", {"2000.00"}}, {"P3", "01", {"4000.00"}}}, 1);
  ASSERT_EQ(form_->Records.Year.PayrollType, "0");
  const std::string orvel = plat::NativePath(c_->PathOrvel).value();
  fs::create_directories(orvel);
  // person 10 twice: the first record decides, deleted or not
  qztest::DbfFile{.fields = {{"NOM", 'C', 5}, {"YCH", 'C', 4}},
                  .records = {{'*', {"010", " 3"}}, {' ', {"10", "4"}}, {' ', {"11", "4"}}, {' ', {"12", "5"}}}}
      .Write(orvel + "KARSEN.DBF");
  qztest::DbfFile{
      .fields = {{"N", 'C', 4}, {"NAME", 'C', 20}, {"IT", 'C', 4}},
      .records = {{' ', {"3", S("Цех"_cp), "A"}}, {' ', {"4", S("Склад"_cp), "B"}}, {' ', {"5", S("Гараж"_cp), "A"}}}}
      .Write(orvel + "OTDEL.DBF");
  struct {
    std::string department, group, total;
  } cases[] = {{"3", "", "1000.00"}, {"4", "", "2000.00"}, {"", "A", "5000.00"}, {"", "B", "2000.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.department + "/" + c.group);
    form_->OnPrintSummary(true, c.department, c.group);
    if (!NeedsReadback()) return;
    const std::vector<std::string> rows = Rows("Ulmar_Qz.rtf");
    EXPECT_TRUE(Has(rows, U("ИТОГО"_cp) + "|" + c.total + "|")) << Joined(rows);
  }
  // "По группам предприятия" of the alternative summary: the group of the
  // department chosen in the list
  ui_->Answer("FormDOtd", [&](ui::Form& f) {
    auto& picker = dynamic_cast<tiral::TFormDOtd&>(f);
    picker.View->KeySelect("5");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  fs::remove(tools_ / "seen.txt");
  Click(form_->N7);
  EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf("Ulmar_Qz.rtf")).value() + "\n");
  const std::vector<std::string> rows = Rows("Ulmar_Qz.rtf");
  EXPECT_TRUE(Has(rows, U("ИТОГО"_cp) + "|5000.00|")) << Joined(rows);
  EXPECT_FALSE(Has(rows, U("Абрамов"_cp))) << Joined(rows);
}

// ---- The file and the viewer ----

TEST_F(OlderWindowPrints, APrintFolderThatCannotBeWritten) {
  Window({{"P1", "10", S("Волков"_cp)}}, {{"P1", "01", {"1000.00"}}}, 1);
  c_->PathRtf = tree / "Missing/";
  form_->View->RowSelect(0);
  for (auto [item, file] : {std::pair{form_->MenuPrintMen, "KartL.rtf"}, std::pair{form_->N1, "Ulmar.rtf"},
                            std::pair{form_->N4, "Ulmar_Qz.rtf"}, std::pair{form_->N5, "TrFss.rtf"}}) {
    SCOPED_TRACE(file);
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    Click(item);
    ExpectGivenBack();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(messages.shown[0].text, S("\rОшибка создания файла:\r"_cp) + Rtf(file) + "\r");
  }
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// A print folder with a double quote and a blank: every document's path
// reaches the viewer whole, as its one argument.
TEST_F(OlderWindowPrints, TheViewerGetsThePathWhole) {
  Window({{"P1", "10", S("Волков"_cp)}}, {{"P1", "01", {"1000.00"}}}, 1);
  c_->PathRtf = tree / "Rt\"f 1/";
  fs::create_directories(plat::NativePath(c_->PathRtf).value());
  form_->View->RowSelect(0);
  for (auto [item, file] : {std::pair{form_->MenuPrintMen, "KartL.rtf"}, std::pair{form_->N1, "Ulmar.rtf"},
                            std::pair{form_->N4, "Ulmar_Qz.rtf"}, std::pair{form_->N5, "TrFss.rtf"}}) {
    SCOPED_TRACE(file);
    fs::remove(tools_ / "seen.txt");
    Click(item);
    EXPECT_EQ(qztest::Seen(tools_), plat::NativePath(Rtf(file)).value() + "\n");
  }
}

// No viewer set: the person and summary cards go to the desktop's opener;
// the alternative summary and the accident table start the viewer all the
// same, which tells it cannot start.
TEST_F(OlderWindowPrints, WithoutAViewer) {
  Window({{"P1", "10", S("Волков"_cp)}}, {{"P1", "01", {"1000.00"}}}, 1);
  form_->Records.Local.Viewer.clear();
  qztest::TempDir opener;
  qztest::Recorder(opener, "xdg-open", true);
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  form_->View->RowSelect(0);
  Click(form_->MenuPrintMen);
  Click(form_->N1);
  // the two openers run on their own: their lines in either order
  const std::string seen = qztest::SeenWhen(opener, 2000, [](const std::string& s) {
    return std::count(s.begin(), s.end(), '\n') >= 2;
  });
  for (ui::MenuItem* item : {form_->N4, form_->N5}) {
    SCOPED_TRACE(item->Name());
    qztest::MsgScript messages(ui_);
    messages.Then("OK");
    Click(item);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    EXPECT_NE(messages.shown[0].text.find(S("Ошибка выполнения команды:"_cp)), std::string::npos);
  }
  setenv("PATH", kept.c_str(), 1);
  const std::string card = plat::NativePath(Rtf("KartL.rtf")).value() + "\n";
  const std::string summary = plat::NativePath(Rtf("Ulmar.rtf")).value() + "\n";
  EXPECT_TRUE(seen == card + summary || seen == summary + card) << seen;
}

}  // namespace
