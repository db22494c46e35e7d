#pragma once
// The module frame of the 2008 builds that keep accrual lists (the vacation
// build Lumev08a, the sick-leave builds Brenik08a and Brenik10a): an array of
// clones whose rows are reused with their defaults (working year 2009 unless
// the build sets its own, month 1, the build's record stem and ".QzB"),
// version "20110511", the older Alarm, and FileNameGet cut to the caller's
// capacity with the full length told. Each build names its library and stem
// and links the kit's older set-up row (QZ_FRAME_ROW_KARSEN08), whose
// PrnAppSet keeps the text given, or the folders row with a PrnAppSet of its
// own (Brenik10a).
#include <string>

#include "library/modules/QzModule.h"

namespace lumev {

inline TQzModuleSettings Frame2008(std::string name, std::string stem) {
  return {.Name = std::move(name),
          .Version = "20110511",
          .Table = TQzCloneTable::Array,
          .Alarm = TQzAlarmKind::Older,
          .FileStem = std::move(stem),
          .FileExt = ".QzB",
          .Year = 2009,
          .Month = 1,
          .FileNameKind = TQzResultKind::TruncFull};
}

}  // namespace lumev
