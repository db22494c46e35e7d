#include "library/records/QzIni.h"

#include "platform/codepage.h"

namespace {

const std::string& KeyCode() {
  static const std::string k(std::string("К"_cp));
  return k;
}

}  // namespace

TQzIni::TQzIni() = default;

TQzIni::~TQzIni() {
  OnHeaderDescribe = nullptr;
  OnClear = nullptr;
  OnReadFields = nullptr;
  OnWriteFields = nullptr;
}

void TQzIni::HeaderDescribe(TQzBase&) {}
void TQzIni::Clear() {}
void TQzIni::ReadFields(TQzBase&) {}
void TQzIni::WriteFields(TQzBase&) {}

void TQzIni::HeaderFill(TQzBase& base, int n) {
  TQzBUse::HeaderFill(base, n);
  if (n != 1) return;
  base.FieldSet(KeyCode(), "Код"_cp);
  DoHeaderDescribe(base);
}

void TQzIni::DoHeaderDescribe(TQzBase& base) {
  if (OnHeaderDescribe) OnHeaderDescribe(*this, base);
  else HeaderDescribe(base);
}

void TQzIni::DoClear() {
  if (OnClear) OnClear(*this);
  else Clear();
}

void TQzIni::DoReadFields(TQzBase& base) {
  if (OnReadFields) OnReadFields(*this, base);
  else ReadFields(base);
}

void TQzIni::DoWriteFields(TQzBase& base) {
  if (OnWriteFields) OnWriteFields(*this, base);
  else WriteFields(base);
}

bool TQzIni::Load() {
  DoClear();
  unreadable_ = false;
  if (FileName.empty()) return false;
  unreadable_ = true;
  if (!BasePrepare(false, false, false)) return false;
  TQzBase base;
  base.Assign(FileName);
  if (!base.BaseOpen()) return false;
  bool found = false;
  if (base.RecordGo(1) && base.RecordFind(KeyCode(), Name) && base.RecordRead()) {
    DoReadFields(base);
    found = true;
  }
  const bool read = base.Error.Ok();
  found = found && read;
  const bool closed = base.BaseClose();
  if (Generation() == TQzGeneration::Newer) Stamp.SetStamp(base.Stamp());
  unreadable_ = !read || !closed;
  return found && closed && base.Error.Ok();
}

bool TQzIni::Save() {
  if (FileName.empty()) return false;
  if (!BasePrepare(false, false, false)) return false;
  TQzBase base;
  base.Assign(FileName);
  if (!base.BaseOpen()) return false;
  const bool found = base.RecordGo(1) && base.RecordFind(KeyCode(), Name);
  bool edited = false;
  if (found) edited = base.RecordEdit();
  else base.FieldsClear();
  bool written = false;
  if (!found || edited) {
    base.FieldSet(KeyCode(), Name);
    DoWriteFields(base);
    base.FieldsGroup();
    written = found ? base.RecordPost() : base.RecordAppend();
  }
  written = written && base.Error.Ok();
  const bool closed = base.BaseClose();
  if (Generation() == TQzGeneration::Newer) Stamp.SetStamp(base.Stamp());
  return written && closed && base.Error.Ok();
}
