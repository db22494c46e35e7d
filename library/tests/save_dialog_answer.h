#pragma once
// Answers the next save dialog of a headless test with a name in its
// initial folder (nullopt: cancelled), keeping the folder and name it
// offered.
#include <optional>
#include <string>

#include "platform/ui/headless.h"

namespace qztest {

inline void AnswerSaveDialog(plat::ui::HeadlessScope& ui, const std::optional<std::string>& name,
                             std::string* seenFolder = nullptr, std::string* seenName = nullptr,
                             const char* dialog = "SaveDialog1") {
  ui->AnswerFile(dialog, [=](plat::ui::FileDialog& d) {
    if (seenFolder) *seenFolder = d.InitialDir;
    if (seenName) *seenName = d.FileName;
    if (!name) return false;
    d.FileName = d.InitialDir + *name;
    return true;
  });
}

}  // namespace qztest
