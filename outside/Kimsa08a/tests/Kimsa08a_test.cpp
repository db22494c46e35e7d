// The address classifier stand-in through the library's binding: its built-in
// lists, the address editor and the country chooser answered by the window
// script driver, country names, and the remarks of its check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/modules/bindings/DllKimsa08a.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"
#include "platform/ui/script.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 1251 text as a window script (UTF-8) writes it.
std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }

// The windows of the test answered by a window script for its life.
class Script {
 public:
  // Keeps the driver installed before this one, so the destructor can put it back. A script that
  // does not parse is reported with the parser's error text, but construction goes on and installs
  // whatever blocks were read.
  explicit Script(const std::string& text) : previous_(ui::App().DriverIfAny()) {
    std::vector<ui::ScriptBlock> blocks;
    std::string error;
    EXPECT_TRUE(ui::ParseScript(text, blocks, error)) << error;
    driver_ = std::make_unique<ui::ScriptDriver>(std::move(blocks));
    ui::App().SetDriver(driver_.get());
  }
  // Runs before the members are destroyed, so the application no longer points at driver_ when it
  // is freed.
  ~Script() { ui::App().SetDriver(previous_); }

 private:
  // Not owned: its owner must keep it alive for as long as this object lives.
  ui::Driver* previous_;
  std::unique_ptr<ui::ScriptDriver> driver_;
};

class Kimsa : public ::testing::Test {
 protected:
  Kimsa() {
    dll.Candidates.push_back(QZ_KIMSA08A);
    // A failed load is recorded without stopping the constructor, so the test body still runs
    // after it.
    EXPECT_TRUE(dll.LoadQuiet());
  }
  TDllKimsa08a dll;
};

TEST_F(Kimsa, TheAddressEditorHandsBackTheTwentyOneTexts) {
  TAddressTexts address;
  address[0] = "643";
  address[1] = S("РОССИЯ"_cp);
  // The script never touches this text; the comparison at the end shows that the editor carries it
  // through.
  address[15] = "kept";
  {
    // The two blocks answer the two Execute calls in order. An edit's number is the text's index
    // plus one: Edit3 fills address[2], Edit19 address[18] and Edit21 address[20]. The one choice
    // in ComboRegion fills three texts, 3 to 5: "77", "Москва" and "г".
    Script script("window FormKimsaAddress\n"
                  "  expect LabelCaption \"" +
                  U("Адрес в России"_cp) +
                  "\"\n"
                  "  set Edit3 101000\n"
                  "  select ComboRegion \"" +
                  U("77 - Москва"_cp) +
                  "\"\n"
                  "  set Edit19 5\n"
                  "  set Edit21 12\n"
                  "  click OK\n"
                  "end\n"
                  "window FormKimsaAddress\n"
                  "  set Edit3 999999\n"
                  "  click Cancel\n"
                  "end\n");
    ASSERT_TRUE(dll.Execute(S("Адрес фактический"_cp), S("Адрес в России"_cp), "Init.QzB", address));
    // Copied after the accepted edit, so the second call, which types 999999 and cancels, can be
    // shown to leave the postcode at 101000.
    const TAddressTexts before = address;
    EXPECT_FALSE(dll.Execute("a", "b", "Init.QzB", address));
    EXPECT_EQ(address, before);
  }
  TAddressTexts expected;
  expected[0] = "643";
  expected[1] = S("РОССИЯ"_cp);
  expected[2] = "101000";
  expected[3] = "77";
  expected[4] = S("Москва"_cp);
  expected[5] = S("г"_cp);
  expected[15] = "kept";
  expected[18] = "5";
  expected[20] = "12";
  EXPECT_EQ(address, expected);
  // the card editor's line of these texts
  std::array<TAddressPart, 10> parts;
  // Parts 3 to 6 and 8 stay unset and leave neither text nor separator in the line. The codes 643
  // and 77 do not appear either. The region, given 2, puts its word after the name ("Москва г");
  // house and flat, given -2, put it before ("Д. 5").
  parts[0] = {true, 0, 1, address[0], address[1], ""};
  parts[1] = {true, 1, 0, "", address[2], ""};
  parts[2] = {true, 2, 2, address[3], address[4], address[5]};
  parts[7] = {true, 7, -2, "", address[18], S("Д."_cp)};
  parts[9] = {true, 9, -2, "", address[20], S("КВ."_cp)};
  EXPECT_EQ(TDllKimsa08a::ComposeAddress(", ", false, parts), S("РОССИЯ, 101000, Москва г, Д. 5, КВ. 12"_cp));
}

