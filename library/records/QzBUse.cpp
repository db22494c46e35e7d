/*
 * Creates, checks and updates one record file and keeps an in-memory cache of its records in step
 * with it. BasePrepare ties the parts together: a missing file is created and gets its header
 * records, then its initial records; an existing one is checked as the flags ask. HeaderUpdate and
 * InitCreate close their file, call CacheCheck and only then store the new stamp. That order
 * matters: CacheCheck compares the file with the old Stamp, so a stamp stored first would hide the
 * change and leave outdated records in the cache.
 */
#include "library/records/QzBUse.h"

#include <limits>
#include <optional>
#include <set>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"

namespace {

void Log(std::string_view text) { LogWrite(20, text); }

}  // namespace

// The generation is read once, here. CacheEnable brings CacheCount to 1, so the cache is in use
// from the start.
TQzBUse::TQzBUse() : generation_(QzBuildGet().generation) { CacheEnable(); }

TQzBUse::~TQzBUse() = default;

void TQzBUse::SetFileName(std::string_view name) {
  FileName = name;
  // Setting the same name again empties the cache too. Stamp is left as it was.
  if (generation_ == TQzGeneration::Newer) CacheClear();
}

bool TQzBUse::BaseExists() const { return !FileName.empty() && plat::FileExists(FileName); }

void TQzBUse::HeaderCheck(TQzBase&, int, bool& rewrite) { rewrite = true; }
void TQzBUse::HeaderDone(TQzBase&) {}
void TQzBUse::HeaderFill(TQzBase&, int) {}
void TQzBUse::InitDone(TQzBase&) {}
void TQzBUse::InitFill(TQzBase&, int) {}
void TQzBUse::IndexSetup(TQzIndx&) {}

void TQzBUse::DoHeaderCheck(TQzBase& base, int n, bool& rewrite) {
  if (OnHeaderCheck) OnHeaderCheck(base, n, rewrite);
  else HeaderCheck(base, n, rewrite);
}

void TQzBUse::DoHeaderDone(TQzBase& base) {
  if (OnHeaderDone) OnHeaderDone(base);
  else HeaderDone(base);
}

void TQzBUse::DoHeaderFill(TQzBase& base, int n) {
  if (OnHeaderFill) OnHeaderFill(base, n);
  else HeaderFill(base, n);
}

void TQzBUse::DoInitDone(TQzBase& base) {
  if (OnInitDone) OnInitDone(base);
  else InitDone(base);
}

void TQzBUse::DoInitFill(TQzBase& base, int n) {
  if (OnInitFill) OnInitFill(base, n);
  else InitFill(base, n);
}

bool TQzBUse::HeaderUpdate() {
  if (FileName.empty()) return false;
  TQzBase base;
  base.Assign(FileName);
  TQzIndUs index;
  index.SetBaseName(FileName);
  if (!base.BaseOpen()) return false;
  index.BaseStamp = base.Stamp();
  for (int n = 1; n <= HeaderCount && base.Error.Ok(); ++n) {
    if (generation_ == TQzGeneration::Newer) {
      // Starts as true, so a hook that leaves it alone gets the record rewritten.
      bool rewrite = true;
      DoHeaderCheck(base, n, rewrite);
      if (!rewrite) continue;
    }
    const bool exists = base.RecordGo(n);
    bool ready;
    if (exists) {
      ready = base.RecordEdit();
    } else {
      // One base object serves every pass, so the fields of the header record before must go or
      // they would end up in the appended one.
      base.FieldsClear();
      ready = base.Error.Ok();
    }
    if (!ready) continue;
    DoHeaderFill(base, n);
    if (exists) base.RecordPost();
    else base.RecordAppend();
  }
  // A current index stays current: only header records changed.
  if (IndexUse) index.IndxStampUpdate(base.Stamp());
  bool ok = base.Error.Ok();
  // BaseClose is the left operand so that it runs even when an error is already pending.
  ok = base.BaseClose() && ok;
  CacheCheck();
  Stamp.SetStamp(base.Stamp());
  // The hook gets the base after its close, and is called even when ok is false.
  DoHeaderDone(base);
  return ok;
}

