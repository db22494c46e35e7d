#pragma once
// The machine settings: the record "Настройки машины" of the machine
// settings file (Init.QzB of the data folder unless the command line names
// another). Its one value is the program that views and prints documents
// (ПФ). The main program's build has no default for it; a module's build may
// give one (the statement module's is "Start"), used while the field is absent.
#include <string>
#include <string_view>

#include "library/records/QzIni.h"
#include "platform/codepage.h"

inline constexpr std::string_view kIniViewer = "ПФ"_cp;

class TMachineIni : public TQzIni {
 public:
  explicit TMachineIni(std::string_view viewerDefault = {});
  ~TMachineIni() override;

  std::string ViewerDefault;
  std::string Viewer;  // ПФ, trimmed

  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;
};
