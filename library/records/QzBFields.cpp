// The field list of one record (declared in QzBase.h): fields with a cursor,
// the node pool and the columns bound to row fields; it touches no file.
#include "library/records/QzBase.h"
#include "library/records/QzShortCopy.h"

#include <algorithm>
#include <vector>

namespace {

// A value is never empty: the file form has no empty values.
std::string_view StoredValue(std::string_view value) { return value.empty() ? std::string_view(" ") : value; }

}  // namespace

// The first field from p on with the code; none when there is none.
TQzBInfoList* TQzBFieldList::FirstWith(TQzBInfoList* p, std::string_view code) {
  while (p && !qzb::SameText(CodeOf(p), code)) p = p->Next;
  return p;
}

// Order matters: FieldsClear only hands the fields to the pool, and FieldPoolClear is what deletes
// them. Emptying the pool first would leave those nodes allocated.
TQzBFieldList::~TQzBFieldList() {
  TabClear();
  FieldsClear();
  FieldPoolClear();
}

// Reuses a pooled node before allocating. One that came through FieldsClear still holds its old
// texts, so a caller must set both Code and Value.
TQzBInfoList* TQzBFieldList::NodeNew() {
  TQzBInfoList* n = pool_;
  if (n) {
    pool_ = n->Next;
    n->Next = nullptr;
    n->borrowed_ = false;
  } else {
    n = new TQzBInfoList;
  }
  return n;
}

// The node must already be out of the list, since its Next becomes the pool's link.
void TQzBFieldList::NodeFree(TQzBInfoList* node) {
  node->Code.clear();
  node->Value.clear();
  node->borrowed_ = false;
  node->Next = pool_;
  pool_ = node;
}

// One flag covers both texts, so the code is copied too even when only the value is about to
// change.
void TQzBFieldList::NodeOwn(TQzBInfoList* p) {
  if (!p->borrowed_) return;
  p->Code.assign(p->codeAt_);
  p->Value.assign(p->valueAt_);
  p->borrowed_ = false;
}

void TQzBFieldList::FieldsOwn() const {
  // The list's flag is a quick exit. Nodes already made their own one by one are passed over by
  // NodeOwn.
  if (!borrowed_) return;
  for (auto* p = first_; p; p = p->Next) NodeOwn(p);
  borrowed_ = false;
}

int TQzBFieldList::PoolSize() const {
  int n = 0;
  for (auto* p = pool_; p; p = p->Next) ++n;
  return n;
}

// Links run forward only, so this walks from the start. It gives null for the first field, and the
// last field for a node that is not in the list.
TQzBInfoList* TQzBFieldList::Before(const TQzBInfoList* node) const {
  TQzBInfoList* prev = nullptr;
  for (auto* p = first_; p && p != node; p = p->Next) prev = p;
  return prev;
}

void TQzBFieldList::Append(TQzBInfoList* node) {
  node->Next = nullptr;
  if (last_) last_->Next = node;
  else first_ = node;
  last_ = node;
}

// Takes the node out of the list (not the cursor's business) and returns it to the pool.
void TQzBFieldList::Unlink(TQzBInfoList* node) {
  TQzBInfoList* prev = Before(node);
  if (prev) prev->Next = node->Next;
  else first_ = node->Next;
  if (last_ == node) last_ = prev;
  // A pooled node may come back as another field, so no column may keep pointing at it.
  Unbind(node);
  NodeFree(node);
}

void TQzBFieldList::Unbind(const TQzBInfoList* node) {
  for (auto* t = tabFirst_; t; t = t->Next)
    if (t->Field == node) t->Field = nullptr;
}

void TQzBFieldList::UnbindAll() {
  for (auto* t = tabFirst_; t; t = t->Next) t->Field = nullptr;
}

bool TQzBFieldList::FieldFirst() {
  cursor_ = first_;
  return cursor_ != nullptr;
}

