/*
 * Connects the orders to the module frame: it opens and closes a clone's state and runs the list
 * window over it. Open creates the record class, then the sister set; Close frees them in that
 * order, and the windows and OpenUse work only in between, while Opened() holds. The list is
 * handed a factory for the order card rather than a finished form.
 */
#include "modules/Quorin10a/HeadVar.h"

#include "modules/Quorin10a/Card.h"
#include "modules/Quorin10a/Main.h"

namespace quorin {

namespace {

using C = TQzHeadVarItem;

// The cast is unchecked; it holds because NewItem makes every item of this module a TQuorinItem.
TQuorinItem& Item(TQzHeadVarItem& c) { return static_cast<TQuorinItem&>(c); }

}  // namespace

std::vector<TQzSisterRow> QuorinSisters(const TQzHeadVarItem& c) {
  const std::vector<TQzCandidate> program = QzCandidatesProgram();
  TQzSisterRow catalogue = QzSister<TDllHovak10a>(program, TQzSetUpKind::OlderFolders, QzFoldersOfClone());
  // The callback keeps c by reference, so the rows must not outlive the item. Open meets this by
  // storing the sister set in the item itself.
  catalogue.After = [&c](TQzDllFrm& b) {
    b.CallCloneText("FileNameSet", "1MdOp");
    b.CallCloneInt("YearSet", c.Year);
    b.CallCloneInt("MonthSet", c.Month);
    b.CallCloneText("PrnAppSet", c.PrnApp);
    b.CallCloneText("PrnPathSet", c.PrnPath);
  };
  // The first three search the clone's usual folders; the departments have their relative folders
  // spelled out here.
  return {
      QzSister<TDllKarsen08a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      std::move(catalogue),
      QzSister<TDllTessar10a>(program, TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllParvis08a>(
          program, TQzSetUpKind::Newer,
          {{&C::PathApp, "..\\"}, {&C::PathData, "..\\..\\"}, {&C::PathSystem, "..\\"}, {&C::PathData, "..\\..\\"}}),
  };
}

TQuorinModule::TQuorinModule()
    : TQzModule({.Name = "Quorin10a",
                 .Version = "20161209",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::OlderLogged,
                 .FileStem = "1SpMd",
                 .FileExt = ".QzB",
                 .Year = 2011,
                 .Month = 1,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .CardKind = TQzResultKind::TruncMin,
                 .QueryKind = TQzResultKind::TruncMin}),
      TCardQueries(static_cast<TQzModule&>(*this)) {}

std::unique_ptr<TQzHeadVarItem> TQuorinModule::NewItem() { return std::make_unique<TQuorinItem>(); }

bool TQuorinModule::Open(TQzHeadVarItem& item) {
  TQuorinItem& c = Item(item);
  c.Use = std::make_unique<TMainUse>();
  c.Use->Clone = c.Clone;
  // named here, opened by the commands that need it
  c.Use->SetFileName(c.RecordFile());
  c.Sisters = std::make_unique<TQzSisterSet>(QuorinSisters(c), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TQuorinModule::Close(TQzHeadVarItem& item) {
  TQuorinItem& c = Item(item);
  // Once Use is gone Opened() is false, whatever the Alarm count still says.
  c.Use.reset();
  c.Sisters.reset();  // LogDisable, unload and free each, in table order
}

// The form is made without an owner component, so whoever calls the factory has to see that it is
// freed.
TQzForm* OrderCardMake(TQuorinItem& c) { return new TFormMainCard(nullptr, c); }

bool TQuorinModule::Execute(TQzHeadVarItem& item) {
  TQuorinItem& c = Item(item);
  if (!c.Opened()) return false;
  LogWrite(10, "Execute...");
  bool chosen = false;
  {
    // The inner block destroys the form before the closing log line is written.
    TFormMain form(c, [&c] { return OrderCardMake(c); });
    form.CaptionFromNoun();
    chosen = form.ExecuteShow();
  }
  LogWrite(10, "Execute Done");
  return chosen;
}

bool TQuorinModule::ExecuteCard(TQzHeadVarItem& item, std::string& key) {
  TQuorinItem& c = Item(item);
  if (!c.Opened()) return false;
  TFormMain form(c, [&c] { return OrderCardMake(c); });
  form.CaptionFromNoun();
  return form.ExecuteCardShow(key);
}

// The item keeps ownership: the pointer is good only until Close resets Use.
TQzBUseIt* TQuorinModule::OpenUse(TQzHeadVarItem& c) { return Item(c).Opened() ? Item(c).Use.get() : nullptr; }

QzBool TQuorinModule::FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator,
                                    const char* itemSeparator, char* buffer, std::int32_t* length) {
  // Returns before the buffer or the length is touched.
  if (CardText(key).empty()) return 0;
  return TCardQueries::FindDedListOf(kCardDeductions, clone, key, pairSeparator, itemSeparator, buffer, length);
}

}  // namespace quorin
