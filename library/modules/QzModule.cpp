/*
 * Implements the module's side of the exports around one table of clone records plus log settings
 * and an icon shared by all clones. An export looks its record up by number and runs an
 * overridable step such as Open, Close or Execute on it, while result texts go back through
 * QzResultPut. A clone is created first, opened by Alarm, closed by Retreat and then freed. The
 * log folder and level must be set before LogDefine, and LogEnable is paired with LogDisable.
 */
#include "library/modules/QzModule.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/system/QzDir.h"
#include "platform/codepage.h"
#include "platform/file.h"

using std::int32_t;

// ---- Result texts ----

void QzResultTooSmall(int32_t capacity, int32_t length) {
  const std::string c = std::to_string(capacity), l = std::to_string(length);
  LogWrite(0, std::string("НЕДОСТАТОЧНО ПАМЯТИ для возврата результата ("_cp) + c + " < " + l + ")!");
  AskOK("Внимание! ОШИБКА!"_cp, "Продолжить"_cp,
        std::string("\rНЕДОСТАТОЧНО ПАМЯТИ!\r("_cp) + c + " < " + l + ")\r" +
            std::string("\rСообщение не должно появляться!\r"_cp) +
            std::string("\rОБЯЗАТЕЛЬНО СООБЩИТЕ РАЗРАБОТЧИКУ"_cp) +
            std::string("\rили обслуживающему персоналу!\r"_cp));
}

// Checked refuses a text that does not fit and leaves buffer and length alone, while the other
// kinds cut it. With capacity 5 and a found text of 8 bytes, Checked returns false, TruncFull
// writes 5 bytes and reports 8, and the rest write 5 and report 5. The buffer must hold one byte
// beyond the capacity for the closing zero.
bool QzResultPut(TQzResultKind kind, char* buffer, int32_t* length, const std::string& text, bool found) {
  if (buffer == nullptr || length == nullptr) return false;
  const int32_t cap = std::max<int32_t>(0, *length);
  if (kind == TQzResultKind::Checked) {
    if (!found) return false;
    if (text.size() > std::size_t(cap)) {
      QzResultTooSmall(cap, int32_t(text.size()));
      return false;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    *length = int32_t(text.size());
    return true;
  }
  // This kind leaves the caller's buffer and length as they came when nothing was found.
  if (kind == TQzResultKind::TruncMinFound && !found) return false;
  // A failed lookup hands back the buffer's own entry text.
  const std::string out = found ? text : std::string(buffer, strnlen(buffer, std::size_t(cap)));
  const std::size_t n = std::min(out.size(), std::size_t(cap));
  std::memmove(buffer, out.data(), n);
  buffer[n] = '\0';
  *length = kind == TQzResultKind::TruncFull ? int32_t(out.size()) : int32_t(n);
  return found;
}

// ---- Clone record ----

std::string QzYearFolder(const std::string& dataFolder, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d\\", year);
  return dataFolder + text;
}

// Nothing is put between the parts, so dataFolder must end with its own separator: "D:\Data\",
// 2024, "AB", 3 and ".dbf" give "D:\Data\2024\AB03.dbf".
std::string QzMonthFile(const std::string& dataFolder, int year, std::string_view stem, int month,
                        std::string_view extension) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", month);
  return QzYearFolder(dataFolder, year).append(stem).append(text).append(extension);
}

// With an empty record a bad name is refused silently; otherwise the refusal is logged and shown
// together with the record, so the user can find the faulty entry.
bool QzNameFromDataPlain(std::string_view name, std::string_view record) {
  if (plat::IsPlainFileName(name)) return true;
  if (record.empty()) return false;
  LogWrite(0, std::string("Недопустимое имя файла \""_cp) + std::string(name) + std::string("\" (запись: "_cp) +
                  std::string(record) + ")");
  AskTextCancel("Внимание!"_cp,
                std::string("\rНедопустимое имя файла:\r\""_cp) + std::string(name) + std::string("\"\r\rЗапись: "_cp) +
                    std::string(record) + std::string("\r\rДействие НЕ выполнено!\r"_cp),
                "Отмена"_cp);
  return false;
}

std::string TQzHeadVarItem::RecordFile() const { return QzMonthFile(PathData, Year, FileName, Month, FileExt); }

// ---- Module ----

