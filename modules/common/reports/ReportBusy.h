#pragma once
// The busy mark ("З") a report window holds on its organisation's card in the
// directory's record file (key field "К") while it is open: raised at the
// start, moved with each change of card, lowered at the close. The window
// lowers only marks it holds: a raise the user gave up on (the counters'
// retry question answered "Отмена") holds nothing, so the close cannot lower
// another run's mark. Whatever is still held goes when the object does.

#include <map>
#include <string>

class TReportBusy {
 public:
  explicit TReportBusy(std::string file) : file_(std::move(file)) {}
  ~TReportBusy() { Release(); }
  TReportBusy(const TReportBusy&) = delete;
  TReportBusy& operator=(const TReportBusy&) = delete;

  // +1 on the card of the key (nothing for an empty key); true when applied.
  // An empty file marks nothing and answers false.
  bool Raise(const std::string& key);
  // -1 on every mark held and +1 on the card of the key, applied together;
  // true when all was applied.
  bool Move(const std::string& key);
  // -1 on every mark held; true when all was applied.
  bool Release();
  // How many marks the window holds on the card of the key.
  int Held(const std::string& key) const;

 private:
  // Applies the changes (key, delta) with the retry question; a change is
  // held only when its card was written.
  bool Apply(const std::map<std::string, int>& changes);
  std::string file_;
  std::map<std::string, int> held_;
};
