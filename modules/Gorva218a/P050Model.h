#pragma once
// What the certificates' window decides and does apart from its widgets:
// the state of its commands by the list's permissions and the record noun,
// the card commands' log lines and the multiple-rates question, and the
// long tools, each a walk over the certificate file with the questions,
// progress texts, log lines and messages of its own: numbering, zeroing,
// the two tools on the tax transferred, and the import's refusals. The
// window runs them inside its frame (search hidden, refresh held, window
// disabled, then the list refilled); tests run them alone.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/types.h"

class TQzBUseIt;

// One command's state on its menu item, pop-up item and buttons.
struct TP050Command {
  bool Enabled = false;
  bool Visible = true;  // the menu items'
  plat::ui::ShortCut Key = 0;
  std::string Text;  // caption and hint built from the record noun
};

// What the list allows on the selected row (all false without one).
struct TP050Rights {
  bool Row = false;
  bool Choose = false, Add = false, Edit = false, Delete = false, Unlock = false;
};

class TP050Commands {
 public:
  bool WindowEnabled = true;
  bool SearchShowing = false;
  TP050Command Cancel, Add, Edit, Delete, Unlock, OK;
  bool Others = false;  // the import, numbering, zeroing, file, prints and the "Сервис" menu

  // change: a change or an enter of a row (shortcuts given), else an exit.
  void Update(const TP050Rights& rights, TQzBUseIt& use, bool change);
};

class TP050Tools {
 public:
  // file: the report's People.QzB.
  explicit TP050Tools(std::string file);

  // Each text LabelProgress shows, then the window processes its messages.
  std::function<void(const std::string&)> Progress;

  // Numbering from the edit's text (its leading digits; none: 0) over the
  // record codes of the list's rows in their displayed order: after the
  // question, each certificate numbered once, at its first row; "k / rows"
  // after every row; the closing message.
  void Renumber(const std::string& startText, const std::vector<std::string>& rowCodes);
  // Zeroing, after its question: every certificate's sections emptied of
  // their incomes, deductions and taxes (the advance payments and the
  // notifications stay); "k / rows" for every record k. False on an error.
  bool Zero(int rows);
  // After their questions: every section's transferred tax removed, or set
  // to the tax withheld. False on an error or a refusal.
  bool TaxTransferredZero();
  bool TaxTransferredCopy();

  // Whether the first certificate of the file with the number (compared as
  // the card's edit leaves it) has a key other than key.
  bool NumberElsewhere(const std::string& number, const std::string& key) const;
  // The same answer for a whole walk from one reading of the file: the key
  // of the first certificate of each number.
  std::function<bool(const std::string& number, const std::string& key)> NumberElsewhereOnce() const;

  // Every certificate's number by its person (trimmed personnel number and
  // surname); the first certificate of a person counts.
  std::map<std::pair<std::string, std::string>, std::string> NumbersByPerson() const;

  // The multiple-rates question before deleting a certificate of `sections`
  // sections (its СтавКол); true: go on.
  static bool DeleteAsked(const std::string& sections);
  // The import's refusal of a year before 2018 and its warning on a month
  // limit other than December (monthIndex 0..11); true: go on.
  static bool ImportAllowed(const std::string& year, int monthIndex);

 private:
  void Show(const std::string& text) const;
  bool TaxWalk(bool copy);
  std::string file_;
};
