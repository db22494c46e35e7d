#pragma once
// The fixed parts of the report's printed document, written into an open
// file: the prolog (A4 portrait, Arial the default font), the closing
// brace, an empty spacer paragraph, a page break and the switch to an A4
// landscape section that lasts to the end. Every piece ends with CR LF; a
// failed write stays in the file's error state for the caller to test.

class TQzFile;

void RtfDocBegin(TQzFile& file);
void RtfDocEnd(TQzFile& file);
// An empty paragraph as high as a font of `size` half-points.
void RtfSpacer(TQzFile& file, int size);
void RtfPageBreak(TQzFile& file);
void RtfLandscapeSection(TQzFile& file);
