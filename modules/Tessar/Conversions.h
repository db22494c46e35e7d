#pragma once
// The code book's one-time conversions, run on a prepared book before its
// window shows: 160314 adds the four reserved codes of the fixed advance
// payments of income tax (keys "16=582" ... "16=595"), 161227 gives every
// deduction a type and, for income tax, a kind and a rate. Each marks its
// completion in header record 1 ("+20160314!", "+20161227!") and mirrors it
// in a marker file of the year's folder, which the main program looks for.
//
// They work on the plain record file and talk to the user only through
// TConversionTalk, so a caller without a window (the installation data set)
// answers the questions itself and gets the same header fields and markers.
#include <string>
#include <string_view>

namespace tessar {

class TMainUse;

class TConversionTalk {
 public:
  virtual ~TConversionTalk() = default;
  // A two-button question; true for the first button.
  virtual bool Ask(std::string_view title, std::string_view text, std::string_view first, std::string_view second) = 0;
  // A one-button message.
  virtual void Tell(std::string_view title, std::string_view text, std::string_view button) = 0;
  // The information window; the text's first character separates its lines.
  // A size of 0 leaves the window's own.
  virtual void Inform(std::string_view title, std::string_view text, std::string_view button, int width,
                      int height) = 0;
};

// The library's message and information windows.
class TWindowTalk : public TConversionTalk {
 public:
  bool Ask(std::string_view title, std::string_view text, std::string_view first, std::string_view second) override;
  void Tell(std::string_view title, std::string_view text, std::string_view button) override;
  void Inform(std::string_view title, std::string_view text, std::string_view button, int width, int height) override;
};

struct TConversionSet {
  bool Run160314 = false;
  bool Blank160314 = false;  // the older wording: a blank after "для учета"
  bool Run161227 = false;    // only on books of years after 2015
};

inline constexpr std::string_view kMarker160314 = "Modify160314._OK", kMarker161227 = "Modify161227._OK";

// The conversions of the set on the book of `use` (a book of `year`).
void ConvertCodeBook(TMainUse& use, int year, const TConversionSet& set, TConversionTalk& talk);
bool Convert160314(TMainUse& use, bool blank, TConversionTalk& talk);
bool Convert161227(TMainUse& use, TConversionTalk& talk);

}  // namespace tessar
