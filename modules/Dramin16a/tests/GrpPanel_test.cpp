// The group editor's name rules, and the membership panel of the editors:
// the groups it offers, the busy marks it sets and releases at once, its
// question before a group is removed, and its keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/records/QzBCnt.h"
#include "library/tests/msg_script.h"
#include "modules/Dramin16a/VantorGrp.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace {

namespace ui = plat::ui;
namespace key = plat::ui::key;
using ::testing::ElementsAre;

// Checks the group name rules, the group editor and its membership panel on a personnel file with
// groups 5 and 7 under the root and card 20171 in group 5. One TVantorUse serves them all: SetUp
// points it at the file, each editor borrows it through UseSet, and Busy reads back through it the
// marks the panel has written. As a fixture member it outlives the editors, which are local to the
// tests. Editors are shown without a modal loop, so a test clicks and presses keys itself and then
// reads ModalResult.
class Groups : public qztest::CardFile {
 protected:
  void SetUp() override {
    CardFile::SetUp();
    qztest::MakePersonnel(File(), {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ"_cp)}, {S("П"_cp), " "}},
                                   {{S("Г"_cp), "7"}, {S("Н"_cp), S("СКЛАД"_cp)}, {S("П"_cp), " "}},
                                   {{S("К"_cp), "20171"}, {S("П"_cp), "5"}}});
    use_.SetFileName(File());
  }
  // Gives "" for a group without a mark, because that is the default passed to the lookup.
  std::string Busy(const std::string& group) {
    std::string value;
    use_.FieldOfCodeDef(vantor::kKindGroup, group, kQzFieldBusy, "", value);
    return value;
  }
  // An editor shown (not modally), its panel over the file, with the rows given.
  std::unique_ptr<TFormVantorGrp> Editor(std::initializer_list<std::pair<const char*, std::string>> rows) {
    auto f = std::make_unique<TFormVantorGrp>(nullptr);
    f->UseSet(&use_);
    for (const auto& [k, name] : rows) f->GrpPanel->RowAdd(k, name);
    f->GrpPanel->List->Sort();
    f->Show();
    return f;
  }
  static std::vector<std::string> Keys(TGrpPanel& p) {
    std::vector<std::string> out;
    for (int i = 0; i < p.RowCount(); ++i) out.push_back(p.KeyAt(i));
    return out;
  }

  TVantorUse use_;
};

TEST_F(Groups, NamesAreTrimmedAndAnExactDuplicateIsRefused) {
  const std::string empty = S(
      "\rНе указано наименование группы!\r\rНаименование должно быть указано обязательно.\r"_cp);
  const std::string taken = S(
      "\rГруппа с наименованием\r\"ОТДЕЛ\"\rуже существует!\r\rИзмените наименование группы.\r"_cp);
  // typed goes in as entered and comes out trimmed, to be compared with name. ownKey is the key of
  // the group being edited, or "" for a new one: "ОТДЕЛ" belongs to group 5, so it is refused for
  // key 7 and accepted for key 5.
  struct Case {
    std::string typed, ownKey, name, problem;
  } cases[] = {
      {S("  НОВАЯ  "_cp), "", S("НОВАЯ"_cp), ""},  {"   ", "", "", empty},
      {S(" ОТДЕЛ "_cp), "", S("ОТДЕЛ"_cp), taken}, {S("ОТДЕЛ"_cp), "7", S("ОТДЕЛ"_cp), taken},
      {S("ОТДЕЛ"_cp), "5", S("ОТДЕЛ"_cp), ""},  // its own name
      {S("Отдел"_cp), "", S("Отдел"_cp), ""},   // another letter case is another name
  };
  // Not const, since GroupNameProblem rewrites typed; the trace line is built first and so still
  // shows the untrimmed text.
  for (Case& c : cases) {
    SCOPED_TRACE(plat::Cp1251ToUtf8(c.typed) + "/" + c.ownKey);
    EXPECT_EQ(GroupNameProblem(use_, c.typed, c.ownKey), c.problem);
    EXPECT_EQ(c.typed, c.name);
  }
}

TEST_F(Groups, TheEditorKeepsARefusedNameOpenInItsBox) {
  auto f = Editor({{" ", ""}});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Вернуться"_cp));
  f->EditName->SetText(S("  ОТДЕЛ "_cp));
  f->BitBtnOK->Click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
  EXPECT_THAT(msgs.shown[0].buttons, ElementsAre(S("Вернуться"_cp)));
  // The trimmed text is put back into the box even though the name was refused, and mrNone with
  // the focus on the box lets the user go on typing.
  EXPECT_EQ(f->EditName->Text(), S("ОТДЕЛ"_cp));
  EXPECT_EQ(f->ModalResult(), ui::mrNone);
  EXPECT_EQ(f->ActiveControl(), f->EditName);
  f->EditName->SetText(S(" СКЛАД-2 "_cp));
  f->BitBtnOK->Click();
  EXPECT_EQ(f->ModalResult(), ui::mrOk);
  EXPECT_EQ(f->EditName->Text(), S("СКЛАД-2"_cp));
}

