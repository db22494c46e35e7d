#pragma once
// The card certificate's print commands apart from their windows, and the
// steps every print command of the card module shares: the personnel module,
// then the totals module held while the command runs (a module not loaded
// shows its missing-module message, a refused Alarm ends the command
// silently, both retreated however it ends, the totals module first); the
// document written anew in the print folder, the file-creation message when
// any file step failed, and the document shown with the clone's print
// program (none: the desktop's opener).
#include <functional>
#include <string>
#include <vector>

namespace plat::ui {
class Component;
}

namespace karsen {

struct TKarsenItem;
class TCardEditor;
struct TCardContext;

// body runs while both modules are raised; false when it did not run.
bool CardPrintModules(TKarsenItem& c, const std::function<void()>& body);

// The code book's name of a code: the missing-module message when the code
// book is not loaded, empty when its Alarm fails or it does not know the code.
std::string CardCodeName(TKarsenItem& c, const std::string& code);

// "Карточка-&справка ": the card check, then the editor's card into
// KarSp<number>.rtf. Files that exist but could not be read leave the
// document unshown, with a log line each.
void CertificatePrint(TCardEditor& editor);

// "Печать Карточки-справки (все сотрудники)": the certificates of the list's
// rows in list order (each row its record code, empty where it has none)
// into KarSp.rtf, a progress window owned by owner with "Стоп".
void CertificatesPrintAll(const TCardContext& context, const std::vector<std::string>& rows,
                          plat::ui::Component* owner);

// "Налоговая карто&чка (1-НДФЛ)": the card check, then the editor's card
// into NDFL<number>.rtf when the totals module prepared the person's data
// and its OKTMO and KPP choice was made.
void Ndfl1Print(TCardEditor& editor);

// "Печать 1-НДФЛ (все сотрудники)": the register cards of the list's rows
// (each its record code, empty where it has none) into NDFL.rtf, one
// preparation for all, a progress window owned by owner with "Стоп".
void Ndfl1PrintAll(const TCardContext& context, const std::vector<std::string>& rows, plat::ui::Component* owner);

}  // namespace karsen
