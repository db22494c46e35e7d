/*
 * Walks one table by record number from 1 to RecordCount, passing over records that are deleted or
 * cannot be read. Scan drives the hooks over a file object of its own, while the look-ups and
 * DeleteWhere share OpenFile and NextMatch and close the file before returning. FindFirst and
 * FindNext leave the file open between calls, so the caller must end with FindClose. FileDate,
 * taken after a scan, is what Changed compares against.
 */
#include "library/DBF_Use.h"

#include "platform/ui/forms.h"

TDBF_Use::TDBF_Use() = default;
TDBF_Use::~TDBF_Use() = default;

void TDBF_Use::AfterClose(TQvBase& file) { FileDate = file.FileDate; }

void TDBF_Use::SetFileName(std::string_view name) { FileName = std::string(name); }

bool TDBF_Use::OpenFile(TQvBase& file) {
  if (FileName.empty()) return false;
  file.Assign(FileName);
  return file.Open();
}

bool TDBF_Use::ReadLive(TQvBase& file, std::int32_t n) {
  return file.RecordGo(n) && file.RecordRead() && !file.RecordDeleted();
}

// The search starts at n + 1, so a caller begins with n = 0 and passes the same n back to
// continue. With matches at 3 and 7, n becomes 3, then 7; when nothing is left it stays 7 and the
// result is false.
bool TDBF_Use::NextMatch(TQvBase& file, std::int32_t& n, std::string_view fieldName,
                         std::string_view value) {
  const int index = file.FieldIndex(fieldName);
  std::string v;
  for (std::int32_t i = n + 1; i <= file.RecordCount; ++i) {
    if (!ReadLive(file, i)) continue;
    file.FieldValue(index, v);
    if (v == value) {
      n = i;
      return true;
    }
  }
  return false;
}

void TDBF_Use::Scan() {
  Break = false;
  TQvBase file;
  file.Assign(FileName);
  BeforeOpen(file);
  // BeforeOpen has already run here, even for an empty name. Returning now skips the later hooks
  // and leaves FileDate as it was.
  if (FileName.empty() || !file.Open()) return;
  // The end of the scan runs however the walk ends.
  struct Finish {
    TDBF_Use& use;
    TQvBase& file;
    // ScanEnd still sees the open file; AfterClose must come after Close. Being declared after
    // file, the guard is destroyed first, so its reference stays valid.
    ~Finish() {
      use.ScanEnd(file);
      file.Close();
      use.AfterClose(file);
    }
  } finish{*this, file};
  ScanBegin(file);
  for (std::int32_t n = 1; n <= file.RecordCount; ++n) {
    if (!file.RecordGo(n)) break;
    if (file.RecordRead() && !file.RecordDeleted()) ScanRecord(file);
    // Handling messages after each record lets the user interface set Break during a long scan;
    // the test below then stops before the next record.
    plat::ui::App().ProcessMessages();
    if (Break) break;
  }
}

bool TDBF_Use::Lookup(std::string_view value, std::string_view fieldName, std::string_view def,
                      std::string& result) {
  TQvBase file;
  std::int32_t n = 0;
  const bool found = OpenFile(file) && NextMatch(file, n, KeyField, value);
  if (found) file.FieldByName(fieldName, result);
  else result = std::string(def);
  file.Close();
  return found;
}

bool TDBF_Use::KeyOf(std::string_view fieldName, std::string_view value, std::string_view def,
                     std::string& result) {
  TQvBase file;
  std::int32_t n = 0;
  const bool found = OpenFile(file) && NextMatch(file, n, fieldName, value);
  if (found) file.FieldByName(KeyField, result);
  else result = std::string(def);
  file.Close();
  return found;
}

bool TDBF_Use::Locate(TQvBase& file, std::string_view value) {
  std::int32_t n = 0;
  const bool found = OpenFile(file) && NextMatch(file, n, KeyField, value);
  file.Close();
  return found;
}

bool TDBF_Use::DeleteWhere(std::string_view fieldName, std::string_view value) {
  TQvBase file;
  if (!OpenFile(file)) return false;
  // n moves past each deleted record, so the loop goes forward once and stops at the first error.
  std::int32_t n = 0;
  while (file.Error.Ok() && NextMatch(file, n, fieldName, value)) file.RecordDelete();
  return file.Close();
}

bool TDBF_Use::Changed() {
  if (FileName.empty()) return false;
  // "Can be opened": nobody holds it now, so it is not half-written.
  TQzFile probe;
  probe.Assign(FileName);
  probe.OpenRead();
  const bool open = probe.Error.Ok();
  probe.Close();
  // A file that cannot be opened counts as unchanged, so a caller that polls sees the change once
  // it opens.
  return open && FileDateStamp(FileName) != FileDate;
}

bool TDBF_Use::FindFirst(TQvBase& file, std::int32_t& n) {
  if (!OpenFile(file)) return false;
  n = 0;
  return FindNext(file, n);
}

bool TDBF_Use::FindNext(TQvBase& file, std::int32_t& n) {
  for (std::int32_t i = n + 1; i <= file.RecordCount; ++i) {
    if (ReadLive(file, i)) {
      n = i;
      return true;
    }
  }
  return false;
}

void TDBF_Use::FindClose(TQvBase& file) { file.Close(); }