TEST_F(Groups, AddingOffersTheOtherGroupsAndMarksTheOneTakenBusy) {
  auto f = Editor({{"5", S("ОТДЕЛ"_cp)}});
  TGrpPanel& p = *f->GrpPanel;
  p.AddClick();
  // the root and 7, in the file's order; never a card, never a group listed
  ASSERT_EQ(p.ComboBoxSelect->Items().Count(), 2);
  // An item is the key and the name, each after a backslash. The root is offered with a name of
  // its own, although SetUp writes no group record for it.
  EXPECT_EQ(p.ComboBoxSelect->Items()[0], S("\\ \\Картотека отдела кадров"_cp));
  EXPECT_EQ(p.ComboBoxSelect->Items()[1], S("\\7\\СКЛАД"_cp));
  EXPECT_TRUE(p.PanelSelect->Visible());
  EXPECT_EQ(f->ActiveControl(), p.ComboBoxSelect);
  p.ComboBoxSelect->UserSelect(1);
  p.List->ListBox->SetFocus();  // leaving the box takes the group
  EXPECT_FALSE(p.PanelSelect->Visible());
  EXPECT_THAT(Keys(p), ElementsAre("5", "7"));
  // The mark is in the file as soon as the group is taken, without waiting for OK. Group 5 gets
  // none, because it was in the list from the start.
  EXPECT_EQ(Busy("7"), "1");
  EXPECT_EQ(Busy("5"), "");
}

TEST_F(Groups, NoGroupLeftToOffer) {
  // The root, 5 and 7 are all listed; their names are left empty, as the keys alone decide what is
  // still on offer.
  auto f = Editor({{" ", ""}, {"5", ""}, {"7", ""}});
  qztest::MsgScript msgs(ui_);
  msgs.Then("OK");
  f->GrpPanel->AddClick();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Сообщение"_cp));
  EXPECT_EQ(msgs.shown[0].text, S("\rКарточка\rпринадлежит ко всем имеющимся группам!\rДобавление невозможно!\r"_cp));
  EXPECT_FALSE(f->GrpPanel->PanelSelect->Visible());
}

TEST_F(Groups, RemovingAsksAndReleasesTheBusyMarkButNeverTheLastGroup) {
  TQzBCnt busy;
  // Marks group 7 as if an editor had taken it. Without this mark the empty Busy("7") further down
  // would prove nothing.
  busy.Add(File(), "Г"_cp, "7", 0, 1);
  ASSERT_TRUE(busy.Apply());
  auto f = Editor({{"5", S("ОТДЕЛ"_cp)}, {"7", S("СКЛАД"_cp)}});
  TGrpPanel& p = *f->GrpPanel;
  qztest::MsgScript msgs(ui_);
  // Answers are used in order: the first question gets "Нет", the second "Да".
  msgs.Then(S("Нет"_cp)).Then(S("Да"_cp));
  p.List->ListBox->SetFocus();
  // Row 1 is group 7, since the editor's rows are sorted with 5 first.
  p.List->IndexSelect(1);
  EXPECT_TRUE(p.BitBtnDel->Enabled());
  p.DelClick();  // "Нет": nothing changes
  EXPECT_THAT(Keys(p), ElementsAre("5", "7"));
  // The key is passed by reference and set to 0 once handled, so it needs a variable of its own
  // and a fresh value before the next press.
  ui::Key del = key::Delete;
  p.List->ListBoxKeyDown(p.List->ListBox, del, 0);  // the Delete key: the same question, "Да"
  EXPECT_EQ(del, 0);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[1].title, S("Внимание!"_cp));
  EXPECT_EQ(msgs.shown[1].text, S("\rУбрать принадлежность карточки\rк группе\r(СКЛАД)?\r"_cp));
  EXPECT_THAT(Keys(p), ElementsAre("5"));
  EXPECT_EQ(Busy("7"), "");
  // the last group stays: the button is disabled and the key does nothing
  EXPECT_FALSE(p.BitBtnDel->Enabled());
  del = key::Delete;
  p.List->ListBoxKeyDown(p.List->ListBox, del, 0);
  EXPECT_THAT(Keys(p), ElementsAre("5"));
  // Still two messages: the key was ignored without even asking.
  EXPECT_EQ(msgs.shown.size(), 2u);
}

TEST_F(Groups, InsertAddsFromTheList) {
  auto f = Editor({{"5", S("ОТДЕЛ"_cp)}});
  TGrpPanel& p = *f->GrpPanel;
  ui::Key insert = key::Insert;
  p.List->ListBoxKeyDown(p.List->ListBox, insert, 0);
  EXPECT_EQ(insert, 0);
  EXPECT_TRUE(p.PanelSelect->Visible());
  // The first press zeroed the key and opened the panel; both are put back so that the press with
  // Ctrl is judged by itself.
  insert = key::Insert;
  p.PanelSelect->SetVisible(false);
  p.List->ListBoxKeyDown(p.List->ListBox, insert, ui::ssCtrl);  // with Ctrl: not the panel's
  EXPECT_FALSE(p.PanelSelect->Visible());
}

}  // namespace
