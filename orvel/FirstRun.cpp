/*
 * Decides at start-up whether the data folder can be used and, when it holds no year folder, fills
 * it from the installation folder. DataBaseCheck looks for a year folder and otherwise hands over
 * to FirstRun, which passes through checks, two dialogs and two copies in a fixed order and leaves
 * at the first of them that fails. A refusal by the user goes to the log through NotDone; a failed
 * copy goes to a message through CopyFailed.
 */
#include "orvel/FirstRun.h"

#include <filesystem>
#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/system/QzDir.h"
#include "orvel/StartY.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

void NotDone(std::string_view why) {
  LogWrite(0, std::string("Стартовое определение БД: НЕ ВЫПОЛНЕНО ("_cp) + std::string(why) + ")");
}

// The chosen year, or empty when the dialog was not closed with OK.
std::string YearAsked() {
  auto form = std::make_unique<TFormStartY>();
  const plat::DateTime today = plat::Now();
  form->EditYear->SetText(today.year > 0 ? IntToText(today.year) : std::string("2011"));
  // OK on an empty field also gives an empty text, so the caller treats it like a cancelled
  // dialog.
  return form->ShowModal() == plat::ui::mrOk ? form->EditYear->Text() : std::string();
}

void CopyFailed(std::string_view what) {
  StartFailMessage("СБОЙ КОПИРОВАНИЯ"_cp,
                   std::string("Ошибка копирования установочных файлов:\r\""_cp) + std::string(what) + "\"");
}

}  // namespace

bool DataBaseCheck(const THeadVar& hv, TInstances& instances, TDatabaseIni& settings) {
  LogWrite(1, "Проверка наличия БД..."_cp);
  std::string name;
  // A find is reported as 0, hence the comparison; name then goes into the log line.
  const bool found = DirFindFirstFolder(hv.PathData + "2*.*", true, name) == 0;
  LogWrite(0, std::string("Проверка наличия БД выполнена = "_cp) +
                  (found ? "\"" + hv.PathData + name + "\"" : std::string("ТРЕБУЕТСЯ стартовое определение"_cp)));
  return found || FirstRun(hv, instances, settings);
}

bool FirstRun(const THeadVar& hv, TInstances& instances, TDatabaseIni& settings) {
  const TAloneFail fail = StartFailMessage;
  if (!AloneCheck(instances, fail)) return false;
  TWaitScope wait(instances);
  if (!WaitCheck(instances, fail)) return false;
  if (AskTextOKCancel("Внимание!"_cp,
                      "\rПри первом запуске программы необходимо\rвыполнить стартовое определение\rБаз Данных.\r\r"_cp
                      "Нажмите \"Выполнить\" (рекомендуется), чтобы\rскопировать установочные файлы Базы Данных,\r"_cp
                      "или \"Нет\", чтобы закрыть программу.\r"_cp,
                      "Выполнить"_cp, "Нет"_cp) != kQzAskOK) {
    NotDone("отказ пользователя"_cp);
    return false;
  }
  // Checked again after each dialog, since a dialog can stay open for any length of time and
  // another copy may have started meanwhile.
  if (!AloneCheck(instances, fail)) return false;
  const std::string year = YearAsked();
  if (year.empty()) {
    NotDone("год не указан"_cp);
    return false;
  }
  if (!AloneCheck(instances, fail)) return false;
  LogWrite(0, "Стартовое определение БД..."_cp);

  std::string failed;
  if (!DirCopyTree(hv.Path1st, hv.PathData, " ", false, &failed)) {
    CopyFailed(failed);
    return false;
  }
  std::string source = hv.Path1st, target = hv.PathData;
  // DirInto moves the path it is given down into the named folder, so source and target are the
  // final folders from here on. Year 2015 takes "2011", year 2016 takes "2017".
  const bool sourced = DirInto(source, TextToInt(year) < 2016 ? "2011" : "2017", true, true);
  const bool made = sourced && DirInto(target, year, true, true);
  if (!sourced || !made) {
    CopyFailed(sourced ? target + year : source);
    return false;
  }
  LogWrite(0, " \"" + source + "\" => \"" + target + "\"");
  if (!DirCopyAll(source, target, " ", &failed)) {
    CopyFailed(failed);
    // no year folder stays, so the next start offers the first run again
    if (const auto native = plat::NativePath(target)) {
      std::error_code ec;
      std::filesystem::remove_all(*native, ec);
    }
    return false;
  }
  if (settings.BasePrepare(false, false, false)) {
    // Load comes before the two SetText calls, so that the new year and month are laid over the
    // stored settings.
    settings.Load();
    settings.SetText(kIniYear, year);
    settings.SetText(kIniMonth, "01");
    settings.Save();
    LogWrite(0, std::string("Стартовый год: "_cp) + settings.Year());
  }
  LogWrite(0, "Стартовое определение БД завершено"_cp);
  return true;
}
