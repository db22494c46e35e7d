// The certificates' list on files written with the certificate record class:
// a row per rate section (at least one), the cells and pictures, the debt
// column on number texts, the footer counting sections; the file's
// dictionary with the mixed-alphabet codes byte for byte; the record's noun
// and display name.
#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "library/base/QzDate.h"
#include "library/dialogs/QzForm.h"
#include "library/tests/qzbase_files.h"
#include "modules/Gorva218a/P050View.h"
#include "modules/Gorva218a/tests/gorva_files.h"

namespace gorva_test {
namespace {

namespace ui = plat::ui;
using namespace p050;

// Each test writes a certificate file through the record class and checks what comes back from it.
// The list tests use the fixture, which builds a form, a panel and the view headless; Fill writes
// the file, points the view's Use at it and refills the list, and Cell, Image and Footer then read
// the result by shown index. Fill therefore has to run before any of those readers. The last two
// tests need no window: one reads the file's dictionary record back directly, the other asks the
// record class for its noun and display name.
class CertificateList : public ::testing::Test {
 public:
  CertificateList() {
    // A failure reported by the headless UI would otherwise pass unnoticed, so it is turned into a
    // test failure.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    form_ = std::make_unique<TQzFormMain>();
    form_->SetName("FormList");
    form_->SetClientSize(900, 400);
    panel_ = new ui::Panel(form_.get());
    panel_->SetName("PanelMain");
    panel_->SetParent(form_.get());
    panel_->SetAlign(ui::Align::Client);
    view_ = std::make_unique<TP050View>(panel_);
    view_->Form = form_.get();
    view_->ColumnsDefine();
  }
  // The view works on the form and the panel, so it has to go while both still exist.
  ~CertificateList() override { view_.reset(); }

  std::string File() const { return dir_ / "People.QzB"; }
  // Can be called again within one test: WriteCertificates removes the old file first, so nothing
  // from an earlier fill remains.
  void Fill(const std::vector<Fields>& certificates) {
    WriteCertificates(File(), certificates);
    view_->Use.SetFileName(File());
    view_->Refill(false, true, true, true);
  }
  int Rows() const { return view_->ListBox->Count(); }
  // A cell of the row shown at index (through CellText where the column shows so).
  std::string Cell(int index, TP050Column column) {
    // The shown index is a place in the sorted list, not a row number, so each reader translates
    // it first.
    const int row = view_->RowOfIndex(index);
    if (column == kP050Born) {
      std::string text;
      view_->CellText(column, row, "", text);
      return text;
    }
    return view_->CellGetByColumn(column, row);
  }
  // The picture as the list draws it: the column's own, then the list's answer.
  int Image(int index, TP050Column column) {
    // CellImage receives the picture by reference, so a column's own picture stays wherever the
    // list does not replace it.
    int image = view_->ColumnOf(column)->CellImage;
    view_->CellImage(column, view_->RowOfIndex(index), image);
    return image;
  }
  std::string Footer(TP050Column column) { return view_->HeaderDown->Section(column).text; }

