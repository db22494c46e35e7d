/*
 * Works out the state of the six commands from the window's rules, the rights on the row and the
 * state of the list. Update settles whether each command is enabled first, because keys and
 * visibility are derived from that. Visible and Text are written only under their rules and
 * otherwise keep their earlier values.
 */
#include "modules/common/mainwindow/MainModel.h"

namespace mainwindow {

namespace key = plat::ui::key;
using plat::ui::MakeShortCut;

namespace {

// 0 means no shortcut. With the command enabled, the list unfocused and no search, Unsearched
// still gives the key while Guarded gives 0.
plat::ui::ShortCut KeyOf(TKeyRule rule, bool enabled, bool focused, bool search, plat::ui::ShortCut key) {
  switch (rule) {
    case TKeyRule::Always: return key;
    case TKeyRule::WhileEnabled: return enabled ? key : 0;
    case TKeyRule::Guarded: return enabled && focused ? key : 0;
    case TKeyRule::Unsearched: return enabled && !search ? key : 0;
  }
  return key;
}

}  // namespace

void TMainCommands::Update(const TCommandRules& rules, const TMainRights& may, const TCommandState& state,
                           const std::function<std::string(int)>& noun) {
  const bool window = !rules.WindowGate || state.WindowEnabled;
  const bool row = state.Kind != -1;
  // a row the quick search locates changes the row while the search has the keys
  const bool focused = state.Shortcuts && !state.SearchShown;
  Cancel.Enabled = window;
  Cancel.Key = KeyOf(rules.Esc, Cancel.Enabled, focused, state.SearchShown, MakeShortCut(key::Escape));
  Add.Enabled = window && may.Add;
  // Insert stays assigned even while adding is disabled.
  Add.Key = MakeShortCut(key::Insert);
  OK.Enabled = window && row && may.Choose;
  OK.Key = focused && OK.Enabled ? MakeShortCut(key::Return) : 0;
  Edit.Enabled = window && row && may.Edit;
  Edit.Key = focused && Edit.Enabled ? MakeShortCut(key::Space) : 0;
  Delete.Enabled = window && row && may.Delete;
  Delete.Key = KeyOf(rules.Del, Delete.Enabled, focused, state.SearchShown, MakeShortCut(key::Delete));
  Unlock.Enabled = window && row && may.Unlock;
  Unlock.Key = 0;
  if (rules.HideDisabled) {
    for (TMainCommand* c : {&Edit, &Delete, &Unlock}) c->Visible = c->Enabled;
    // Without HideChoose the choose item stays visible even when disabled.
    OK.Visible = !rules.HideChoose || OK.Enabled;
  }
  if (!rules.NounTexts) return;
  // Without a noun function the texts are just the verbs.
  auto text = [&](int wordCase) { return noun ? noun(wordCase) : std::string(); };
  OK.Text = std::string(rules.ChooseVerb) + text(3);
  Add.Text = std::string("Добавить "_cp) + text(3);
  Edit.Text = std::string("Исправить "_cp) + text(3);
  Delete.Text = std::string("Удалить "_cp) + text(3);
  Unlock.Text = std::string("Разрешить доступ к "_cp) + text(2);
}

}  // namespace mainwindow