bool TQzBUse::InitCreate() {
  if (FileName.empty()) return false;
  TQzBase base;
  base.Assign(FileName);
  TQzIndUs index;
  IndexSetup(index);
  index.SetBaseName(FileName);
  if (!base.BaseOpen()) return false;
  index.BaseStamp = base.Stamp();
  // With InitCount 0 nothing is appended, but the index below is still built.
  for (int n = 1; n <= InitCount && base.Error.Ok(); ++n) {
    base.FieldsClear();
    DoInitFill(base, n);
    base.FieldsGroup();
    base.RecordAppend();
  }
  if (IndexUse && base.Error.Ok() && base.RecordGo(HeaderCount)) index.IndxBuild(&base);
  bool ok = base.Error.Ok();
  ok = base.BaseClose() && ok;
  CacheCheck();
  Stamp.SetStamp(base.Stamp());
  DoInitDone(base);
  return ok;
}

bool TQzBUse::BasePrepare(bool check, bool open, bool updateHeader) {
  if (FileName.empty()) return false;
  enum class Failed { None, Create, Header, Hold, Update, Other };
  Failed failed = Failed::None;
  TQzBase base;
  base.Assign(FileName);
  // For a missing file the three flags play no part: header and initial records are written in any
  // case.
  if (!base.Exists()) {
    if (!base.BaseCreate()) {
      failed = Failed::Create;
    } else {
      // Entries cached earlier came from a file that is no longer there.
      CacheClear();
      // A new file is ready only with its header and initial records.
      if (!HeaderUpdate()) failed = Failed::Update;
      else if (!InitCreate()) failed = Failed::Other;
    }
  } else if (!check) {
    // Without check an existing file counts as ready: open and updateHeader are ignored and the
    // result is true.
    CacheCheck();
  } else if (!base.BaseCheckHeader()) {
    failed = Failed::Header;
  } else {
    if (open) {
      if (base.BaseOpen()) {
        base.BaseClose();
        CacheCheck();
        Stamp.SetStamp(base.Stamp());
      } else if (base.BaseHoldCheck()) {
        const std::string text = std::string(
            "\rЗакрыт доступ к Базе Данных!\r\rЕсли ошибка возникла после сбоя программы, то"_cp
            "\rдля восстановления доступа нажмите \"Разрешить\".\r"_cp);
        // BaseHoldFree is reached only after a yes. A refusal and a failed release both end as
        // Failed::Hold.
        if (AskTextYesNo(std::string("Внимание!"_cp), text, std::string("Разрешить"_cp), std::string("Отменить"_cp)) ==
                kQzAskYes &&
            base.BaseHoldFree())
          CacheCheck();
        else failed = Failed::Hold;
      }
      // Any other failed open that the user gave up leaves the file usable.
    }
    // Runs also after a failed open that was not a hold; if HeaderUpdate cannot open the file
    // either, the failure is reported as Update.
    if (failed == Failed::None && updateHeader && !HeaderUpdate()) failed = Failed::Update;
  }
  if (failed != Failed::None) {
    std::string_view sentence;
    switch (failed) {
      case Failed::Create:
        sentence =
            "\rОшибка создания файла базы данных!\rВозможно на диске нет свободного места\rили диск неисправен!"_cp;
        break;
      case Failed::Header: sentence = "\rФайл не является Базой Данных!"_cp; break;
      case Failed::Hold: sentence = "\rОшибка восстановления доступа к Базе Данных!"_cp; break;
      case Failed::Update: sentence = "\rОшибка корректировки структуры Базы Данных!"_cp; break;
      default: sentence = "\rОшибка доступа к файлу! Возможно диск неисправен!"_cp; break;
    }
    AskTextOK(std::string("Системная ошибка"_cp),
              std::string(sentence) + std::string("\r\rСообщите об этом обслуживающему персоналу.\r"_cp),
              std::string("Завершить"_cp));
  }
  return failed == Failed::None;
}

bool TQzBUse::BaseChanged() {
  if (FileName.empty()) return false;
  // One reader serves the looks (making one costs more than a look at a file
  // nothing happened to); a look asked while another waits on its question
  // gets its own.
  std::optional<TQzBase> own;
  // The flag decides who gets the shared reader: the first look takes it, and a look that starts
  // while it is busy builds one in own, which lives until this call returns.
  TQzBase& base = stampReading_ ? own.emplace() : stampReader_;
  const bool outer = !stampReading_;
  stampReading_ = true;
  // Only the look that took the shared reader gives it back. If a nested look cleared the flag, a
  // third could take the reader while the first still uses it.
  const plat::Finally done([&] {
    if (outer) stampReading_ = false;
  });
  base.Assign(FileName);
  base.Kept = &stampFile_;
  if (!base.BaseStampRead()) return false;
  return base.Stamp() != Stamp.GetStamp();
}

bool TQzBUse::BaseExistsChanged(bool& changed) {
  changed = false;
  // the stamp's read takes the file as this look found it
  if (FileName.empty() || !stampFile_.Exists(FileName)) return false;
  changed = BaseChanged();
  return true;
}

