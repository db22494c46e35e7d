// The 2-NDFL return from the parameters and the cards: each kind of agent,
// signatory and certificate valid against the official schema, one file
// byte for byte against its golden copy, the values the schema rejects
// refused, and the walk over the list's rows.
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "library/efiles/EFFile.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/xsd_errors.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050File.h"
#include "modules/Gorva218a/tests/p050_books.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using qztest::ReadAll;

// xmllint's verdict: empty when valid.
std::string SchemaErrors(const std::string& file) { return qztest::SchemaErrors(QZ_XSD_NDFL2, file); }

// Builds returns from the agent's parameters and cards and holds them against the official schema.
// Write() puts the head, the certificates and the tail into one list of lines and saves it, and
// xmllint judges the file. The module's own checks of the agent and of the card are compared with
// that verdict in both directions: what they accept must be valid, and what they report must be
// refused. P050ReturnWalk then leaves reading the cards, skipping faulty ones and ending the file
// to TP050FileWalk.
class P050Return : public ::testing::Test {
 protected:
  qztest::TempDir dir_;
  p050_test::Books books;
  TI050Use p;

  P050Return() { Reset(); }
  // The agent's data every case starts from: a legal entity signed by its head.
  void Reset() {
    // The rows of a table share p, so whatever a row changes must be put back here or in
    // LegalEntity, or it leaks into the next row.
    p.Reorg = p.ReorgInn = p.ReorgKpp = "";
    p.Person = {};
    p050_test::LegalEntity(p);
    // The representative is filled in from the start, but his name replaces the head's only once
    // Signatory is "2".
    p.Agent = {S("СИДОРОВ"_cp), S("СИДОР"_cp), ""};
    p.AgentDoc = S("ДОВЕРЕННОСТЬ №1"_cp);
    p.AgentType = "1";
    p.AgentFirm = S("ООО \"Учёт\""_cp);
  }

  // Makes a new card on each call, with one section of two months at 30000.00, so a row may change
  // it freely.
  std::unique_ptr<TP050Card> Card(const std::string& key = "1") {
    auto c = p050_test::PersonCard(books, key);
    Section(*c, "П"_cp, {{"1", "2000", "30000.00", "", ""}, {"2", "2000", "30000.00", "", ""}});
    return c;
  }
  static TP050Section& Section(TP050Card& c, std::string_view rate, const std::vector<TP050Line>& lines) {
    return p050_test::SectionWith(c, rate, lines);
  }

  // The return of the cards, as the form saves it.
  std::string Write(const std::vector<TP050Card*>& cards, const std::string& name) {
    TEFFileLines lines;
    // The order is fixed: the head opens the elements that the tail closes, and the certificates
    // go between them.
    P050FileHead(p, "NO_NDFL2_7707_7707_7707083893770701001_20200115_GUID", "20200115", "20200301", lines);
    for (TP050Card* c : cards) P050FileCertificate(*c, lines);
    P050FileTail(lines);
    // The stream has a block of its own, so the file is complete and closed before it is read or
    // checked. Binary mode keeps the line ends as they were built.
    std::string file = dir_.path() + "/" + name + ".xml";
    { std::ofstream(file, std::ios::binary) << lines.Lines.Text(); }
    return file;
  }
};

