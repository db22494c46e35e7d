#pragma once
// The check of the calculation document that "Сохранить" and "Фа&йл" run
// before anything is saved or written. Each finding is a value (its kind,
// title, text, buttons and where it sends the user) handed to an answer that
// says whether to go on; the first one that does not ends the check. Edits
// are trimmed and lines 060 to 090 rewritten as whole numbers under the
// change lock, so the check never touches the modified flag.

#include <functional>
#include <string>

class TD060Model;

// stop: one button, the check fails; question: "Вернуться" fails, the second
// button goes on; notice: one button, goes on.
enum class TD060FindingKind { Stop, Question, Notice };

struct TD060Finding {
  TD060FindingKind Kind = TD060FindingKind::Stop;
  std::string Title, Text;
  std::string First, Second;  // the buttons' captions; Second empty for one button
  std::string Page;     // the page holding the target ("TabSheetFirm", "TabSheetForm", "TabSheetR1", "TabSheetR2")
  std::string Control;  // the control to focus; "Razd1" / "Razd2" for a section's list
  int Row = -1;         // the list line (its number) to select; -1 none
};

// True to go on past the finding (its second button, or a stop's or a
// notice's only button, which go on or fail by their kind).
using TD060Answer = std::function<bool(const TD060Finding&)>;

struct TD060CheckResult {
  bool Passed = true;
  TD060Finding Target;  // the finding that failed the check
};

// The answer through the installed questions (the message window).
bool D060AnswerByAsk(const TD060Finding& finding);

// The checks in their order. forFile adds what the return's schema refuses
// that "Сохранить" may keep. A failure leaves the model's Focus and the
// section's selected line at the target.
TD060CheckResult D060CheckDocument(TD060Model& model, const TD060Answer& answer = D060AnswerByAsk,
                                   bool forFile = false);
