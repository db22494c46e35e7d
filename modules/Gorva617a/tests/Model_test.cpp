// The calculation document's model without its window, on the directory's
// stand-in: loading (the host's values over the stored ones, the date,
// fields left out), the organisation's card, the enabling rules, the live
// checks, the date keys, the busy mark on the card and the marker of the
// import's databases.
#include <gmock/gmock.h>

#include <functional>

#include "library/system/QzDir.h"
#include "library/tests/ask_answers.h"
#include "library/tests/other_program.h"
#include "modules/Gorva617a/D060Model.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "modules/common/QzCombo.h"

namespace d060test {
namespace {

using ::testing::ElementsAre;

// The host's six texts for a run on a card.
void Host(THeadVar& var, const std::string& card, const std::string& period = "21",
          const std::string& date = "20190410") {
  var.OrgCodeSet(card.empty() ? "" : "\\ \\" + card);
  var.Year = "2019";
  var.Period = period;
  // The new document is expected to show this "0" in EditNum, not the "sixth" given as Number
  // below.
  var.Status = "0";
  var.DateYMD = date;
  var.Number = "sixth";
}

TEST_F(D060Tree, LoadingPutsTheHostsValuesOverTheStoredOnes) {
  Directory();
  struct Case {
    const char* name;
    std::string card;
    // Field codes with their values as they stand in the stored record. An empty list means no
    // file is written at all, which is what makes the document new.
    Fields stored;  // none: no document yet
    std::string period, date;
    std::function<void(const TD060Model&)> check;
  } cases[] = {
      {"a new document starts modified",
       "1",
       {},
       "21",
       "20190410",
       [](const TD060Model& m) {
         EXPECT_TRUE(m.Modified());
         EXPECT_EQ(m.EditYear.Text, "2019");
         EXPECT_EQ(m.EditNum.Text, "0");
         EXPECT_EQ(m.EditDate.Text, "10.04.2019");
         EXPECT_EQ(m.LabelDateInfo, S("Среда"_cp));
         EXPECT_EQ(m.ComboBoxPeriod.Code(), "21");
         EXPECT_EQ(m.MemoForm, S("21 - 1 квартал"_cp));
         EXPECT_EQ(m.EditApp.Text, S("УЛМАР: Gorva617a (2019.03.04)"_cp));
         EXPECT_EQ(m.EditFormatVer.Text, "5.02");
         EXPECT_EQ(m.EditKND.Text, "1151099");
       }},
      {"the host's period over the stored one",
       "1",
       {{S("Д_П"_cp), "21"}, {S("Д_Г"_cp), "2019"}},
       "34",
       "20190410",
       [](const TD060Model& m) {
         // The host asks for 34 while 21 is stored, and the host wins.
         EXPECT_EQ(m.ComboBoxPeriod.Text(), S("34 - год"_cp));
         EXPECT_FALSE(m.Modified());  // choices of a list mark nothing
       }},
      {"the same values leave a stored document unmodified",
       "1",
       {{S("Д_П"_cp), "21"}, {S("Д_Г"_cp), "2019"}, {S("Д_Н"_cp), "0"}, {S("Д_Д"_cp), "20190410"}},
       "21",
       "20190410",
       [](const TD060Model& m) { EXPECT_FALSE(m.Modified()); }},
      {"an invalid host date gives today",
       "1",
       {{S("Д_Д"_cp), "20190410"}},
       "21",
       "20191345",
       [](const TD060Model& m) {
         // Month 13 does not exist. The fallback is the tests' today, 14.05.2024, and not the
         // stored 10.04.2019.
         EXPECT_EQ(m.EditDate.Text, "14.05.2024");
         EXPECT_TRUE(m.Modified());
       }},
      {"an absent OKTMO keeps the card's",
       "1",
       {{S("Ф_ТЕЛ"_cp), "1"}},
       "21",
       "20190410",
       [](const TD060Model& m) { EXPECT_EQ(m.EditOKTMO.Text, "45378000"); }},
      {"a stored OKTMO is shown trimmed",
       "1",
       {{S("Ф_ОКТМО"_cp), " 11111111 "}},
       "21",
       "20190410",
       [](const TD060Model& m) { EXPECT_EQ(m.EditOKTMO.Text, "11111111"); }},
      {"file-name numbers stored as 0 are off",
       "3",
       {{S("Ф_ПЪ"_cp), "0"}},
       "21",
       "20190410",
       [](const TD060Model& m) {
         // Card 3 itself turns these numbers on, so only the stored "0" can have switched them
         // off.
         EXPECT_FALSE(m.CheckBoxAgentINNKPP.Checked);
         EXPECT_FALSE(m.EditAgentINN.Enabled);
       }},
      {"file-name numbers not stored keep the card's",
       "3",
       {{S("Д_Г"_cp), "2019"}},
       "21",
       "20190410",
       [](const TD060Model& m) {
         // The stored record has no such field here. That differs from a stored "0": the card's
         // setting and its number remain.
         EXPECT_TRUE(m.CheckBoxAgentINNKPP.Checked);
         EXPECT_TRUE(m.EditAgentINN.Enabled);
         EXPECT_EQ(m.EditAgentINN.Text, "7736050003");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Var and its file are shared by the cases, so the previous document has to go or a "new" case
    // would load it.
    fs::remove(Var.FileMain);
    if (!c.stored.empty()) WriteDocument(c.stored);
    Host(Var, c.card, c.period, c.date);
    TD060Model m(Var);
    ASSERT_TRUE(m.Open());
    m.Entered();
    c.check(m);
    // Closing takes the busy mark off the card, so the next case finds it free.
    m.Close(false);
  }
}

TEST_F(D060Tree, TheCardFillsTheSender) {
  Directory();
  struct Want {
    std::string firm, name, surname, inn, kpp;
    // List positions, not codes: type 0 is a legal entity and 1 an individual; signer 0 is the tax
    // agent and 1 the representative.
    int type, signer;
    std::string signerName, doc;
    // -1 means that no kind is chosen, as happens when the agent signs himself.
    int agentType;
    bool inFileName;
    std::string agentInn, agentKpp, agentFirm, fns, oktmo;
  };
  struct Case {
    const char* name;
    std::string card;
    // When false, the model gets a THeadVar without a directory, and each field must end up blank
    // or at its default position.
    bool directory;
    Want want;
  } cases[] = {
      {"a legal entity with its head",
       "1",
       true,
       {S("ООО \"Ромашка\", ИНН 7707083893"_cp), S("ООО \"Ромашка\""_cp), "", "7707083893", "770701001", 0, 0,
        S("СИДОРОВ"_cp), "", -1, false, "", "", "", "7707", "45378000"}},
      {"an entrepreneur",
       "2",
       true,
       {S("ИВАНОВ ИВАН ПЕТРОВИЧ, ИНН 500100732259"_cp), "", S("ИВАНОВ"_cp), "500100732259", "", 1, 0, "", "", -1, false,
        "", "", "", "5001", "46000000"}},
      {"a representative with file-name numbers",
       "3",
       true,
       {S("АО \"Вектор\", ИНН 7728168971"_cp), S("АО \"Вектор\""_cp), "", "7728168971", "772801001", 0, 1,
        S("ПЕТРОВА"_cp), S("Доверенность N 5"_cp), 0, true, "7736050003", "773601001", S("ООО \"Учет\""_cp), "7728",
        "45397000"}},
      {"a directory that answers nothing",
       "1",
       false,
       {"", "", "", "", "", 0, 0, "", "", -1, false, "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THeadVar alone;
    THeadVar& var = c.directory ? Var : alone;
    var.OrgCodeSet("\\ \\" + c.card);
    TD060Model m(var);
    m.FirmToWindow(true);
    const Want& w = c.want;
    EXPECT_EQ(m.EditFirm, w.firm);
    EXPECT_EQ(m.EditNameUL.Text, w.name);
    EXPECT_EQ(m.EditName0.Text, w.surname);
    EXPECT_EQ(m.EditINN.Text, w.inn);
    EXPECT_EQ(m.EditKPP.Text, w.kpp);
    EXPECT_EQ(m.ComboBoxType.Index, w.type);
    EXPECT_EQ(m.ComboBoxPodpisant.Index, w.signer);
    EXPECT_EQ(m.EditPodpisantName0.Text, w.signerName);
    EXPECT_EQ(m.EditAgentDoc.Text, w.doc);
    EXPECT_EQ(m.ComboBoxAgentType.Index, w.agentType);
    EXPECT_EQ(m.CheckBoxAgentINNKPP.Checked, w.inFileName);
    EXPECT_EQ(m.EditAgentINN.Text, w.agentInn);
    EXPECT_EQ(m.EditAgentKPP.Text, w.agentKpp);
    EXPECT_EQ(m.EditAgentUL.Text, w.agentFirm);
    // One code from the card fills both tax office fields, hence the single expected value.
    EXPECT_EQ(m.EditFNSK.Text, w.fns);
    EXPECT_EQ(m.EditFNSA.Text, w.fns);
    EXPECT_EQ(m.EditOKTMO.Text, w.oktmo);
    // Holds also for the directory that answers nothing: filling the fields with blanks counts as
    // a change.
    EXPECT_TRUE(m.Modified());
    // without the fields only the organisation line changes
    m.ClearModified();
    var.OrgCodeSet("");
    m.FirmToWindow(false);
    EXPECT_EQ(m.EditFirm, "");
    EXPECT_EQ(m.EditINN.Text, w.inn);
    EXPECT_FALSE(m.Modified());
  }
}

TEST_F(D060Tree, TheSendersChoicesEnableTheirFields) {
  TD060Model m(Var);
  m.ComboBoxTypeEnter();
  // a legal entity with a reorganisation
  const std::vector<std::string>& reorg = *m.ComboBoxReorg.Items;
  // ComboChange takes a position in the list, so the code is looked up first. Liquidation leaves
  // no successor whose numbers could be given, while code 5 below needs them.
  m.ComboChange(m.ComboBoxReorg, ComboIndexOfCode(reorg, "0"));
  EXPECT_EQ(m.ComboBoxReorg.Text(), S("0 - Ликвидация"_cp));
  EXPECT_FALSE(m.EditReorgINN.Enabled);
  EXPECT_FALSE(m.EditReorgKPP.Enabled);
  m.ComboChange(m.ComboBoxReorg, ComboIndexOfCode(reorg, "5"));
  EXPECT_EQ(m.ComboBoxReorg.Text(), S("5 - Присоединение"_cp));
  EXPECT_TRUE(m.EditReorgINN.Enabled);
  EXPECT_TRUE(m.EditReorgKPP.Enabled);
  // an individual: no reorganisation, names instead of the organisation
  m.ComboChange(m.ComboBoxType, 1);
  EXPECT_FALSE(m.ComboBoxReorg.Enabled);
  EXPECT_FALSE(m.EditReorgINN.Enabled);
  EXPECT_FALSE(m.EditNameUL.Enabled);
  EXPECT_FALSE(m.EditKPP.Enabled);
  EXPECT_TRUE(m.EditName0.Enabled);
  EXPECT_FALSE(m.EditPodpisantName0.Enabled);  // the individual signs himself
  // the representative, an individual, with the file-name box
  m.ComboChange(m.ComboBoxType, 0);
  m.ComboChange(m.ComboBoxPodpisant, 1);
  EXPECT_TRUE(m.EditAgentDoc.Enabled);
  EXPECT_TRUE(m.ComboBoxAgentType.Enabled);
  EXPECT_TRUE(m.CheckBoxAgentINNKPP.Enabled);
  // The position and the code differ by one here: position 1 is the entry with code 2.
  m.ComboChange(m.ComboBoxAgentType, 1);
  EXPECT_EQ(m.ComboBoxAgentType.Text(), S("2 - Физическое лицо"_cp));
  EXPECT_FALSE(m.EditAgentUL.Enabled);
  // The box alone is not enough: an individual has no KPP, so only the INN opens. Changing the
  // kind to an organisation below opens the KPP without touching the box again.
  m.SetChecked(true);
  EXPECT_TRUE(m.EditAgentINN.Enabled);
  EXPECT_FALSE(m.EditAgentKPP.Enabled);
  m.ComboChange(m.ComboBoxAgentType, 0);
  EXPECT_TRUE(m.EditAgentUL.Enabled);
  EXPECT_TRUE(m.EditAgentKPP.Enabled);
  // the tax agent signs: the representative's fields are off again
  m.ComboChange(m.ComboBoxPodpisant, 0);
  // The box was never unticked, yet both numbers close, because the fields depend on the signer as
  // well as on the box.
  EXPECT_FALSE(m.ComboBoxAgentType.Enabled);
  EXPECT_FALSE(m.EditAgentUL.Enabled);  // a disabled kind counts as an individual
  EXPECT_FALSE(m.EditAgentINN.Enabled);
  EXPECT_FALSE(m.EditAgentKPP.Enabled);
  EXPECT_TRUE(m.Modified());
}

TEST_F(D060Tree, TheLiveChecksFollowTheKindOfEachNumber) {
  TD060Model m(Var);
  m.ComboBoxTypeEnter();
  const std::string ok = S("Ошибок нет"_cp), wrong = S("Ошибка"_cp);
  // The cases run in order on one model, and each starts from the state the one before it left.
  // Moving or removing a case changes what the later ones check.
  struct Case {
    const char* name;
    std::function<void()> act;
    // References into the model, so they show its state after act() has run and not when the table
    // was built.
    const TD060Edit& edit;
    const TD060Info& info;
    std::string caption;
    bool error;
  } cases[] = {
      {"10 digits of a legal entity", [&] { m.SetText(m.EditINN, "7707083893"); }, m.EditINN, m.LabelINNInfo, ok,
       false},
      {"12 digits are wrong for it", [&] { m.SetText(m.EditINN, "500100732259"); }, m.EditINN, m.LabelINNInfo, wrong,
       true},
      {"12 digits of an individual", [&] { m.ComboChange(m.ComboBoxType, 1); }, m.EditINN, m.LabelINNInfo, ok, false},
      {"a KPP with a letter out of place",
       [&] {
         // The case before left the sender an individual, whose KPP is disabled and so would not
         // be checked.
         m.ComboChange(m.ComboBoxType, 0);
         m.SetText(m.EditKPP, "77A701001");
       },
       m.EditKPP, m.LabelKPPinfo, wrong, true},
      {"a disabled KPP is not checked", [&] { m.ComboChange(m.ComboBoxType, 1); }, m.EditKPP, m.LabelKPPinfo, "",
       false},
      {"the representative's number without a kind",
       [&] {
         m.ComboChange(m.ComboBoxType, 0);
         m.ComboChange(m.ComboBoxPodpisant, 1);
         m.SetChecked(true);  // no kind: the number stays off
         // Opened by hand so that the blank caption is due to the missing kind and not to a
         // disabled field. The "123" stays in place for the next case, where the kind alone makes
         // it wrong.
         m.EditAgentINN.Enabled = true;
         m.SetText(m.EditAgentINN, "123");
       },
       m.EditAgentINN, m.LabelAgentINNinfo, "", false},
      {"the representative's 12 digits as an individual", [&] { m.ComboChange(m.ComboBoxAgentType, 1); },
       m.EditAgentINN, m.LabelAgentINNinfo, wrong, true},
      {"the reorganised organisation's number always 10",
       [&] {
         // 500100732259 passed as an individual's number above. Here it fails, since only 10
         // digits are accepted whatever the sender's type.
         m.ComboChange(m.ComboBoxReorg, 1);
         m.SetText(m.EditReorgINN, "500100732259");
       },
       m.EditReorgINN, m.LabelReorgINNinfo, wrong, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(c.info.Caption, c.caption);
    EXPECT_EQ(c.info.Error, c.error);
    if (c.error) {
      // An error replaces the field's own hint with the explanation, so it can be read on the
      // field itself.
      EXPECT_EQ(c.edit.Hint, c.info.Hint);
      EXPECT_NE(c.edit.Hint, "");
    }
  }
  // the status line shows the check that ran last
  m.SetText(m.EditINN, "7707083894");
  EXPECT_EQ(m.Status, m.LabelINNInfo.Hint);
  EXPECT_EQ(m.EditINN.Hint, m.LabelINNInfo.Hint);
  m.SetText(m.EditINN, "7707083893");
  EXPECT_EQ(m.Status, S("Ошибок нет"_cp));
  // Once the number is right, the field's usual description must come back in place of the error
  // text.
  EXPECT_EQ(m.EditINN.Hint, S("Индивидуальный номер налогоплательщика"_cp));
  m.SetText(m.EditKPP, "770701001");
  EXPECT_EQ(m.EditKPP.Hint, S("Код причины постановки на учет"_cp));
}

TEST_F(D060Tree, TheDateKeysMoveTheDate) {
  TD060Model m(Var);
  struct Case {
    std::string text;
    char key;
    std::string after;
    // A consumed key is set to 0 so that it is not typed into the field. The keys +, - and * are
    // consumed even when the text is no valid date and stays as it was.
    bool consumed;
  } cases[] = {{"31.12.2018", '+', "01.01.2019", true},
               {"01.01.2019", '-', "31.12.2018", true},
               {"31.12.2018", '*', "14.05.2024", true},
               {"31.02.2018", '+', "31.02.2018", true},
               {"", '-', "", true},
               {"31.12.2018", '5', "31.12.2018", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + c.key);
    m.EditDate.Text = c.text;
    // The handler changes the key through a reference, so it gets a copy of the constant case.
    char key = c.key;
    m.EditDateKey(key);
    EXPECT_EQ(m.EditDate.Text, c.after);
    EXPECT_EQ(key == 0, c.consumed);
  }
  // Assigning Text directly leaves the label alone; entering the field brings it up to date.
  // SetText below refreshes it by itself, and an incomplete date shows the pattern instead of a
  // weekday.
  m.EditDate.Text = "10.04.2019";
  m.EditDateEnter();
  EXPECT_EQ(m.LabelDateInfo, S("Среда"_cp));
  m.SetText(m.EditDate, "10.04.20");
  EXPECT_EQ(m.LabelDateInfo, S("ДД.ММ.ГГГГ"_cp));
}

TEST_F(D060Tree, TheCardIsBusyWhileTheWindowIsOpenAndFollowsTheChoice) {
  Directory();
  Host(Var, "1");
  {
    TD060Model m(Var);
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(BusyOf(Firms(), "1"), 1);
    // The mark has to move as a whole: leaving it on card 1 would keep that card busy after the
    // window is closed.
    m.FirmChosen("\\ \\2");
    EXPECT_EQ(BusyOf(Firms(), "1"), 0);
    EXPECT_EQ(BusyOf(Firms(), "2"), 1);
    EXPECT_EQ(m.EditName0.Text, S("ИВАНОВ"_cp));
    // Clearing drops the mark, the key and the organisation line, but the sender's fields keep
    // what the last card put there.
    m.FirmClear();
    EXPECT_EQ(BusyOf(Firms(), "2"), 0);
    EXPECT_EQ(Var.OrgKey, "");
    EXPECT_EQ(m.EditFirm, "");
    EXPECT_EQ(m.EditName0.Text, S("ИВАНОВ"_cp));
    m.FirmChosen("\\ \\3");
    EXPECT_EQ(BusyOf(Firms(), "3"), 1);
    m.Close(false);
    EXPECT_EQ(BusyOf(Firms(), "3"), 0);
  }
  // a raise the user gave up on holds nothing: the close leaves another run's mark
  {
    TQzBCnt other;
    // Plays another run that has card 1 open. Its mark of 1 is the one that must survive
    // everything below.
    other.Add(Firms(), kQzFieldCode, "1", 0, 1);
    ASSERT_TRUE(other.Apply());
    THeadVar var;  // no directory: nothing else reads the file meanwhile
    // Without a directory the paths have to be given by hand.
    var.FileFirmQzB = Firms();
    var.FileMain = Var.FileMain;
    Host(var, "1");
    TD060Model m(var);
    // Holds the directory's file so that Open cannot write its own mark and has to ask the user.
    qztest::OtherProgram holder(Firms());
    ASSERT_TRUE(holder.holding());
    qztest::AskAnswers answers({kQzAskCancel});
    // Giving up on the mark does not prevent the document from opening.
    EXPECT_TRUE(m.Open());
    // Let go before BusyOf reads the same file.
    holder.Release();
    // Proves that the file really was held. Otherwise the checks below would pass without testing
    // the refusal.
    ASSERT_FALSE(answers.asked.empty());
    EXPECT_EQ(BusyOf(Firms(), "1"), 1);
    m.Close(false);
    // The model may take back only a mark it has set itself. Lowering it regardless would give 0
    // and free a card that the other run still uses.
    EXPECT_EQ(BusyOf(Firms(), "1"), 1);
  }
}

TEST_F(D060Tree, TheMarkerNamesTheImportsDatabases) {
  // no marker: no panel
  EXPECT_TRUE(TD060Model(Var).ChDirItems.empty());
  // Of the six lines three count. "QzBase =" with a space before the sign, another key and a line
  // without a value are skipped, while blanks around a value are cut off.
  dir_.Write("Ulmar/_ChDir_._OK", "QzBase=/srv/orvel/2018\r\nQzBase = /ignored\r\nOther=/no\r\nQzBase=Archive\\2017\r\n"
                                  "QzBase\r\nQzBase=  /srv/orvel/x/  \r\n");
  // The constructor reads the marker, so the file must be written before the model is made.
  TD060Model m(Var);
  auto full = [](const std::string& folder) {  // in the suite's form, "\" between names
    TQzDir d;
    d.SetPath(folder);
    return d.Path;
  };
  // A relative folder is resolved against Ulmar, where the marker lies, and not against the
  // current directory.
  const std::string archive = full(Root() + "Ulmar/Archive/2017/");
  EXPECT_THAT(archive, ::testing::EndsWith("\\Ulmar\\Archive\\2017\\"));
  EXPECT_THAT(m.ChDirItems,
              ElementsAre(S("---=== НЕ ИЗМЕНЯТЬ ===---"_cp), full("/srv/orvel/2018/"), archive, full("/srv/orvel/x/")));
  // Position 0 is the heading that means no change, so it gives an empty folder. Position 2 is the
  // second folder named, after the heading and /srv/orvel/2018.
  EXPECT_EQ(m.ChDirIndex, 0);
  EXPECT_EQ(m.ChDirFolder(), "");
  m.ChDirIndex = 2;
  EXPECT_EQ(m.ChDirFolder(), archive);
}

}  // namespace
}  // namespace d060test
