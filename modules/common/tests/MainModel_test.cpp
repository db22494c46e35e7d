// The list window's commands as its model decides them, without widgets: for
// the plain form (the generic code list's window) and the older build (the
// departments' window), in browse and choose mode, on no row and on a row;
// and the builds whose commands take their texts from the record noun.
#include "modules/common/MainModel.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/common/MainUse.h"
#include "modules/common/tests/list_rows.h"
#include "platform/codepage.h"

namespace {

namespace key = plat::ui::key;
using plat::ui::MakeShortCut;

const plat::ui::ShortCut kEnter = MakeShortCut(key::Return), kSpace = MakeShortCut(key::Space),
                         kIns = MakeShortCut(key::Insert), kDel = MakeShortCut(key::Delete),
                         kEsc = MakeShortCut(key::Escape);

std::string State(const TMainCommand& c) { return qztest::CommandState(c, false); }

TEST(MainModel, CommandsOfEachBuildModeAndRow) {
  const TRefWindow plain = RefWindowPlain(), older = RefWindowOlder();
  struct Case {
    const char* build;
    const TRefWindow& window;
    bool choose;
    int kind;
    const char *ok, *add, *edit, *del, *unlock;
  } cases[] = {
      // browse mode: no OK, the card commands on a row
      {"plain", plain, false, -1, "-", "+Ins", "-", "-Del", "-"},
      {"plain", plain, false, 0, "-", "+Ins", "+Space", "+Del", "+"},
      {"older", older, false, -1, "-", "+Ins", "-", "-Del", "-"},
      {"older", older, false, 0, "-", "+Ins", "+Space", "+Del", "+"},
      // choose mode: the plain form only chooses, the older one keeps the card commands
      {"plain", plain, true, -1, "-", "-Ins", "-", "-Del", "-"},
      {"plain", plain, true, 0, "+Enter", "-Ins", "-", "-Del", "-"},
      {"older", older, true, -1, "-", "+Ins", "-", "-Del", "-"},
      {"older", older, true, 0, "+Enter", "+Ins", "+Space", "+Del", "+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.build) + (c.choose ? " choose" : " browse") + (c.kind < 0 ? " no row" : " row"));
    TMainModel m(c.window);
    m.ChooseMode = c.choose;
    m.RowChanged(c.kind, c.kind < 0 ? "" : "7");
    EXPECT_EQ(State(m.OK), c.ok);
    EXPECT_EQ(State(m.Add), c.add);
    EXPECT_EQ(State(m.Edit), c.edit);
    EXPECT_EQ(State(m.Delete), c.del);
    EXPECT_EQ(State(m.Unlock), c.unlock);
    EXPECT_EQ(State(m.Cancel), "+Esc");  // always, on Esc

    // the focus left the list: the same commands, Enter and Space free
    m.RowChangedQuiet(c.kind);
    EXPECT_EQ(State(m.OK), std::string(c.ok).substr(0, 1));
    EXPECT_EQ(State(m.Edit), std::string(c.edit).substr(0, 1));
    EXPECT_EQ(State(m.Add), c.add);
    EXPECT_EQ(State(m.Delete), c.del);
  }
}

TEST(MainModel, TheListsOwnRightsStillCount) {
  TMainModel m(RefWindowOlder());
  m.Rights = [](int) { return TMainRights{.Choose = false, .Edit = false}; };
  m.RowChanged(0, "7");
  EXPECT_EQ(State(m.OK), "-");
  EXPECT_EQ(State(m.Edit), "-");
  EXPECT_EQ(State(m.Delete), "+Del");
}

TEST(MainModel, NounTextsHiddenMenuItemsAndTheWindowsOwnState) {
  const TRefBook book{.Nouns = {"параметр"_cp, "параметра"_cp, "параметру"_cp, "параметр"_cp}};
  TMainUse use(book, "");
  TRefWindow nouns = RefWindowOlder();
  nouns.CommandTexts = TRefCommandTexts::Nouns;
  const TRefWindow batch = RefWindowBatch();
  struct Case {
    const char* build;
    const TRefWindow& window;
    int kind;
    bool windowEnabled;
    bool shortcuts;
    const char *ok, *cancel, *add, *edit, *del, *unlock;
    const char* hidden;  // the commands whose menu items are hidden: O(K), E(dit), D(elete), U(nlock)
  } cases[] = {
      {"nouns", nouns, 0, true, true, "-", "+Esc", "+Ins", "+Space", "+Del", "+", "O"},
      {"nouns", nouns, -1, true, true, "-", "+Esc", "+Ins", "-", "-Del", "-", "OEDU"},
      // while the window itself is disabled nothing works, not even Esc
      {"nouns", nouns, 0, false, true, "-", "-", "-Ins", "-", "-Del", "-", "OEDU"},
      // the accrual lists give Del only with the other shortcuts
      {"batch", batch, 0, true, true, "-", "+Esc", "+Ins", "+Space", "+Del", "+", "O"},
      {"batch", batch, 0, true, false, "-", "+Esc", "+Ins", "+", "+", "+", "O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.build) + " " + std::to_string(c.kind) + (c.windowEnabled ? "" : " disabled") +
                 (c.shortcuts ? "" : " quiet"));
    TMainModel m(c.window, &use);
    m.ChooseMode = false;
    m.WindowEnabled = [&] { return c.windowEnabled; };
    m.CommandsUpdate(c.kind, c.shortcuts);
    EXPECT_EQ(State(m.OK), c.ok);
    EXPECT_EQ(State(m.Cancel), c.cancel);
    EXPECT_EQ(State(m.Add), c.add);
    EXPECT_EQ(State(m.Edit), c.edit);
    EXPECT_EQ(State(m.Delete), c.del);
    EXPECT_EQ(State(m.Unlock), c.unlock);
    std::string hidden;
    for (auto [letter, command] : {std::pair{'O', &m.OK}, {'E', &m.Edit}, {'D', &m.Delete}, {'U', &m.Unlock}})
      if (!command->Visible) hidden += letter;
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_TRUE(m.Add.Visible);
    EXPECT_EQ(m.Add.Text, std::string("Добавить параметр"_cp));
    EXPECT_EQ(m.Edit.Text, std::string("Исправить параметр"_cp));
    EXPECT_EQ(m.Delete.Text, std::string("Удалить параметр"_cp));
    EXPECT_EQ(m.Unlock.Text, std::string("Разрешить доступ к параметру"_cp));
    EXPECT_EQ(m.OK.Text, std::string("Выбрать параметр"_cp));
    EXPECT_EQ(m.Cancel.Text, "");
  }
  // the pattern's own texts elsewhere, whatever the window's state
  TMainModel older(RefWindowOlder(), &use);
  older.WindowEnabled = [] { return false; };
  older.CommandsUpdate(0, true);
  EXPECT_EQ(State(older.Edit), "+Space");
  EXPECT_EQ(older.Edit.Text, "");
  EXPECT_TRUE(older.OK.Visible);
}

TEST(MainModel, CurrentRecordIsNotedAsGiven) {
  TMainModel m(RefWindowPlain());
  EXPECT_EQ(m.CurrentKind, -1);
  EXPECT_EQ(m.CurrentCode, "");
  m.Note(0, "12");
  EXPECT_EQ(m.CurrentKind, 0);
  EXPECT_EQ(m.CurrentCode, "12");
}

}  // namespace