bool TQzBFieldList::FieldLast() {
  cursor_ = last_;
  return cursor_ != nullptr;
}

bool TQzBFieldList::FieldNext() {
  if (!cursor_ || !cursor_->Next) return false;
  cursor_ = cursor_->Next;
  return true;
}

bool TQzBFieldList::FieldPrev() {
  // The first field is refused here because Before would give null and the cursor would be lost.
  if (!cursor_ || cursor_ == first_) return false;
  cursor_ = Before(cursor_);
  return true;
}

std::string TQzBFieldList::FieldCodeGet() const { return cursor_ ? std::string(CodeOf(cursor_)) : std::string(); }
std::string TQzBFieldList::FieldValueGet() const { return cursor_ ? std::string(ValueOf(cursor_)) : std::string(); }

void TQzBFieldList::FieldValueSet(std::string_view value) {
  if (!cursor_) return;
  // Must come before the write: on a node still marked borrowed, a later NodeOwn would put the
  // borrowed text back over the new value.
  NodeOwn(cursor_);
  cursor_->Value = StoredValue(value);
}

bool TQzBFieldList::FieldFind(std::string_view code) {
  TQzBInfoList* p = FirstWith(first_, code);
  if (p) cursor_ = p;
  return p != nullptr;
}

// Starts after the cursor, so FieldFind followed by repeated calls visits every field with the
// code. The cursor stays on the last match when there are no more.
bool TQzBFieldList::FieldFindNext(std::string_view code) {
  TQzBInfoList* p = cursor_ ? FirstWith(cursor_->Next, code) : nullptr;
  if (p) cursor_ = p;
  return p != nullptr;
}

std::string TQzBFieldList::FieldGet(std::string_view code, std::string_view def) {
  return std::string(FieldFind(code) ? ValueOf(cursor_) : def);
}

// Only the first field with the code is touched. With A=1, A=2, setting A to empty removes A=1,
// and A=2 is then what FieldGet finds. FieldValueSet, by contrast, stores a space for an empty
// value.
void TQzBFieldList::FieldSet(std::string_view code, std::string_view value) {
  if (FieldFind(code)) {
    if (value.empty()) {
      FieldDelete();
    } else {
      NodeOwn(cursor_);
      cursor_->Value = value;
    }
  } else if (!value.empty()) {
    FieldAdd(code, value);
  }
}

void TQzBFieldList::FieldAdd(std::string_view code, std::string_view value) {
  TQzBInfoList* n = NodeNew();
  qzb::TextPut(n->Code, code);
  qzb::TextPut(n->Value, StoredValue(value));
  Append(n);
  cursor_ = n;
}

// Keeps an empty value as given and leaves the cursor alone, so FieldsCopyFrom can place it
// itself.
void TQzBFieldList::FieldAppendRaw(std::string_view code, std::string_view value) {
  TQzBInfoList* n = NodeNew();
  n->Code = code;
  n->Value = value;
  Append(n);
}

void TQzBFieldList::FieldDelete() {
  if (!cursor_) return;
  TQzBInfoList* gone = cursor_;
  // Chosen before Unlink, which reuses gone->Next for the pool. In A B C, deleting B moves to C,
  // and deleting C moves to B; deleting an only field leaves no cursor.
  TQzBInfoList* next = gone->Next ? gone->Next : Before(gone);
  Unlink(gone);
  cursor_ = next;
}

void TQzBFieldList::FieldLimit(std::string_view code, int n) {
  int seen = 0;
  for (auto* p = first_; p;) {
    // Read first, because Unlink redirects p->Next into the pool.
    auto* following = p->Next;
    if (CodeOf(p) == code && ++seen > n) Unlink(p);
    p = following;
  }
  // The old cursor may have been on a removed field.
  cursor_ = first_;
}

void TQzBFieldList::FieldSingle(std::string_view code) { FieldLimit(code, 1); }

