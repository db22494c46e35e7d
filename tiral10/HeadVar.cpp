#include "tiral10/HeadVar.h"

#include <initializer_list>
#include <utility>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzInfo.h"
#include "library/system/QzOptions.h"
#include "platform/codepage.h"
#include "platform/stringlist.h"

namespace {

// A folder option's base: the default, or by the special mode's letter "*"
// the current folder and the option's own letters their folders.
const std::string& BaseOf(const TQzOption& o, const std::string& plain, const TTiralVar& hv,
                          std::initializer_list<std::pair<char, const std::string*>> letters) {
  if (o.Mode == '*') return hv.PathDefault;
  for (auto [letter, folder] : letters)
    if (o.Mode == letter) return *folder;
  return plain;
}

// folder := its default corrected by the option; an empty value keeps the default.
void Correct(TQzFolderSteps& steps, std::string& folder, const std::string& plain, const TQzOption& o,
             const TTiralVar& hv, std::initializer_list<std::pair<char, const std::string*>> letters) {
  if (!o.Given || (o.Mode == 0 && o.Value.empty())) {
    folder = plain;
    return;
  }
  steps.Enter(folder, BaseOf(o, plain, hv, letters), o.Value, true);
}

}  // namespace

TTiralVar& HV() {
  static TTiralVar hv;
  return hv;
}

int LeadingNumber(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  return TextToInt(text.substr(0, n));
}

bool ParamsDefine(TTiralVar& hv, const std::vector<std::string>& args, std::string_view programFolder,
                  std::string_view currentFolder) {
  const TQzOptions options(args);
  if (options.Help()) {
    ParamsHelp();
    return false;
  }
  hv.PathDefault = QzFullFolder(currentFolder);
  TQzFolderSteps steps;
  std::string parent;
  steps.Enter(parent, QzFullFolder(programFolder), "..", true);
  Correct(steps, hv.PathQzBase, parent, options["K"], hv, {});
  Correct(steps, hv.PathBD, hv.PathQzBase, options["B"], hv, {{'K', &hv.PathQzBase}});
  Correct(steps, hv.PathSys, hv.PathQzBase, options["S"], hv, {{'B', &hv.PathBD}});
  Correct(steps, hv.PathExp, hv.PathBD, options["E"], hv, {{'K', &hv.PathQzBase}, {'S', &hv.PathSys}});
  steps.Enter(hv.PathApp, hv.PathQzBase, "Tiral10", true);
  steps.Enter(hv.PathData, hv.PathBD, "Tiral10\\Data", true);
  steps.Enter(hv.PathLocal, hv.PathExp, "Tiral10", true);
  hv.PathIniD = hv.PathData;
  steps.Enter(hv.PathIniM, hv.PathLocal, "Data", true);
  steps.Enter(hv.PathDll, hv.PathApp, "Dll", true);
  steps.Enter(hv.PathSystem, hv.PathSys, "System", true);
  steps.Enter(hv.PathKimsa, hv.PathSystem, "Kimsa", true);
  steps.Enter(hv.PathSysDll, hv.PathQzBase, "SysDll", true);
  steps.Enter(hv.LogPath, hv.PathLocal, "Log", true);
  steps.Enter(hv.PrnPath, hv.PathLocal, "Rtf", true);
  hv.FileIniM = hv.PathIniM + "Init.QzB";
  hv.FileIniD = hv.PathIniD + "Init.QzB";
  hv.LogLevel = LeadingNumber(options["2L"].Value);
  return steps.Ok;
}

