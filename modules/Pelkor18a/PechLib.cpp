/*
 * Writes the fixed RTF text around the report's content straight into the caller's open file. The
 * prolog opens the document's outer brace and leaves it open, so a file is complete when
 * RtfDocBegin comes first and RtfDocEnd last, with the other pieces in between. Nothing is kept
 * here: the order of the calls is the order of the text.
 */
#include "modules/Pelkor18a/PechLib.h"

#include <string>
#include <string_view>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "modules/common/QzRtfFrame.h"

namespace {

void Line(TQzFile& f, std::string_view text) { f.WriteStr(std::string(text) + "\r\n"); }

// A plain left paragraph outside a table.
std::string P() { return RtfParaDef(true, 0, 0, 0, false); }
std::string F(int size) { return RtfFontDef(false, false, false, 0, true, size); }

// The faces and where their variants are numbered: each face's variants
// take base + 0 (CE) ... base + 8, the Cyrillic place (base + 1) left out
// since the face itself is Cyrillic.
struct TFace {
  int number;
  const char* family;
  const char* panose;
  const char* name;
  int variantBase;
};
constexpr TFace kFaces[2] = {{0, "roman", "02020603050405020304", "Times New Roman", 180},
                             {1, "swiss", "020b0604020202020204", "Arial", 190}};
// The variant numbers' offsets in the order of kRtfScripts.
constexpr int kVariantOffsets[8] = {2, 0, 3, 4, 5, 6, 7, 8};

}  // namespace

void RtfDocBegin(TQzFile& f) {
  Line(f, "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff1\\stshfdbch0");
  Line(f, "\\stshfloch0\\stshfhich0\\stshfbi0\\deflang1049");
  std::string fonts = "\\deflangfe1049{\\fonttbl";
  for (const TFace& face : kFaces) fonts += RtfFontEntry(face.number, face.family, 204, 2, face.name, face.panose);
  Line(f, fonts);
  // Each face gets one entry per script, numbered variantBase plus the offset at the same index:
  // for Arial the first script is 190 + 2 = 192. kVariantOffsets has eight places, so kRtfScripts
  // must not grow past eight.
  for (const TFace& face : kFaces) {
    std::string variants;
    for (std::size_t i = 0; i < kRtfScripts.size(); ++i)
      variants += RtfFontEntry(face.variantBase + kVariantOffsets[i], face.family, kRtfScripts[i].Charset, 2,
                               std::string(face.name) + std::string(kRtfScripts[i].Suffix));
    Line(f, variants);
  }
  Line(f, "}");
  Line(f, "{\\colortbl;" + RtfColours() + "}");
  Line(f, "{\\stylesheet" + RtfStyles(20) + "}");
  Line(f, "{\\*\\latentstyles\\lsdstimax156\\lsdlockeddef0}");
  Line(f, "{\\*\\generator Pelkor18a;}{\\info{\\vern24689}}");
  Line(f, "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb567 \\deftab708" + RtfPageWords());
  Line(f, "\\sectd \\linex0\\headery709\\footery709\\colsx708\\endnhere\\sectlinegrid360\\sectdefaultcl\\sftnbj ");
  f.WriteStr(RtfSectionLevels());
}

void RtfDocEnd(TQzFile& f) { Line(f, "}"); }

void RtfSpacer(TQzFile& f, int size) {
  Line(f, P());
  Line(f, F(size) + "\\par }");
}

void RtfPageBreak(TQzFile& f) {
  Line(f, P());
  Line(f, F(2));
  Line(f, "\\par \\page \\par}");
}

// The \sect ends the portrait section and \sectd drops its settings, so size, margins and columns
// are given again: 16838 by 11906 twips, with the 1134 and 567 margins changing sides.
void RtfLandscapeSection(TQzFile& f) {
  Line(f, P());
  Line(f, F(2) + "\\par \\sect }\\sectd \\lndscpsxn\\pgwsxn16838\\pghsxn11906");
  Line(f, "\\marglsxn567\\margrsxn567\\margtsxn1134\\margbsxn1134");
  Line(f, "\\linex0\\headery709\\footery709\\colsx708\\endnhere");
  Line(f, "\\sectlinegrid360\\sectdefaultcl\\sftnbj");
  Line(f, P());
  Line(f, F(2) + "\\par }");
}
