/*
 * Finds, reads and changes records by the code each one carries, and makes new codes. The look-up
 * methods hand Lookup a match and a take function; Lookup tries the cache, then the index, then a
 * scan of the file, and caches what it read from the file. FieldSetOfCode writes a field, then
 * puts the changed record into the cache through CacheStore. The index is only a hint throughout:
 * a block it names is read again and must hold exactly the code asked for, otherwise the scan
 * decides.
 */
#include "library/records/QzBUseIt.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "library/records/QzKey.h"

// ---- The class ----

namespace {

const std::string kZero(1, '\0');

// The values of a group as RecordFieldRead gives them hold exactly this one value.
bool GroupIsOnly(const std::string& values, std::string_view value) { return values == value; }

// The values of a repeated field are separated by zero bytes: "A1\0B2" gives "A1". Without a zero
// byte find returns npos and the whole string is the first value.
std::string FirstOf(const std::string& values) { return values.substr(0, values.find('\0')); }

// An index entry's name: its key and value as the index compares them, letter case ignored.
std::string EntryName(std::string_view key, std::string_view value) {
  // The zero byte keeps key and value apart: without it key "AB" with value "C" and key "A" with
  // value "BC" would get the same name.
  std::string name;
  name.reserve(key.size() + value.size() + 1);
  for (char c : key) name += plat::UpperChar(c);
  name += '\0';
  for (char c : value) name += plat::UpperChar(c);
  return name;
}

}  // namespace

// The first block of the first entry of each key and value, as the index
// file held them for the record file's stamp.
struct TQzBUseIt::TIndexImage {
  // Together they say what the image was read from; when either differs from the present file,
  // IndexGo reads the index anew.
  std::string File, Stamp;
  bool Usable = false;
  std::unordered_map<std::string, std::int32_t> Blocks;
};

TQzBUseIt::TQzBUseIt() = default;

TQzBUseIt::~TQzBUseIt() {
  OnActionRefused = nullptr;
  CodePrefix.clear();
}

void TQzBUseIt::HeaderFill(TQzBase& record, int n) {
  TQzBUse::HeaderFill(record, n);
  CodeFieldDefine(record, n);
  // Captions belong to record 1 alone; for a higher n this class adds nothing.
  if (n == 1) {
    record.FieldSet(kQzFieldClaim, kQzCaptionClaim);
    record.FieldSet(kQzFieldEdit, kQzCaptionEdit);
    record.FieldSet(kQzFieldBusy, kQzCaptionBusy);
  }
}

void TQzBUseIt::CodeFieldDefine(TQzBase& record, int n) {
  if (n == 1) record.FieldSet(kQzFieldCode, kQzCaptionCode);
}

