#pragma once
// What the card and its editors remember in the report's parameter record
// and take back from it: the person's main data, a section's lines by rate
// letter, the line editor's one line and the twelve-month tables by rate
// letter. Saving reads the record again first; restoring takes the object
// as last read or written.

#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Card.h"
#include "modules/Gorva218a/P050Editors.h"

// "&0. Запомнить" and "&1. Восстановить" of the card (the latter asks
// first); true when done.
bool P050MainSave(const TP050Card& card, TI050Use& params);
bool P050MainLoad(TP050Card& card, const TI050Use& params);

// A section's lines: remembered under its letter (replacing the letter's
// earlier ones), joined to its lines, or replacing them (asking when it has
// some). Without a rate each refuses with its message.
bool P050LinesSave(const TP050Section& section, TI050Use& params);
bool P050LinesLoadAdd(TP050Section& section, const TI050Use& params);
bool P050LinesLoad(TP050Section& section, const TI050Use& params);

// The line editor's remembered line.
bool P050LineSave(const TP050LineEditor& editor, TI050Use& params);
void P050LineLoad(TP050LineEditor& editor, const TI050Use& params);

// The twelve-month table of the editor's rate letter (saved only when its
// check passes).
bool P050TableSave(TP050Table& table, TP050Books& books, TI050Use& params);
bool P050TableLoad(TP050Table& table, const TI050Use& params);