int TQzBFieldList::FieldCount(std::string_view code) const {
  int n = 0;
  for (auto* p = first_; p; p = p->Next) n += CodeOf(p) == code;
  return n;
}

// Groups by sorting places in a buffer that is kept, not by a map of the
// codes: a list is grouped before many a write, and a map made and freed each
// time cost more than the write and grew dearer as the heap filled.
void TQzBFieldList::FieldsGroup() {
  struct Place {
    std::string_view code;
    std::size_t first, at;  // where the code first appears, where the field is
    TQzBInfoList* node;
  };
  static thread_local std::vector<Place> places;
  places.clear();
  for (auto* p = first_; p; p = p->Next) places.push_back({CodeOf(p), 0, places.size(), p});
  auto byCode = [](const Place& a, const Place& b) { return a.code < b.code || (a.code == b.code && a.at < b.at); };
  // For codes B A B C this gives A1 B0 B2 C3 (code and place), so equal codes are neighbours and
  // the first of each run has the lowest place. The loop then sets first to 1, 0, 0, 3, and the
  // second sort yields B0 B2 A1 C3. Comparing places as well keeps equal codes in order, which
  // std::sort alone does not promise.
  std::sort(places.begin(), places.end(), byCode);
  for (std::size_t i = 0; i < places.size(); ++i)
    places[i].first = i > 0 && places[i].code == places[i - 1].code ? places[i - 1].first : places[i].at;
  std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return a.first < b.first || (a.first == b.first && a.at < b.at); });
  // Append links onto last_, so the old chain is dropped first; the nodes are still held in
  // places. They are only relinked, so bound columns stay valid.
  first_ = last_ = nullptr;
  for (const Place& p : places) Append(p.node);
  cursor_ = first_;
}

// The whole list goes to the pool at once; a node is made clean when it is
// taken again.
void TQzBFieldList::FieldsClear() {
  UnbindAll();
  if (first_) {
    // Joins the whole chain to the pool without visiting its nodes.
    last_->Next = pool_;
    pool_ = first_;
  }
  first_ = last_ = cursor_ = nullptr;
  borrowed_ = false;
}

void TQzBFieldList::FieldPoolClear() {
  while (pool_) {
    auto* p = pool_;
    pool_ = p->Next;
    delete p;
  }
}

void TQzBFieldList::FieldsMoveFrom(TQzBFieldList& other) {
  if (&other == this) return;
  FieldsClear();
  FieldPoolClear();
  // The other's columns would otherwise point at nodes this list now owns. Its pool stays with it.
  other.UnbindAll();
  other.FieldsOwn();  // what they point at is the other's
  first_ = other.first_;
  last_ = other.last_;
  cursor_ = other.cursor_;
  other.first_ = other.last_ = other.cursor_ = nullptr;
}

void TQzBFieldList::FieldsCopyFrom(const TQzBFieldList& other) {
  if (&other == this) return;
  FieldsClear();
  TQzBInfoList* at = nullptr;
  for (auto* p = other.first_; p; p = p->Next) {
    FieldAppendRaw(CodeOf(p), ValueOf(p));
    // last_ is the copy just made, so the cursor lands at the same position as in the other list.
    if (p == other.cursor_) at = last_;
  }
  cursor_ = at ? at : first_;
}

// ---- columns ----

void TQzBFieldList::TabDefine(std::string_view codes) {
  TabClear();
  std::size_t i = 0;
  while (i < codes.size()) {
    // Codes are separated by zero bytes; empty pieces are skipped and the last one needs no
    // closing zero.
    std::size_t z = codes.find('\0', i);
    if (z == std::string_view::npos) z = codes.size();
    if (z > i) TabAdd(codes.substr(i, z - i));
    i = z + 1;
  }
}

void TQzBFieldList::TabAdd(std::string_view code) {
  auto* t = new TQzBTabList;
  t->Code = code;
  if (!tabFirst_) {
    tabFirst_ = t;
  } else {
    auto* last = tabFirst_;
    while (last->Next) last = last->Next;
    last->Next = t;
  }
  tabCursor_ = t;
}