// Gives the word in one of six grammatical cases: 0 to 5 choose the singular, 256 to 261 the
// plural. So 1 gives "карточки" and 257, index 1 of the plural table, gives "карточек". Any other
// number gives an empty string.
std::string TQzBUseIt::Noun(int /*kind*/, int wordCase) {
  static constexpr std::array<std::string_view, 6> kSingular = {"карточка"_cp, "карточки"_cp,  "карточке"_cp,
                                                                "карточку"_cp, "карточкой"_cp, "карточке"_cp};
  static constexpr std::array<std::string_view, 6> kPlural = {"карточки"_cp, "карточек"_cp,   "карточкам"_cp,
                                                              "карточки"_cp, "карточками"_cp, "карточках"_cp};
  if (wordCase >= 0 && wordCase <= 5) return std::string(kSingular[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(kPlural[std::size_t(wordCase - 256)]);
  return {};
}

std::string TQzBUseIt::NounCapital(int kind, int wordCase) { return StrFirstUpper(Noun(kind, wordCase)); }

std::string TQzBUseIt::CodeField(int /*kind*/) { return std::string(kQzFieldCode); }

void TQzBUseIt::RecordBlank(int /*kind*/, TQzBase& record) { record.FieldsClear(); }

void TQzBUseIt::CodeOf(int kind, TQzBase& record, std::string& code) {
  const std::string field = CodeField(kind);
  // A record without the field gives kCodeOfNone, so whatever code held before the call never
  // survives it.
  code = record.FieldFind(field) ? record.FieldValueGet() : std::string(kCodeOfNone);
}

std::string TQzBUseIt::CodeOfText(int kind, TQzBase& record) {
  std::string code;
  CodeOf(kind, record, code);
  return code;
}

void TQzBUseIt::CodesExtra(TQzBUseIt& /*sender*/, int /*kind*/, TQzKey& /*set*/) {}

// Sets the three prefix fields together. The result is not a success flag: true means the prefix
// is empty and no code will be refused. A CodePrefixEmpty switched on by hand is lost at the next
// call, so it must be set again afterwards.
bool TQzBUseIt::CodePrefixSet(std::string_view prefix) {
  CodePrefix = prefix;
  CodePrefixLength = std::int32_t(CodePrefix.size());
  CodePrefixEmpty = CodePrefix.empty();
  return CodePrefixEmpty;
}

// With prefix "AB" the code "AB12" passes, while "CD12" and the too short "A" are refused.
bool TQzBUseIt::CodeRefused(std::string_view code) const {
  // A class that takes over records of other prefixes switches CodePrefixEmpty
  // on after setting its prefix: its new codes still carry the prefix.
  return !CodePrefixEmpty && !CodePrefix.empty() && code.substr(0, CodePrefix.size()) != CodePrefix;
}

void TQzBUseIt::ActionRefused(TQzBUseIt& /*sender*/, int kind, const std::string& code, int action) {
  std::string_view what;
  // The genitive suits the verbal nouns below, as in "Удаление карточки"; only "Действие над"
  // needs the instrumental, case 4.
  int wordCase = 1;
  switch (action) {
    case kQzActionAny:
      what = "Действие над "_cp;
      wordCase = 4;
      break;
    case kQzActionAdd: what = "Добавление "_cp; break;
    case kQzActionEdit: what = "Исправление "_cp; break;
    case kQzActionDelete: what = "Удаление "_cp; break;
    case kQzActionUnlock: what = "Разблокирование "_cp; break;
    default: break;
  }
  const std::string text = "\r" + std::string(what) + Noun(kind, wordCase) + std::string(" невозможно!\r"_cp) +
                           std::string("\rОбратитесь к обслуживающему персоналу."_cp) +
                           std::string("\rКод доступа: ("_cp) + CodePrefix + std::string(")\rКод "_cp) + Noun(kind, 1) +
                           ": (" + code + ")\r";
  AskCancel("Внимание!"_cp, "Отмена"_cp, text);
}

void TQzBUseIt::DoActionRefused(int kind, const std::string& code, int action) {
  if (OnActionRefused) OnActionRefused(*this, kind, code, action);
  else ActionRefused(*this, kind, code, action);
}

// Collects the codes in use, as the part after CodePrefix, since CodeNew puts the prefix back in
// front. With prefix "AB" a record coded "AB07" adds "07" and one coded "CD07" is passed over. A
// file with no codes is still a success; the result is false only when an error is pending.
bool TQzBUseIt::CodesRead(int kind, TQzBase& record, TQzKey& set) {
  const std::string field = CodeField(kind);
  // Stands on the last header record, so the first RecordNext gives the first ordinary one.
  if (record.RecordGo(HeaderCount)) {
    std::string values;
    while (record.RecordNext()) {
      if (!record.RecordFieldRead(field, values)) continue;
      // Only the first value of a repeated code field counts, cut to 255 bytes.
      std::string c = FirstOf(values).substr(0, 255);
      if (CodePrefix.empty()) {
        set.Add(c);
      } else if (c.size() >= CodePrefix.size() && c.compare(0, CodePrefix.size(), CodePrefix) == 0) {
        set.Add(std::string_view(c).substr(CodePrefix.size()));
      }
    }
  }
  return record.Error.Ok();
}

void TQzBUseIt::CodeNew(int kind, TQzBase& record, std::string& code) {
  // Cleared first, so an empty code tells the caller of each failure: a read error as well as no
  // free code.
  code.clear();
  TQzKey set(CodeMinLength, CodeMaxLength, CodeMinChar, CodeMaxChar);
  CodesRead(kind, record, set);
  if (QzBuildGet().useIt == TQzBUseItBuild::Full) CodesExtra(*this, kind, set);
  // After a read error the set may lack codes that are in use, and FirstFree could hand out one of
  // them.
  if (!record.Error.Ok()) return;
  const std::string free = set.FirstFree();
  // no free code left: the caller reports that it cannot make one
  if (!free.empty()) code = CodePrefix + free;
}

// Leaves the record file standing on the record with this code, by the index if possible and
// otherwise by a scan. The caller must have opened the file.
bool TQzBUseIt::RecordFind(TQzBase& record, TQzIndx& index, std::string_view code, std::string_view codeField) {
  bool found = false;
  if (IndexUse) {
    index.BaseStamp = record.Stamp();
    if (index.IndxEnsure() && index.IndxOpen()) {
      if (index.StampValid() && index.IndxLoad()) {
        const int n = index.EntryFind(codeField, code);
        std::string values;
        // The entry only names a block. The block must still hold this code as its single value; a
        // record with several values in the code field is left to the scan.
        if (n >= 0 && record.BlockGo(index.Entry(n).Ints[0]) && record.RecordFieldRead(codeField, values) &&
            GroupIsOnly(values, code))
          found = true;
      }
      index.IndxClose();
    }
  }
  // The index attempt may have moved the position, so the scan starts again from the last header
  // record.
  if (!found) found = record.RecordGo(HeaderCount) && record.RecordFind(codeField, code);
  return found;
}

// ---- Look-ups ----

bool TQzBUseIt::IndexGo(TQzBase& base, std::string_view field, std::string_view code) {
  // An index that could not be used is asked again: it may have been rebuilt for this stamp since.
  if (!indexImage_ || !indexImage_->Usable || indexImage_->File != FileName || indexImage_->Stamp != base.Stamp()) {
    // The whole index is read into a map once for each file name and stamp, so further look-ups at
    // the same stamp cost one hash search. An index that cannot be used leaves the map empty, and
    // the look-up falls through to the scan.
    auto image = std::make_unique<TIndexImage>();
    image->File = FileName;
    image->Stamp = base.Stamp();
    TQzIndUs index;
    IndexSetup(index);
    index.SetBaseName(FileName);
    index.BaseStamp = base.Stamp();
    image->Usable = index.IndxPeek();
    if (image->Usable) {
      image->Blocks.reserve(std::size_t(index.EntryCount()));
      for (int n = 0; n < index.EntryCount(); ++n) {
        const qzi::TEntry e = index.Entry(n);
        image->Blocks.emplace(EntryName(e.Key, e.Value), e.Ints[0]);  // the first entry answers, as EntryFind's
      }
    }
    indexImage_ = std::move(image);
  }
  const auto at = indexImage_->Blocks.find(EntryName(field, code));
  if (at == indexImage_->Blocks.end()) return false;
  // an entry outside the file's blocks is no record
  const std::int32_t pos = at->second;
  // The whole block must lie inside the file, reckoned in 64 bits as in FindCacheUpdate. Position
  // 0 is the system block.
  if (pos <= 0 || base.Size() < std::int64_t(pos) + base.HeaderSize() + base.BlockSize()) return false;
  std::string values;
  // Names in the map ignore letter case, so "ab1" can lead to the record of "AB1"; the exact
  // comparison rejects it here.
  return base.BlockGo(pos) && base.RecordFieldRead(field, values) && GroupIsOnly(values, code) && base.Error.Ok();
}

// Hands the record found to take, at most once. A cache hit returns without opening the file. With
// byCode true, match serves only the walk through the cache, as index and scan compare the code
// themselves; it must therefore test for the same code. With byCode false the index is not used,
// and the first record that matches wins, in cache order before file order.
bool TQzBUseIt::Lookup(int kind, bool byCode, std::string_view code, const std::function<bool(TQzBase&)>& match,
                       const std::function<void(TQzBase&)>& take, bool stampAfter) {
  // a file that is not there holds nothing to find (and has no stamp to wait for)
  const bool cached = CacheEnabled();
  bool changed = false;
  if (!(cached ? BaseExistsChanged(changed) : BaseExists())) return false;
  const std::string field = CodeField(kind);
  if (cached) {
    bool walk = true;
    // When the refresh fails the cache is emptied and the file answers instead.
    if (changed && !FindCacheUpdate()) {
      CacheClear();
      walk = false;
    }
    TQzBase* cached = nullptr;
    // A look-up by code asks the cache's key index first; it answers only
    // where it gives the entry the walk would meet.
    TQzBCache::Entry* hit = nullptr;
    // True means the key index is sure of its answer: a null hit says that no cached record has
    // the code, so the walk is skipped and the file is asked. False leaves the question to the
    // walk.
    if (walk && byCode && Cache.KeyFind(field, code, hit)) {
      walk = false;
      if (hit) {
        take(*hit->Record);
        Cache.MoveUp();
        return true;
      }
    }
    if (walk) {
      for (bool more = Cache.First(cached); more; more = Cache.Next(cached)) {
        if (match(*cached)) {
          take(*cached);
          Cache.MoveUp();
          return true;
        }
      }
    }
  }
  TQzBase base;
  base.Assign(FileName);
  if (!base.BaseOpen()) return false;
  bool found = false;
  if (base.RecordGo(HeaderCount)) {
    if (byCode) {
      // IndexGo may move the position even when it fails, which is why the scan after it begins
      // with its own RecordGo.
      found = IndexUse && IndexGo(base, field, code);
      // not in the index (a record added or recoded since it was built): the scan decides
      if (!found) found = base.RecordGo(HeaderCount) && base.RecordFind(field, code);
      // The steps above only settle on a record; take and the cache need its fields loaded.
      found = found && base.RecordRead();
    } else {
      while (!found && base.RecordNext()) {
        // match looks at loaded fields, so each record is read before it is tested. A failed read
        // ends the scan.
        if (!base.RecordRead()) break;
        found = match(base);
      }
    }
  }
  if (found) {
    take(base);
    if (CacheEnabled()) Cache.Add(1, base, true);
  }
  base.BaseClose();
  // Without stampAfter, Stamp keeps the value it had before the file was opened.
  if (stampAfter) Stamp.SetStamp(base.Stamp());
  // An error can still turn the result to false after take has run, so callers must go by the
  // result and not by a filled value.
  return found && base.Error.Ok();
}

bool TQzBUseIt::CodeExists(int kind, std::string_view code) {
  if (FileName.empty() || code.empty()) return false;
  const std::string field = CodeField(kind);
  return Lookup(
      kind, true, code, [&](TQzBase& r) { return r.FieldGet(field, "") == code; }, [](TQzBase&) {}, true);
}

// True means that the record was found, not that it has the field: without the field value stays
// as the caller passed it.
bool TQzBUseIt::FieldOfCode(int kind, std::string_view code, std::string_view field, std::string& value) {
  if (FileName.empty() || code.empty()) return false;
  const std::string codeField = CodeField(kind);
  return Lookup(
      kind, true, code, [&](TQzBase& r) { return r.FieldGet(codeField, "") == code; },
      [&](TQzBase& r) {
        if (r.FieldFind(field)) value = r.FieldValueGet();
      },
      true);
}

bool TQzBUseIt::FieldOfCodeDef(int kind, std::string_view code, std::string_view field, std::string_view def,
                               std::string& value) {
  // Set before the look-up, so def remains both when no record has the code and when the record
  // lacks the field; in the second case the result is still true.
  value = def;
  return FieldOfCode(kind, code, field, value);
}

std::optional<bool> TQzBUseIt::RowsOfCode(int, std::string_view, std::span<const std::string_view>,
                                          std::vector<std::vector<std::string>>&) {
  // No value means that this class gives no answer at all, which differs from false; the rows are
  // left alone.
  return std::nullopt;
}

bool TQzBUseIt::RecordOfCode(int kind, std::string_view code, TQzBase& record) {
  if (FileName.empty() || code.empty()) return false;
  const std::string codeField = CodeField(kind);
  return Lookup(
      kind, true, code, [&](TQzBase& r) { return r.FieldGet(codeField, "") == code; },
      [&](TQzBase& r) { record.FieldsCopyFrom(r); }, true);
}

bool TQzBUseIt::FieldListOfCode(int kind, std::string_view code, std::string_view field, std::string_view separator,
                                std::string& list) {
  if (FileName.empty() || code.empty()) return false;
  const std::string codeField = CodeField(kind);
  return Lookup(
      kind, true, code, [&](TQzBase& r) { return r.FieldGet(codeField, "") == code; },
      [&](TQzBase& r) {
        // Takes every occurrence of the field and puts the separator after each value, the last
        // included: "a" and "b" with ";" add "a;b;". The list is extended, not cleared first.
        for (const TQzBInfoList* f = r.FieldsHead(); f; f = f->Next)
          if (f->Code == field) list += f->Value + std::string(separator);
      },
      false);
}

// The reverse of FieldOfCode: finds a record by a field's value and gives its code. Records with
// an empty code are passed over, as they would yield nothing usable.
bool TQzBUseIt::FieldOfField(int kind, std::string_view field, std::string_view value, std::string& code) {
  if (FileName.empty() || value.empty()) return false;
  const std::string codeField = CodeField(kind);
  return Lookup(
      kind, false, {},
      [&](TQzBase& r) {
        return !r.FieldGet(codeField, "").empty() && r.FieldFind(field) && r.FieldValueGet() == value;
      },
      [&](TQzBase& r) { code = r.FieldGet(codeField, ""); }, true);
}

bool TQzBUseIt::FieldOfFieldDef(int kind, std::string_view field, std::string_view value, std::string_view def,
                                std::string& code) {
  code = def;
  return FieldOfField(kind, field, value, code);
}

bool TQzBUseIt::RecordOfFields(int kind, std::string_view pairs, std::string& code) {
  if (FileName.empty() || pairs.size() < 2) return false;
  std::vector<std::pair<std::string, std::string>> wanted;
  {
    const std::vector<std::string> parts = StrFieldsLed(pairs);
    // The parts alternate between field and value. An odd count gives the last field an empty
    // value: the parts "A", "1", "B" ask for A equal to "1" and for a field B that is present but
    // empty.
    for (std::size_t k = 0; k < parts.size(); k += 2)
      wanted.emplace_back(parts[k], k + 1 < parts.size() ? parts[k + 1] : std::string());
  }
  const std::string codeField = CodeField(kind);
  return Lookup(
      kind, false, {},
      [&](TQzBase& r) {
        if (r.FieldGet(codeField, "").empty()) return false;
        // Every pair must be met, each by any occurrence of its field, so two pairs may name the
        // same repeated field with different values.
        for (const auto& [f, v] : wanted) {
          bool any = false;
          for (const TQzBInfoList* n = r.FieldsHead(); n && !any; n = n->Next) any = n->Code == f && n->Value == v;
          if (!any) return false;
        }
        return true;
      },
      [&](TQzBase& r) { code = r.FieldGet(codeField, ""); }, true);
}

// Replaces the cached copy of a record just written, or adds it if there is none, so that a code
// does not get a second entry. The code is the one the record was found by: if the write changed
// the code field itself, the old entry is still met under its old code.
void TQzBUseIt::CacheStore(TQzBase& record, std::string_view codeField, std::string_view code) {
  TQzBCache::Entry* hit = nullptr;
  if (Cache.KeyFind(codeField, code, hit)) {
    if (hit) {
      Cache.Update(record, false);
      Cache.MoveUp();
    } else {
      Cache.Add(1, record, false);
    }
    return;
  }
  TQzBase* cached = nullptr;
  for (bool more = Cache.First(cached); more; more = Cache.Next(cached)) {
    if (cached->FieldGet(codeField, "") == code) {
      Cache.Update(record, false);
      Cache.MoveUp();
      return;
    }
  }
  Cache.Add(1, record, false);
}

bool TQzBUseIt::FieldSetOfCode(int kind, std::string_view code, std::string_view field, std::string_view value) {
  if (FileName.empty() || code.empty() || !BaseExists()) return false;
  const std::string codeField = CodeField(kind);
  // Takes in changes made by other programs first. The stamp stored at the end covers them too, so
  // later checks would no longer notice them.
  CacheCheck();
  TQzBase base;
  TQzIndUs index;
  base.Assign(FileName);
  index.SetBaseName(FileName);
  bool ok = false;
  if (base.BaseOpen()) {
    if (RecordFind(base, index, code, codeField) && base.RecordEdit()) {
      base.FieldSet(field, value);
      if (base.RecordPost()) {
        ok = true;
        // The write gave the file a new stamp, which is passed on to the index. Should the write
        // have changed an indexed value, the look-ups notice it when they compare the record
        // itself, and scan.
        if (IndexUse) index.IndxStampUpdate(base.Stamp());
        if (CacheEnabled()) CacheStore(base, codeField, code);
      }
    }
    base.BaseClose();
    Stamp.SetStamp(base.Stamp());
  }
  return ok && base.Error.Ok();
}

// Counts the records that have the kind's code field, read from the file and not from the cache.
// Gives -1 when there is no name, no file or no successful open, and 0 when the file opened but
// holds no such record.
int TQzBUseIt::ItemCount(int kind) {
  const bool logged = LogWanted(11);
  if (logged) LogWrite(11, "ItemCount(" + IntToText(kind) + ")...");
  int count = -1;
  if (!FileName.empty()) {
    TQzBase base;
    base.Assign(FileName);
    if (base.Exists() && base.BaseOpen()) {
      const std::string field = CodeField(kind);
      count = 0;
      if (base.RecordGo(HeaderCount)) {
        std::string values;
        while (base.RecordNext())
          if (base.RecordFieldRead(field, values)) ++count;
      }
      base.BaseClose();
    }
  }
  if (logged) LogWrite(10, "ItemCount(" + IntToText(kind) + ")=" + IntToText(count));
  return count;
}
