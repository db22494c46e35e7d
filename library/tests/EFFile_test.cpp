#include "library/EFFile.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

using qztest::TempDir;

namespace {

// Keeps the lines the form would show.
class ShownLines : public TEFFileLines {
 public:
  std::vector<std::string> shown;

 protected:
  void LineFinished(const std::string& line) override { shown.push_back(line); }
};

// Runs a command line of the test's own making and returns its standard output.
std::string Output(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) {
    status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}

}  // namespace

TEST(XmlEscape, EscapesTheFiveMarkupCharactersOfValuesOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a & b", "a &amp; b"},
      {"<tag>", "&lt;tag&gt;"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {"it's", "it's"},
      {"&amp;", "&amp;amp;"},
      {std::string("ООО \"Ромашка & Ко\""_cp),
       std::string("ООО &quot;Ромашка &amp; Ко&quot;"_cp)},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlEscape(c.in), c.out) << c.in;
}

TEST(EFFileLines, EachRoutineFinishesItsLineAsWritten) {
  ShownLines f;
  f.TagOpen(2, "Item");
  EXPECT_TRUE(f.Lines.empty());
  f.TagAttr(0, "Name", "a\"b");
  f.TagAttr(7, "Sum", "1.50");
  f.TagClose(0, "/");
  f.WriteTag(0, "Root", true);
  f.WriteTag(3, "Root", false);
  f.WriteElement(4, "Note", "x & y < z");
  f.LineBuffer = "prefix:";
  f.WriteLine("rest");
  f.WriteLine("");
  f.TagOpen(0, "Open");
  f.TagClose(0, "");

  std::vector<std::string> expected = {
      "  <Item Name=\"a&quot;b\" Sum=\"1.50\"/>",
      "</Root>",
      "   <Root>",
      "    <Note>x &amp; y &lt; z</Note>",
      "prefix:rest",
      "",
      "<Open>",
  };
  EXPECT_EQ(f.Lines, expected);
  EXPECT_EQ(f.shown, expected);
  EXPECT_TRUE(f.LineBuffer.empty());
}

TEST(EFFileLines, WriteLineKeepsItsTextAsItStands) {
  TEFFileLines f;
  f.WriteLine("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
  f.WriteLine("1;\"a&b\";<c>");
  EXPECT_EQ(f.Lines[0], "<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
  EXPECT_EQ(f.Lines[1], "1;\"a&b\";<c>");
  EXPECT_EQ(EFLinesText(f.Lines),
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n1;\"a&b\";<c>\r\n");
  EXPECT_EQ(EFLinesText({}), "");
}

TEST(EFFileLines, ValuesWithMarkupCharactersComeBackFromTheFileUnchanged) {
  const std::string value = std::string("ООО \"Ёлка\" & сыновья <оптом>, 'дёшево'"_cp);
  TEFFileLines f;
  f.WriteLine("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
  f.TagOpen(0, "File");
  f.TagAttr(0, "Org", value);
  f.TagClose(0, "");
  f.WriteElement(2, "Name", value);
  f.TagOpen(2, "Empty");
  f.TagAttr(0, "Amp", "&");
  f.TagClose(0, "/");
  f.WriteTag(0, "File", true);

  TempDir dir;
  ASSERT_EQ(plat::WriteFileWhole(plat::Utf8ToCp1251(dir / "f.xml"), EFLinesText(f.Lines), false),
            plat::WriteWholeResult::Written);
  const std::string file = "'" + (dir / "f.xml") + "'";
  int status = 0;
  std::string diagnostics = Output("xmllint --noout " + file + " 2>&1", status);
  EXPECT_EQ(status, 0) << diagnostics;
  EXPECT_EQ(diagnostics, "");

  // xmllint prints a string result in UTF-8 with a line feed after it.
  const std::string utf8 = plat::Cp1251ToUtf8(value) + "\n";
  EXPECT_EQ(Output("xmllint --xpath 'string(/File/Name)' " + file, status), utf8);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Output("xmllint --xpath 'string(/File/@Org)' " + file, status), utf8);
  EXPECT_EQ(Output("xmllint --xpath 'string(/File/Empty/@Amp)' " + file, status), "&\n");
}

TEST(EFFileNames, PartsOfAPath) {
  struct Case {
    std::string path, folder, name;
  } cases[] = {
      {"/home/anna/f.xml", "/home/anna/", "f.xml"},
      {"C:\\Out\\f.xml", "C:\\Out\\", "f.xml"},
      {"D:f.xml", "D:", "f.xml"},
      {"f.xml", "", "f.xml"},
      {"/media/anna/FLASH/", "/media/anna/FLASH/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EFFolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(EFFileNamePart(c.path), c.name) << c.path;
  }
}

TEST(EFFileNames, TheChosenNameIsPutBackToThePrescribedOne) {
  struct Case {
    std::string chosen, prescribed, result;
    bool restored;
  } cases[] = {
      {"/home/anna/Other.xml", "NO_NDFL6.xml", "/home/anna/NO_NDFL6.xml", true},
      {"/home/anna/NO_NDFL6.xml", "NO_NDFL6.xml", "/home/anna/NO_NDFL6.xml", false},
      // exact comparison: a change of case counts as a change
      {"/home/anna/no_ndfl6.xml", "NO_NDFL6.xml", "/home/anna/NO_NDFL6.xml", true},
      {"/media/anna/FLASH/", "A.csv", "/media/anna/FLASH/A.csv", true},
      {"B.csv", "A.csv", "A.csv", true},
      // nothing prescribed: the chosen name stands
      {"/home/anna/mine.txt", "", "/home/anna/mine.txt", false},
  };
  for (const auto& c : cases) {
    std::string name = c.chosen;
    EXPECT_EQ(EFPrescribedNameRestore(name, c.prescribed), c.restored) << c.chosen;
    EXPECT_EQ(name, c.result);
  }
}

TEST(EFDriveItems, OneItemPerPlaceCaptionedWithItsFolder) {
  std::vector<plat::SavePlace> places = {{"/media/anna/FLASH/", true}, {"/home/anna/", false}};
  auto items = EFDriveItems(places);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "/media/anna/FLASH/");
  EXPECT_EQ(items[0].Name, "PopupMenuDisk0");
  EXPECT_EQ(items[0].Hint, std::string("Сохранение на диск /media/anna/FLASH/"_cp));
  EXPECT_EQ(items[0].Folder, "/media/anna/FLASH/");
  EXPECT_EQ(items[1].Name, "PopupMenuDisk1");
  EXPECT_EQ(items[1].Folder, "/home/anna/");
  EXPECT_TRUE(EFDriveItems({}).empty());
}
