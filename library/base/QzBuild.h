#pragma once
// The builds a deliverable carries. Several units of the library exist in
// variants that older and newer programs and modules were built with; the
// library knows no deliverable by name: each program and module sets its
// builds once when it starts (QzBuildSet), and every unit reads them from here.
// The defaults are the current builds of every unit and the older generation.

// ---- Record files ----
// Two generations share every file format and differ in who writes the hold
// byte and when the stamp is written. A record file object takes the
// generation in force when it is created.
enum class TQzGeneration { Older, Newer };

// ---- Number texts and the stamp text ----
enum class NumToTextRounding {
  Decimal18,  // halves away from zero on the value's 18-significant-digit decimal form
  AddHalf,    // the scaled fraction plus 0.50000000001, then cut
};
enum class NumToTextMinus {
  NonZeroOnly,  // "-" only when a digit 1 to 9 remains (-0.004 gives 0.00)
  AnyNegative,  // "-" for every negative value (-0.004 gives -0.00)
};
enum class TextToNumReading {
  RunTime,    // leading blanks, sign, digits, fraction, exponent; stops at the first other character
  DigitWalk,  // sign first, digits before the first "." the integer part, every later digit
              // a fraction digit, every other character skipped
};
enum class StampMsecMode1 {
  DigitsAlone,  // ToText millisecond mode 1: the three digits alone
  CharToo,      // mode 1 writes the character 1 before the digits, like any other mode
};
struct QzSysBuild {
  NumToTextRounding rounding = NumToTextRounding::Decimal18;
  NumToTextMinus minus = NumToTextMinus::NonZeroOnly;
  TextToNumReading reading = TextToNumReading::RunTime;
  StampMsecMode1 msecMode1 = StampMsecMode1::DigitsAlone;
  friend bool operator==(const QzSysBuild&, const QzSysBuild&) = default;
};

// ---- Record use ----
// The older build has no CodesExtra hook: a new code there avoids only the
// codes found in the file.
enum class TQzBUseItBuild { Full, NoCodesExtra };

// ---- Column list ----
// Three builds of the number sort keys, with or without the cell-image event;
// older ones show the sort gauge on every sort.
enum class QzColLiKeys {
  Signed,   // integers, decimals and money by value, negatives first
  Text,     // integers and money as blank-padded texts; decimals zero-padded at the point
  Written,  // integers and money as texts; decimals rewritten to the most decimals, blank-padded
};
struct QzColLiBuild {
  QzColLiKeys keys = QzColLiKeys::Signed;
  bool cellImageEvent = true;    // CellImage fires OnCellImage
  bool sortPanelAlways = false;  // the sort gauge shows whatever the update depth
  friend bool operator==(const QzColLiBuild&, const QzColLiBuild&) = default;
};

// ---- Record list ----
// The full build; one without TimerCheck (and OnTimerCheck); one where of the
// three fill operations only FillRecord exists. Independently, the newest
// deliverables leave a negative lock depth alone in TimerLock while the others
// always count it up.
struct QzBVisItBuild {
  bool timerCheck = true;         // TimerCheck / OnTimerCheck run at every tick
  bool fillBeginEnd = true;       // FillBegin and FillEnd run around the records
  bool lockKeepsNegative = true;  // TimerLock leaves a depth of -1 alone
  friend bool operator==(const QzBVisItBuild&, const QzBVisItBuild&) = default;
};

// ---- Master list and progress window ----
// The master with and without the row-drawing hook; the progress window with
// the stop button, without it, and without it centred on the screen.
struct QzMasterBuild {
  bool rowDraw = true;       // TQzMaster::OnRowDraw and the list's row-drawing override
  bool waitStop = true;      // TFormWait has the stop button (BitBtnStop, StopShow)
  bool waitCentred = false;  // TFormWait is centred on the screen at creation, not at (0, 0)
  friend bool operator==(const QzMasterBuild&, const QzMasterBuild&) = default;
};

struct QzBuild {
  TQzGeneration generation = TQzGeneration::Older;
  QzSysBuild sys;
  TQzBUseItBuild useIt = TQzBUseItBuild::Full;
  QzColLiBuild colli;
  QzBVisItBuild visit;
  QzMasterBuild master;
  friend bool operator==(const QzBuild&, const QzBuild&) = default;
};

void QzBuildSet(const QzBuild& build);
const QzBuild& QzBuildGet();