std::vector<std::string> ParamsHelpLines() {
  static constexpr std::string_view kLines[] = {
      "ДОПУСТИМЫЕ ПАРАМЕТРЫ:"_cp,
      "",
      "\"/?\" - данная подсказка"_cp,
      "",
      "\"/K:<Имя папки QzBase>\""_cp,
      "   В этой папке расположены все программы, обновляемые"_cp,
      "     с использованием программы \"Вирелка\""_cp,
      "   Нет параметра:"_cp,
      "     принимается \"<Папка приложения>\"+\"..\\\""_cp,
      "   Обычный параметр (\"<>\"):"_cp,
      "     принимается \"<Папка приложения>\"+\"..\\\" и корректируется на \"<>\""_cp,
      "   Параметр специального режима (\"*<Символ>\\<>\"):"_cp,
      "     \"**\\<>\" - принимается \"<Рабочая папка>\""_cp,
      "     иные варианты - принимается \"<Папка приложения>\"+\"..\\\""_cp,
      "     затем (для всех вариантов) корректируется на \"<>\""_cp,
      "",
      "\"/В:<Имя папки Баз Данных>\""_cp,
      "   В этой папке расположены данные всех программ QzBase."_cp,
      "   Нет параметра:"_cp,
      "     принимается \"<Папка QzBase>\""_cp,
      "   Обычный параметр (\"<>\"):"_cp,
      "     принимается \"<Папка QzBase>\" и корректируется на \"<>\""_cp,
      "   Параметр специального режима (\"*<Символ>\\<>\"):"_cp,
      "     \"**\\<>\" - принимается \"<Рабочая папка>\""_cp,
      "     \"*K\\<>\" - принимается \"<Папка QzBase>\""_cp,
      "     иные варианты - принимается \"<Папка QzBase>\""_cp,
      "     затем (для всех вариантов) корректируется на \"<>\""_cp,
      "",
      "\"/S:<Имя Служебной папки>\""_cp,
      "   В Служебной папке располагаются папки служебных справочников"_cp,
      "     (System) и справочник адресов России (System\\Kimsa)"_cp,
      "   Нет параметра:"_cp,
      "     принимается \"<Папка QzBase>\""_cp,
      "   Обычный параметр (\"<>\"):"_cp,
      "     принимается \"<Папка QzBase>\" и корректируется на \"<>\""_cp,
      "   Параметр специального режима (\"*<Символ>\\<>\"):"_cp,
      "     \"**\\<>\" - принимается \"<Рабочая папка>\""_cp,
      "     \"*K\\<>\" - принимается \"<Папка QzBase>\""_cp,
      "     \"*B\\<>\" - принимается \"<Папка Баз Данных>\""_cp,
      "     \"*S\\<>\" - принимается \"<Папка QzBase>\""_cp,
      "     иные варианты - принимается \"<Папка QzBase>\""_cp,
      "     затем (для всех вариантов) корректируется на \"<>\""_cp,
      "",
      "\"/E:<Имя папки Расширения>\""_cp,
      "   Папка Расширения - локальная папка на компьютере, в которой"_cp,
      "     располагаются папки программ QzBase для хранения"_cp,
      "     локальной информации (протоколов, документов для печати)"_cp,
      "   Нет параметра:"_cp,
      "     принимается \"<Папка Баз Данных>\""_cp,
      "   Обычный параметр (\"<>\"):"_cp,
      "     принимается \"<Папка Баз Данных>\" и корректируется на \"<>\""_cp,
      "   Параметр специального режима (\"*<Символ>\\<>\"):"_cp,
      "     \"**\\<>\" - принимается \"<Рабочая папка>\""_cp,
      "     \"*K\\<>\" - принимается \"<Папка QzBase>\""_cp,
      "     \"*B\\<>\" - принимается \"<Папка Баз Данных>\""_cp,
      "     \"*S\\<>\" - принимается \"<Папка Служебная>\""_cp,
      "     \"*E\\<>\" - принимается \"<Папка Баз Данных>\""_cp,
      "     иные варианты - принимается \"<Папка Баз Данных>\""_cp,
      "     затем (для всех вариантов) корректируется на \"<>\""_cp,
      "",
      "\"/2L:<Уровень протоколирования>\""_cp,
      "",
      "ПРОЧИЕ ПАРАМЕТРЫ, ОПРЕДЕЛЯЕМЫЕ АВТОМАТИЧЕСКИ:"_cp,
      "",
      "\"<Имя папки Программы>\""_cp,
      "   В этой папке расположены ядро и модули данной программы."_cp,
      "   Принимается \"<Папка QzBase>\"+\"Tiral10\\\""_cp,
      "",
      "\"<Имя папки Data>\""_cp,
      "   Папка Data содержит рабочую информацию программы."_cp,
      "   Принимается \"<Папка Баз Даных>\"+\"Tiral10\\Data\\\""_cp,
      "",
      "\"<Имя локальной папки>\""_cp,
      "   В локальной папке располагаются папки протоколов (Log)"_cp,
      "     и документов для печати (Rtf)"_cp,
      "   Принимается \"<Папка Расширения>\"+\"Tiral10\\\""_cp,
      "",
      "\"<Имя папки настроек Базы Данных>\";"_cp,
      "   Принимается \"<Папка Data>\""_cp,
      "",
      "\"<Имя папки настроек машины>\""_cp,
      "   Принимается \"<Папка Локальная>\"+\"Data\\\""_cp,
  };
  return {std::begin(kLines), std::end(kLines)};
}

void ParamsHelp() {
  plat::StringList lines;
  for (const std::string& l : ParamsHelpLines()) lines.Add(l);
  InfoShowList("Сообщение"_cp, "Закрыть"_cp, lines);
}

void DigitKeyFilter(plat::ui::Object* sender, char& key) { KeyPressDigits(sender, key); }