TQzModule::TQzModule(TQzModuleSettings settings) : settings_(std::move(settings)) {}

TQzModule::~TQzModule() {
  table_.clear();
  LogFolder.clear();
}

// In an Array table the number is the row itself, and a freed row counts as unknown. In a List
// table position says nothing about the number, because new records go in at the front, so it has
// to be searched for.
TQzHeadVarItem* TQzModule::Find(int32_t clone) {
  if (clone < 0) return nullptr;
  if (settings_.Table == TQzCloneTable::Array) {
    if (std::size_t(clone) >= table_.size()) return nullptr;
    TQzHeadVarItem* c = table_[std::size_t(clone)].get();
    return c->InUse ? c : nullptr;
  }
  for (auto& c : table_)
    if (c->Clone == clone) return c.get();
  return nullptr;
}

// The table keeps ownership; a pointer is good only until its record is erased or its row is
// reused by Add.
std::vector<TQzHeadVarItem*> TQzModule::Clones() {
  std::vector<TQzHeadVarItem*> out;
  for (auto& c : table_)
    if (settings_.Table == TQzCloneTable::List || c->InUse) out.push_back(c.get());
  return out;
}

std::unique_ptr<TQzHeadVarItem> TQzModule::NewItem() { return std::make_unique<TQzHeadVarItem>(); }

// Steps run in the order of the settings, so a step may use as its base a folder that an earlier
// step has filled in.
bool TQzModule::DeriveFolders(TQzHeadVarItem& c) {
  // Once a folder cannot be had the later ones are not tried, but the plain
  // copies are still made.
  bool ok = true;
  for (const TQzFolderStep& step : settings_.Folders) {
    const std::string& base = c.*step.Base;
    switch (step.Op) {
      case TQzFolderStep::Kind::Copy: c.*step.Target = base; break;
      case TQzFolderStep::Kind::Join: c.*step.Target = base + step.Sub; break;
      case TQzFolderStep::Kind::Into:
        c.*step.Target = base;
        if (ok) ok = DirInto(c.*step.Target, step.Sub, true, true);
        break;
      case TQzFolderStep::Kind::IntoYear: {
        char year[16];
        std::snprintf(year, sizeof year, "%04d", int(c.Year));
        c.*step.Target = base;
        if (ok) ok = DirInto(c.*step.Target, year, true, true);
        break;
      }
      case TQzFolderStep::Kind::LogInto:
        // The log folder belongs to the whole module: one set by the host or by an earlier clone
        // stays, and this step only fills in an empty one.
        if (LogFolder.empty()) {
          std::string log = base;
          if (ok) ok = DirInto(log, step.Sub, true, true);
          if (ok) LogFolder = log;
        }
        break;
    }
  }
  return ok;
}

// The defaults let a module override only what it needs: opening succeeds with no work, closing
// does nothing, and both Execute forms answer false.
bool TQzModule::Open(TQzHeadVarItem&) { return true; }

void TQzModule::Close(TQzHeadVarItem&) {}

bool TQzModule::Execute(TQzHeadVarItem&) { return false; }

bool TQzModule::ExecuteCard(TQzHeadVarItem&, std::string&) { return false; }

TQzHeadVarItem& TQzModule::Add() {
  std::unique_ptr<TQzHeadVarItem> c = NewItem();
  c->InUse = true;
  c->AlarmCount = 0;
  c->FileName = settings_.FileStem;
  c->FileExt = settings_.FileExt;
  c->Year = settings_.Year;
  c->Month = settings_.Month;
  // Taken before the record moves into the table; the object itself stays at the same address, so
  // the reference returned below is valid.
  TQzHeadVarItem* raw = c.get();
  if (settings_.Table == TQzCloneTable::Array) {
    // The lowest free row is reused: with rows 0 and 2 in use and 1 freed, the new clone is 1 and
    // its record replaces the old one.
    std::size_t row = 0;
    while (row < table_.size() && table_[row]->InUse) ++row;
    c->Clone = int32_t(row);
    if (row == table_.size()) table_.push_back(std::move(c));
    else table_[row] = std::move(c);
  } else {
    // Numbers follow the highest one still present, so gaps are not filled: 0 and 2 give 3. An
    // empty table starts again at 0.
    int32_t highest = -1;
    for (auto& t : table_) highest = std::max(highest, t->Clone);
    c->Clone = highest + 1;
    table_.insert(table_.begin(), std::move(c));
  }
  return *raw;
}

