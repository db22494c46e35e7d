#include "modules/common/MainModel.h"

#include "platform/codepage.h"

TMainModel::TMainModel(const TRefWindow& window, TQzBUseIt* use, std::string_view memoField)
    : window_(window), use_(use), memoField_(memoField) {
  Cancel.Enabled = true;
  Cancel.Key = plat::ui::MakeShortCut(plat::ui::key::Escape);
}

void TMainModel::CommandsUpdate(int kind, bool shortcuts) {
  using mainwindow::TKeyRule;
  const TMainRights may = Rights ? Rights(kind) : TMainRights{};
  const bool nouns = window_.CommandTexts != TRefCommandTexts::Fixed;
  // the older window lets the card commands work in choose mode too
  const bool editing = !(window_.EditTiedToChoose && ChooseMode);
  // "Выбрать параметр", "Разрешить доступ к параметру": the texts come from
  // the noun; a command not allowed hides its menu item (adding never does)
  const mainwindow::TCommandRules rules{.WindowGate = nouns,
                                        .NounTexts = nouns,
                                        .ChooseVerb = "Выбрать "_cp,
                                        .HideDisabled = nouns,
                                        .HideChoose = nouns,
                                        .Esc = window_.Batch ? TKeyRule::Unsearched
                                               : nouns       ? TKeyRule::WhileEnabled
                                                             : TKeyRule::Always,
                                        .Del = window_.Batch ? TKeyRule::Guarded : TKeyRule::Always};
  const TMainRights allowed{.Choose = ChooseMode && may.Choose,
                            .Add = editing && may.Add,
                            .Edit = editing && may.Edit,
                            .Delete = editing && may.Delete,
                            .Unlock = editing && may.Unlock};
  Update(rules, allowed,
         {.Kind = kind,
          .Shortcuts = shortcuts,
          .SearchShown = SearchShown && SearchShown(),
          .WindowEnabled = !WindowEnabled || WindowEnabled()},
         [this](int wordCase) { return use_ ? use_->Noun(0, wordCase) : std::string(); });
}

void TMainModel::RowChanged(int kind, const std::string& code, bool shortcuts) {
  CommandsUpdate(kind, shortcuts);
  if (!window_.Memo) return;
  Memo.clear();
  if (use_) use_->FieldOfCodeDef(kind, code, memoField_, "", Memo);
}

void TMainModel::RowChangedQuiet(int kind) { CommandsUpdate(kind, false); }

void TMainModel::Note(int kind, const std::string& code) {
  CurrentKind = kind;
  CurrentCode = code;
}
