#include "modules/common/MainModel.h"

#include "platform/codepage.h"

namespace key = plat::ui::key;
using plat::ui::MakeShortCut;

TMainModel::TMainModel(const TRefWindow& window, TQzBUseIt* use, std::string_view memoField)
    : window_(window), use_(use), memoField_(memoField) {
  Cancel.Enabled = true;
  Cancel.Key = MakeShortCut(key::Escape);
}

void TMainModel::CommandsUpdate(int kind, bool shortcuts) {
  const TMainRights may = Rights ? Rights(kind) : TMainRights{};
  const bool nouns = window_.CommandTexts != TRefCommandTexts::Fixed;
  const bool window = !nouns || !WindowEnabled || WindowEnabled();
  const bool row = kind != -1;
  // the older window lets the card commands work in choose mode too
  const bool editing = !(window_.EditTiedToChoose && ChooseMode);
  Cancel.Enabled = window;
  Cancel.Key = window ? MakeShortCut(key::Escape) : 0;
  OK.Enabled = window && row && ChooseMode && may.Choose;
  OK.Key = shortcuts && OK.Enabled ? MakeShortCut(key::Return) : 0;
  Add.Enabled = window && editing && may.Add;
  Add.Key = MakeShortCut(key::Insert);
  Edit.Enabled = window && row && editing && may.Edit;
  Edit.Key = shortcuts && Edit.Enabled ? MakeShortCut(key::Space) : 0;
  Delete.Enabled = window && row && editing && may.Delete;
  Delete.Key = !window_.Batch || (shortcuts && Delete.Enabled) ? MakeShortCut(key::Delete) : 0;
  Unlock.Enabled = window && row && editing && may.Unlock;
  Unlock.Key = 0;
  if (!nouns) return;
  // "Добавить параметр", "Разрешить доступ к параметру": the texts come from
  // the noun; a command not allowed hides its menu item (adding never does)
  auto noun = [&](int wordCase) { return use_ ? use_->Noun(0, wordCase) : std::string(); };
  OK.Text = std::string("Выбрать "_cp) + noun(3);
  Add.Text = std::string("Добавить "_cp) + noun(3);
  Edit.Text = std::string("Исправить "_cp) + noun(3);
  Delete.Text = std::string("Удалить "_cp) + noun(3);
  Unlock.Text = std::string("Разрешить доступ к "_cp) + noun(2);
  for (TMainCommand* c : {&OK, &Edit, &Delete, &Unlock}) c->Visible = c->Enabled;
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
