#include "modules/common/reports/ReportBusy.h"

#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"

bool TReportBusy::Apply(const std::map<std::string, int>& changes) {
  bool any = false;
  for (const auto& [key, delta] : changes) any = any || (!key.empty() && delta != 0);
  if (!any) return true;
  if (file_.empty()) return false;  // no file: no card to mark
  TQzBCnt counters;
  for (const auto& [key, delta] : changes)
    if (!key.empty() && delta != 0) counters.Add(file_, kQzFieldCode, key, 0, delta);
  const bool applied = counters.Apply();
  // What is left pending was not written (failed, or the card is missing).
  std::map<std::string, bool> pending;
  for (const TQzBCntEntry* e = counters.Head->Next; e; e = e->Next)
    pending[counters.KeyValues[std::size_t(e->KeyValueIndex)]] = true;
  for (const auto& [key, delta] : changes) {
    if (key.empty() || delta == 0 || pending.count(key)) continue;
    if ((held_[key] += delta) <= 0) held_.erase(key);
  }
  return applied;
}

bool TReportBusy::Raise(const std::string& key) {
  if (key.empty()) return true;
  return Apply({{key, +1}});
}

bool TReportBusy::Move(const std::string& key) {
  std::map<std::string, int> changes;
  for (const auto& [held, count] : held_) changes[held] -= count;
  if (!key.empty()) changes[key] += 1;
  return Apply(changes);
}

bool TReportBusy::Release() {
  std::map<std::string, int> changes;
  for (const auto& [held, count] : held_) changes[held] = -count;
  return Apply(changes);
}

int TReportBusy::Held(const std::string& key) const {
  const auto at = held_.find(key);
  return at == held_.end() ? 0 : at->second;
}
