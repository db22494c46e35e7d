#pragma once
// The vacation builds' legal help: "pp922_otp.rtf" of the data folder
// itself, handed to the clone's print program as its one argument (none
// set: the command's failure message, never the desktop's opener). The
// document is not delivered: the path goes to the program whether or not
// the file is there.
#include "library/modules/QzModule.h"

namespace lumev {

// The library's answer (a command that cannot start has shown its message).
int HelpShow(const TQzHeadVarItem& c);

}  // namespace lumev