void TQzBFieldList::TabClear() {
  while (tabFirst_) {
    auto* t = tabFirst_;
    tabFirst_ = t->Next;
    delete t;
  }
  tabCursor_ = nullptr;
}

bool TQzBFieldList::TabGoFirst() {
  tabCursor_ = tabFirst_;
  return tabCursor_ != nullptr;
}

bool TQzBFieldList::TabGoLast() {
  tabCursor_ = tabFirst_;
  if (!tabCursor_) return false;
  while (tabCursor_->Next) tabCursor_ = tabCursor_->Next;
  return true;
}

bool TQzBFieldList::TabFind(std::string_view code) {
  for (auto* t = tabFirst_; t; t = t->Next)
    if (t->Code == code) {
      tabCursor_ = t;
      return true;
    }
  return false;
}

// Binds the first row. With A1 B1 A2 B2, columns A and B take A1 and B1, then TabBindNext gives A2
// and B2, then false. Columns advance independently: in A1 A2 B2, B2 falls into the first row.
bool TQzBFieldList::TabBind() {
  bool any = false;
  for (auto* t = tabFirst_; t; t = t->Next) {
    t->Field = FirstWith(first_, t->Code);
    any |= t->Field != nullptr;
  }
  return any;
}

bool TQzBFieldList::TabBindNext() {
  bool any = false;
  for (auto* t = tabFirst_; t; t = t->Next) {
    // A column that has run out stays unbound until the next TabBind.
    if (!t->Field) continue;
    t->Field = FirstWith(t->Field->Next, t->Code);
    any |= t->Field != nullptr;
  }
  return any;
}

std::string TQzBFieldList::TabValueGet(std::string_view def) const {
  if (tabCursor_ && tabCursor_->Field) return std::string(ValueOf(tabCursor_->Field));
  return std::string(def);
}

std::string TQzBFieldList::TabGet(std::string_view code, std::string_view def) {
  return TabFind(code) ? TabValueGet(def) : std::string(def);
}

void TQzBFieldList::TabValueSet(std::string_view value) {
  if (!tabCursor_) return;
  if (tabCursor_->Field) {
    NodeOwn(tabCursor_->Field);
    tabCursor_->Field->Value = StoredValue(value);
  } else {
    FieldAdd(tabCursor_->Code, value);
    // FieldAdd left the field cursor on the new field at the end of the list; that is the one to
    // bind.
    tabCursor_->Field = cursor_;
  }
}

void TQzBFieldList::TabSet(std::string_view code, std::string_view value) {
  if (TabFind(code)) TabValueSet(value);
}

void TQzBFieldList::TabRowDelete() {
  std::vector<TQzBInfoList*> gone;
  for (auto* t = tabFirst_; t; t = t->Next)
    if (t->Field) {
      // Two columns with the same code share one field; unlinking it twice would put it in the
      // pool twice.
      if (std::find(gone.begin(), gone.end(), t->Field) == gone.end()) gone.push_back(t->Field);
      t->Field = nullptr;
    }
  auto removed = [&](const TQzBInfoList* p) { return std::find(gone.begin(), gone.end(), p) != gone.end(); };
  // The cursor stays on its field; when that field goes, on the next field
  // that stays, else on the last one before it that stays.
  TQzBInfoList* keep = cursor_;
  if (keep && removed(keep)) {
    TQzBInfoList* after = keep->Next;
    while (after && removed(after)) after = after->Next;
    TQzBInfoList* before = nullptr;
    for (auto* p = first_; p && p != keep; p = p->Next)
      if (!removed(p)) before = p;
    keep = after ? after : before;
  }
  // Only now, since the search for the cursor's new place needed the links intact. Every column is
  // left unbound, so TabBind must run before rows are walked again.
  for (auto* p : gone) Unlink(p);
  cursor_ = keep;
}
