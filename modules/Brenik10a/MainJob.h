#pragma once
// The benefit editor of the 2010 build: the family's editor (740 by 584)
// with the five reasons (only the first shows the employer's line), the
// employer's and the FSS lines, the person from the clone's employee cards,
// "кол-во знаков", the withholding panel (always disabled) and the earnings
// source ("Старая З/П" / "Новая З/П"). "Начисление" picks from the older
// payroll's accrual file or from the code book by the source.
//
// Until the calculation, the totals lines and the sheet come, "Расчитать "
// and the row buttons do nothing, the lines after a save are a step that
// writes nothing and answers true, and "Доку&мент" has no sheet to write.
#include "modules/Brenik/EditorForm.h"
#include "modules/Brenik10a/HeadVar.h"

namespace brenik10 {

// The five reasons, by item number.
inline constexpr std::string_view kReasons[] = {
    "Обшее заболевание (2дня за счет предприятия)"_cp,
    "По уходу за членом семьи"_cp,
    "Общее заболевание (для лиц добровольно вступивших в правоотношения с ФСС))"_cp,
    "По беремености и родам"_cp,
    "Ежемесячное пособие по уходу за ребенком"_cp,
};

// This build's differences.
brenik::TEditorSettings EditorSettings();

// The lines of a saved record in the month's totals file: none yet (true).
bool SovalUpdate(brenik::TBenefitEditor& editor);

// The list's edit job: the record through the editor's model; before a
// delete the build's lines removed.
using TMainJob = brenik::TEditorJob;

class TFormMainJob : public brenik::TFormBenefit {
 public:
  TFormMainJob(plat::ui::Component* owner, TBrenikItem& clone, const TQzModule* module,
               brenik::TEditorSettings settings = EditorSettings());
};

}  // namespace brenik10
