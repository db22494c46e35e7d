#pragma once
// TQzBUse: the base of every record-type class. A descendant names its file,
// says how many header records the file starts with (record 1 is the field
// dictionary: one field per code with its caption as value), which initial
// records a new file gets and whether an index file (.Qzi) accompanies it.
// TQzBUse makes that behaviour: before work it creates a missing file or
// checks an existing one, offers to free a file left held, brings the header
// records up to date, and remembers the file's change stamp so that its record
// cache is refreshed when another program changed the file.
//
// No file stays open between operations: each opens and closes its own record
// file object. The library generation (QzGenerationSet) in force when the
// object is created decides the older or newer behaviour.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/base/QzSys.h"
#include "library/records/QzBCache.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "platform/file.h"

// Makes the record file `target` holding only a copy of record 1 (the field
// dictionary) of the record file `source`, as a new month's file that starts
// empty. Refuses an existing target; a target that could not be completed is
// removed. The engine's own messages report failed opens.
bool BaseCreateWithHeaderOf(std::string_view source, std::string_view target);

class TQzBUse {
 public:
  TQzBUse();
  virtual ~TQzBUse();
  TQzBUse(const TQzBUse&) = delete;
  TQzBUse& operator=(const TQzBUse&) = delete;

  TQzGeneration Generation() const { return generation_; }

  std::string FileName;
  std::int32_t HeaderCount = 1;
  std::int32_t InitCount = 0;
  // When assigned they replace the virtual operation of the same name.
  // OnHeaderCheck is asked in the newer generation only.
  std::function<void(TQzBase& base, int n, bool& rewrite)> OnHeaderCheck;
  std::function<void(TQzBase& base)> OnHeaderDone;
  std::function<void(TQzBase& base, int n)> OnHeaderFill;
  std::function<void(TQzBase& base)> OnInitDone;
  std::function<void(TQzBase& base, int n)> OnInitFill;
  // The file's change stamp as this object last saw it. Clearing it makes the
  // next check see the file as changed.
  TD_Class Stamp;
  TQzBUseCache Cache;
  std::uint32_t CacheCount = 0;  // the cache is in use while not 0
  bool IndexUse = false;

  // Newer generation: another file empties the cache.
  void SetFileName(std::string_view name);
  bool BaseExists() const;

  // Hooks; the defaults rewrite every header record and do nothing else.
  virtual void HeaderCheck(TQzBase& base, int n, bool& rewrite);
  virtual void HeaderDone(TQzBase& base);
  virtual void HeaderFill(TQzBase& base, int n);
  virtual void InitDone(TQzBase& base);
  virtual void InitFill(TQzBase& base, int n);
  virtual void IndexSetup(TQzIndx& index);
  void DoHeaderCheck(TQzBase& base, int n, bool& rewrite);
  void DoHeaderDone(TQzBase& base);
  void DoHeaderFill(TQzBase& base, int n);
  void DoInitDone(TQzBase& base);
  void DoInitFill(TQzBase& base, int n);

  // Rewrites header records 1..HeaderCount from HeaderFill (appends missing
  // ones). True when the file opened and no error is pending.
  bool HeaderUpdate();
  // Appends the initial records of a new file and builds its index.
  bool InitCreate();
  // The preparation before work; true when the file can be used. Failures
  // are shown in the "Системная ошибка" message.
  bool BasePrepare(bool check, bool open, bool updateHeader);
  // The file's stamp differs from Stamp (false without a name or when the
  // stamp cannot be read).
  bool BaseChanged();
  // BaseExists and, when the file is there, BaseChanged into changed, from
  // one look at the path.
  bool BaseExistsChanged(bool& changed);

  bool CacheEnabled() const { return CacheCount != 0; }
  void CacheEnable();
  void CacheClear();
  void CacheCode1Set(std::string_view code);
  void CacheCode2Set(std::string_view code);
  // Re-reads every cached record from its block; drops those whose record is
  // gone. False when the cache could not be brought up to date.
  bool FindCacheUpdate();
  // What every operation does after closing its file, and look-ups before
  // using the cache: when the file changed and the refresh fails, the cache
  // is emptied.
  void CacheCheck();

 private:
  TQzGeneration generation_;
  plat::KeptFile stampFile_;  // held between the stamp looks
  TQzBase stampReader_;       // reads the stamp through it
  bool stampReading_ = false;
};
