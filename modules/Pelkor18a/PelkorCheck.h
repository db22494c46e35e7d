#pragma once
// The checks of the report document before it is saved, printed or written
// as the return: the title data stop at the first problem (a stop or a
// question), the insured persons are looked at all together and shown as
// one list. The check trims the edits it reaches, normalises the year and
// sets the module's year; otherwise it moves only the page, the focus and
// the selected person (the model's Page, Focus and PersonSelected).

#include <string>
#include <vector>

class TPelkorModel;

// The lines of the persons' report (heading excluded) and the two persons
// the check remembers (-1: none).
struct TPelkorPersonsReport {
  std::vector<std::string> Lines;
  bool Errors = false;
  int FirstError = -1, FirstFinding = -1;
};
TPelkorPersonsReport PelkorPersonsReport(const TPelkorModel& model);

// True when every check passed or the user let it stand ("Оставить так").
bool PelkorDocumentCheck(TPelkorModel& model);
