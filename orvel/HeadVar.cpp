/*
 * Turns the command line into the program's set of folders and later moves the working period.
 * OptionsParse works in order of dependence: a folder found early serves as the base of later
 * ones, so its steps cannot be swapped freely, and TQzFolderSteps gathers their outcome in Ok.
 * BaseOf picks the base from the mode letter of an option. The help text comes from a table in
 * which repeated lines are given by number. WorkPeriodSet builds on PathData, so it has to run
 * after OptionsParse.
 */
#include "orvel/HeadVar.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/system/QzDir.h"
#include "library/system/QzOptions.h"
#include "platform/codepage.h"
#include "platform/stringlist.h"

namespace {

// Base of an option folder by its mode letter: "*" the current folder, "D"
// the data folder, no mode the plain base, any other letter the program folder.
const std::string& BaseOf(const TQzOption& o, const std::string& plain, const THeadVar& hv) {
  // The result refers to plain or to a field of hv, not to a copy, so the field a letter can
  // choose must be derived before the option is handled.
  if (o.Mode == 0) return plain;
  if (o.Mode == '*') return hv.PathCurrent;
  if (o.Mode == 'D') return hv.PathData;
  return hv.PathApp;
}

}  // namespace

THeadVar& HV() {
  // Made on the first call and shared by every caller, so a change made through the reference is
  // seen by the others.
  static THeadVar hv;
  return hv;
}

bool OptionsParse(THeadVar& hv, const std::vector<std::string>& args, std::string_view programFolder,
                  std::string_view currentFolder) {
  const TQzOptions options(args);
  // Help is answered before hv is touched or a folder entered.
  if (options.Help()) {
    ShowOptionsHelp();
    return false;
  }
  auto option = [&](std::string_view key) -> const TQzOption& { return options[key]; };

  hv.PathApp = QzFullFolder(programFolder);
  hv.PathCurrent = QzFullFolder(currentFolder);
  TQzFolderSteps d;
  // PathData is not derived yet, so mode "D" cannot go through BaseOf here and is built from the
  // program folder instead: "/D:*D\Firm" enters "Data\Firm" below it, while "/D:Firm" enters
  // "Firm" below it.
  if (const TQzOption& o = option("D"); o.Given)  // "D" mode: the data folder's own default
    d.Enter(hv.PathData, o.Mode == 'D' ? hv.PathApp : BaseOf(o, hv.PathApp, hv),
            o.Mode == 'D' ? "Data\\" + o.Value : o.Value, false);
  else d.Enter(hv.PathData, hv.PathApp, "Data", false);
  // From here on PathData is known, so mode "D" in this and the later options can use it as a
  // base.
  if (const TQzOption& o = option("L"); o.Given) d.Enter(hv.PathLocal, BaseOf(o, hv.PathApp, hv), o.Value, false);
  else hv.PathLocal = hv.PathApp;
  if (const TQzOption& o = option("S"); o.Given) d.Enter(hv.PathSystem, BaseOf(o, hv.PathApp, hv), o.Value, false);
  else d.Enter(hv.PathSystem, hv.PathApp, "..\\System", false);
  // These four hang on PathSystem and PathLocal and so follow both: a changed "/S" moves Kimsa and
  // SysDll along, a changed "/L" moves Log and Rtf.
  d.Enter(hv.PathKimsa, hv.PathSystem, "Kimsa", true);
  d.Enter(hv.PathSysDll, hv.PathSystem, "..\\SysDll", false);
  d.Enter(hv.PathLog, hv.PathLocal, "Log", true);
  d.Enter(hv.PathPrn, hv.PathLocal, "Rtf", true);
  if (const TQzOption& o = option("1"); o.Given) d.Enter(hv.Path1st, BaseOf(o, hv.PathApp, hv), o.Value, false);
  else d.Enter(hv.Path1st, hv.PathApp, "1st", false);
  // Both settings folders follow one rule, with the data folder as default and as plain base,
  // unlike the options above, which start from the program folder.
  for (auto [key, folder] : {std::pair{"IM", &hv.PathIniM}, std::pair{"ID", &hv.PathIniD}}) {
    if (const TQzOption& o = option(key); o.Given) d.Enter(*folder, BaseOf(o, hv.PathData, hv), o.Value, false);
    else *folder = hv.PathData;
  }
  // The code goes straight into the name: "2" gives "Init2.QzB", an empty code "Init.QzB".
  hv.FileIniM = hv.PathIniM + "Init" + option("IMB").Value + ".QzB";
  hv.FileIniD = hv.PathIniD + "Init" + option("IDB").Value + ".QzB";
  hv.LogLevel = TextToInt(option("2L").Value);
  // The file names and the log level are filled in even when a folder step failed, so hv is
  // complete only if this is true.
  return d.Ok;
}

