#include "modules/common/settings/IniMUse.h"

#include "library/base/QzSys.h"

TMachineIni::TMachineIni(std::string_view viewerDefault) : ViewerDefault(viewerDefault), Viewer(viewerDefault) {
  Name = std::string("Настройки машины"_cp);
}

TMachineIni::~TMachineIni() { Viewer.clear(); }

void TMachineIni::HeaderDescribe(TQzBase& base) { base.FieldSet(kIniViewer, "Просмотр и печать (файл)"_cp); }

void TMachineIni::Clear() { Viewer = ViewerDefault; }

void TMachineIni::ReadFields(TQzBase& base) { Viewer = StrTrim(base.FieldGet(kIniViewer, ViewerDefault)); }

void TMachineIni::WriteFields(TQzBase& base) { base.FieldSet(kIniViewer, StrTrim(Viewer)); }
