#pragma once
// The printed code list: an RTF table of eight columns (code, name, rate,
// income code, discount code, discount sum, discount attributes, fund codes)
// under the title "Начисления / Удержания: <year> год.", the rows as the list
// shows them, grouped into "Начисления" and "Удержания" by the code's first
// digit. Data texts are written escaped; the document is 1251.
#include <string>
#include <vector>

#include "modules/Tessar/MainView.h"

namespace tessar {

// The whole document.
std::string ListRtf(const std::vector<TPrintRow>& rows, int year);

// The document's file: "Tessar" + the year's last two digits + ".rtf" in the folder.
std::string ListRtfName(const std::string& printFolder, int year);

// Writes the document (replacing an older one) and shows it with the print
// program (its one argument), or with the desktop's opener when none is set.
// A file that cannot be written: the message "Ошибка создания файла:" with the
// name cut into lines, nothing started, false.
bool ListPrint(const std::vector<TPrintRow>& rows, int year, const std::string& printFolder,
               const std::string& printProgram);

}  // namespace tessar