void TQzModule::CloneCreate(int32_t* clone) {
  if (clone == nullptr) return;
  Guard(0, [&] {
    *clone = Add().Clone;
    return 0;
  });
}

void TQzModule::CloneFree(int32_t clone) {
  Guard(0, [&] {
    TQzHeadVarItem* c = Find(clone);
    if (c == nullptr) return 0;
    // However many Alarms are outstanding, the clone is closed once. Uncounted kinds never raise
    // the count, so they are not closed here.
    if (settings_.FreeCloses && c->AlarmCount > 0) {
      c->AlarmCount = 0;
      Close(*c);
    }
    if (settings_.Table == TQzCloneTable::Array) {
      // The record stays in place, since erasing it would shift the later rows and with them the
      // numbers the host holds.
      c->InUse = false;
    } else {
      table_.erase(std::find_if(table_.begin(), table_.end(), [c](const auto& t) { return t.get() == c; }));
    }
    return 0;
  });
}

// No capacity is passed, so the caller's buffer must have room for nine bytes: up to eight of the
// version and the zero.
void TQzModule::VersionYYYYMMDD(char* buffer) {
  if (buffer == nullptr) return;
  const std::string v = settings_.Version.substr(0, 8);
  std::memcpy(buffer, v.data(), v.size());
  buffer[v.size()] = '\0';
}

void TQzModule::LogPathSet(const char* folder) {
  Guard(0, [&] {
    // An empty folder makes LogEnable do nothing and leaves a LogInto step free to supply one.
    LogFolder = folder ? folder : "";
    return 0;
  });
}

void TQzModule::LogLevelSet(int32_t level) { LogLevel = level; }

void TQzModule::LogDefine() {
  Guard(0, [&] {
    LogSetup(LogFolder, settings_.Name + ": ", 0, LogLevel);
    return 0;
  });
}

void TQzModule::LogEnable() {
  if (LogFolder.empty()) return;
  LogBegin();
  ++logEnables_;
  // The version line is written at the first enable only, after LogBegin.
  if (settings_.VersionLine && logEnables_ == 1)
    Guard(0, [&] {
      LogWrite(0, std::string(20, '.') + std::string(" Версия="_cp) + settings_.Version);
      return 0;
    });
}

void TQzModule::LogDisable() {
  // The closing line belongs to the last outstanding enable and has to be written before LogEnd.
  if (settings_.VersionLine && logEnables_ == 1)
    Guard(0, [&] {
      LogWrite(0, std::string(20, '~'));
      return 0;
    });
  if (logEnables_ > 0) --logEnables_;
  LogEnd();
}

void TQzModule::AppIconDefine(const QzIconData* icon) {
  if (icon == nullptr || icon->Bytes == nullptr || icon->Size <= 0) return;
  Guard(0, [&] {
    // Loaded into a local picture first, so data that cannot be read leaves the present icon in
    // place.
    plat::ui::Bitmap loaded;
    if (loaded.LoadFromBmpData(std::string_view(reinterpret_cast<const char*>(icon->Bytes), std::size_t(icon->Size))))
      AppIcon = std::move(loaded);
    return 0;
  });
}

bool TQzModule::Counted() const { return settings_.Alarm != TQzAlarmKind::Uncounted; }

bool TQzModule::LoggedWithCount() const {
  return settings_.Alarm == TQzAlarmKind::Newer || settings_.Alarm == TQzAlarmKind::NewerNoFolders;
}

bool TQzModule::Logged() const { return LoggedWithCount() || settings_.Alarm == TQzAlarmKind::OlderLogged; }

// Common frame of Alarm and Retreat: finds the clone, runs the body on it and logs entry, count
// and result as the alarm kind asks. An unknown clone answers 0 without running the body.
template <class Body>
QzBool TQzModule::Counting(const char* name, int32_t clone, Body&& body) {
  const std::string tag = name + ("(" + std::to_string(clone) + ")");
  if (Logged() && LogWanted(10)) LogWrite(10, tag + "...");
  bool result = Guard(0, [&] {
                  TQzHeadVarItem* c = Find(clone);
                  if (c == nullptr) return false;
                  const bool ok = body(*c);
                  // only counted kinds log the count
                  if (LoggedWithCount() && LogWanted(10))
                    LogWrite(10, tag + ": AlarmCount=" + std::to_string(c->AlarmCount));
                  return ok;
                }) != 0;
  if (Logged() && LogWanted(10)) LogWrite(10, tag + "=" + (result ? "True" : "False"));
  return result ? 1 : 0;
}