TEST_F(Kimsa, TheCountryChooserAndCountryNames) {
  std::string code = "643", name;
  {
    // One block for each of the three chooser calls below, used in this order: pick another
    // country, accept as opened, cancel.
    Script script("window FormKimsaCountry\n"
                  "  select ListCountries \"" +
                  U("112 - БЕЛАРУСЬ"_cp) +
                  "\"\n"
                  "  click OK\n"
                  "end\n"
                  "window FormKimsaCountry\n"
                  "  click OK\n"
                  "end\n"
                  "window FormKimsaCountry\n"
                  "  click Cancel\n"
                  "end\n");
    ASSERT_TRUE(dll.CountryExecuteKod(S("Гражданство"_cp), code, name));
    EXPECT_EQ(code + " " + name, S("112 БЕЛАРУСЬ"_cp));
    // the chooser opens on the code given
    name.clear();
    // The second block selects nothing, so "112 БЕЛАРУСЬ" can come only from the code passed in;
    // name was cleared to show that it is filled again.
    ASSERT_TRUE(dll.CountryExecuteKod(S("Гражданство"_cp), code, name));
    EXPECT_EQ(code + " " + name, S("112 БЕЛАРУСЬ"_cp));
    EXPECT_FALSE(dll.CountryExecuteKod(S("Страна проживания"_cp), code, name));
    EXPECT_EQ(code, "112");
  }
  EXPECT_EQ(dll.CountryNameOfKod("643", "def"), S("РОССИЯ"_cp));
  EXPECT_EQ(dll.CountryNameOfKod("860", "def"), S("УЗБЕКИСТАН"_cp));
  // A code outside the list answers the caller's default.
  EXPECT_EQ(dll.CountryNameOfKod("999", "def"), "def");
}

TEST_F(Kimsa, RemarksOfTheCheckFillTheList) {
  // Builds an address from index and text pairs, leaving the other texts empty. The indexes used
  // below are 2 postcode, 3 region code, 4 region name and 18 house.
  auto with = [](std::initializer_list<std::pair<int, const char*>> values) {
    TAddressTexts a;
    for (auto [i, v] : values) a[std::size_t(i)] = v;
    return a;
  };
  const std::string postcode = S("Почтовый индекс должен состоять из шести цифр"_cp);
  const std::string region = S("Не указан регион"_cp), house = S("Не указан дом"_cp);
  // Remarks are expected in the order postcode, region, house. An address with nothing in it gets
  // no postcode remark, since a postcode is judged only when given; "10100A" has six characters
  // and still fails for its letter.
  struct Case {
    const char* name;
    TAddressTexts address;
    bool correct;
    std::vector<std::string> remarks;
  } cases[] = {
      {"complete", with({{2, "101000"}, {3, "77"}, {18, "5"}}), true, {}},
      {"no postcode, a region by name", with({{4, "X"}, {18, "5"}}), true, {}},
      {"nothing", {}, false, {region, house}},
      {"a short postcode, a blank house", with({{2, "10100"}, {3, "77"}, {18, "  "}}), false, {postcode, house}},
      {"a postcode with a letter", with({{2, "10100A"}, {3, "77"}, {18, "5"}}), false, {postcode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with an old line, so the comparison fails if Verify appends to the list instead of
    // replacing it, also when the address is correct and the list must end empty.
    StrList remarks{"old"};
    EXPECT_EQ(dll.Verify(remarks, "\r", c.address), c.correct);
    EXPECT_EQ(remarks, c.remarks);
  }
}

}  // namespace
