#include "modules/common/reports/ReportFirmBusy.h"

#include <algorithm>
#include <utility>

#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"

namespace {

// Whether the change of key is still pending after an apply that failed.
bool Pending(const TQzBCnt& counters, const std::string& key) {
  for (const TQzBCntEntry* e = counters.Head->Next; e; e = e->Next)
    if (counters.KeyValues[std::size_t(e->KeyValueIndex)] == key) return true;
  return false;
}

}  // namespace

TReportFirmBusy::TReportFirmBusy(std::string file) : file_(std::move(file)) {}

TReportFirmBusy::~TReportFirmBusy() { Lower(); }

bool TReportFirmBusy::Raise(const std::string& key) {
  const bool marks = !key.empty() && !file_.empty();
  if (marks && held_ == std::vector<std::string>{key}) return true;
  TQzBCnt counters;
  for (const std::string& k : held_) counters.Add(file_, kQzFieldCode, k, 0, -1);
  if (marks) counters.Add(file_, kQzFieldCode, key, 0, +1);
  if (counters.Empty()) return true;  // the one card held is key again
  const bool ok = counters.Apply();
  // a mark stays ours while its release is pending; the new card's is ours
  // once its raise went through
  std::vector<std::string> held;
  for (const std::string& k : held_)
    if (k != key && !ok && Pending(counters, k)) held.push_back(k);
  if (marks && (ok || !Pending(counters, key)) && std::find(held.begin(), held.end(), key) == held.end())
    held.push_back(key);
  held_ = std::move(held);
  return ok;
}
