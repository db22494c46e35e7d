// The 6-NDFL return from the document: the identifier's parts, and whole
// files compared with golden copies, each in code page 1251 with CR LF line
// ends and the declaration line, and valid against the official schema.
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "library/efiles/EFFile.h"
#include "modules/Gorva617a/D060File.h"
#include "modules/Gorva617a/tests/d060_document.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "modules/Gorva617a/tests/d060_schema.h"
#include "platform/system.h"

namespace d060test {
namespace {

// The identifier ends with a GUID, so a fixed one is needed for exact comparison of identifiers
// and golden files.
constexpr const char* kGuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets the GUID before each test body and clears it afterwards, so that it does not carry over
// into tests of other fixtures.
class D060File : public D060Tree {
 protected:
  D060File() { plat::SetGuidForTest(kGuid); }
  ~D060File() override { plat::SetGuidForTest(std::nullopt); }
};

// The identifier joins the two tax office codes, the INN with the KPP, the date and the GUID. Each
// case changes one aspect of a freshly filled document and lists the expected text without the
// GUID, which is appended in the comparison.
TEST_F(D060File, TheIdentifierTakesItsParts) {
  struct Case {
    const char* name;
    std::function<void(TD060Model&)> change;
    std::string id;
  } cases[] = {
      {"a legal entity", [](TD060Model& m) { m.EditFNSK.Text = "7708"; },
       "NO_NDFL6_7707_7708_7707083893770701001_20190410_"},
      {"an empty intermediate office", [](TD060Model& m) { m.EditFNSA.Text = ""; },
       "NO_NDFL6_0000_7707_7707083893770701001_20190410_"},
      {"short numbers padded with 0, long ones cut",
       [](TD060Model& m) {
         // Both numbers are fitted to their fixed widths from the left: the INN 77070 is filled
         // with zeros on the right to 7707000000, and the ten-digit KPP loses its last digit to
         // become 770701001.
         m.EditINN.Text = "77070";
         m.EditKPP.Text = "7707010019";
       },
       "NO_NDFL6_7707_7707_7707000000770701001_20190410_"},
      {"an individual's 12-digit INN",
       [](TD060Model& m) {
         // For this type the INN takes 12 digits and no KPP follows it.
         Choose(m.ComboBoxType, "2");
         m.EditINN.Text = "500100732259";
       },
       "NO_NDFL6_7707_7707_500100732259_20190410_"},
      {"a representative's valid numbers",
       [](TD060Model& m) {
         // The representative's numbers replace the taxpayer's only when the signer is a
         // representative, the box is ticked and the numbers are valid; the cases that follow drop
         // one of these conditions at a time or change the representative's type.
         Choose(m.ComboBoxPodpisant, "2");
         Choose(m.ComboBoxAgentType, "1");
         m.CheckBoxAgentINNKPP.Checked = true;
         m.EditAgentINN.Text = "7736050003";
         m.EditAgentKPP.Text = "773601001";
       },
       "NO_NDFL6_7707_7707_7736050003773601001_20190410_"},
      {"a representative's invalid INN keeps the taxpayer's",
       [](TD060Model& m) {
         Choose(m.ComboBoxPodpisant, "2");
         Choose(m.ComboBoxAgentType, "1");
         m.CheckBoxAgentINNKPP.Checked = true;
         // The last digit of a ten-digit INN is a check digit. The weighted sum of the first nine
         // here is 135, and 135 mod 11 = 3, so an ending of 4 is invalid and the taxpayer's
         // numbers are used.
         m.EditAgentINN.Text = "7736050004";
         m.EditAgentKPP.Text = "773601001";
       },
       "NO_NDFL6_7707_7707_7707083893770701001_20190410_"},
      {"an individual representative",
       [](TD060Model& m) {
         Choose(m.ComboBoxPodpisant, "2");
         Choose(m.ComboBoxAgentType, "2");
         m.CheckBoxAgentINNKPP.Checked = true;
         m.EditAgentINN.Text = "500100732259";
       },
       "NO_NDFL6_7707_7707_500100732259_20190410_"},
      {"numbers in the name not chosen",
       [](TD060Model& m) {
         Choose(m.ComboBoxPodpisant, "2");
         Choose(m.ComboBoxAgentType, "2");
         m.EditAgentINN.Text = "500100732259";
       },
       "NO_NDFL6_7707_7707_7707083893770701001_20190410_"},
      {"no date gives today's", [](TD060Model& m) { m.EditDate.Text = "31.02.2019"; },
       "NO_NDFL6_7707_7707_7707083893770701001_20240514_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilledDocument doc;
    TD060Model& m = doc.Model;
    c.change(m);
    // The second argument stands for today's date and shows up only when the document's date is
    // unusable, as with 31.02.2019.
    EXPECT_EQ(D060FileId(m, "20240514"), c.id + kGuid);
  }
}

// Each case writes the return to a file and reads it back, so that the encoding, line ends, schema
// and golden comparison are all checked on the actual bytes.
TEST_F(D060File, ReturnsMatchTheirGoldenCopiesAndTheSchema) {
  struct Case {
    // Base name shared by the written file, the golden copy and the copy kept on a mismatch.
    const char* golden;
    std::function<void(TD060Model&)> change;
  } cases[] = {
      {"reorganised_representative",
       [](TD060Model& m) {
         Choose(m.ComboBoxReorg, "5");
         m.EditReorgINN.Text = "7728168971";
         m.EditReorgKPP.Text = "772801001";
         Choose(m.ComboBoxKodPlace, "215");
         Choose(m.ComboBoxPodpisant, "2");
         Choose(m.ComboBoxAgentType, "1");
         m.CheckBoxAgentINNKPP.Checked = true;
         m.EditAgentINN.Text = "7736050003";
         m.EditAgentKPP.Text = "773601001";
         m.EditPodpisantName0.Text = "ПЕТРОВА"_cp;
         m.EditPodpisantName1.Text = "АННА"_cp;
         m.EditPodpisantName2.Text = "";
         m.EditAgentDoc.Text = "Доверенность N 5"_cp;
         m.EditAgentUL.Text = "ООО \"Учет\""_cp;
         m.Razd1.Add({"30", "1000.00", "0.00", "0.00", "300", "0", "0"});
         m.Razd2.Add({"20190228", "20190301", "20190304", "500.00", "65", "", "-1"});
         m.Razd2.Add({"20190329", "20190401", "20190402", "700.00", "91", "", ""});
       }},
      {"liquidation",
       [](TD060Model& m) {
         Choose(m.ComboBoxReorg, "0");
         m.EditReorgINN.Text = "7728168971";
       }},
      {"individual",
       [](TD060Model& m) {
         Choose(m.ComboBoxType, "2");
         m.EditINN.Text = "500100732259";
         m.EditName0.Text = "ИВАНОВ"_cp;
         m.EditName1.Text = "ИВАН"_cp;
         m.EditName2.Text = "ПЕТРОВИЧ"_cp;
         Choose(m.ComboBoxKodPlace, "120");
         m.Razd2.Add({"20190331", "00000000", "00000000", "150.00", "0", "", ""});
       }},
      {"nothing_reflected",
       [](TD060Model& m) {
         // The quotes and the ampersand need escaping in XML, while the telephone made of spaces
         // and the empty Edit080 try out blank fields.
         m.EditNameUL.Text = "ООО \"А & Б\""_cp;
         m.EditTel.Text = "   ";
         m.Edit080.Text = "";
         m.Razd2.Rows[0].Mark = "-1";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    FilledDocument doc;
    TD060Model& m = doc.Model;
    c.change(m);
    TEFFileLines lines;
    D060FileLines(m, D060FileId(m, "20240514"), lines);
    const std::string file = dir_.path() + "/" + c.golden + ".xml";
    { std::ofstream(file, std::ios::binary) << lines.Lines.Text(); }
    const std::string bytes = ReadAll(file);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(bytes.rfind("<?xml version =\"1.0\" encoding =\"windows-1251\"?>\r\n", 0), 0u);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') {
        // The i > 0 part guards the look at the previous byte when a file begins with a line feed.
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare line feed at " << i;
      }
    // These two bytes are the capital Ф in UTF-8; in code page 1251 the letter is the single byte
    // D4, so finding the pair points to text that was not converted.
    EXPECT_EQ(bytes.find("\xD0\xA4"), std::string::npos) << "UTF-8 instead of 1251";
    EXPECT_EQ(SchemaErrors(file), "");
    const std::string golden = std::string(QZ_D060_GOLDEN) + "/" + c.golden + ".xml";
    if (bytes != ReadAll(golden)) {
      // Keeps the differing output for comparison with the golden copy. The failure is recorded
      // without leaving the loop, so the remaining returns are still checked.
      std::ofstream(std::string(QZ_D060_ACTUAL) + "/" + c.golden + ".xml", std::ios::binary) << bytes;
      ADD_FAILURE() << "differs from " << golden << "; written beside the tests' build";
    }
  }
}

}  // namespace
}  // namespace d060test
