#pragma once
// A module binding that also hands the host's application icon over to the
// module, so the module's windows show it.

#include <cstdint>
#include <string>

#include "library/modules/QzDll.h"
#include "platform/ui/graphics.h"

class TQzDllFrm : public TQzDll {
 public:
  // The icon goes as the bytes of its saved form (an uncompressed BMP image),
  // to "AppIconDefine", or to "ApplicationDefineIcon" in modules that lack it.
  virtual void AppIconDefine(const plat::ui::Bitmap& icon);
  virtual void IconDefine(const plat::ui::Bitmap& icon);

  // Step 3 of a command: the host's log folder and level, LogDefine,
  // LogEnable, the application icon.
  void SetUpLog(const std::string& logFolder, std::int32_t logLevel, const plat::ui::Bitmap& icon);

  // The saved form of a picture that AppIconDefine hands over.
  static std::string IconBytes(const plat::ui::Bitmap& icon);
};