// Only the first Alarm of a counted clone opens it; later ones just add to the count. Uncounted
// kinds open at every call.
QzBool TQzModule::Alarm(int32_t clone) {
  return Counting("Alarm", clone, [&](TQzHeadVarItem& c) {
    if (!Counted()) {
      const bool ok = Guard(0, [&] { return Open(c); }) != 0;
      if (!ok) Close(c);
      return ok;
    }
    if (c.AlarmCount++ != 0) return true;
    // Folders are derived for the Newer kind only, and before Open, which may rely on them.
    const bool ok = Guard(0, [&] { return (settings_.Alarm != TQzAlarmKind::Newer || DeriveFolders(c)) && Open(c); }) !=
                    0;
    if (!ok) {
      // The count returns to 0, so the next Alarm tries again. Close also runs when DeriveFolders
      // failed and Open was never reached, so an override must cope with a clone that is not or
      // only partly open.
      --c.AlarmCount;
      Close(c);
    }
    return ok;
  });
}

QzBool TQzModule::Retreat(int32_t clone) {
  return Counting("Retreat", clone, [&](TQzHeadVarItem& c) {
    if (!Counted()) {
      Close(c);
      return true;
    }
    // Each Retreat takes back one Alarm: from 2 to 1 the clone stays open, from 1 to 0 it closes.
    // At 0 the count is not lowered, and the kinds that log the count answer false.
    bool ok = c.AlarmCount != 0;
    if (ok && --c.AlarmCount == 0) Close(c);
    // The older builds answer true for any clone they know.
    return ok || !LoggedWithCount();
  });
}

QzBool TQzModule::ExecuteExport(int32_t clone) {
  return Func(clone, [&](TQzHeadVarItem& c) { return Execute(c); });
}

// The buffer serves both ways: its entry text, read no further than the capacity, is the key, and
// ExecuteCard replaces that key with the result text.
QzBool TQzModule::ExecuteCardExport(int32_t clone, char* buffer, int32_t* length, TQzResultKind kind) {
  if (buffer == nullptr || length == nullptr) return 0;
  return Answer(clone, buffer, length, kind, [&](TQzHeadVarItem& c, std::string& key) {
    key.assign(buffer, strnlen(buffer, std::size_t(std::max<int32_t>(0, *length))));
    return ExecuteCard(c, key);
  });
}

QzBool TQzModule::FileNameGet(int32_t clone, char* buffer, int32_t* length, TQzResultKind kind) {
  return Answer(clone, buffer, length, kind, [](TQzHeadVarItem& c, std::string& out) {
    out = c.FileName;
    return true;
  });
}

// Expects one result for each buffer. All pointers are checked before anything is written.
bool TQzModule::PutAll(TQzResultKind kind, const std::vector<TBuf>& bufs, const std::vector<std::string>& results,
                       bool found) {
  for (const TBuf& b : bufs)
    if (b.Buffer == nullptr || b.Length == nullptr) return false;
  // Sizes are checked for all results first, so a Checked answer is written whole or not at all:
  // with capacities 10 and 4 and results of 6 and 5 bytes, the first buffer stays untouched too.
  if (kind == TQzResultKind::Checked && found) {
    for (std::size_t i = 0; i < bufs.size(); ++i) {
      const int32_t cap = std::max<int32_t>(0, *bufs[i].Length);
      if (results[i].size() > std::size_t(cap)) {
        QzResultTooSmall(cap, int32_t(results[i].size()));
        return false;
      }
    }
  }
  bool answer = found;
  // QzResultPut stands left of the && so that every buffer is still handled after an earlier one
  // has answered false.
  for (std::size_t i = 0; i < bufs.size(); ++i)
    answer = QzResultPut(kind, bufs[i].Buffer, bufs[i].Length, results[i], found) && answer;
  return answer;
}

void TQzModule::LogException(const char* what) { LogWrite(0, std::string("Исключение: "_cp) + (what ? what : "?")); }
