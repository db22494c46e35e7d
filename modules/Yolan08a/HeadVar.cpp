/*
 * Ties each clone of the module to its budget record, the two files read beside it and the code
 * book module. Open builds these objects and Close drops them, so they live only between the two
 * calls. Execute and ExecuteCard lend them to BudgetsWindow through FilesOf, and the exported
 * queries reach them through the frame's call helpers. The window calls, CountGet and
 * FindDataset1OfUder first make sure that the clone is opened.
 */
#include "modules/Yolan08a/HeadVar.h"

#include <cstring>

#include "modules/Yolan08a/Main.h"
#include "modules/Yolan08a/Queries.h"
#include "modules/common/QzFrame.h"
#include "platform/codepage.h"

namespace yolan {

using namespace budgets;

// Null before Open and after Close, when the clone has no sister set.
TDllTessar10a* TYolanItem::CodeBook() const { return Sisters ? Sisters->As<TDllTessar10a>() : nullptr; }

TYolanModule::TYolanModule()
    : TQzModule({.Name = "Yolan08a",
                 .Version = "20160315",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = std::string(kBudgetStem),
                 .FileExt = ".QzB",
                 .Year = 2008,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .CardKind = TQzResultKind::TruncMin,
                 .QueryKind = TQzResultKind::TruncMin}) {}

std::unique_ptr<TQzHeadVarItem> TYolanModule::NewItem() { return std::make_unique<TYolanItem>(); }

bool TYolanModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TYolanItem&>(item);
  c.Budgets = std::make_unique<TYolanRecord>(c.Clone);
  c.Budgets->SetFileName(c.RecordFile());
  c.Uder = std::make_unique<TUderUse>(c.Clone);
  c.Uder->SetFileName(UderFile(c.PathData, c.Year, c.Month));
  c.Nach = std::make_unique<TNachUse>(c.Clone);
  c.Nach->SetFileName(NachFile(c.PathData, c.Year, c.Month));
  // The set has to exist before the title is given below, because CodeBook finds the binding
  // through Sisters.
  c.Sisters = std::make_unique<TQzSisterSet>(std::vector<TQzSisterRow>{QzSister<TDllTessar10a>(
                                                 QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone())},
                                             TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  // shown only when a code is to be chosen
  c.CodeBook()->MissingTitle = std::string("Сообщение"_cp);
  // No result of the steps above is tested, so a missing code book does not keep the clone from
  // opening.
  return true;
}

void TYolanModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TYolanItem&>(item);
  c.Budgets.reset();
  c.Uder.reset();
  c.Nach.reset();
  c.Sisters.reset();  // LogDisable, unload and free
}

// Null both for an unknown clone and for one that is not opened, so callers need a single test.
TYolanItem* TYolanModule::OpenedItem(std::int32_t clone) {
  TYolanItem* c = FindAs<TYolanItem>(clone);
  return c && c->Opened() ? c : nullptr;
}

namespace {

// The clone's code book for one choice: opened, its choice started on the
// code, the chosen code's name, released; its message when it is missing.
TCodeChoice CodeChoiceOf(TYolanItem& c) {
  // The clone is captured by reference and must outlive the returned function. The book is fetched
  // anew at each call, so after Close the choice just answers false.
  return [&c](std::string& code, std::string& name) {
    TDllTessar10a* book = c.CodeBook();
    if (!book) return false;
    return QzGuardedCall(
        *book,
        [&] {
          // A cancelled choice returns before name is touched, so the caller keeps its old name.
          if (!book->ExecuteNU(code)) return false;
          name = book->FindNameOfNU(code, "");
          return true;
        },
        false);
  };
}

// The pointers are lent: the clone owns the objects, and Close must not run while a window still
// uses them.
TBudgetFiles FilesOf(TYolanItem& c) { return {c.Clone, c.Budgets.get(), c.Uder.get(), c.Nach.get(), CodeChoiceOf(c)}; }

}  // namespace

bool TYolanModule::Execute(TQzHeadVarItem& item) {
  auto& c = static_cast<TYolanItem&>(item);
  if (!c.Opened()) return false;
  std::string key;
  // The window needs a key to write to, but outside a choice it is thrown away.
  return BudgetsWindow(FilesOf(c), false, key);
}

bool TYolanModule::ExecuteCard(TQzHeadVarItem& item, std::string& key) {
  auto& c = static_cast<TYolanItem&>(item);
  if (!c.Opened()) return false;
  return BudgetsWindow(FilesOf(c), true, key);
}

void TYolanModule::PrnAppSet(std::int32_t clone, const char* text) {
  Call(clone, [&](TQzHeadVarItem& c) { c.PrnApp = QzPrnAppOrFallback(text ? text : ""); });
}

QzBool TYolanModule::CountGet(std::int32_t clone, std::int32_t* count) {
  // On a null count or a clone that is not opened the answer is 0 and nothing is written to count.
  if (!count || !OpenedItem(clone)) return 0;
  return Func<TYolanItem>(clone, [&](TYolanItem& c) { return yolan::CountGet(c.Budgets->FileName, *count); });
}

QzBool TYolanModule::FindDataset1OfUder(std::int32_t clone, const char* code, TBuf keys, TBuf general, TBuf budget) {
  if (!OpenedItem(clone)) return 0;
  return AnswerN<TYolanItem>(
      clone, TQzResultKind::TruncMinFound, {keys, general, budget}, [&](TYolanItem& c, std::vector<std::string>& out) {
        // The places in out follow the buffer list above: keys, general, budget. A null code is
        // looked up as an empty one.
        return yolan::FindDataset1OfUder(c.Budgets->FileName, code ? code : "", out[0], out[1], out[2]);
      });
}

QzBool TYolanModule::FindNameOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  if (!buffer || !length) return 0;
  return Query(clone, buffer, length, TQzResultKind::TruncMin, [&](TYolanItem& c, std::string& name) {
    // The caller's own text is the starting value, read no further than *length: "abcdef" with a
    // length of 4 gives "abcd", and a negative length reads nothing. The bound matters because the
    // buffer may lack a closing zero.
    name.assign(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
    const std::string k = key ? key : "";
    // An empty key answers false without a look-up, which leaves the caller's text in name.
    return !k.empty() && c.Budgets->FieldOfCode(0, k, kName, name);
  });
}

}  // namespace yolan
