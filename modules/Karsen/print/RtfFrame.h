#pragma once
// The two frames of the card module's documents: a portrait one for the
// income-tax register card and a landscape one for the card certificate.
// Each routine writes fixed text to the open document file, one WriteStr a
// line ending CR LF; a failed write stays in the file's error state.

#include <string>
#include <string_view>

#include "modules/common/QzRtfFrame.h"

class TQzFile;

namespace karsen {

using ::RtfHex;

void RtfPortraitHeader(TQzFile& f);
void RtfPortraitPageBreak(TQzFile& f);
void RtfPortraitFooter(TQzFile& f);

void RtfLandscapeHeader(TQzFile& f);
void RtfLandscapePageBreak(TQzFile& f);
void RtfLandscapeFooter(TQzFile& f);

}  // namespace karsen
