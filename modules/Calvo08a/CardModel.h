#pragma once
// The card of one other accrual or deduction without its widgets: the texts
// it shows, the person key it keeps apart, what its buttons and edits do
// through the clone's card module, code book and budgets and the two
// reference modules bound for one choice, the checks before saving, the
// clone's memory, and the line's fields into the card and back. The card
// form (MainCard.h) shows it; tests drive it through the form's controls.
#include <string>

class TQzBase;
class TKarsenCards;
class TTessarBook;
class TDllYolan08a;
class TQzModule;
struct TQzHeadVarItem;

namespace calvo {

// What "&0. Запомнить" keeps for the clone's later cards.
struct TOtherMemory {
  bool Set = false;
  std::string PersonKey, Nch, Sum, Pr, Kved, KNbf, Otd;
};

// The clone the card works for: its folders (for the modules bound for one
// choice), its bindings (nullptr: not made) and its memory.
struct TOtherContext {
  const TQzHeadVarItem* Clone = nullptr;
  const TQzModule* Module = nullptr;
  TKarsenCards* Cards = nullptr;
  TTessarBook* Codes = nullptr;
  TDllYolan08a* Budgets = nullptr;
  TOtherMemory* Memory = nullptr;
};

// The texts of the card's edits.
struct TOtherTexts {
  std::string Kod, Tn, Fio;          // EditKod (the person key shown), EditTN, EditFIO
  std::string Nch, Naz, Sum;         // EditNch, EditNaz_N, EditSym
  std::string Deb, Krd, Sskd, Kskd;  // EditDb, EditKr, EditS_Sk, EditK_Sk
  std::string Otd, Pr, Kved, KNbf;   // EditOtd, EditPr, EditK_Vd, EditKNBF
};

// Where a refused save puts the focus.
enum class TOtherFocus { None, Nch, Tn, Sum };

class TOtherCard {
 public:
  explicit TOtherCard(const TOtherContext& context) : Context(context) {}

  TOtherContext Context;
  TOtherTexts Texts;
  std::string PersonKey;
  // Typed into since the last look-up.
  bool TnChanged = false, NchChanged = false;

  // Leaving EditTN: the person of the number typed (none when unknown);
  // true when one was found.
  bool TnLeave();
  // "&2. Фамилия И.О.": the card module's choice from the person key; true when chosen.
  bool PersonChoose();
  // "&3. Начисление / Удерж.": the code book's choice; true when chosen.
  bool CodeChoose();
  // Leaving EditNch: the name of the code typed; true when the code book has it.
  bool NchLeave();
  // "&5. Куда записывать" in Nubra08a, "&6. Код взносов" in Mirel16a, each
  // bound for the one choice; true when chosen.
  bool TargetChoose();
  bool TariffChoose();
  void TargetClear() { Texts.Pr.clear(); }
  void TariffClear() { Texts.KNbf.clear(); }
  // "&0. Запомнить", "&1. Восстановить".
  void Remember();
  void Restore();

  // The person's number, name, department and accounts from the card module
  // (after every change of the person or of the code).
  void PersonFill();

  // "Сохранить": the checks in order, the first failure shown; false with
  // where the focus goes.
  bool Check(TOtherFocus& focus);

  // The line into the card, every value trimmed; "ПРНУ" for a line without a mark.
  void Load(TQzBase& record);
  // The card into the line, every value trimmed (an empty value removes its
  // field), КВЕД "ПРНУ"; the fields the card does not show stay.
  void Store(TQzBase& record) const;

 private:
  bool GeneralDeduction(const std::string& code);
};

}  // namespace calvo