  // Members are destroyed in reverse order, so ui_ has to stand before form_ and view_ to outlive
  // them.
  qztest::TempDir dir_;
  qztest::TestClock clock_;
  ui::HeadlessScope ui_;
  std::unique_ptr<TQzFormMain> form_;
  ui::Panel* panel_;
  std::unique_ptr<TP050View> view_;
};

Fields Person(const char* number, const char* surname) {
  return {{S(kNumber), number}, {S(kSurname), surname}, {S(kName), S("ИВАН"_cp)}, {S(kPatronymic), S("ИВАНОВИЧ"_cp)}};
}

// Rate and income are fixed and the tax sums are free, so they need not agree with 13% of
// 10000.00: the list shows stored sums.
Section Taxes(const char* computed, const char* advance, const char* withheld) {
  return {{S(kRate), "13"},
          {S(kIncome), "10000.00"},
          {S(kTaxComputed), computed},
          {S(kTaxAdvance), advance},
          {S(kTaxWithheld), withheld}};
}

TEST_F(CertificateList, RowsCellsAndPicturesOfTheCertificates) {
  struct Case {
    const char* name;
    std::vector<Fields> certificates;
    std::function<void(CertificateList&)> check;
  } cases[] = {
      {"three sections give three rows, the footer three more",
       {Certificate("1", Person("1", "A"), {Taxes("1", "0", "1"), Taxes("2", "0", "2"), Taxes("3", "0", "3")}),
        Certificate("2", Person("2", "B"), {})},
       [](CertificateList& t) {
         // Three sections give three rows, and the certificate without sections still gives one.
         ASSERT_EQ(t.Rows(), 4);
         for (int i = 0; i < 3; ++i) {
           EXPECT_EQ(t.Cell(i, kP050Number), "1");
           EXPECT_EQ(t.Cell(i, kP050Surname), "A");
           std::string code;
           // Every section's row leads back to the same record key, which is what commands on a
           // row rely on.
           t.view_->ItemCodes->CodeOf(t.view_->RowOfIndex(i), "", code);
           EXPECT_EQ(code, "1");
         }
         EXPECT_EQ(t.Cell(2, kP050Computed), "3");
         // The number column's footer counts rows, 3 + 1, not the two certificates, while the sums
         // add up over sections: 1 + 2 + 3 = 6 and 3 x 10000.00.
         EXPECT_EQ(t.Footer(kP050Number), "4");
         EXPECT_EQ(t.Footer(kP050Computed), "6");
         EXPECT_EQ(t.Footer(kP050Income), "30000.00");
         EXPECT_THAT(t.view_->RowCodes(), testing::ElementsAre("1", "1", "1", "2"));
       }},
      {"no sections, or a section count of 0: one row of section 0",
       {Certificate("1", Person("1", "A"), {}),
        Certificate("2", {{S(kNumber), "2"}, {S(kSections), "0"}, {p050::Section(0, kTaxComputed), "5"}}, {})},
       [](CertificateList& t) {
         ASSERT_EQ(t.Rows(), 2);
         // Without a stored rate only the percent sign is left.
         EXPECT_EQ(t.Cell(0, kP050Rate), "%");
         EXPECT_EQ(t.Cell(1, kP050Computed), "5");
       }},
      {"the debt on number texts",
       {Certificate("1", Person("1", "A"), {Taxes("1000", "1200", "0")}),
        Certificate("2", Person("2", "B"), {Taxes("1000", "0", "900")}),
        Certificate("3", Person("3", "C"), {Taxes("1000", "0", "1100")})},
       [](CertificateList& t) {
         ASSERT_EQ(t.Rows(), 3);
         // An advance above the computed tax does not make the debt negative: 1000 less 1200
         // counts as 0, and 0 less 0 withheld stays 0.
         EXPECT_EQ(t.Cell(0, kP050Debt), "0");
         EXPECT_EQ(t.Image(0, kP050Debt), -1);
         EXPECT_EQ(t.Cell(1, kP050Debt), "100");
         EXPECT_EQ(t.Image(1, kP050Debt), kP050ImageDebt);
         // Withholding too much does go below zero, 1000 - 1100 = -100, but only a debt above zero
         // gets the picture.
         EXPECT_EQ(t.Cell(2, kP050Debt), "-100");
         EXPECT_EQ(t.Image(2, kP050Debt), -1);
       }},
      {"a tax not withheld of 0 shows empty, the excess as stored",
       {Certificate("1", Person("1", "A"), {{{S(kTaxNotWithheld), "0"}, {S(kTaxExcess), "12"}}})},
       [](CertificateList& t) {
         EXPECT_EQ(t.Cell(0, kP050NotWithheld), "");
         EXPECT_EQ(t.Cell(0, kP050Excess), "12");
       }},
      {"the date of birth rearranged without a check",
       {Certificate("1", {{S(kNumber), "1"}, {S(kBorn), "19800115"}}, {}),
        Certificate("2", {{S(kNumber), "2"}, {S(kBorn), "1980011"}}, {})},
       [](CertificateList& t) {
         EXPECT_EQ(t.Cell(0, kP050Born), "15.01.1980");
         // Seven digits are no full date; the cell must equal the raw rearrangement of them, not
         // an empty text or an error.
         EXPECT_EQ(t.Cell(1, kP050Born), DateYMDToDMYRaw("1980011"));
       }},
      {"a card open elsewhere shows the edit picture, a busy one the busy picture",
       {Certificate("1", {{S(kNumber), "1"}, {S(kQzFieldEdit), "1"}}, {}),
        Certificate("2", {{S(kNumber), "2"}, {S(kQzFieldBusy), "2"}}, {}), Certificate("3", {{S(kNumber), "3"}}, {})},
       [](CertificateList& t) {
         EXPECT_EQ(t.Image(0, kP050Status), kP050ImageEdit);
         EXPECT_EQ(t.Image(1, kP050Status), kP050ImageBusy);
         EXPECT_EQ(t.Image(2, kP050Status), 2);
         // The cell holds the code of the edit field, not its value "1".
         EXPECT_EQ(t.Cell(0, kP050Status), S(kQzFieldEdit));
       }},
      {"the person's other columns",
       {Certificate("1",
                    {{S(kNumber), "1"},
                     {S(kInn), "500100732259"},
                     {S(kDocCode), "21"},
                     {S(kDocNumber), "45 01 123456"},
                     {S(kTabNumber), "17"},
                     {S(kCorrection), "00"}},
                    {{{S(kRate), "30"}, {S(kTaxable), "100.00"}}})},
       [](CertificateList& t) {
         EXPECT_EQ(t.Cell(0, kP050Inn), "500100732259");
         EXPECT_EQ(t.Cell(0, kP050Document), "(21) 45 01 123456");
         EXPECT_EQ(t.Cell(0, kP050TabNumber), "17");
         EXPECT_EQ(t.Cell(0, kP050Correction), "00");
         EXPECT_EQ(t.Cell(0, kP050Rate), "30%");
         EXPECT_EQ(t.Cell(0, kP050Taxable), "100.00");
       }},
  };
  // All cases share one fixture and one file. A failed ASSERT leaves only its own lambda, so later
  // cases still run, and the trace names the failing one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.certificates);
    c.check(*this);
  }
}

TEST_F(CertificateList, RowsComeByNumberThenSurname) {
  Fill({Certificate("1", Person("2", "B"), {}), Certificate("2", Person("1", "Z"), {}),
        Certificate("3", Person("1", "A"), {})});
  // The keys run against the expected order, so plain file order would fail: number 1 comes first
  // with A before Z, then number 2.
  EXPECT_THAT(view_->RowCodes(), testing::ElementsAre("3", "2", "1"));
}

TEST(P050File, TheDictionaryHoldsTheMixedAlphabetCodesByteForByte) {
  EXPECT_EQ(kTabNumber, "\xD4TN");
  EXPECT_EQ(kSign, "\xD4Pr");
  EXPECT_EQ(kCorrection, "Nk");
  // A section's field code is the section's index, an underscore and the plain code.
  EXPECT_EQ(p050::Section(12, kIncome), "12_\xD3\xD3");
  qztest::TempDir dir;
  WriteCertificates(dir / "People.QzB",
                    {Certificate("1", {{S(kTabNumber), "7"}, {S(kSign), "2"}, {S(kCorrection), "00"}}, {})});
  const std::string bytes = qztest::ReadAll(dir / "People.QzB");
  for (const char* code : {"\xD4TN", "\xD4Pr", "Nk"}) EXPECT_NE(bytes.find(code), std::string::npos) << code;
  TQzBase b;
  b.Assign(dir / "People.QzB");
  ASSERT_TRUE(b.BaseOpen());
  // Record 1 is the dictionary: its field codes are those of the certificates and its values are
  // their titles.
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  std::vector<std::string> codes;
  // The codes must be collected before RecordNext moves on to the certificate.
  for (bool at = b.FieldFirst(); at; at = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  EXPECT_EQ(b.FieldGet(kTabNumber, ""), S("Табельный номер"_cp));
  EXPECT_EQ(b.FieldGet(kCorrection, ""), S("Номер корректировки"_cp));
  EXPECT_EQ(b.FieldGet(kInnAbroad, ""), S("ИНН в стране прожаивания"_cp));
  ASSERT_TRUE(b.RecordNext() && b.RecordRead());
  EXPECT_EQ(b.FieldGet("\xD4TN", ""), "7");
  b.BaseClose();
  // Guards the range below, which would run past the end with fewer than six codes.
  ASSERT_GE(codes.size(), 6u);
  EXPECT_THAT(std::vector<std::string>(codes.begin(), codes.begin() + 6),
              testing::ElementsAre(S("К"_cp), S("В"_cp), S("И"_cp), S("З"_cp), S("ФН"_cp), "\xD4TN"));
  EXPECT_EQ(codes.back(), S("НД-"_cp));
}

TEST(P050File, TheNounAndTheNameInMessages) {
  TP050Use use;
  // 256 and 259 would become the valid cases 0 and 3 if cut to one byte; they must give an empty
  // noun.
  const std::pair<int, std::string_view> cases[] = {{0, "справка о доходах"_cp},
                                                    {1, "справки о доходах"_cp},
                                                    {2, "справке о доходах"_cp},
                                                    {3, "справку о доходах"_cp},
                                                    {4, "справкой о доходах"_cp},
                                                    {5, "справке о доходах"_cp},
                                                    {256, ""},
                                                    {257 + 2, ""}};
  for (const auto& [wordCase, noun] : cases) EXPECT_EQ(use.Noun(0, wordCase), noun) << wordCase;
  TQzBase record;
  record.FieldSet(kSurname, S("ИВАНОВ"_cp));
  record.FieldSet(kPatronymic, S("ИВАНОВИЧ "_cp));
  // The missing name leaves its separator, hence two blanks, and the patronymic's trailing blank
  // is kept: the parts are joined untrimmed.
  EXPECT_EQ(use.CodeOfText(0, record), S("ИВАНОВ  ИВАНОВИЧ "_cp));
}

}  // namespace
}  // namespace gorva_test
