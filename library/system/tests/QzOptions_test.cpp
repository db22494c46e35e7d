// The command line as both programs split it: names, values, the later
// option winning, the special mode, the help stopping the reading.
#include "library/system/QzOptions.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

struct TCase {
  const char* what;
  std::vector<std::string> args;
  std::string name;
  bool given;
  std::string value;
  char mode;
};

TEST(QzOptions, NamesValuesAndModes) {
  const TCase cases[] = {
      {"slash and colon", {"/B:base"}, "B", true, "base", 0},
      {"dash", {"-B:base"}, "B", true, "base", 0},
      {"lower-case name", {"/k:x"}, "K", true, "x", 0},
      {"no colon: empty value", {"/K"}, "K", true, "", 0},
      {"value keeps its later colons", {"/B:a:b"}, "B", true, "a:b", 0},
      {"two-letter name", {"/2L:20"}, "2L", true, "20", 0},
      {"the later one wins", {"/B:one", "/b:two"}, "B", true, "two", 0},
      {"a lone slash is no option", {"/"}, "", false, "", 0},
      {"a plain argument is ignored", {"B:x"}, "B", false, "", 0},
      {"special mode, path trimmed", {"/S:*b\\ Sys "}, "S", true, "Sys", 'B'},
      {"special mode from the current folder", {"/E:**\\Local"}, "E", true, "Local", '*'},
      {"two characters are no special mode", {"/E:*K"}, "E", true, "*K", 0},
      {"no backslash third: no special mode", {"/E:*K/x"}, "E", true, "*K/x", 0},
      {"Cyrillic letter is its own name", {std::string("/В:x"_cp)}, "B", false, "", 0},
  };
  for (const TCase& c : cases) {
    const TQzOptions options(c.args);
    const TQzOption& o = options[c.name];
    EXPECT_EQ(o.Given, c.given) << c.what;
    EXPECT_EQ(o.Value, c.value) << c.what;
    EXPECT_EQ(o.Mode, c.mode) << c.what;
    EXPECT_FALSE(options.Help()) << c.what;
  }
  EXPECT_TRUE(TQzOptions({std::string("/В:x"_cp)})["В"_cp].Given);
}

TEST(QzOptions, HelpStopsTheReadingWhereverItStands) {
  EXPECT_TRUE(TQzOptions({"/?"}).Help());
  const TQzOptions middle({"/B:one", "-?", "/S:two"});
  EXPECT_TRUE(middle.Help());
  EXPECT_TRUE(middle["B"].Given);
  EXPECT_FALSE(middle["S"].Given);
  EXPECT_TRUE(TQzOptions({"/B:one", "/?:anything"}).Help());
  EXPECT_FALSE(TQzOptions({"?"}).Help());
}

}  // namespace
