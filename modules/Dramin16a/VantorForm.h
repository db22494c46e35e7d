#pragma once
// TFormVantorRob: the base of the card file's two editors, the card editor
// and the group editor. It holds the group-membership panel, which the
// derived form makes on itself, and the personnel file's record class, which
// whoever creates the form sets (and hands to the panel).
//
// TFormVantorCardRob is what the card job asks of a card editor: the two
// exchanges between a card record and the form, and the values that the
// change log compares (as loaded, and as the editor holds them now). The job
// writes the log lines itself before the form writes the card back.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "modules/Dramin16a/GrpPanel.h"

class TQzBase;
class TVantorUse;

class TFormVantorRob : public TQzFormMain {
 public:
  using TQzFormMain::TQzFormMain;
  ~TFormVantorRob() override;

  // Made by the derived form on itself; freed before the form's controls.
  std::unique_ptr<TGrpPanel> GrpPanel;
  TVantorUse* Use = nullptr;

  // The record class for the form and its panel.
  void UseSet(TVantorUse* use);
};

// The texts of a card that its change log names.
struct TVantorCardTexts {
  std::string Number;                     // ФН
  std::string Surname, Name, Patronymic;  // ФФ ФИ ФО
  std::array<std::string, 3> Fns;         // ФФф ФИф ФОф
  std::array<std::string, 3> Pfr;         // ФФп ФИп ФОп
  std::string BirthDate;                  // ФДр as shown, DD.MM.YYYY
};

// A finishing button of the card file's windows on a panel (100 x 25).
plat::ui::BitBtn* VantorButton(plat::ui::Component* owner, plat::ui::Panel* panel, std::string_view name,
                               std::string_view caption, std::string_view hint);
// The two at the panel's right edge: cancel 4 pixels from it, OK 4 pixels
// left of cancel, both anchored to the top and the right.
void VantorButtonsRight(plat::ui::Panel* panel, plat::ui::BitBtn* ok, plat::ui::BitBtn* cancel);

class TFormVantorCardRob : public TFormVantorRob {
 public:
  using TFormVantorRob::TFormVantorRob;

  // The card's key as loaded.
  std::string LoadedCode;
  // The texts as loaded; RecordToForm fills them.
  TVantorCardTexts Loaded;

  // Record into form: every card field of the editor, the loaded texts kept.
  virtual void RecordToForm(TQzBase& record) = 0;
  // Form into record: every card field of the editor.
  virtual void FormToRecord(TQzBase& record) = 0;
  // The texts as the editor's boxes hold them now, untrimmed.
  virtual TVantorCardTexts Texts() const = 0;
  // The code box's text (a quiet take-over writes it as the key).
  virtual std::string CodeText() const = 0;
};
