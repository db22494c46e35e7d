#pragma once
// The busy mark a report's window puts on the organisation's card in the
// directory's record file (its counter "З", the claim counter untouched)
// while it is open: raised on the run's card, moved with every change of
// card, lowered when the window closes. A mark is lowered only where this
// object raised it, so a raise that failed (the user gave up on the
// counter's retry) never takes away somebody else's mark.

#include <string>
#include <vector>

class TReportFirmBusy {
 public:
  // file: the directory's record file; an empty one marks nothing.
  explicit TReportFirmBusy(std::string file);
  ~TReportFirmBusy();
  TReportFirmBusy(const TReportFirmBusy&) = delete;
  TReportFirmBusy& operator=(const TReportFirmBusy&) = delete;

  // The card now is key (none for an empty key): -1 on every card this
  // object holds a mark on, +1 on key, applied together; false when a
  // counter could not be changed. Nothing when key is the one card held.
  bool Raise(const std::string& key);
  bool Move(const std::string& key) { return Raise(key); }
  // -1 on every card held, applied.
  bool Lower() { return Raise(std::string()); }

  // The cards whose marks this object holds (more than one only after a
  // release that failed).
  const std::vector<std::string>& Held() const { return held_; }

 private:
  std::string file_;
  std::vector<std::string> held_;
};
