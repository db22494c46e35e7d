#include "modules/Tiral/ImportMark.h"

#include <set>
#include <vector>

#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral {

namespace {

// The files a run may change: the card bases and their indexes.
const char* const kBaseMasks[] = {"*SocProf*.QzB", "*SocProf*.Qzi"};

std::vector<std::string> BaseNames(const std::string& pathYear) {
  std::vector<std::string> names;
  for (const char* mask : kBaseMasks)
    for (const plat::FoundEntry& e : plat::FindFiles(pathYear + mask, 0)) names.push_back(e.name);
  return names;
}

// "(2018 год 3 месяц)", as the import's own messages name a month.
std::string MonthText(const std::string& year, const std::string& month) {
  return "(" + year + S(" год "_cp) + month + S(" месяц)"_cp);
}

// The bytes of an open descriptor from where it stands; false on a failed read.
bool ReadAll(int fd, std::string& out) {
  out.clear();
  char buffer[65536];
  TQzHandleStream stream(fd);
  long n;
  while ((n = stream.Read(buffer, long(sizeof buffer))) > 0) out.append(buffer, std::size_t(n));
  return n == 0;
}

bool WholeRead(const std::string& path, std::string& out) {
  const int fd = plat::OpenFile(path, plat::OpenMode::Read);
  if (fd < 0) return false;
  const bool read = ReadAll(fd, out);
  plat::CloseFile(fd);
  return read;
}

// No program has the file open now, so it may be replaced; the hold byte a
// run cut short left in a base is no holder (the copy puts the base back
// as it was before).
bool Free(const std::string& path) {
  const int fd = plat::OpenFile(path, plat::OpenMode::ReadWriteExclusive);
  if (fd < 0) return false;
  plat::CloseFile(fd);
  return true;
}

// What a mark says: the year, the month, the files copied before the run.
struct TMarkText {
  std::string Year, Month;
  std::vector<std::string> Files;
  bool Read(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      at = end + 1;
    }
    // the last line closes a whole mark
    if (lines.size() < 3 || lines.back() != "*") return false;
    Year = lines[0];
    Month = lines[1];
    Files.assign(lines.begin() + 2, lines.end() - 1);
    return true;
  }
  std::string Text() const {
    std::string text = Year + "\r\n" + Month + "\r\n";
    for (const std::string& f : Files) text += f + "\r\n";
    return text + "*\r\n";
  }
};

// A base that no program holds now: one held (its hold byte set) is asked for
// as the library asks when it prepares a base, so that a hold a crash left
// may be given back; a base still held is not copied in the middle of
// another program's change.
bool BaseFree(const std::string& path) {
  if (!path.ends_with(".QzB")) return true;
  TQzBase base;
  base.Assign(path);
  if (!base.BaseHoldCheck()) return true;
  TTiralCardRecord use;
  use.SetFileName(path);
  return use.BasePrepare(true, true, false) && !base.BaseHoldCheck();
}

void CopiesRemove(const std::string& folder) {
  for (const plat::FoundEntry& e : plat::FindFiles(folder + "*", 0)) plat::DeleteFile(folder + e.name);
}

// The bases put back from the copies the mark names, the ones the run made
// removed; the file that could not be put back, empty when all were.
std::string Restore(const std::string& pathYear, const TMarkText& mark) {
  const std::string folder = ImportSaveFolder(pathYear);
  const std::set<std::string> kept(mark.Files.begin(), mark.Files.end());
  for (const std::string& name : BaseNames(pathYear)) {
    if (kept.count(name) != 0) continue;
    std::string path = pathYear + name;
    const bool ok = Free(path) && plat::DeleteFile(path);
    LogWrite(0, S(" Удаление БД \""_cp) + path + "\"" + (ok ? "" : S(" НЕ"_cp)) + S(" выполнено"_cp));
    if (!ok) return path;
  }
  for (const std::string& name : mark.Files) {
    std::string path = pathYear + name;
    std::string bytes, now;
    bool ok = WholeRead(folder + name, bytes);
    // a base the run did not change stays as it is
    if (ok && !(WholeRead(path, now) && now == bytes))
      ok = (!plat::FileExists(path) || Free(path)) &&
           plat::WriteFileWhole(path, bytes, true) == plat::WriteWholeResult::Written;
    LogWrite(0,
             S(" Восстановление БД \""_cp) + path + S("\" из копии"_cp) + (ok ? "" : S(" НЕ"_cp)) + S(" выполнено"_cp));
    if (!ok) return path;
  }
  return std::string();
}

}  // namespace

std::string ImportMarkPath(const std::string& pathYear) { return pathYear + "Import._Run"; }
std::string ImportSaveFolder(const std::string& pathYear) { return pathYear + "ImportSave\\"; }

TImportMark::~TImportMark() {
  if (fd_ >= 0) plat::CloseFile(fd_);
}