// Each table row gives exactly one line, so Same is a row number as well as a line number.
// Inserting or removing a row shifts the rows after it, and the numbers that point to them must be
// changed too.
std::vector<std::string> OptionsHelpLines() {
  // Same > 0: the text of that earlier line (from 1).
  struct THelpLine {
    int Same;
    std::string_view Text;
  };
  static constexpr THelpLine kLines[] = {
      {0, "Допустимые параметры:"_cp},
      {0, "\"/?\" - данная подсказка"_cp},
      {0, ""},
      {0, "\"/D:<Имя папки Базы Данных>\""_cp},
      {0, "   База Данных содержит информацию по зарплате."_cp},
      {0, "   Нет параметра:"_cp},
      {0, "     принимается \"<Папка приложения>\"+\"Data\\\""_cp},
      {0, "   Обычный параметр (<>):"_cp},
      {0, "     принимается \"<Папка приложения>\" и корректируется на \"<>\""_cp},
      {0, "   Параметр специального режима (\"*<Символ>\\<>\"):"_cp},
      {0, "     \"**\\<>\" - принимается \"<Рабочая папка>\""_cp},
      {0, "     \"*A\\<>\" - принимается \"<Папка приложения>\""_cp},
      {0, "     \"*D\\<>\" - принимается \"<Папка приложения>\"+\"Data\\\""_cp},
      {0, "     иные варианты - принимается \"<Папка приложения>\""_cp},
      {0, "     затем (для всех вариантов) корректируется на \"<>\""_cp},
      {0, ""},
      {0, "\"/L:<Имя локальной папки>\""_cp},
      {0, "   В локальной папке располагаются папки протоколов (Log)"_cp},
      {0, "     и документов для печати (Rtf)"_cp},
      {6, {}},
      {0, "     принимается \"<Папка приложения>\""_cp},
      {8, {}},
      {9, {}},
      {10, {}},
      {11, {}},
      {12, {}},
      {0, "     \"*D\\<>\" - принимается \"<Папка Базы Данных>\""_cp},
      {14, {}},
      {15, {}},
      {0, ""},
      {0, "\"/S:<Имя папки справочников>\""_cp},
      {0, "   В этой папке расположены общие справочники"_cp},
      {6, {}},
      {0, "     принимается \"<Папка приложения>\"+\"..\\System\\\""_cp},
      {8, {}},
      {9, {}},
      {10, {}},
      {11, {}},
      {12, {}},
      {27, {}},
      {14, {}},
      {15, {}},
      {0, ""},
      {0, "\"/1:<Имя папки установочных БД>\""_cp},
      {0, "   В этой папке расположены установочные файлы"_cp},
      {0, "     Базы Данных программы."_cp},
      {6, {}},
      {0, "     принимается \"<Папка приложения>\"+\"1st\\\""_cp},
      {8, {}},
      {9, {}},
      {10, {}},
      {11, {}},
      {12, {}},
      {27, {}},
      {14, {}},
      {15, {}},
      {0, ""},
      {0, "\"/IM:<Имя папки настроек машины>\""_cp},
      {6, {}},
      {0, "     принимается \"<Папка Базы Данных>\""_cp},
      {0, "   Обычный параметр (\"<>\"):"_cp},
      {0, "     принимается \"<Папка Базы Данных>\" и корректируется на \"<>\""_cp},
      {10, {}},
      {11, {}},
      {12, {}},
      {27, {}},
      {0, "     иные варианты - принимается \"<Папка Базы Данных>\""_cp},
      {15, {}},
      {0, "\"/IMB:<Код настроек машины>\""_cp},
      {0, ""},
      {0, "\"/ID:<Имя папки настроек Базы Данных>\";"_cp},
      {6, {}},
      {60, {}},
      {61, {}},
      {62, {}},
      {10, {}},
      {11, {}},
      {12, {}},
      {27, {}},
      {67, {}},
      {15, {}},
      {0, "\"/IDB:<Код настроек Базы Данных>\";"_cp},
      {0, ""},
      {0, "\"/2L:<Уровень протоколирования>\""_cp},
  };
  std::vector<std::string> lines;
  // Same counts from 1, so 27 reads lines[26], and it must point to a row already added. The
  // conditional yields a new string, so growth of the vector cannot spoil the line being copied.
  for (const THelpLine& l : kLines) lines.push_back(l.Same > 0 ? lines[std::size_t(l.Same - 1)] : std::string(l.Text));
  return lines;
}

void ShowOptionsHelp() {
  plat::StringList lines;
  for (const std::string& l : OptionsHelpLines()) lines.Add(l);
  InfoShowList("Сообщение"_cp, "Закрыть"_cp, lines);
}

bool WorkPeriodSet(THeadVar& hv, std::string_view year, std::string_view month) {
  hv.Year = StrPadLeft(year, '0', 4);
  // DirInto changes its argument, so it works on a copy: PathYear moves only on success, while
  // Year and Month are set either way.
  std::string folder = hv.PathData;
  const bool ok = DirInto(folder, year, true, false);
  if (ok) hv.PathYear = folder;
  hv.Month = StrPadLeft(month, '0', 2);
  return ok;
}
