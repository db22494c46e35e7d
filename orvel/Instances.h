#pragma once
// How copies of the program that run on one data folder coordinate, through
// small files only. Each running copy holds an instance lock "<n>._X_" in the
// data folder (n from 0, one more than the highest held); a copy that runs a
// command that must run alone holds the wait request "_Wait_._Go" there; a
// starting copy waits while another copy's request stands. Both files are
// kept open with no sharing while they stand, so a file whose lock can be
// taken belongs to a copy that no longer runs and is deleted by the next copy
// that scans. The program folder holds the update markers "_Ver_._OK" and
// "_VerMax_._OK" (the date of the latest update installed, YYYYMMDD).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TInstances {
 public:
  explicit TInstances(std::string dataFolder = {});
  ~TInstances();
  TInstances(const TInstances&) = delete;
  TInstances& operator=(const TInstances&) = delete;

  std::string DataFolder;  // ends with its separator
  std::string Instance;    // the instance number while the lock is held, else empty
  // How often LockSet scans and tries to make a lock before it gives up.
  int LockAttempts = 100;

  // Takes this copy's instance lock; nested calls only count. True when an
  // instance number is held.
  bool LockSet(bool log);
  void LockRelease(bool log);
  // The lock files in the data folder, whatever their state (1: alone).
  int LockCount();

  // Takes the wait request; nested calls only count. True when it is held.
  bool WaitSet(bool log);
  void WaitRelease(bool log);
  // 1 when the wait request file exists, else 0.
  int WaitExists();
  // The request exists and this copy's own take of it did not fail.
  bool WaitHeld();

 private:
  class THeldFile;
  std::uint32_t lockCount_ = 0, waitCount_ = 0;
  std::string lockName_, waitName_;
  bool waitFailed_ = false;
  THeldFile* lock_;
  THeldFile* wait_;
};

// The program's own.
TInstances& Instances();

// "Одновременная работа <n> экземпляр<а|ов> программы!", "нескольких" for n < 1.
std::string InstancesText(int n);

// The start-up wait: while another copy's wait request stands, removes what
// copies that ended left behind and asks, the question answering "Повтор" by
// itself after 3000 ms. False when the user answers "Отмена".
bool StartupWait(TInstances& instances);

// ---- Commands that must run alone ----

// A refused step's message, given the reason and the text.
using TAloneFail = std::function<void(std::string_view reason, std::string_view text)>;
// No other copy runs ("БЛОКИРОВКА" otherwise).
bool AloneCheck(TInstances& instances, const TAloneFail& fail);
// This copy holds the wait request ("СБОЙ УСТАНОВКИ ОЖИДАНИЯ" otherwise).
bool WaitCheck(TInstances& instances, const TAloneFail& fail);

// The command of a menu item: its caption without "&" and without a trailing "...".
std::string CommandOfCaption(std::string_view caption);
void CommandFailMessage(std::string_view command, std::string_view reason, std::string_view text);
bool CommandAloneCheck(TInstances& instances, std::string_view command);
bool CommandWaitCheck(TInstances& instances, std::string_view command);
// The guard around a command: alone, then the wait request taken (and given
// back afterwards, whatever happens), then held; then the command runs. False
// when it was refused.
bool CommandRunAlone(TInstances& instances, std::string_view command, const std::function<void()>& run);
// The first run's message.
void StartFailMessage(std::string_view reason, std::string_view text);

// Holds the wait request for a scope.
class TWaitScope {
 public:
  explicit TWaitScope(TInstances& instances) : instances_(instances) { instances_.WaitSet(true); }
  ~TWaitScope() { instances_.WaitRelease(true); }
  TWaitScope(const TWaitScope&) = delete;
  TWaitScope& operator=(const TWaitScope&) = delete;

 private:
  TInstances& instances_;
};

// ---- Update markers ----

// Folds "_Ver_._OK" into "_VerMax_._OK" in the program folder. When the
// latest update is newer than the build's version stamp (YYYYMMDD), its date
// follows the version label as "- YYYY.MM.DD " and the answer is true.
bool UpdateMarkersCheck(std::string_view programFolder, std::string_view versionStamp, std::string& label);
