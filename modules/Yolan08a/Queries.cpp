/*
 * Answers questions about budgets and out-of-calculation accruals by scanning a file from its
 * start. Each query builds a local TWalk, checks that the file is there and open, then hands Pass
 * a callback that picks fields from the current record. The list and table queries build their
 * text in locals and assign the caller's strings only on success, so a false answer leaves those
 * strings as they were. No state outlives a call.
 */
#include "modules/Yolan08a/Queries.h"

#include <functional>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/budgets/Budgets.h"

namespace yolan {

using namespace budgets;

namespace {

// The record Pass and Count go to first, so that the next RecordNext reaches the first data
// record.
constexpr int kHeaderCount = 1;

// One query's hold of its file: opened exclusively while the query walks it.
class TWalk {
 public:
  explicit TWalk(const std::string& file) {
    // An empty name leaves missing_ true, so FindUnusableList and FindQKQUder answer it as they do
    // a missing file.
    if (file.empty()) return;
    base_.Assign(file);
    missing_ = !base_.Exists();
    opened_ = !missing_ && base_.BaseOpen();
  }
  ~TWalk() {
    if (opened_) base_.BaseClose();
  }
  // A copy would close the same file a second time in its destructor.
  TWalk(const TWalk&) = delete;
  TWalk& operator=(const TWalk&) = delete;

  bool Missing() const { return missing_; }
  bool Opened() const { return opened_; }
  bool Ok() const { return base_.Error.Ok(); }

  // Every record after the header, read whole, until `each` answers false.
  // An unreadable record is skipped, or with `strict` ends the pass with false.
  bool Pass(bool strict, const std::function<bool(TQzBase&)>& each) {
    // Each pass positions itself anew, so one TWalk can be walked twice, as FindDataset1OfUder
    // does. Failing to reach the header counts as a pass over no records.
    if (!base_.RecordGo(kHeaderCount)) return true;
    while (base_.RecordNext()) {
      if (!base_.RecordRead()) {
        if (strict) return false;
        continue;
      }
      if (!each(base_)) break;
    }
    return true;
  }
  // The records after the header, unread.
  std::int32_t Count() {
    std::int32_t n = 0;
    if (base_.RecordGo(kHeaderCount))
      while (base_.RecordNext()) ++n;
    return n;
  }

 private:
  TQzBase base_;
  bool missing_ = true;
  bool opened_ = false;
};

std::string Key(TQzBase& r) { return r.FieldGet(kQzFieldCode, ""); }

// "\" + value + "\" ... with its last character dropped.
void DropLast(std::string& list) {
  if (!list.empty()) list.pop_back();
}

}  // namespace

bool CountGet(const std::string& file, std::int32_t& count) {
  TWalk walk(file);
  if (!walk.Opened()) return false;
  count = walk.Count();
  return walk.Ok();
}

bool FindKOfNach(const std::string& file, const std::string& code, std::string& key) {
  if (code.empty()) return false;
  TWalk walk(file);
  if (!walk.Opened()) return false;
  bool found = false;
  walk.Pass(false, [&](TQzBase& r) {
    RowsOf(r, {kNchs}, [&](const std::vector<std::string>& row) {
      if (StrTrim(row[0]) != code) return;
      key = Key(r);  // the last budget that lists it wins
      found = true;
    });
    // Going on after a match is what lets a later budget replace the key.
    return true;
  });
  return found;
}

bool FindDataset1OfUder(const std::string& file, const std::string& code, std::string& keys, std::string& general,
                        std::string& budget) {
  if (code.empty()) return false;
  TWalk walk(file);
  if (!walk.Opened()) return false;
  std::string wanted = code;
  // a budget's own deduction stands for its general one
  bool replaced = false;
  // The strict pass must finish before rows are gathered, since wanted may change in it. For 7101
  // stored under 7001, wanted becomes 7001, and the second pass then also finds budget 2's row
  // 7001/7201. A code that matches no budget code stays as given.
  const bool read = walk.Pass(true, [&](TQzBase& r) {
    if (Key(r).empty()) return true;
    RowsOf(r, {kUdj, kBdj}, [&](const std::vector<std::string>& row) {
      if (replaced || row[1] != wanted) return;
      wanted = row[0];
      replaced = true;
    });
    return !replaced;
  });
  if (!read) return false;
  bool ok = walk.Ok();
  std::string l1 = "\\", l2 = "\\", l3 = "\\";
  walk.Pass(false, [&](TQzBase& r) {
    const std::string k = Key(r);
    if (k.empty()) return true;
    bool any = false;
    RowsOf(r, {kUdj, kBdj}, [&](const std::vector<std::string>& row) {
      if (row[0] != wanted && row[1] != wanted) return;
      // The three lists grow together, so equal positions describe one row; a budget with two
      // matching rows has its key listed twice.
      l1 += k + "\\";
      l2 += row[0] + "\\";
      l3 += row[1] + "\\";
      any = true;
    });
    if (any && !walk.Ok()) ok = false;
    return true;
  });
  if (!ok) return false;
  // Without matches each list is still the lone "\", which this turns into an empty string.
  DropLast(l1);
  DropLast(l2);
  DropLast(l3);
  keys = l1;
  general = l2;
  budget = l3;
  return true;
}

bool FindQUderOfK(const std::string& file, const std::string& key, std::string& list) {
  if (key.empty()) return false;
  TWalk walk(file);
  if (!walk.Opened()) return false;
  bool result = false;
  std::string out = "\\";
  walk.Pass(false, [&](TQzBase& r) {
    // The walk does not stop at the first match, so records sharing the key would all add their
    // rows.
    if (Key(r) != key) return true;
    RowsOf(r, {kUdj}, [&](const std::vector<std::string>& row) {
      out += row[0] + "\\";
      result = true;
    });
    if (result && !walk.Ok()) result = false;
    return true;
  });
  if (!result) return false;
  DropLast(out);
  list = out;
  return true;
}

bool FindUnusableList(const std::string& file, const std::string& separator, std::string& list) {
  if (separator.empty()) return false;
  TWalk walk(file);
  if (walk.Missing()) {
    list = separator;
    return true;
  }
  if (!walk.Opened()) return false;
  std::string out = separator;
  walk.Pass(false, [&](TQzBase& r) {
    // With "\r" and the codes 2001 and 2002 the result is "\r2001\r2002\r", so each code has a
    // separator on both sides.
    out += r.FieldGet(kNach, "") + separator;
    return true;
  });
  list = out;
  return true;
}

bool FindQKQUder(const std::string& file, bool excluded, std::string& text) {
  TWalk walk(file);
  if (walk.Missing()) {
    text.clear();
    return true;
  }
  if (!walk.Opened()) return false;
  std::string out = "\r";
  walk.Pass(false, [&](TQzBase& r) {
    out += Key(r) + "\r\t";
    if (excluded) {
      RowsOf(r, {kUdj, kInch}, [&](const std::vector<std::string>& row) { out += row[0] + "\t" + row[1] + "\t"; });
    } else {
      RowsOf(r, {kUdj}, [&](const std::vector<std::string>& row) { out += row[0] + "\t"; });
    }
    // Removes the tab after the last value, or the line's opening tab when the budget has no rows:
    // "\r3\r\t" becomes "\r3\r", and the "\r" added next ends the empty line.
    DropLast(out);
    out += "\r";
    return true;
  });
  // Drops the "\r" that would start a next budget; with no budgets this leaves an empty text.
  DropLast(out);
  text = out;
  return true;
}

}  // namespace yolan
