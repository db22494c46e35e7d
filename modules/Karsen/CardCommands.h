#pragma once
// The card editor's commands that keep data outside the card: the dismissal
// date written into the personnel file of its year (closing the person's
// open service period there) or taken out again, its clearing, and the six
// lists remembered in the clone and restored into another card. They are
// the editor's hooks; CardCommandsSet hands them over.
#include <functional>
#include <string>

class TQzBase;

namespace karsen {

class TCardEditor;

// The personnel file of a dismissal year: the clone's data folder, the
// personnel program's data folder beside it, the year's folder, Main.QzB.
std::string PersonnelFileOf(const std::string& dataFolder, const std::string& year);

// "Запись" (the date not recorded) or "Удалить" (recorded). The card moves
// to its new state, and Cancel gives its role to "Сохранить", only after the
// personnel record was written; `post` writes it (the record's own post
// unless a test gives another).
void DismissalWrite(TCardEditor& editor, const std::function<bool(TQzBase&)>& post = {});
// For a person hired again: the date empty and not recorded; the personnel
// file is not touched.
void DismissalClear(TCardEditor& editor);
// The six lists and the deduction order into the clone, and back.
void Remember(TCardEditor& editor);
void Restore(TCardEditor& editor);

// The four hooks of the editor set to these.
void CardCommandsSet(TCardEditor& editor);

}  // namespace karsen