void TQzBUse::CacheEnable() {
  // Stops at the largest value: one more enable never switches the cache off.
  if (CacheCount == 0) CacheClear();
  // Going from 0 to 1 clears the cache, so entries from before it was switched off do not return;
  // going from 1 to 2 keeps them.
  if (CacheCount < std::numeric_limits<std::uint32_t>::max()) ++CacheCount;
}

void TQzBUse::CacheClear() { Cache.Clear(); }

void TQzBUse::CacheCode1Set(std::string_view code) { Cache.Code1 = code; }

void TQzBUse::CacheCode2Set(std::string_view code) { Cache.Code2 = code; }

bool TQzBUse::FindCacheUpdate() {
  // An empty cache gives false as well, before the file is opened and with Stamp unchanged;
  // CacheCheck then merely clears what is already empty.
  if (FileName.empty() || !CacheEnabled() || Cache.Empty()) return false;
  Log("QzBUse: FindCacheUpdate...");
  TQzBase base;
  base.Assign(FileName);
  TQzIndUs index;
  index.SetBaseName(FileName);
  if (!base.BaseOpen()) {
    Log("QzBUse: FindCacheUpdate Done");
    return false;
  }
  index.BaseStamp = base.Stamp();
  bool result;
  const std::int32_t headerSize = base.HeaderSize(), blockSize = base.BlockSize();
  if (headerSize != Cache.HeaderSize() || blockSize != Cache.RecordSize()) {
    Log(std::string("QzBUse: FindCacheUpdate: Зафиксировано изменение HeaderSize или RecordSize"_cp));
    // Entries are found again by block position, which means nothing once the sizes differ. An
    // emptied cache with the new sizes is up to date, hence true.
    CacheClear();
    Cache.SizesSet(headerSize, blockSize);
    result = true;
  } else {
    // A cached record whose first block is now free (or the system block) is gone.
    std::set<std::int32_t> gone{0};
    if (base.GoSystem())
      while (base.BlockNext()) gone.insert(base.BlockPos());
    const std::int64_t size = base.Size();
    TQzBase* record = nullptr;
    bool more = base.Error.Ok() && Cache.First(record);
    while (more) {
      TQzBCache::Entry* e = Cache.Current();
      // The entry's first block must lie wholly inside the file: with Pos 1000, header size 16 and
      // block size 64 the file needs at least 1080 bytes. The sum is made in 64 bits so that a
      // large Pos cannot overflow.
      if (size < std::int64_t(e->Pos) + headerSize + blockSize || gone.count(e->Pos) != 0) {
        Cache.Delete();
        // Goes on with the entry that is current after the delete; a call of Next here could pass
        // over one.
        more = Cache.IsEntry(Cache.Current());
        continue;
      }
      if (base.BlockGo(e->Pos) && base.RecordRead()) Cache.Update(base, true);
      if (base.Error.Failed()) break;  // the cache is emptied by the caller
      more = Cache.Next(record);
    }
    result = base.Error.Ok();
  }
  if (IndexUse) index.IndxStampUpdate(base.Stamp());
  base.BaseClose();
  Stamp.SetStamp(base.Stamp());
  Log("QzBUse: FindCacheUpdate Done");
  return result;
}

// The conditions run from cheap to costly: a cache that is off causes no look at the file, and an
// unchanged stamp causes no refresh.
void TQzBUse::CacheCheck() {
  if (CacheEnabled() && BaseChanged() && !FindCacheUpdate()) CacheClear();
}

bool BaseCreateWithHeaderOf(std::string_view source, std::string_view target) {
  if (plat::FileExists(target)) return false;
  TQzBase old;
  old.Assign(source);
  if (!old.BaseOpen()) return false;
  // RecordRead brings the fields into old, where FieldsCopyFrom takes them from below.
  bool ok = old.RecordGo(1) && old.RecordRead();
  if (ok) {
    TQzBase fresh;
    fresh.Assign(target);
    // Kept apart from ok so that the removal below touches only a file this call has created.
    bool made = fresh.BaseCreate();
    ok = made && fresh.BaseOpen();
    if (ok) {
      fresh.GoSystem();
      fresh.FieldsCopyFrom(old);
      ok = fresh.RecordAppend();
      // The close runs even after a failed append, so the file is closed before it is deleted.
      ok = fresh.BaseClose() && ok;
    }
    if (!ok && made) plat::DeleteFile(target);
  }
  old.BaseClose();
  return ok;
}
