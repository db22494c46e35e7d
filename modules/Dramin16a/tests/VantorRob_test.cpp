// The card list's edit job: the defaults of a new record, the claims and
// busy marks of the groups in an editor's membership list, the change log of
// a saved card, and the deletion of a card, which asks the HR-document
// modules (fakes here, with their journal) to delete the person's documents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "library/records/QzBCnt.h"
#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "modules/Dramin16a/VantorModel.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using qztest::Fields;

class Job : public qztest::CardFile {
 protected:
  // Groups 5 and 9 claimed once by card 20171, group 7 free; group 12 under
  // 5 and 7; card 20172 busy in an editor elsewhere.
  void Make() {
    qztest::MakePersonnel(File(), {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ"_cp)}, {S("П"_cp), " "}, {S("В"_cp), "2"}},
                                   {{S("Г"_cp), "7"}, {S("Н"_cp), S("СКЛАД"_cp)}, {S("П"_cp), " "}, {S("В"_cp), "1"}},
                                   {{S("Г"_cp), "9"}, {S("Н"_cp), S("ЦЕХ"_cp)}, {S("П"_cp), " "}, {S("В"_cp), "1"}},
                                   {{S("Г"_cp), "12"}, {S("Н"_cp), S("СЕКТОР"_cp)}, {S("П"_cp), "5"}, {S("П"_cp), "7"}},
                                   {{S("К"_cp), "20171"},
                                    {S("П"_cp), "5"},
                                    {S("П"_cp), "9"},
                                    {S("ФН"_cp), "3"},
                                    {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                    {S("ФИ"_cp), S("ИВАН"_cp)},
                                    {S("ФДр"_cp), "19800115"}},
                                   {{S("К"_cp), "20172"}, {S("П"_cp), "5"}, {S("ФН"_cp), "4"}, {S("З"_cp), "1"}}});
  }
  // A group's claim and busy counters, "-" for none.
  std::string Counters(const std::string& group) {
    TVantorUse& use = *form_->View->Item->Use;
    std::string claim, busy;
    use.FieldOfCodeDef(vantor::kKindGroup, group, kQzFieldClaim, "-", claim);
    use.FieldOfCodeDef(vantor::kKindGroup, group, kQzFieldBusy, "-", busy);
    return claim + "/" + busy;
  }
  std::vector<std::string> Groups(const std::string& card) {
    std::string list;
    form_->View->Item->Use->FieldListOfCode(vantor::kKindCard, card, vantor::kGroupsOf, ",", list);
    std::vector<std::string> out;
    for (std::size_t from = 0, at; (at = list.find(',', from)) != std::string::npos; from = at + 1)
      out.push_back(list.substr(from, at - from));
    return out;
  }
  // The card list of group 5 with the test's card editor.
  TVantorView& CardList() {
    TVantorView& v = List("5");
    v.CardEditorMake = [] { return new qztest::TestCard(); };
    return v;
  }
  std::vector<std::string> Logged(std::string_view part) {
    std::vector<std::string> out;
    for (const std::string& l : HostTexts())
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(Job, ANewRecordsDefaults) {
  Make();
  Open(2017);
  TVantorRob& rob = *List("5").Rob;
  rob.CurrentGroup = "5";
  auto made = [&](int kind, bool quiet) {
    TQzBase r;
    rob.RecordNew(rob, kind, r, nullptr, quiet);
    return qztest::FieldsOf(r);
  };
  // in the group the list shows, the first free number, a resident citizen of Russia
  EXPECT_EQ(made(0, false), (Fields{{S("П"_cp), "5"}, {S("ФН"_cp), "1"}, {S("ФС"_cp), "1"}, {S("ФГ"_cp), "643"}}));
  EXPECT_EQ(made(1, false), (Fields{{S("П"_cp), "5"}}));
  // a quiet add leaves the number to the record it takes over
  EXPECT_EQ(made(0, true), (Fields{{S("П"_cp), "5"}, {S("ФС"_cp), "1"}, {S("ФГ"_cp), "643"}}));
  TQzBase second;
  rob.Second = &second;
  const Fields quiet = made(0, true);
  EXPECT_EQ(quiet[1], (std::pair{S("ФН"_cp), std::string("1")}));
  EXPECT_EQ(second.FieldGet("ФН"_cp, ""), "1");
  rob.Second = nullptr;
}

TEST_F(Job, AnEditorsGroupsMoveTheClaimsWhenSavedAndReleaseTheBusyMarks) {
  Make();
  Open(2017);
  TVantorView& v = CardList();
  qztest::MsgScript msgs(ui_);
  struct Case {
    const char* how;
    int result;
    std::vector<std::string> groups;
    std::vector<std::string> counters;  // of 5, 7, 9
  } cases[] = {
      {"cancelled", ui::mrCancel, {"5", "9"}, {"2/-", "1/-", "1/-"}},
      {"saved", ui::mrOk, {"5", "7"}, {"2/-", "2/-", "-/-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ui_->Answer("FormTestCard", [&](ui::Form& f) {
      auto& card = dynamic_cast<qztest::TestCard&>(f);
      // every group of the card is held while the editor is open
      EXPECT_EQ(Counters("5"), "2/1");
      EXPECT_EQ(Counters("9"), "1/1");
      TGrpPanel& p = *card.GrpPanel;
      EXPECT_EQ(p.NameAt(0), S("ОТДЕЛ"_cp));  // the names read when the editor opened
      p.List->ListBox->SetFocus();
      p.List->IndexSelect(1);
      msgs.Then(S("Да"_cp));
      p.DelClick();  // 9 out
      p.AddClick();
      for (int i = 0; i < p.ComboBoxSelect->Items().Count(); ++i)
        if (p.ComboBoxSelect->Items()[i] == S("\\7\\СКЛАД"_cp)) p.ComboBoxSelect->UserSelect(i);
      p.List->ListBox->SetFocus();  // 7 in
      EXPECT_EQ(Counters("7"), "1/1");
      EXPECT_EQ(Counters("9"), "1/-");
      f.SetModalResult(c.result);
    });
    Select(0, "20171");
    v.EditItem();
    EXPECT_THAT(Groups("20171"), ElementsAreArray(c.groups));
    EXPECT_THAT((std::vector{Counters("5"), Counters("7"), Counters("9")}), ElementsAreArray(c.counters));
  }
  EXPECT_TRUE(msgs.Done());
}

TEST_F(Job, TheChangeLogOfASavedCard) {
  Make();
  Open(2017);
  TVantorView& v = CardList();
  struct Case {
    std::string surname, born;
    std::vector<std::string> lines;
  } cases[] = {
      {S("ИВАНОВ"_cp), "15.01.1980", {S("Host: (0) - Сохранение карточки: (3) ИВАНОВ ИВАН "_cp)}},
      {S(" ПЕТРОВ "_cp),
       "16.01.1980",
       {S("Host: (0) - Сохранение карточки: (3)  ПЕТРОВ  ИВАН "_cp),
        S("Host: (0)   Фамилия изменена: \"ИВАНОВ\" => \"ПЕТРОВ\""_cp),
        S("Host: (0)   Дата рождения изменена: (15.01.1980) => (16.01.1980)"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::Cp1251ToUtf8(c.surname));
    ui_->Answer("FormTestCard", [&](ui::Form& f) {
      auto& card = dynamic_cast<qztest::TestCard&>(f);
      card.EditName->SetText(c.surname);
      card.EditDateBorn->SetText(c.born);
      f.SetModalResult(ui::mrOk);
    });
    const std::size_t before = HostTexts().size();
    Select(0, "20171");
    EXPECT_TRUE(v.EditItem());
    std::vector<std::string> lines;
    const std::vector<std::string> all = HostTexts();
    for (std::size_t i = before; i < all.size(); ++i)
      if (all[i].find(S("Сохранение"_cp)) != std::string::npos || all[i].find(S("измен"_cp)) != std::string::npos)
        lines.push_back(all[i]);
    EXPECT_THAT(lines, ElementsAreArray(c.lines));
  }
  std::string surname;
  form_->View->Item->Use->FieldOfCode(vantor::kKindCard, "20171", vantor::kSurname, surname);
  EXPECT_EQ(surname, S("ПЕТРОВ"_cp));
}

class Deletion : public Job {
 protected:
  void SetUp() override {
    Job::SetUp();
    Make();
    for (const std::string& m : qztest::kDocumentModules) PlaceDocument(m);
    Open(2017);
    TVantorView& v = List("5");
    v.Rob->OnStatus = [this](std::string_view text) { status_.push_back(std::string(text)); };
    journal_->Clear();
  }
  // The modules asked, each with its arguments and answer.
  std::vector<std::string> Asked() {
    std::vector<std::string> out;
    for (const std::string& l : journal_->Lines())
      if (l.find("PerformDelete") != std::string::npos) out.push_back(l);
    return out;
  }
  std::vector<std::string> status_;
};

TEST_F(Deletion, ACardAsksTheModulesBeforeAndAfterItGoes) {
  WriteFakeAnswers(Documents(), "Hulvo09a", {"PerformDelete=1"});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Да"_cp));
  Select(0, "20171");
  EXPECT_TRUE(form_->View->DeleteItem());
  std::vector<std::string> expected;
  for (std::string_view m : TVantorRob::kDeleteBefore)
    expected.push_back(std::string(m) + ": PerformDelete(0,\"\\ \\20171\",1)=" + (m == "Hulvo09a" ? "1" : "0"));
  for (std::string_view m : TVantorRob::kDeleteAfter)
    expected.push_back(std::string(m) + ": PerformDelete(0,\"\\ \\20171\",1)=0");
  EXPECT_THAT(Asked(), ElementsAreArray(expected));
  // each raised around its call
  EXPECT_THAT(journal_->Lines("Olvar09a"),
              ElementsAre("Alarm(0)=1 count=1", "PerformDelete(0,\"\\ \\20171\",1)=0", "Retreat(0)=1 count=0"));
  EXPECT_EQ(status_.front(), "Olvar09a.so");
  EXPECT_EQ(status_[21], "");
  EXPECT_EQ(status_[22], "Tovrin09a.so");
  EXPECT_EQ(status_.back(), "");
  EXPECT_THAT(Logged("-модуль"_cp), ::testing::Contains(S("Host: (0)  Hulvo09a-модуль = НЕ выполнено"_cp)));
  EXPECT_THAT(Logged("-модуль"_cp), ::testing::Contains(S("Host: (1)  Bolmi09a-модуль = выполнено"_cp)));
  EXPECT_THAT(Logged("- Удаление карточки ("_cp), ElementsAre(S("Host: (0) - Удаление карточки (3) ИВАНОВ ИВАН "_cp)));
  // the card is gone, its groups lost a claim each
  EXPECT_EQ(form_->View->ItemCodes->ItemIndexOf(0, "20171"), -1);
  EXPECT_EQ(Counters("5"), "1/-");
  EXPECT_EQ(Counters("9"), "-/-");
}

TEST_F(Deletion, ARefusedDeleteAsksNoModule) {
  qztest::MsgScript msgs(ui_);
  msgs.Then("OK");  // the card is in use
  Select(0, "20172");
  EXPECT_FALSE(form_->View->DeleteItem());
  EXPECT_TRUE(Asked().empty());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find(S("Удалить карточку невозможно!"_cp)), std::string::npos);
}

TEST_F(Deletion, AGroupReleasesItsParentsClaimsAndAsksNoModule) {
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Да"_cp));
  Select(1, "12");
  EXPECT_TRUE(form_->View->DeleteItem());
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(Counters("5"), "1/-");
  EXPECT_EQ(Counters("7"), "-/-");
  EXPECT_EQ(Counters("12"), "-/-");  // gone
}

}  // namespace

namespace {

// The documents of a card: its module raised around its Execute, for the card
// from the root, of the working year or all; a module not there is told.
using HrDocuments = Deletion;

TEST_F(HrDocuments, ADocumentOfTheCardFromTheRoot) {
  TDraminItem& clone = *form_->View->Item;
  vantor::DocumentRun(clone, "Zesta09a", "20171", true);
  vantor::DocumentRun(clone, "Zesta09a", "20171", false);
  EXPECT_THAT(journal_->Lines("Zesta09a"),
              ElementsAre("Alarm(0)=1 count=1", "Execute(0,\"\",\"\\ \\20171\",2017)=0", "Retreat(0)=1 count=0",
                          "Alarm(0)=1 count=1", "Execute(0,\"\",\"\\ \\20171\",0)=0", "Retreat(0)=1 count=0"));
  // a module whose Alarm refuses starts nothing
  WriteFakeAnswers(Documents(), "Hemar09a", {"Alarm=0"});
  vantor::DocumentRun(clone, "Hemar09a", "20171", true);
  EXPECT_THAT(journal_->Lines("Hemar09a"), ElementsAre("Alarm(0)=0 count=0"));
}

}  // namespace
