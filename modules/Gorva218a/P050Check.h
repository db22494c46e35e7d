#pragma once
// The checks of a certificate card in their order: each message one line,
// headed by the card's line and, for a section, the section's line; the
// first error's and the first warning's codes pick the page and the control
// the card shows. Some edits are normalised on the way (trimmed, the number
// and the correction number as on leaving them).

#include <functional>
#include <string>
#include <vector>

#include "modules/Gorva218a/P050Card.h"

// What the checks ask outside the card.
struct TP050CheckAnswers {
  std::string DocName;      // the document book's name of the card's document code
  std::string CitizenName;  // the country name of the citizenship
  // Whether the first live certificate with the number has a key other than the card's.
  std::function<bool(const std::string& number, const std::string& key)> NumberElsewhere;
};

struct TP050CheckResult {
  std::vector<std::string> Lines;
  int FirstError = 0, FirstWarning = 0;
  bool Ok() const { return Lines.empty(); }
};

// The number and the correction number as on leaving their edits.
std::string P050NumberNormal(const std::string& text);
std::string P050CorrectionNormal(const std::string& text);
// Two digits, a blank, two digits, a blank, six digits.
bool P050DocNumValid(const std::string& text);

// Runs every check on the card (appending to result, as the XML return
// passes one list for all certificates); true when none spoke.
bool P050CheckCard(TP050Card& card, const TP050CheckAnswers& answers, TP050CheckResult& result);

// Where the card goes after the checks spoke: its page and the control focused.
enum class TP050Page { None, Main, Sections };
enum class TP050Focus { None, Name, Name1, Name2, Number, Inn, Born, Doc, DocNum, Citizen, SectionList };
struct TP050Goto {
  TP050Page Page = TP050Page::None;
  TP050Focus Focus = TP050Focus::None;
  bool operator==(const TP050Goto&) const = default;
};
TP050Goto P050ErrorGoto(int code);
TP050Goto P050WarningGoto(int code);

// The list window of the results: with question false one button
// ("Вернуться"); with question true "Вернуться" and "Оставить так", true
// for "Оставить так".
using TP050ListShow = std::function<bool(const std::vector<std::string>& lines, bool question)>;
// The library's list window "Результаты проверки", 640 by 400.
TP050ListShow P050ListWindow();

// The checks with the user: true when the card may be saved or printed;
// otherwise go tells the page and control to show.
bool P050CheckAndAsk(TP050Card& card, const TP050CheckAnswers& answers, const TP050ListShow& show, TP050Goto& go);