TEST_F(P050Return, EachKindOfReturnMeetsTheSchema) {
  struct Case {
    const char* name;
    std::function<void(TI050Use&, TP050Card&)> change;
    // Fragments to be found and fragments that must be absent. Leading spaces are matched too,
    // which pins the depth of the element.
    std::vector<std::string> has, hasNot;
  } cases[] = {
      {"a legal entity with its head",
       [](TI050Use&, TP050Card&) {},
       {S("<СвНАЮЛ НаимОрг=\"ООО &quot;Ромашка&quot;\" ИННЮЛ=\"7707083893\" КПП=\"770701001\"/>"_cp),
        S("      <ФИО Фамилия=\"ПЕТРОВ\" Имя=\"ПЁТР\" Отчество=\"ПЕТРОВИЧ\"/>"_cp),
        S("<Документ КНД=\"1151078\" ДатаДок=\"15.01.2020\" ОтчетГод=\"2019\" Признак=\"1\" КодНО=\"7707\">"_cp)},
       {S("СвРеоргЮЛ"_cp)}},
      {"an entrepreneur agent with signatory 1",
       [](TI050Use& p, TP050Card&) {
         // An entrepreneur is named by a 12-digit INN and a person's name in place of the
         // organisation. Signing himself, he leaves the signatory element empty, without a name
         // inside.
         p.PayerType = 1;
         p.Inn = "500100732259";
         p.Person = {S("ОРЛОВ"_cp), S("ОЛЕГ"_cp), ""};
         // An empty office code is written as 0000.
         p.FnsK = "";
       },
       {S("    <Подписант ПрПодп=\"1\"/>"_cp), S("КодНО=\"0000\""_cp),
        S("        <ФИО Фамилия=\"ОРЛОВ\" Имя=\"ОЛЕГ\"/>"_cp)},
       {S("</Подписант>"_cp)}},
      {"a representative organisation",
       [](TI050Use& p, TP050Card&) { p.Signatory = "2"; },
       {S("<СвПред НаимДок=\"ДОВЕРЕННОСТЬ №1\" НаимОрг=\"ООО &quot;Учёт&quot;\"/>"_cp),
        S("<ФИО Фамилия=\"СИДОРОВ\" Имя=\"СИДОР\"/>"_cp)},
       {}},
      {"a representative person",
       [](TI050Use& p, TP050Card&) {
         p.Signatory = "2";
         // A representative who is a person goes without НаимОрг, though AgentFirm is still
         // filled.
         p.AgentType = "2";
       },
       {S("<СвПред НаимДок=\"ДОВЕРЕННОСТЬ №1\"/>"_cp)},
       {}},
      {"reorganisation 0 with sign 3",
       [](TI050Use& p, TP050Card&) {
         // Form 0 is written alone, without the INN and KPP that form 1 carries in the next row.
         p.Reorg = "0";
         p.Sign = 3;
       },
       {S("        <СвРеоргЮЛ ФормРеорг=\"0\"/>"_cp), S("Признак=\"3\""_cp)},
       {}},
      {"reorganisation 1 with its numbers",
       [](TI050Use& p, TP050Card&) {
         p.Reorg = "1";
         p.ReorgInn = "7736050003";
         p.ReorgKpp = "773601001";
       },
       {S("<СвРеоргЮЛ ФормРеорг=\"1\" ИННЮЛ=\"7736050003\" КПП=\"773601001\"/>"_cp)},
       {}},
      {"a 99 certificate",
       [](TI050Use&, TP050Card& c) { c.Correction = "99"; },
       {S("НомКорр=\"99\""_cp)},
       {S("СведДох"_cp)}},
      {"two sections",
       [](TI050Use&, TP050Card& c) {
         // The month is padded to two digits: 3 is written as 03.
         Section(c, "Д"_cp, {{"3", "1010", "5000.00", "", ""}});
       },
       {S("<СведДох Ставка=\"13\">"_cp), S("Месяц=\"03\" КодДоход=\"1010\" СумДоход=\"5000.00\"/>"_cp)},
       {}},
      {"a line with two deductions and a skipped empty pair",
       [](TI050Use&, TP050Card& c) {
         // Codes and sums are lists split at the backslash and paired by position: 104 with
         // 400.00, 105 with 500.00. The third pair has no code and a sum of 0, so it is left out.
         c.Sections[0]->LineAdd({"3", "2000", "30000.00", "104\\105\\", "400.00\\500.00\\0"});
       },
       {S("          <СвСумВыч КодВычет=\"104\" СумВычет=\"400.00\"/>"_cp),
        S("          <СвСумВыч КодВычет=\"105\" СумВычет=\"500.00\"/>"_cp), S("        </СвСумДох>"_cp)},
       {S("КодВычет=\"\""_cp)}},
      {"month-13 deductions and notifications",
       [](TI050Use&, TP050Card& c) {
         // A line of month 13 is no monthly income: its deduction goes into НалВычССИ, together
         // with the notifications.
         c.Sections[0]->LineAdd({"13", "", "", "126", "2800.00"});
         c.Sections[0]->NoticeAdd({"1", "7707", "15", "20190301"});
       },
       {S("      <НалВычССИ>"_cp), S("<ПредВычССИ КодВычет=\"126\" СумВычет=\"2800.00\"/>"_cp),
        S("<УведВыч КодВидУвед=\"1\" НомерУвед=\"15\" ДатаУвед=\"01.03.2019\" НОУвед=\"7707\"/>"_cp)},
       {}},
      {"notifications without a month-13 deduction",
       [](TI050Use&, TP050Card& c) {
         // The line gives no deduction here, but the notification alone is enough to open
         // НалВычССИ.
         c.Sections[0]->LineAdd({"13", "", "", "", ""});
         c.Sections[0]->NoticeAdd({"3", "7707", "16", "20190401"});
       },
       {S("      <НалВычССИ>"_cp), S("КодВидУвед=\"3\""_cp)},
       {S("ПредВычССИ"_cp)}},
      {"a month-13 line with neither code nor sum",
       [](TI050Use&, TP050Card& c) {
         // With no notification either, the whole НалВычССИ element is left out, since it would be
         // empty.
         c.Sections[0]->LineAdd({"13", "", "", "", ""});
       },
       {},
       {S("НалВычССИ"_cp)}},
      {"no patronymic and no INN",
       [](TI050Use&, TP050Card& c) {
         // A patronymic of spaces counts as none, and the attribute is dropped rather than written
         // blank.
         c.Patronymic = " ";
         c.Inn = "";
       },
       {S("      <ФИО Фамилия=\"ИВАНОВ\" Имя=\"ИВАН\"/>"_cp)},
       {S("<ПолучДох ИННФЛ"_cp)}},
      {"&, < and \" in names",
       [](TI050Use& p, TP050Card& c) {
         // Ampersands, angle brackets and double quotes are escaped in attributes, while the
         // apostrophe in the surname stays as it is.
         p.FirmName = S("A&B <C> \"D\""_cp);
         c.Surname = S("О'Нил & <Ко> \"Х\""_cp);
       },
       {S("НаимОрг=\"A&amp;B &lt;C&gt; &quot;D&quot;\""_cp), S("Фамилия=\"О'Нил &amp; &lt;Ко&gt; &quot;Х&quot;\""_cp)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    auto card = Card();
    c.change(p, *card);
    // Both checks must be silent before the file is written, so a row fails if they are stricter
    // than the schema as well as if they are laxer.
    EXPECT_THAT(P050FileAgentFaults(p), ::testing::IsEmpty());
    EXPECT_THAT(P050FileCardFaults(*card), ::testing::IsEmpty());
    const std::string file = Write({card.get()}, "case");
    EXPECT_EQ(SchemaErrors(file), "");
    const std::string text = ReadAll(file);
    for (const std::string& s : c.has) EXPECT_THAT(text, HasSubstr(s));
    for (const std::string& s : c.hasNot) EXPECT_THAT(text, Not(HasSubstr(s)));
  }
}

// Compares the whole file, so spacing, attribute order and line ends count, which the fragments
// above do not cover. The two cards together bring in paired deductions, month 13, a notification,
// a second section and a missing patronymic.
TEST_F(P050Return, AReturnMatchesItsGoldenCopy) {
  auto a = Card("1"), b = Card("2");
  a->Sections[0]->LineAdd({"3", "2000", "30000.00", "104\\105", "400.00\\500.00"});
  a->Sections[0]->LineAdd({"13", "", "", "126", "2800.00"});
  a->Sections[0]->NoticeAdd({"1", "7707", "15", "20190301"});
  Section(*b, "Д"_cp, {{"3", "1010", "5000.00", "", ""}});
  b->Patronymic = "";
  const std::string file = Write({a.get(), b.get()}, "two");
  EXPECT_EQ(SchemaErrors(file), "");
  const std::string golden = std::string(QZ_P050_GOLDEN) + "/two.xml";
  const std::string bytes = ReadAll(file);
  if (bytes != ReadAll(golden)) {
    // The golden copy is never overwritten: the new bytes go to another folder, where the two can
    // be compared.
    std::ofstream(std::string(QZ_P050_ACTUAL) + "/two.xml", std::ios::binary) << bytes;
    ADD_FAILURE() << "differs from " << golden << "; written beside the tests' build";
  }
}

TEST_F(P050Return, ValuesTheSchemaRejectsAreErrors) {
  struct Case {
    const char* name;
    std::function<void(TI050Use&, TP050Card&)> change;
    // Tells which of the two checks has to report the value; the other must stay silent.
    bool agent;
  } cases[] = {
      {"an INN of 11 digits", [](TI050Use&, TP050Card& c) { c.Inn = "50010073225"; }, false},
      {"an empty birth date", [](TI050Use&, TP050Card& c) { c.Born = ""; }, false},
      {"an impossible birth date", [](TI050Use&, TP050Card& c) { c.Born = "31.02.1980"; }, false},
      {"an empty document code", [](TI050Use&, TP050Card& c) { c.DocCode = ""; }, false},
      {"an empty series and number", [](TI050Use&, TP050Card& c) { c.DocNumber = " "; }, false},
      {"an empty citizenship", [](TI050Use&, TP050Card& c) { c.Citizen = ""; }, false},
      {"a negative income",
       [](TI050Use&, TP050Card& c) {
         // The line editor lets a negative income through when the user insists, but the return
         // does not.
         c.Sections[0]->LineAdd({"3", "2000", "-5.00", "", ""});
       },
       false},
      {"a deduction without code",
       [](TI050Use&, TP050Card& c) {
         // The second pair has a sum of 6.00 and no code. Unlike an empty pair with 0, it cannot
         // be skipped without losing money, so it is a fault.
         c.Sections[0]->LineAdd({"3", "2000", "50.00", "104\\", "5.00\\6.00"});
       },
       false},
      {"a section of month-13 lines only",
       [](TI050Use&, TP050Card& c) {
         // The card's first section stays valid; the added one has no line of a real month, and
         // that alone is enough to fail it.
         Section(c, "Д"_cp, {{"13", "", "", "126", "100.00"}});
       },
       false},
      {"a birth date before 1900", [](TI050Use&, TP050Card& c) { c.Born = "31.12.1899"; }, false},
      {"a deduction code of four",
       [](TI050Use&, TP050Card& c) {
         // Deduction codes have three digits, so 1040 is refused where 104 passes.
         c.Sections[0]->LineAdd({"3", "2000", "50.00", "1040", "5.00"});
       },
       false},
      {"a notification without number",
       [](TI050Use&, TP050Card& c) {
         // The notification dialog accepts an empty number after a question, so it can get as far
         // as this check.
         c.Sections[0]->NoticeAdd({"1", "7707", "", "20190301"});
       },
       false},
      {"the agent's INN kept", [](TI050Use& p, TP050Card&) { p.Inn = "770708389"; }, true},
      {"the agent's KPP kept", [](TI050Use& p, TP050Card&) { p.Kpp = "77070100"; }, true},
      {"the reorganised INN kept",
       [](TI050Use& p, TP050Card&) {
         // The numbers of the reorganised firm are checked once the form of reorganisation calls
         // for them.
         p.Reorg = "1";
         p.ReorgInn = "1";
         p.ReorgKpp = "773601001";
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    auto card = Card();
    c.change(p, *card);
    EXPECT_EQ(P050FileAgentFaults(p).empty(), !c.agent);
    // Together with the line above, exactly one of the checks reports: the card's is empty when
    // the agent is at fault, and the reverse.
    EXPECT_EQ(P050FileCardFaults(*card).empty(), c.agent);
    // what the checks let through the schema would have refused
    EXPECT_NE(SchemaErrors(Write({card.get()}, "bad")), "");
  }
}

// Replaces the stored certificates with a map from key to a change made on a fresh card. A key
// that is not in the map is read as null, like a record that cannot be read.
class P050ReturnWalk : public P050Return {
 protected:
  std::map<std::string, std::function<void(TP050Card&)>> records;
  TP050FileWalk walk;
  TEFFileLines lines;
  std::vector<std::string> asked;

  P050ReturnWalk() {
    walk.Read = [this](const std::string& key) -> std::unique_ptr<TP050Card> {
      const auto at = records.find(key);
      if (at == records.end()) return nullptr;
      auto c = Card(key);
      at->second(*c);
      return c;
    };
    // Keeps the messages of the latest call and answers that the walk should go on.
    walk.GoOn = [this](const std::vector<std::string>& l) {
      asked = l;
      return true;
    };
  }
  // Counts the certificates in the lines themselves, so walk.Written is checked against what
  // really got into the return.
  int Certificates() const {
    int n = 0;
    for (int i = 0; i < lines.Lines.Count(); ++i) n += lines.Lines[i].find(S("<НДФЛ-2 "_cp)) != std::string::npos;
    return n;
  }
};

// Of the rows 2, 1, 2, 9, 3 the first two are written and the repeated 2 is passed over without an
// error. Key 9 cannot be read and 3 has no citizenship, which makes two written and two errors.
TEST_F(P050ReturnWalk, EachCertificateOnceAndTheFaultsCounted) {
  records["1"] = [](TP050Card&) {};
  records["2"] = [](TP050Card& c) { Section(c, "Д"_cp, {{"3", "1010", "5000.00", "", ""}}); };
  records["3"] = [](TP050Card& c) { c.Citizen = ""; };
  // sorted by a sum: the rows of certificate 2 apart
  EXPECT_TRUE(walk.Run(p, "ID", "20200115", "20200301", {"2", "1", "2", "9", "3"}, lines));
  EXPECT_EQ(Certificates(), 2);
  EXPECT_EQ(walk.Written, 2);
  EXPECT_EQ(walk.Errors, 2);
  EXPECT_THAT(walk.Messages, ::testing::Contains(S("  Ошибка! Справка (К=9) не прочитана"_cp)));
  EXPECT_THAT(walk.Messages, ::testing::Contains(S("  Ошибка! Не указано гражданство"_cp)));
  // The last list shown holds the messages of the whole walk, not only those of the latest
  // certificate.
  EXPECT_EQ(asked, walk.Messages);
  EXPECT_FALSE(walk.Broken);
  EXPECT_EQ(lines.Lines[lines.Lines.Count() - 1], S("</Файл>"_cp));
}

TEST_F(P050ReturnWalk, BreakingOffAndStoppingEndTheFile) {
  records["1"] = [](TP050Card&) {};
  records["2"] = [](TP050Card& c) { c.DocCode = ""; };
  records["3"] = [](TP050Card&) {};
  // however it ends, the walk lets go of what it read
  int done = 0;
  // Set before the copies below are made, so each of them carries it and all add to the same
  // counter.
  walk.Done = [&done] { ++done; };
  {
    SCOPED_TRACE("breaking off at the erroneous certificate");
    // Every block runs its own copy, so flags and counts start afresh.
    TP050FileWalk w = walk;
    w.GoOn = [](const std::vector<std::string>&) { return false; };
    EXPECT_TRUE(w.Run(p, "ID", "20200115", "20200301", {"1", "2", "3"}, lines));
    EXPECT_TRUE(w.Broken);
    EXPECT_EQ(Certificates(), 1);
    EXPECT_EQ(lines.Lines[lines.Lines.Count() - 1], S("</Файл>"_cp));
  }
  {
    SCOPED_TRACE("a stop request answered after the first");
    TP050FileWalk w = walk;
    TEFFileLines out;
    int asks = 0;
    // The walk asks before each certificate: the first time the answer is no and certificate 1 is
    // written, the second time it is yes and 3 is not.
    w.Stop = [&] { return ++asks == 2; };
    EXPECT_TRUE(w.Run(p, "ID", "20200115", "20200301", {"1", "3"}, out));
    EXPECT_TRUE(w.Stopped);
    EXPECT_EQ(w.Written, 1);
  }
  {
    SCOPED_TRACE("no certificate left: no return");
    TP050FileWalk w = walk;
    // Without this callback the walk asks nobody and goes on past faults: 2 lacks its document
    // code and 7 is not found, so both are counted.
    w.GoOn = nullptr;
    TEFFileLines out;
    EXPECT_FALSE(w.Run(p, "ID", "20200115", "20200301", {"2", "7"}, out));
    EXPECT_EQ(w.Errors, 2);
  }
  {
    SCOPED_TRACE("the agent's data the schema rejects");
    TP050FileWalk w = walk;
    TEFFileLines out;
    // Changes the shared parameters for the rest of the test, so this block has to stay the last.
    p.Kpp = "1";
    EXPECT_FALSE(w.Run(p, "ID", "20200115", "20200301", {"1"}, out));
    // A fault in the agent's data ends the walk before even the head is written.
    EXPECT_EQ(out.Lines.Count(), 0);
  }
  // Four walks, four calls: Done comes once for each, including the two that gave no return.
  EXPECT_EQ(done, 4);
}

}  // namespace
