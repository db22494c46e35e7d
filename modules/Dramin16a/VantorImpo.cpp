#include "modules/Dramin16a/VantorImpo.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/Vantor.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace ui = plat::ui;

namespace {

mainwindow::TWindowLook ImpYLook() {
  mainwindow::TWindowLook look;
  look.Width = 320;
  look.Height = 360;
  look.MinWidth = 240;
  look.MinHeight = 240;
  look.OKHint = "Выбрать год"_cp;
  look.Rules.WindowGate = true;
  look.Rules.NounTexts = true;
  look.Rules.ChooseVerb = "Выбрать "_cp;
  look.Rules.HideChoose = true;
  look.Popup = true;
  return look;
}

}  // namespace

TImpYView::TImpYView(ui::Panel* panel) : mainwindow::TMainView(panel, std::make_unique<mainwindow::TMainRob>()) {}

void TImpYView::ColumnsDefine() {
  TQzColLiItem year = mainwindow::SortedColumn("Год"_cp, kColWidthShare, 1, "", QzColLiValue::Text, kColAlignLeft);
  year.SortDir = QzColLiDir::Ascending;
  ColumnsSet({year});
  BeginUpdate();
  SearchColumnSet(1);
  SearchCaptionSet(S("Быстрый поиск"_cp), S("Поиск по наименованию"_cp), S("Наименование, которое требуется найти"_cp));
  SearchEnable();
  EndUpdate();
}

void TImpYView::FillRecord(TQzBase& record) {
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  CellAdd(1, record.FieldGet("Н"_cp, ""));
  RowAdd();
}

TQzForm* TImpYView::CardMake(int) {
  auto* card = new TFormImpYJob(nullptr);
  card->SetName("FormImpYJob");
  return card;
}

TFormImpY::TFormImpY(std::int32_t clone) : mainwindow::TFormMain(nullptr, ImpYLook()) {
  SetName("FormImpY");
  CloneNo = clone;
  // the picker never adds or edits: its edit commands are not shown
  OnRights = [](int, mainwindow::TMainRights& may) { may.Add = may.Edit = may.Delete = may.Unlock = false; };
  OnCommandsShown = [this] {
    if (PopupOK) PopupOK->SetVisible(Commands.OK.Enabled);
    for (ui::Control* c : {static_cast<ui::Control*>(ToolButtonAdd), static_cast<ui::Control*>(ToolButtonEdit),
                           static_cast<ui::Control*>(ToolButtonDel), static_cast<ui::Control*>(ToolButtonUnlock)})
      if (c) c->SetVisible(false);
    for (ui::MenuItem* m : {MenuEdit, PopupAdd, PopupEdit, PopupDel, PopupUnlock})
      if (m) m->SetVisible(false);
  };
  ViewSet(std::make_unique<TImpYView>(PanelMain));
}

bool ImpYExecute(TDraminItem& clone, const std::string& caption, std::string& year) {
  LogWrite(0, "- Работа со списком годов..."_cp);
  bool chosen = false;
  {
    TImpYUse use;
    TFormImpY form(clone.Clone);
    vantor::YearListBuild(use, clone.PathData, clone.Year);
    form.Bind(clone.Clone, use);
    form.SetCaption(caption.empty() ? StrFirstUpper(use.Noun(0, 256)) : caption);
    form.RowKey = year;
    if (form.ExecuteChoose(true, true, false) && !form.RowKey.empty()) {
      year = form.RowKey;
      chosen = true;
    }
  }
  LogWrite(0, "- Работа со списком годов завершена"_cp);
  return chosen;
}

bool ImpoExecute(TDraminItem& clone, const std::string& caption, const std::string& year, TQzBase& target) {
  LogWrite(0, S("- Выбор карточки из картотеки за "_cp) + year + S(" год..."_cp));
  bool chosen = false;
  // only a name the year list offered becomes part of the path
  if (plat::IsPlainFileName(year)) {
    TVantorUse use;
    use.Clone = clone.Clone;
    use.SetFileName(clone.PathData + year + "\\" + "Main.QzB");
    std::unique_ptr<TFormVantor> form(TFormVantor::CreateForClone(clone));
    form->SetCaption(StrTrim((caption.empty() ? StrFirstUpper(use.Noun(vantor::kKindCard, 256)) : caption) +
                             S(" (Год: "_cp) + year + ")"));
    form->GroupPath() = std::string(1, '\\') + std::string(vantor::kRootKey);
    form->ChosenKind = -1;
    form->ChosenCode.clear();
    if (form->RunOtherYear(use) && form->ChosenKind == vantor::kKindCard &&
        use.RecordOfCode(vantor::kKindCard, form->ChosenCode, target)) {
      chosen = true;
      LogWrite(0, S("- Выбрана карточка: ("_cp) + target.FieldGet(vantor::kTabNumber, "") + ") " +
                      target.FieldGet(vantor::kSurname, "") + " " + target.FieldGet(vantor::kFirstName, "") + " " +
                      target.FieldGet(vantor::kPatronymic, "") + S(" (К="_cp) + target.FieldGet(vantor::kCardKey, "") +
                      ")");
    }
  }
  LogWrite(0, S("- Выбор карточки из картотеки за "_cp) + year + S(" год завершен"_cp));
  return chosen;
}
