/*
 * Offers the older payroll's code list in a chooser and returns the picked code with its name.
 * ChooseOldCode drives it: it points the form's list object at the file, runs the dialog, then
 * looks up the name by the chosen key. During the scan each record goes through TDNachList to the
 * view.
 */
#include "modules/common/documents/DNach.h"

#include "library/base/QzSys.h"
#include "modules/common/documents/Pickers.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace lumev {

void TDNachView::SetupColumns() {
  // Built from the last column back to the first, since each column needs the next one.
  TQzColLiItem* chain = EndColumn(3);
  chain = ChooserColumn({.Number = 2,
                         .WidthKind = kColWidthShare,
                         .Width = 30,
                         .SortMode = QzColLiSort::Toggle,
                         .Caption = std::string("Наименование"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 1,
                         .WidthKind = kColWidthShare,
                         .Width = 10,
                         .SortMode = QzColLiSort::Toggle,
                         .ValueType = QzColLiValue::Integer,
                         .Caption = std::string("Номер"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  ColumnsSet(StateColumn(chain));
}

void TDNachView::AddRecord(TQvBase& file) {
  // NACH is both the row's key and its "Номер" cell.
  RowAddValues(Value(file, "NACH"), {Value(file, "NACH"), Value(file, "NAME")});
}

void TDNachList::ScanRecord(TQvBase& file) {
  if (Form && Form->View) Form->View->AddRecord(file);
}

TFormDNach::TFormDNach(ui::Component* owner) : TFormDBF_(owner) {
  SetName("FormDNach");
  FormCreate(this);
}

TFormDNach::~TFormDNach() { FormDestroy(this); }

void TFormDNach::FormCreate(ui::Object* sender) {
  SetWidth(360);
  SetHeight(480);
  View = new TDNachView(PanelMain);
  User = new TDNachList(this);
  View->User = User;
  TFormDBF_::FormCreate(sender);
}

void TFormDNach::FormDestroy(ui::Object* sender) {
  TFormDBF_::FormDestroy(sender);
  // The view is deleted before the list object it points to.
  delete View;
  View = nullptr;
  delete User;
  User = nullptr;
}

bool TFormDNach::Execute() {
  return TFormDBF_::Execute("Начисления / Удержания"_cp, "Список начислений/удержаний"_cp,
                            "Выбрать начисление/удержиние"_cp, "Отказаться от выбора"_cp) == ui::mrOk;
}

bool ChooseOldCode(const TQzHeadVarItem& c, std::string& code, std::string& name) {
  TFormDNach form;
  form.User->SetFileName(OldCodesFile(c));
  form.User->SetKeyField("NACH");
  form.User->Choice.clear();
  // On a cancel code and name keep the values the caller gave them.
  if (!form.Execute()) return false;
  // The key is looked up exactly as chosen; trimming is left to the two results.
  const std::string chosen = form.User->Choice;
  std::string n;
  form.User->Lookup(chosen, "NAME", "", n);
  code = StrTrim(chosen);
  name = StrTrim(n);
  return true;
}

}  // namespace lumev
