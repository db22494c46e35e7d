#include "library/records/QzFresh.h"

#include "library/base/QzBuild.h"
#include "platform/file.h"

TQzStampWatch::TLook TQzStampWatch::Look() {
  // A file never read may well be missing: that is no question to the user,
  // only nothing to read. One read before stays there unless removed, which
  // the engine's retry question then tells.
  if (!taken_ && !plat::FileExists(fileName_)) return TLook::Missing;
  const TQzGeneration generation = QzBuildGet().generation;
  if (!base_ || baseOf_ != generation) base_ = std::make_unique<TQzBase>(), baseOf_ = generation;
  TQzBase& base = *base_;
  base.Assign(fileName_);
  base.Kept = &file_;
  const bool read = base.BaseStampRead();
  if (read) seen_ = base.Stamp();
  if (!read || !base.Error.Ok()) base_.reset();
  if (!read) return TLook::Missing;
  return taken_ && seen_ == stamp_ ? TLook::Same : TLook::Changed;
}

void TQzStampWatch::Take() {
  stamp_ = seen_;
  taken_ = true;
}

bool TQzFreshRead::Fresh(const std::function<bool(TQzBase&)>& read) {
  switch (watch_.Look()) {
    case TQzStampWatch::TLook::Missing: return false;
    case TQzStampWatch::TLook::Same: return true;
    case TQzStampWatch::TLook::Changed: break;
  }
  TQzBase base;
  base.Assign(watch_.FileName());
  if (!base.BaseOpen()) return false;
  const bool ok = read(base) && base.Error.Ok();
  base.BaseClose();
  // The stamp seen before the read: a change made meanwhile is read next time.
  if (ok) watch_.Take();
  return ok;
}

bool QzRecordsEach(TQzBase& base, int headerCount, const std::function<void(TQzBase&)>& each) {
  if (!base.RecordGo(headerCount)) return false;
  while (base.RecordNext()) {
    if (!base.RecordRead()) return false;
    each(base);
  }
  return base.Error.Ok();
}

bool QzFileRecordsEach(const std::string& path, int headerCount, const std::function<void(TQzBase&)>& each) {
  if (path.empty()) return false;
  TQzBase base;
  base.Assign(path);
  if (!base.Exists() || !base.BaseOpen()) return false;
  const bool ok = QzRecordsEach(base, headerCount, each);
  base.BaseClose();
  return ok;
}
