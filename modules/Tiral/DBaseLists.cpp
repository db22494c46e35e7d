/*
 * Reads two dBase tables, 6BUD.DBF and OTDEL.DBF, in two ways: by key for a single field, and as a
 * list from which the user picks a row. For a pick, the form's constructor ties list and view
 * together through PickerMake; a scanned record then goes from the list's ScanRecord to the view's
 * AddRecord and becomes a row. Execute runs the dialog through PickerRun.
 */
#include "modules/Tiral/DBaseLists.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral {

namespace {

template <class T>
void Setup(T& use, std::int32_t clone, const std::string& pathOrvel, std::string_view file, std::string_view key) {
  // Path and file name are simply joined, so pathOrvel must end with a separator.
  use.Clone = clone;
  use.SetFileName(pathOrvel + std::string(file));
  use.SetKeyField(key);
}

}  // namespace

std::unique_ptr<TDBudUse> TDBudUse::CreateFor(const THeadVarItem& c) { return CreateFor(c.Clone, c.PathOrvel); }

std::unique_ptr<TDBudUse> TDBudUse::CreateFor(std::int32_t clone, const std::string& pathOrvel) {
  auto use = std::make_unique<TDBudUse>();
  Setup(*use, clone, pathOrvel, "6BUD.DBF", "CODE");
  return use;
}

std::vector<std::string> TDBudUse::Codes() {
  std::vector<std::string> list;
  // A missing file gives an empty list, not an error.
  if (FileName.empty() || !plat::FileExists(FileName)) return list;
  TQvBase f;
  std::int32_t n = 0;
  // FindFirst already stands on a record, hence the do loop; FindClose runs whether or not one was
  // found. Repeated codes stay in the list.
  if (FindFirst(f, n)) do
      list.push_back(StrTrim(f.FieldByName(KeyField)));
    while (FindNext(f, n));
  FindClose(f);
  return list;
}

std::unique_ptr<TDOtdUse> TDOtdUse::CreateFor(const THeadVarItem& c) {
  auto use = std::make_unique<TDOtdUse>();
  Setup(*use, c.Clone, c.PathOrvel, "OTDEL.DBF", "N");
  return use;
}

std::string DBudNameOf(const THeadVarItem& c, std::string_view code) {
  std::string name;
  // A lookup object is made for each call and gone after it, so asking for many rows repeats that
  // work.
  TDBudUse::CreateFor(c)->Lookup(code, "NAME", "", name);
  return name;
}

std::string DOtdGroupOf(const THeadVarItem& c, std::string_view number) {
  std::string group;
  // IT is the field TDOtdView shows as "Группа".
  TDOtdUse::CreateFor(c)->Lookup(number, "IT", "", group);
  return group;
}

void TDBudView::SetupColumns() {
  // Columns are chained from last to first because each names its follower in Next. Numbers 1 and
  // 2 match the order of the values in AddRecord, and the shares 10 and 90 make 100.
  TQzColLiItem* chain = EndColumn(3);
  chain = ChooserColumn({.Number = 2,
                         .WidthKind = kColWidthShare,
                         .Width = 90,
                         .Caption = std::string("Наименование"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 1,
                         .WidthKind = kColWidthShare,
                         .Width = 10,
                         .Caption = std::string("Код"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  ColumnsSet(StateColumn(chain));
}

void TDBudView::AddRecord(TQvBase& file) {
  const std::string code = Value(file, "CODE");
  // The code goes in twice, as the row's key and as its first cell.
  RowAddValues(code, {code, Value(file, "NAME")});
}

void TDOtdView::SetupColumns() {
  TQzColLiItem* chain = EndColumn(4);
  chain = ChooserColumn({.Number = 3,
                         .WidthKind = kColWidthShare,
                         .Width = 10,
                         .Caption = std::string("Группа"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 2,
                         .WidthKind = kColWidthShare,
                         .Width = 80,
                         .Caption = std::string("Наименование"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 1,
                         .WidthKind = kColWidthShare,
                         .Width = 10,
                         .Caption = std::string("Код"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  ColumnsSet(StateColumn(chain));
}

void TDOtdView::AddRecord(TQvBase& file) {
  const std::string n = Value(file, "N");
  RowAddValues(n, {n, Value(file, "NAME"), Value(file, "IT")});
}

void TDBudList::ScanRecord(TQvBase& file) {
  // Records that come before the form and its view are linked are passed over.
  if (Form && Form->View) Form->View->AddRecord(file);
}

void TDOtdList::ScanRecord(TQvBase& file) {
  if (Form && Form->View) Form->View->AddRecord(file);
}

namespace {

template <class Form, class View, class List>
void PickerMake(Form& f, List& list, const THeadVarItem& c, std::string_view file, std::string_view key,
                std::string_view name) {
  f.SetName(name);
  Setup(list, c.Clone, c.PathOrvel, file, key);
  // List and view are linked both ways before FormCreate is called; ScanRecord needs Form and View
  // to pass anything on.
  list.Form = &f;
  f.View = new View(f.PanelMain);
  f.View->User = &list;
  f.FormCreate(&f);
  f.SetWidth(480);
  f.SetHeight(360);
}

template <class Form>
bool PickerRun(Form& f, TDBF_Use& list, std::string& key, std::string_view caption, std::string_view hint,
               std::string_view cancelHint, std::string_view okHint) {
  // Choice carries the key in and the pick out; on any result but mrOk the caller's key stays
  // unchanged.
  list.Choice = key;
  // The base is named because the form's own Execute hides it. It takes the OK hint before the
  // cancel hint, the reverse of this function's parameters.
  if (f.TFormDBF_::Execute(caption, hint, okHint, cancelHint) != plat::ui::mrOk) return false;
  key = list.Choice;
  return true;
}

}  // namespace

TFormDBud::TFormDBud(const THeadVarItem& c) : TFormDBF_(nullptr) {
  PickerMake<TFormDBud, TDBudView>(*this, List, c, "6BUD.DBF", "CODE", "FormDBud");
}
// The destructor body runs before members are destroyed, so List still exists during FormDestroy.
TFormDBud::~TFormDBud() { FormDestroy(this); }
bool TFormDBud::Execute(std::string& key) {
  return PickerRun(*this, List, key, "Бюджеты"_cp, "Список бюджетов"_cp, "Отказаться от выбора бюджета"_cp,
                   "Выбрать бюджет"_cp);
}

TFormDOtd::TFormDOtd(const THeadVarItem& c) : TFormDBF_(nullptr) {
  PickerMake<TFormDOtd, TDOtdView>(*this, List, c, "OTDEL.DBF", "N", "FormDOtd");
}
TFormDOtd::~TFormDOtd() { FormDestroy(this); }
bool TFormDOtd::Execute(std::string& key) {
  return PickerRun(*this, List, key, "Отделы"_cp, "Список отделов"_cp, "Отказаться от выбора отдела"_cp,
                   "Выбрать отдел"_cp);
}

}  // namespace tiral
