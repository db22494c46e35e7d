#include "library/modules/QzBuildData.h"

#include <initializer_list>
#include <span>

#include "platform/codepage.h"

namespace {

// Constant arrays: a library's start reads them before any dynamic
// initialisation of its own could have run.
using Names = std::span<const std::string_view>;

bool In(std::string_view deliverable, Names names) {
  for (auto n : names)
    if (plat::AnsiSameText(deliverable, n)) return true;
  return false;
}
bool In(std::string_view deliverable, std::initializer_list<std::string_view> names) {
  return In(deliverable, Names(names.begin(), names.size()));
}

// The newer generation went into the main program and the newest modules.
constexpr std::string_view kNewer[] = {"Orvel",    "Dramin16a", "Gorva218a", "Tiral18a",
                                       "Soval16a", "Pelkor18a", "Gorva617a"};
// The stand-ins of outside modules read other modules' files and the System
// books: in the newer generation a read leaves a file's bytes and stamp alone.
constexpr std::string_view kOutside[] = {"Nolve08a", "QzBs10a", "Dramin08a", "Dramin07a"};

// Older reference books and services with the older number conversions.
constexpr std::string_view kOldNumbers[] = {"Lumev08a", "Brenik08a", "Brenik10a", "Hovak10a", "Nubra08a",
                                            "Jelko08a", "Solim08a",  "Tarlo08a",  "Vilta10a", "Brimo_060"};

constexpr std::string_view kWithoutCodesExtra[] = {
    "Vesto08a",  "Tiral10a",  "Karsen08a", "Tiral16a",  "Tiral15a",  "Tiral14a",  "Soval08a",  "Brenik10a",
    "Madrel12a", "Lumev08a",  "Brenik08a", "Fenwo08a",  "Quorin10a", "Yolan08a",  "Tessar12a", "Rindo08a",
    "Hovak10a",  "Zentra16a", "Tessar10a", "Tessar08a", "Mirel16a",  "Parvis08a", "Gendo08a",  "Wislo08a",
    "Nubra08a",  "Jelko08a",  "Drovan16a", "Solim08a",  "Ferrin08a", "Vilta10a",  "Tarlo08a",  "Brimo_060"};

QzSysBuild SysOf(std::string_view d) {
  QzSysBuild b;
  if (In(d, kOldNumbers)) {
    b.rounding = NumToTextRounding::AddHalf;
    b.minus = NumToTextMinus::AnyNegative;
    b.reading = TextToNumReading::DigitWalk;
  }
  // The average-earnings build: the older reading and rounding, but a zero
  // result carries no "-".
  if (In(d, {"Madrel12a"})) {
    b.rounding = NumToTextRounding::AddHalf;
    b.reading = TextToNumReading::DigitWalk;
  }
  if (!In(d, kNewer)) b.msecMode1 = StampMsecMode1::CharToo;
  return b;
}

QzColLiBuild ColLiOf(std::string_view d) {
  QzColLiBuild b;
  if (In(d, {"Vesto08a",  "Karsen16a", "Tiral10a",  "Karsen08a", "Lumev10a",  "Tiral16a",  "Tiral17a",  "Tiral15a",
             "Tiral14a",  "Brenik16a", "Soval08a",  "Fenwo08a",  "Quorin10a", "Tessar16a", "Tessar12a", "Rindo08a",
             "Zentra16a", "Tessar10a", "Tessar08a", "Mirel16a",  "Calvo08a",  "Parvis08a", "Wislo08a",  "Drovan16a"}))
    b.keys = QzColLiKeys::Text;
  else if (In(d, {"Brenik10a", "Madrel12a", "Lumev08a", "Brenik08a", "Yolan08a", "Hovak10a", "Gendo08a", "Nubra08a",
                  "Jelko08a", "Solim08a", "Ferrin08a", "Vilta10a", "Tarlo08a", "Brimo_060"}))
    b.keys = QzColLiKeys::Written;
  b.sortPanelAlways = In(d, {"Brenik10a", "Madrel12a", "Lumev08a", "Brenik08a", "Hovak10a", "Nubra08a", "Jelko08a",
                             "Solim08a", "Tarlo08a"});
  // Deliverables not named by either build carry the current one.
  const bool known = b.keys != QzColLiKeys::Signed || In(d, {"Orvel", "Dramin16a", "Gorva218a", "Tiral18a", "Soval16a",
                                                             "Pelkor18a", "Brenik11a", "Gorva617a"});
  b.cellImageEvent = !known ||
                     In(d, {"Orvel", "Dramin16a", "Karsen16a", "Gorva218a", "Lumev10a", "Tiral18a", "Tiral17a",
                            "Brenik16a", "Soval16a", "Pelkor18a", "Brenik11a", "Gorva617a", "Tessar16a", "Calvo08a"});
  return b;
}

QzBVisItBuild VisItOf(std::string_view d) {
  QzBVisItBuild b;
  const bool fillOnly = In(d, {"Brenik10a", "Madrel12a", "Lumev08a", "Brenik08a", "Hovak10a", "Nubra08a", "Jelko08a",
                               "Solim08a", "Vilta10a", "Tarlo08a", "Brimo_060"});
  const bool noCheck = fillOnly || In(d, {"Vesto08a", "Tiral10a",  "Karsen08a", "Tiral16a",  "Tiral15a", "Tiral14a",
                                          "Soval08a", "Fenwo08a",  "Quorin10a", "Tessar16a", "Yolan08a", "Tessar12a",
                                          "Rindo08a", "Zentra16a", "Tessar10a", "Tessar08a", "Mirel16a", "Parvis08a",
                                          "Gendo08a", "Wislo08a",  "Drovan16a", "Ferrin08a"});
  b.timerCheck = !noCheck;
  b.fillBeginEnd = !fillOnly;
  // Deliverables without a list of their own carry the newest behaviour.
  const bool older = noCheck || In(d, {"Karsen16a", "Lumev10a", "Tiral17a", "Brenik16a", "Brenik11a", "Calvo08a"});
  b.lockKeepsNegative = !older;
  return b;
}

QzMasterBuild MasterOf(std::string_view d) {
  QzMasterBuild b;
  b.rowDraw = !In(d, {"Karsen16a", "Tiral10a", "Gorva218a", "Karsen08a", "Tiral18a", "Tiral16a", "Tiral17a", "Tiral15a",
                      "Tiral14a", "Soval08a", "Pelkor18a", "Fenwo08a", "Quorin10a", "Yolan08a", "Hovak10a"});
  b.waitStop = !In(d, {"Dramin16a", "Soval08a"});
  b.waitCentred = d == "Dramin16a";
  return b;
}

}  // namespace

QzBuild QzBuildOf(std::string_view d) {
  QzBuild b;
  b.generation = In(d, kNewer) || In(d, kOutside) ? TQzGeneration::Newer : TQzGeneration::Older;
  b.sys = SysOf(d);
  b.useIt = In(d, kWithoutCodesExtra) ? TQzBUseItBuild::NoCodesExtra : TQzBUseItBuild::Full;
  b.colli = ColLiOf(d);
  b.visit = VisItOf(d);
  b.master = MasterOf(d);
  return b;
}
