#include "modules/common/MainModel.h"

namespace key = plat::ui::key;
using plat::ui::MakeShortCut;

TMainModel::TMainModel(const TRefWindow& window, TQzBUseIt* use, std::string_view memoField)
    : window_(window), use_(use), memoField_(memoField) {
  Cancel = {true, MakeShortCut(key::Escape)};
}

void TMainModel::CommandsUpdate(int kind, bool shortcuts) {
  const TMainRights may = Rights ? Rights(kind) : TMainRights{};
  const bool row = kind != -1;
  // the older window lets the card commands work in choose mode too
  const bool editing = !(window_.EditTiedToChoose && ChooseMode);
  OK.Enabled = row && ChooseMode && may.Choose;
  OK.Key = shortcuts && OK.Enabled ? MakeShortCut(key::Return) : 0;
  Add = {editing && may.Add, MakeShortCut(key::Insert)};
  Edit.Enabled = row && editing && may.Edit;
  Edit.Key = shortcuts && Edit.Enabled ? MakeShortCut(key::Space) : 0;
  Delete = {row && editing && may.Delete, MakeShortCut(key::Delete)};
  Unlock = {row && editing && may.Unlock, 0};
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
