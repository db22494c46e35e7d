/*
 * Lets copies that share one data folder find out about each other through two files held open
 * there, each behind a nesting counter, so the outermost take and release touch the disk and inner
 * ones just count. Before its own file is made, a take tries to delete the files it finds, and
 * what resists belongs to a living copy. CommandRunAlone goes from the count of locks to the wait
 * request, to the check that it is held, and then to the command; StartupWait is the other side,
 * looping while such a request stands. Refusals leave through a callback, so the same checks serve
 * different messages. UpdateMarkersCheck is separate and merges two marker files in the program
 * folder.
 */
#include "orvel/Instances.h"

#include <limits>

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace {

// Ceiling of the nesting counters: a take at this value returns without counting, because wrapping
// to 0 would make a held lock look free.
constexpr std::uint32_t kCountMax = std::numeric_limits<std::uint32_t>::max();
// The request's name does not match the lock mask, so LockSet and LockCount pass it over.
constexpr std::string_view kLockMask = "*._X_", kWaitName = "_Wait_._Go";

std::string Quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

}  // namespace

// A coordination file made anew and kept open with no sharing, holding the
// time it was made. A copy that scanned between our creating and our locking
// it found its lock free and deleted it: then the path names no longer the
// file we lock, and the take fails (the race a bare "exists, create, open"
// would lose).
class TInstances::THeldFile {
 public:
  ~THeldFile() { Close(); }
  bool Create(const std::string& path) {
    Close();
    const int fd = plat::CreateFileNew(path, plat::OpenMode::ReadWriteExclusive);
    if (fd < 0) return false;
    TD_Class now;
    now.SetNow();
    const std::string stamp = now.ToText(0, " ", ':', '.');
    if (!plat::PathNamesFile(path, fd)) {
      plat::CloseFile(fd);
      return false;
    }
    if (TQzHandleStream(fd).Write(stamp.data(), long(stamp.size())) != long(stamp.size())) {
      // no room for its text: a file left half made would stand for a copy
      plat::DeleteHeldFile(path, fd);
      // The close comes after the deletion, so the file is still ours while its name is removed.
      plat::CloseFile(fd);
      return false;
    }
    // Stored last, so Open() is true just for a file that passed the path check and got its whole
    // stamp.
    fd_ = fd;
    return true;
  }
  // Closing leaves the file on disk. LockRelease and WaitRelease call this before
  // plat::DeleteFile, which has to take the lock that our own handle would otherwise block.
  void Close() {
    if (fd_ >= 0) plat::CloseFile(fd_);
    fd_ = -1;
  }
  bool Open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

TInstances::TInstances(std::string dataFolder)
    : DataFolder(std::move(dataFolder)), lock_(new THeldFile), wait_(new THeldFile) {}

// Closes the handles without deleting the files; a copy that ends without its releases leaves them
// for the next scan to remove.
TInstances::~TInstances() {
  delete lock_;
  delete wait_;
}

// Built at the first call with an empty DataFolder, so the folder has to be set before the first
// take.
TInstances& Instances() {
  static TInstances instances;
  return instances;
}

// The counter rises before the attempt, so a failed take also needs its LockRelease, and a nested
// call after a failure repeats the answer without trying again. The new number is one above the
// highest file that could not be deleted: with 0 and 2 held it is 3, and with none held -1 + 1
// gives 0.
bool TInstances::LockSet(bool log) {
  if (lockCount_ == kCountMax) return !Instance.empty();
  if (lockCount_++ != 0) return !Instance.empty();
  for (int attempt = 0; attempt < LockAttempts; ++attempt) {
    int highest = -1;
    for (const plat::FoundEntry& e : plat::FindFiles(DataFolder + std::string(kLockMask), 0)) {
      const std::string path = DataFolder + e.name;
      // deleting takes the file's lock first: a file a running copy holds stays
      if (plat::DeleteFile(path)) LogWrite(0, S("Удален файл блокировки "_cp) + Quoted(path));
      else highest = std::max(highest, TextToInt(StrBeforeLastChar(e.name, '.')));
      // Handlers may run here; a LockSet called from one just counts, as lockCount_ is already
      // above 0.
      plat::ui::App().ProcessMessages();
    }
    const std::string number = IntToText(highest + 1);
    const std::string path = DataFolder + number + "._X_";
    // Another copy may have taken the number since the scan; the next attempt scans again and so
    // sees that file too.
    if (plat::FileExists(path) || !lock_->Create(path)) continue;
    lockName_ = path;
    Instance = number;
    if (log) LogWrite(0, S("Блокировка ["_cp) + Instance + S("] установлена"_cp));
    return true;
  }
  return false;
}

// A release without a take is ignored. The name and number are cleared even when the deletion
// fails, so the next outermost LockSet starts from a clean state.
void TInstances::LockRelease(bool log) {
  if (lockCount_ == 0) return;
  if (--lockCount_ != 0) return;
  lock_->Close();
  if (!Instance.empty()) {
    if (!plat::DeleteFile(lockName_))
      LogWrite(0, S("ОШИБКА! Блокировка ["_cp) + Instance + S("] НЕ снята! "_cp) + Quoted(lockName_));
    else if (log) LogWrite(0, S("Блокировка ["_cp) + Instance + S("] снята"_cp));
  }
  Instance.clear();
  lockName_.clear();
}

// Deletes nothing, so a file left by an ended copy counts until an outermost LockSet has scanned.
// This copy's own lock is included.
int TInstances::LockCount() {
  int count = 0;
  for (const plat::FoundEntry& e : plat::FindFiles(DataFolder + std::string(kLockMask), 0)) {
    (void)e;
    ++count;
    plat::ui::App().ProcessMessages();
  }
  if (LogWanted(10)) LogWrite(10, "HV_YMDBlockCount=" + IntToText(count));
  return count;
}

// Makes one attempt, unlike LockSet. A failure is remembered until the outermost WaitRelease, so
// nested takes give the same answer as the first.
bool TInstances::WaitSet(bool log) {
  if (waitCount_ == kCountMax) return !waitFailed_;
  if (waitCount_++ != 0) return !waitFailed_;
  waitName_ = DataFolder + std::string(kWaitName);
  waitFailed_ = false;
  if (plat::FileExists(waitName_)) {
    if (plat::DeleteFile(waitName_)) LogWrite(0, S("Удален файл требования ожидания "_cp) + Quoted(waitName_));
    else waitFailed_ = true;  // another copy holds the request
  }
  // made only when absent: a request another copy made meanwhile is its own
  if (!waitFailed_ && !wait_->Create(waitName_)) waitFailed_ = true;
  if (waitFailed_) waitName_.clear();  // nothing of ours to delete
  else if (log) LogWrite(0, "Требование ожидания установлено"_cp);
  return !waitFailed_;
}

// After a failed take waitName_ is empty, which keeps this from deleting the request of another
// copy.
void TInstances::WaitRelease(bool log) {
  if (waitCount_ == 0) return;
  if (--waitCount_ != 0) return;
  wait_->Close();
  if (!waitName_.empty()) {
    if (!plat::DeleteFile(waitName_)) LogWrite(0, S("ОШИБКА! Требование ожидания НЕ снято! "_cp) + Quoted(waitName_));
    else if (log) LogWrite(0, "Требование ожидания снято"_cp);
  }
  waitName_.clear();
  waitFailed_ = false;
}

int TInstances::WaitExists() {
  const int exists = plat::FileExists(DataFolder + std::string(kWaitName)) ? 1 : 0;
  if (LogWanted(10)) LogWrite(10, "HV_YMDWaitCount=" + IntToText(exists));
  return exists;
}

// Looks at the disk as well as at the flags, so a request file that has vanished from the folder
// counts as not held.
bool TInstances::WaitHeld() { return WaitExists() == 1 && waitCount_ != 0 && !waitFailed_ && wait_->Open(); }

// The ending follows the last digit except for 11: 1 and 21 give "а", while 2, 11 and 111 give
// "ов". For n below 1 the remainder is 0 or negative, so "нескольких" goes with "ов".
std::string InstancesText(int n) {
  const std::string number = n > 0 ? IntToText(n) : S("нескольких"_cp);
  const std::string_view ending = n % 10 == 1 && n % 100 != 11 ? "а"_cp : "ов"_cp;
  return S("Одновременная работа "_cp) + number + S(" экземпляр"_cp) + std::string(ending) + S(" программы!"_cp);
}

// Taking and releasing both files serves as the clean-up: a stale file is deleted by the take and
// our own by the release, so what remains belongs to others. This relies on the caller holding
// neither yet, since nested calls would just count.
bool StartupWait(TInstances& instances) {
  bool logged = false;
  while (instances.WaitExists() == 1) {
    // what copies that ended left behind goes first
    instances.WaitSet(false);
    instances.WaitRelease(false);
    instances.LockSet(false);
    instances.LockRelease(false);
    const int k = instances.LockCount();
    // A request with no lock file beside it does not hold up the start. Below, k + 1 adds this
    // copy to the others: two foreign locks are reported as 3.
    if (instances.WaitExists() != 1 || k <= 0) break;
    if (!logged) LogWrite(0, "Ожидание"_cp);
    logged = true;
    const std::string text = "\r" + InstancesText(k + 1) + "\r" + S("\rОжидание завершения сервисных процедур.\r"_cp) +
                             S("\rЖдем 3 сек."_cp) + "\r";
    if (AskTextRetryAbortAuto("Внимание!"_cp, text, "Повтор"_cp, "Отмена"_cp, 3000, kQzAskRetry) != kQzAskRetry)
      return false;
  }
  return true;
}

// The caller must already hold its instance lock, as exactly one file is expected; a count of 0 is
// refused as well.
bool AloneCheck(TInstances& instances, const TAloneFail& fail) {
  const int k = instances.LockCount();
  if (k == 1) return true;
  fail("БЛОКИРОВКА"_cp, InstancesText(k));
  return false;
}

// Takes nothing itself, so it has to follow a WaitSet, usually the one in TWaitScope.
bool WaitCheck(TInstances& instances, const TAloneFail& fail) {
  if (instances.WaitHeld()) return true;
  fail("СБОЙ УСТАНОВКИ ОЖИДАНИЯ"_cp, "Сбой установки требования ожидания!"_cp);
  return false;
}

std::string CommandOfCaption(std::string_view caption) {
  std::string command = StrRemoveChars(caption, "&");
  if (command.ends_with("...")) command.resize(command.size() - 3);
  return command;
}

void CommandFailMessage(std::string_view command, std::string_view reason, std::string_view text) {
  LogWrite(0, S("Команда \""_cp) + std::string(command) + S("\" НЕ выполнена ("_cp) + std::string(reason) + ")");
  AskTextCancel("Внимание!"_cp,
                S("\rКоманду \""_cp) + std::string(command) + "\"" + S("\rвыполнить НЕВОЗМОЖНО!\r\r"_cp) +
                    std::string(text) + "\r",
                "Отмена"_cp);
}

bool CommandAloneCheck(TInstances& instances, std::string_view command) {
  return AloneCheck(instances, [&](std::string_view r, std::string_view t) { CommandFailMessage(command, r, t); });
}

bool CommandWaitCheck(TInstances& instances, std::string_view command) {
  return WaitCheck(instances, [&](std::string_view r, std::string_view t) { CommandFailMessage(command, r, t); });
}

// TWaitScope cannot report a failed take from its constructor, hence the check right after it. The
// count comes first, so a command refused for other copies makes no request at all.
bool CommandRunAlone(TInstances& instances, std::string_view command, const std::function<void()>& run) {
  if (!CommandAloneCheck(instances, command)) return false;
  TWaitScope wait(instances);
  if (!CommandWaitCheck(instances, command)) return false;
  run();
  return true;
}

// Has the signature of TAloneFail, so it can be handed directly to AloneCheck and WaitCheck.
void StartFailMessage(std::string_view reason, std::string_view text) {
  LogWrite(0, S("Стартовое определение БД НЕ выполнено ("_cp) + std::string(reason) + ")");
  AskTextCancel("Внимание!"_cp,
                S("\rСтартовое определение Баз Данных\rвыполнить НЕВОЗМОЖНО!\r\r"_cp) + std::string(text) + "\r",
                "Отмена"_cp);
}

namespace {

// The first 8 bytes of a marker file; empty when it is absent. False when it
// exists and cannot be read.
bool MarkerRead(const std::string& path, std::string& date) {
  date.clear();
  TQzFile f;
  f.Assign(path);
  if (!f.Exists()) return true;
  f.OpenRead();
  std::string bytes;
  f.ReadStr(8, bytes);
  const bool ok = f.Error.Ok();  // a shorter marker is read as far as it goes
  f.Close();
  date = bytes;
  return ok;
}

}  // namespace

// The markers are compared as text, which for YYYYMMDD is also the order of the dates. An absent
// "_Ver_._OK" reads as empty, is not greater than anything, and so leads to no write.
bool UpdateMarkersCheck(std::string_view programFolder, std::string_view versionStamp, std::string& label) {
  const std::string folder(programFolder), ver = folder + "_Ver_._OK", verMax = folder + "_VerMax_._OK";
  std::string v, vmax;
  bool ok = MarkerRead(ver, v);
  // The read stands before "&& ok" so that it happens even when the first one failed.
  ok = MarkerRead(verMax, vmax) && ok;
  if (v > vmax) {
    vmax = v;
    TQzFile f;
    f.Assign(verMax);
    if (!f.Exists()) f.CreateNew();
    f.OpenReadWrite();
    f.WriteStr(vmax);
    ok = f.Error.Ok();
    f.Close();
  }
  // Deleted after the larger value is stored; when that write fails the marker stays and can be
  // folded in at the next call.
  if (ok && plat::FileExists(ver)) plat::DeleteFile(ver);
  const std::string line = S("Версия обновления="_cp) + vmax;
  const bool logged = LogWanted(1);
  if (logged) LogWrite(0, line);
  if (vmax.empty() || vmax <= versionStamp) return false;
  if (!logged) LogWrite(0, line);
  // substr throws when it starts beyond the end, so a marker cut short yields empty parts instead:
  // six characters give a year, a month and no day.
  auto part = [&](std::size_t at, std::size_t n) { return at < vmax.size() ? vmax.substr(at, n) : std::string(); };
  label += "- " + part(0, 4) + "." + part(4, 2) + "." + part(6, 2) + " ";
  return true;
}
