#include "library/system/QzOptions.h"

#include "library/base/QzSys.h"
#include "library/system/QzDir.h"

TQzOptions::TQzOptions(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg.size() <= 1 || (arg[0] != '-' && arg[0] != '/')) continue;
    const std::string rest = arg.substr(1);
    std::string name = StrToUpper(StrBeforeChar(rest, ':'));
    if (name == "?") {
      help_ = true;
      return;
    }
    TQzOption o{true, StrAfterChar(rest, ':'), 0};
    if (o.Value.size() > 2 && o.Value[0] == '*' && o.Value[2] == '\\') {
      o.Mode = UpCaseChar(o.Value[1]);
      o.Value = StrTrim(o.Value.substr(3));
    }
    options_[std::move(name)] = std::move(o);
  }
}

const TQzOption& TQzOptions::operator[](std::string_view name) const {
  static const TQzOption none;
  const auto it = options_.find(name);
  return it == options_.end() ? none : it->second;
}

void TQzFolderSteps::Enter(std::string& folder, const std::string& base, std::string_view sub, bool quiet) {
  folder = base;
  if (Ok) Ok = DirInto(folder, sub, true, quiet);
}

std::string QzFullFolder(std::string_view folder) {
  TQzDir dir;
  dir.SetPath(folder);
  return dir.Path;
}
