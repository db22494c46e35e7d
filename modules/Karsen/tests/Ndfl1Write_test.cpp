// The income-tax register card's body over the totals module's register
// texts (the golden texts of its own tests, answered by a fake register by
// rate), each document read back by LibreOffice headless; the RTF itself
// where the text cannot tell (font, gap, cell edges, merges).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/print/Ndfl1Write.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace karsen;
using ::testing::HasSubstr;
using ::testing::Not;

std::string S(std::string_view t) { return std::string(t); }
std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/modules/Soval16a/tests/golden/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A previous-employer line of the card's income list: ЦКД ЦСД ЦКС ЦСС ЦПР ЦФЛ ЦКВ ЦСВ.
TCardLine Prev(std::string kd, std::string sd, std::string pr, std::string fl) {
  return {"", kd, sd, "", "", pr, fl, "", ""};
}

// A kind-1 register line: code, January amount, discount code and its January amount.
std::string Income(const std::string& code, const std::string& jan, const std::string& dcode = "",
                   const std::string& djan = "") {
  std::string s = "\r1\t" + code + "\t" + jan;
  for (int i = 0; i < 11; ++i) s += "\t";
  s += "\t" + dcode + "\t" + djan;
  for (int i = 0; i < 11; ++i) s += "\t";
  return s + "\t";
}

struct Case {
  const char* name;
  std::map<std::string, std::string> texts;  // rate -> register text
  std::string rates;                          // the person's rate list
  std::vector<TCardLine> previous;
  TNdfl1Person person;
  std::vector<std::string> present, absent;  // in the document's text (UTF-8)
  std::vector<std::string> rtf;              // in the RTF
};

TNdfl1Person Full() {
  TNdfl1Person p;
  p.Inn = "500100732259";
  p.Pfn = "112-233-445 95";
  p.Born = "05.03.1980";
  p.Town = S("Тверь г"_cp);
  p.Status = "2";
  return p;
}

class Ndfl1Document : public ::testing::TestWithParam<Case> {};

TEST_P(Ndfl1Document, ReadBack) {
  const Case& c = GetParam();
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  qztest::TempDir dir;
  const std::string name = dir / "NDFL___7.rtf";
  TNdfl1Register reg{[&](const std::string& rate, Ndfl116Data& data) {
                       data.Clear();
                       const auto it = c.texts.find(rate);
                       return it != c.texts.end() && NDFL116Parse(it->second, rate, data);
                     },
                     [&] { return c.rates; }};
  {
    TQzFile f;
    f.Assign(name);
    f.CreateNew();
    f.OpenReadWrite();
    RtfPortraitHeader(f);
    NDFL1Write(f, {"2019", " 7 ", S("Иванов Иван Иванович"_cp), c.previous}, c.person, reg, TNdflRules::Newer);
    RtfPortraitFooter(f);
    ASSERT_TRUE(f.Error.Ok());
    f.Close();
  }
  const std::string rtf = dir.Read("NDFL___7.rtf");
  for (const std::string& piece : c.rtf) EXPECT_THAT(rtf, HasSubstr(piece));
  const std::vector<std::string> pages = qztest::PageTexts(qztest::FlatOdf(dir, soffice, name));
  std::string text;
  for (const std::string& p : pages) text += p;
  ASSERT_FALSE(text.empty());
  if (::testing::Test::HasFailure() || std::getenv("QZ_DUMP")) std::cerr << text;
  for (const std::string& piece : c.present) EXPECT_THAT(text, HasSubstr(piece));
  for (const std::string& piece : c.absent) EXPECT_THAT(text, Not(HasSubstr(piece)));
}

std::vector<Case> Cases() {
  return {
      {"nothing", {}, "", {}, Full(), {U("ставке %)"_cp)}, {}, {"\\f62", "\\trgaph39"}},
  };
}

INSTANTIATE_TEST_SUITE_P(Cards, Ndfl1Document, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