bool TImportMark::Begin(const std::string& pathYear, const std::string& year, std::int32_t month) {
  // an earlier run that did not finish: its bases put back, then this run redoes the month
  const TImportState before = ImportMarkCheck(pathYear);
  if (before != TImportState::Whole && before != TImportState::Restored) return false;
  pathYear_ = pathYear;
  const std::string folder = ImportSaveFolder(pathYear);
  TMarkText mark{year, IntToText(month), BaseNames(pathYear)};
  for (const std::string& name : mark.Files)
    if (!BaseFree(pathYear + name)) {
      LogWrite(0, S(" Копия БД НЕ создана: база данных занята \""_cp) + pathYear + name + "\"");
      return false;
    }
  std::string failed;
  // a name the mark could not carry on its line
  for (const std::string& name : mark.Files)
    if (failed.empty() && name.find_first_of("\r\n") != std::string::npos) failed = pathYear + name;
  if (failed.empty() && !plat::CreateFolder(folder)) failed = folder;
  if (failed.empty()) {
    // the copies of a run whose end was cut short after its mark went
    CopiesRemove(folder);
    for (const std::string& name : mark.Files)
      if (!plat::CopyFileNoOverwrite(pathYear + name, folder + name)) {
        failed = pathYear + name;
        break;
      }
  }
  const std::string path = ImportMarkPath(pathYear);
  if (failed.empty()) {
    const int fd = plat::CreateFileNew(path, plat::OpenMode::ReadWriteExclusive);
    const std::string text = mark.Text();
    // another program that found it free may have removed it before our lock
    if (fd >= 0 && plat::PathNamesFile(path, fd) &&
        TQzHandleStream(fd).Write(text.data(), long(text.size())) == long(text.size())) {
      fd_ = fd;
    } else {
      if (fd >= 0) {
        plat::DeleteHeldFile(path, fd);
        plat::CloseFile(fd);
      }
      failed = path;
    }
  }
  if (failed.empty()) return true;
  LogWrite(0, S(" Копия БД \""_cp) + folder + S("\" НЕ создана: \""_cp) + failed + "\"");
  CopiesRemove(folder);
  MsgCancel("Внимание! Ошибка!"_cp, "Отмена"_cp,
            S("\rКопия баз данных НЕ создана:\r"_cp) + failed +
                S("\r\rЗагрузка данных НЕ выполнена!\rБазы данных НЕ изменены.\r"_cp));
  return false;
}

void TImportMark::Completed() {
  if (fd_ < 0) return;
  plat::DeleteHeldFile(ImportMarkPath(pathYear_), fd_);
  plat::CloseFile(fd_);
  fd_ = -1;
  CopiesRemove(ImportSaveFolder(pathYear_));
}

TImportState ImportMarkCheck(const std::string& pathYear, bool tellRunning) {
  const std::string path = ImportMarkPath(pathYear);
  if (!plat::FileExists(path)) return TImportState::Whole;
  // held while the run goes, and while another program puts the bases back
  const int fd = plat::OpenFile(path, plat::OpenMode::ReadWriteExclusive);
  if (fd < 0) {
    if (!plat::FileExists(path)) return TImportState::Whole;
    if (tellRunning)
      MsgCancel("Внимание!"_cp, "Отмена"_cp,
                "\rИдет загрузка данных\rв другой копии программы!\r\rДождитесь ее завершения.\r"_cp);
    return TImportState::Running;
  }
  TMarkText mark;
  std::string text;
  // what could not be put back: told, the mark kept for the next look
  auto notRestored = [&](const std::string& file) {
    plat::CloseFile(fd);
    MsgCancel("Внимание! Ошибка!"_cp, "Отмена"_cp,
              S("\rЗагрузка данных "_cp) + MonthText(mark.Year, mark.Month) +
                  S("\rбыла прервана!\r\rБаза данных НЕ восстановлена:\r"_cp) + file +
                  S("\r\rИнформация недостоверна!\rОбратитесь к обслуживающему персоналу!\r"_cp));
    return TImportState::NotRestored;
  };
  if (!ReadAll(fd, text)) return notRestored(path);
  if (!mark.Read(text)) {
    // a mark cut short before its last line: the run stopped before any base
    LogWrite(0, S(" Неполная отметка загрузки \""_cp) + path + S("\" удалена"_cp));
    plat::DeleteHeldFile(path, fd);
    plat::CloseFile(fd);
    CopiesRemove(ImportSaveFolder(pathYear));
    return TImportState::Whole;
  }
  LogWrite(0, S(" Загрузка данных "_cp) + MonthText(mark.Year, mark.Month) + S(" была прервана!"_cp));
  if (const std::string failed = Restore(pathYear, mark); !failed.empty()) return notRestored(failed);
  plat::DeleteHeldFile(path, fd);
  plat::CloseFile(fd);
  CopiesRemove(ImportSaveFolder(pathYear));
  MsgOK("Внимание!"_cp, "OK",
        S("\rЗагрузка данных "_cp) + MonthText(mark.Year, mark.Month) +
            S("\rбыла прервана!\r\rБазы данных восстановлены в том виде,\rв каком они были до начала загрузки.\r"_cp
              "\rВыполните загрузку данных заново!\r"_cp));
  return TImportState::Restored;
}

bool ImportBasesWhole(const std::string& pathYear) { return ImportMarkCheck(pathYear) == TImportState::Whole; }

void ImportMarkForget(const std::string& pathYear) {
  const std::string path = ImportMarkPath(pathYear);
  const int fd = plat::OpenFile(path, plat::OpenMode::ReadWriteExclusive);
  if (fd < 0) return;
  plat::DeleteHeldFile(path, fd);
  plat::CloseFile(fd);
  CopiesRemove(ImportSaveFolder(pathYear));
  LogWrite(0, S(" Отметка загрузки \""_cp) + path + S("\" удалена"_cp));
}

}  // namespace tiral
