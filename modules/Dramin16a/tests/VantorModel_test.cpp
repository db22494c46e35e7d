// What the card-file window shows for the selected row, without the window:
// each command's state, caption and shortcut by mode and row, and the lines
// of the address and name panels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Dramin16a/VantorModel.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/tests/personnel_files.h"

namespace {

namespace key = plat::ui::key;
using plat::ui::MakeShortCut;

// The list's rights as the card file has them.
vantor::TControlsState State(bool picker, int kind) {
  // The kind is 0 for a card, 1 for a group and -1 for no selected row. What is not set here keeps
  // its default, so a test that needs BelowRoot, DeleteTicked or SearchOpen sets it on the
  // returned copy.
  vantor::TControlsState s;
  s.Picker = picker;
  s.Kind = kind;
  s.ListFocused = true;
  // The card file has all five rights and a picker none of them, so a command that is off in a
  // card-file case is off because of the row, the tick or the focus, not for want of a right.
  s.AddCard = s.AddGroup = s.Edit = s.Delete = s.Unlock = !picker;
  // In the card file just a group can be chosen (kind 1 is opened), in a picker a card as well:
  // kind 0 gives false for the card file and true for the picker.
  s.Choose = kind == 1 || picker;
  return s;
}

TEST(Commands, ByModeRowAndTicks) {
  TVantorUse use;
  struct Case {
    const char* what;
    vantor::TControlsState state;
    // The flag add is checked on both AddCard and AddGroup, and service on the service commands
    // together. Edit must be visible exactly when it is enabled, so it needs one flag, while
    // Delete has two.
    bool ok, edit, del, delVisible, add, service;
    std::string okCaption;
  };
  // The right to delete is not enough: State(false, 0) already sets Delete, yet the first case
  // expects the command off and hidden. This tick alone makes the difference in the second case.
  auto ticked = State(false, 0);
  ticked.DeleteTicked = true;
  // A caption does not depend on whether its command is enabled: OK is off for a card in the card
  // file and still offers to choose a card. No row, kind -1, takes the card's caption too.
  const Case cases[] = {
      // "Удалить" is neither enabled nor visible until deleting is allowed
      {"card file, a card", State(false, 0), false, true, false, false, true, true, S("Выбрать карточку"_cp)},
      {"card file, a card, deleting allowed", ticked, false, true, true, true, true, true, S("Выбрать карточку"_cp)},
      {"card file, a group", State(false, 1), true, true, false, false, true, true, S("Открыть группу"_cp)},
      {"picker, a card", State(true, 0), true, false, false, false, false, false, S("Выбрать карточку"_cp)},
      {"picker, a group", State(true, 1), true, false, false, false, false, false, S("Открыть группу"_cp)},
      {"card file, no row", State(false, -1), false, false, false, false, true, true, S("Выбрать карточку"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vantor::TCommands m = vantor::ControlsOf(c.state, use);
    EXPECT_EQ(m.OK.Enabled, c.ok);
    EXPECT_EQ(m.OK.Caption, c.okCaption);
    EXPECT_EQ(m.Edit.Enabled, c.edit);
    EXPECT_EQ(m.Edit.Visible, c.edit);
    EXPECT_EQ(m.Delete.Enabled, c.del);
    EXPECT_EQ(m.Delete.Visible, c.delVisible);
    EXPECT_EQ(m.AddCard.Enabled, c.add);
    EXPECT_EQ(m.AddGroup.Enabled, c.add);
    EXPECT_EQ(m.Service.Enabled, c.service);
    EXPECT_EQ(m.DeleteEnable.Enabled, c.service);
    // Cancel stays usable in all the cases, even with no row selected.
    EXPECT_TRUE(m.Cancel.Enabled);
    // the take-over, the check, three writers and both printed lists in the
    // full card file; the category writer hidden
    for (const vantor::TCommand* service :
         {&m.OtherYear, &m.FindErr, &m.SetColvi, &m.SetTiralv, &m.SetStatus, &m.PrnList, &m.PrnMir})
      EXPECT_EQ(service->Enabled, c.service);
    // The two flags are joined by "or", so the check fails if the category writer is either
    // enabled or visible, including in the cases where the other service commands are on.
    EXPECT_FALSE(m.SetPemba.Enabled || m.SetPemba.Visible);
  }
}

// The two command sets differ in the row's kind alone, so a caption that differs between them
// comes from the row. The add captions name what is added and are checked on the card row.
TEST(Commands, CaptionsFollowTheRowsKind) {
  TVantorUse use;
  const vantor::TCommands card = vantor::ControlsOf(State(false, 0), use);
  const vantor::TCommands group = vantor::ControlsOf(State(false, 1), use);
  EXPECT_EQ(card.AddCard.Caption, S("Добавить карточку"_cp));
  EXPECT_EQ(card.AddGroup.Caption, S("Добавить группу"_cp));
  EXPECT_EQ(card.GroupButton, S("Новая группа"_cp));
  EXPECT_EQ(card.Edit.Caption, S("Исправить карточку"_cp));
  EXPECT_EQ(group.Edit.Caption, S("Исправить группу"_cp));
  EXPECT_EQ(card.Delete.Caption, S("Удалить карточку"_cp));
  EXPECT_EQ(card.Unlock.Caption, S("Разрешить доступ к карточке"_cp));
  EXPECT_EQ(group.Unlock.Caption, S("Разрешить доступ к группе"_cp));
  EXPECT_FALSE(card.GroupPictures);
  EXPECT_TRUE(group.GroupPictures);
}

TEST(Commands, ShortcutsOnlyWhileTheListHasTheFocusAndNoQuickSearch) {
  TVantorUse use;
  struct Case {
    const char* what;
    bool focused, search;
    plat::ui::ShortCut esc, back, space, del, enter;
  };
  // A key of 0 means the command has no shortcut at that moment. Esc needs just the search closed;
  // the other four need the list's focus as well.
  const Case cases[] = {
      {"the list focused", true, false, MakeShortCut(key::Escape), MakeShortCut(key::Back), MakeShortCut(key::Space),
       MakeShortCut(key::Delete), MakeShortCut(key::Return)},
      {"the list left: Esc stays", false, false, MakeShortCut(key::Escape), 0, 0, 0, 0},
      // the search field takes them all
      {"the quick search open", true, true, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A group row with BelowRoot and DeleteTicked set gives the state in which OK, Edit, Delete
    // and GroupUp can all be used. A key that comes out 0 is therefore due to the focus or the
    // search, not to a disabled command.
    vantor::TControlsState s = State(false, 1);
    s.BelowRoot = true;
    s.DeleteTicked = true;
    s.ListFocused = c.focused;
    s.SearchOpen = c.search;
    const vantor::TCommands m = vantor::ControlsOf(s, use);
    EXPECT_EQ(m.Cancel.Key, c.esc);
    EXPECT_EQ(m.GroupUp.Key, c.back);
    EXPECT_EQ(m.Edit.Key, c.space);
    EXPECT_EQ(m.Delete.Key, c.del);
    EXPECT_EQ(m.OK.Key, c.enter);
    // adding keeps its keys
    EXPECT_EQ(m.AddCard.Key, MakeShortCut(key::Insert));
    EXPECT_EQ(m.AddGroup.Key, MakeShortCut(key::Insert, plat::ui::ssCtrl));
  }
}

TEST(Commands, UpOnlyBelowTheRootAndNothingInADisabledWindow) {
  TVantorUse use;
  vantor::TControlsState s = State(false, 0);
  EXPECT_FALSE(vantor::ControlsOf(s, use).GroupUp.Visible);
  s.BelowRoot = true;
  EXPECT_TRUE(vantor::ControlsOf(s, use).GroupUp.Visible);
  // The rights, the card row and the level below the root stay as they were, so the window's flag
  // must override what would otherwise enable adding and editing.
  s.WindowEnabled = false;
  const vantor::TCommands m = vantor::ControlsOf(s, use);
  for (const vantor::TCommand* c : {&m.Cancel, &m.GroupUp, &m.Path, &m.AddCard, &m.Edit, &m.DocumentsMenu})
    EXPECT_FALSE(c->Enabled);
}

TEST(Commands, DocumentsForACardWhoseModuleIsLoaded) {
  TVantorUse use;
  struct Case {
    int kind;
    bool menu, first, second;
  } cases[] = {{0, true, true, false}, {1, false, false, false}, {-1, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    vantor::TControlsState s = State(false, c.kind);
    // The first document's module is loaded in all three cases, so a group row and no row show
    // that a loaded module does not help without a card.
    s.DocumentLoaded[0] = true;
    const vantor::TCommands m = vantor::ControlsOf(s, use);
    EXPECT_EQ(m.DocumentsMenu.Enabled, c.menu);
    EXPECT_EQ(m.Document[0], c.first);
    EXPECT_EQ(m.Document[1], c.second);
  }
  // The documents are found by position, so these three samples, each on a different text field,
  // also hold the order of the table, which must reach at least index 11.
  EXPECT_EQ(vantor::Documents()[9].Caption, S("Служебные задания для направления в командировку (T-10a)"_cp));
  EXPECT_EQ(vantor::Documents()[3].PopupList,
            S("Учетная карточка научного, научного-педагогического работника Т-4"_cp));
  EXPECT_EQ(vantor::Documents()[11].PopupDoc, S("Записка-расчет о предоставлении отпуска (Т-60)"_cp));
}

class Panels : public qztest::DraminFixture {};

TEST_F(Panels, AddressAndNameLinesOfACard) {
  const std::string file = root_ + "Main.QzB";
  // Card 1 has a name for the pension fund (ФФп) and none for the tax service; card 2 has the
  // opposite (ФФф, ФОф). The blanks around ПЕТРОВА must be gone in the panel's line.
  qztest::MakePersonnel(file, {{{S("К"_cp), "1"},
                                {S("РСН"_cp), S("РОССИЯ"_cp)},
                                {S("РИ"_cp), "101000"},
                                {S("РРН"_cp), S("МОСКВА"_cp)},
                                {S("РРС"_cp), S("Г"_cp)},
                                {S("РУН"_cp), S("ТВЕРСКАЯ"_cp)},
                                {S("РУС"_cp), S("УЛ"_cp)},
                                {S("РД"_cp), "1"},
                                {S("РК"_cp), "5"},
                                {S("ФФп"_cp), S(" ПЕТРОВА "_cp)}},
                               {{S("К"_cp), "2"}, {S("ФФф"_cp), S("ИВАНОВ"_cp)}, {S("ФОф"_cp), S("ИВАНОВИЧ"_cp)}}});
  TVantorUse use;
  use.SetFileName(file);
  struct Case {
    const char* what;
    int kind;
    std::string key;
    bool address, fns, pfr;
    // An address part joins name and type, as МОСКВА and Г give "МОСКВА Г". Absent parts show as
    // one blank in places 2, 5 and 6 but as an empty string in place 8. An empty initializer
    // stands for ten empty strings, which is what a panel switched off gives.
    std::array<std::string, 10> lines;
    std::string fnsLine, pfrLine;
  } cases[] = {
      {"the address and the pension fund's name",
       0,
       "1",
       true,
       false,
       true,
       {S("РОССИЯ"_cp), S("МОСКВА Г"_cp), " ", S("ТВЕРСКАЯ УЛ"_cp), "101000", " ", " ", "1", "", "5"},
       "",
       S("ФИО для ПФР:  фамилия: \"ПЕТРОВА\"."_cp)},
      {"the address panel off", 0, "1", false, false, true, {}, "", S("ФИО для ПФР:  фамилия: \"ПЕТРОВА\"."_cp)},
      {"the tax service's name, parts left out when empty",
       0,
       "2",
       false,
       true,
       false,
       {},
       S("ФИО для ФНС:  фамилия: \"ИВАНОВ\" отчество: \"ИВАНОВИЧ\"."_cp),
       ""},
      {"a group", 1, "1", true, true, true, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case passes the key of an existing card with all three panels on and still expects
    // nothing, so the kind must be looked at before the record's fields are shown.
    const vantor::TPanels p = vantor::PanelsOf(use, c.kind, c.key, c.address, c.fns, c.pfr);
    EXPECT_EQ(p.Address, c.lines);
    EXPECT_EQ(p.Fns, c.fnsLine);
    EXPECT_EQ(p.Pfr, c.pfrLine);
  }
}

}  // namespace
