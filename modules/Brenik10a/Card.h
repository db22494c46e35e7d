#pragma once
// The benefit editor's model of the 2010 build: the family's editor with
// this build's settings and hooks: the five reasons (only the first shows the employer's line), the
// employer's and the FSS lines, the person from the clone's employee cards,
// "кол-во знаков", the withholding panel (always disabled) and the earnings
// source ("Старая З/П" / "Новая З/П"). "Начисление" picks from the older
// payroll's accrual file or from the code book by the source.
//
// "Расчитать " fills the twelve months from the source shown (the lists
// SpHs and SpHn of the clone, the older payroll by the three-character
// number); a month's "Корешок" shows its pay slip (the older payroll's
// picker, or the totals module's), "Табель" its timesheet in the timesheet
// list; a stored record's lines are written into the month's totals file
// and removed before it is deleted; "Доку&мент" prints the sheet.
#include "modules/Brenik/BenefitCalc.h"
#include "modules/Brenik/Editor.h"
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

// Where "Расчитать " reads for the clone.
brenik::TBenefitSources SourcesOf(const TBrenikItem& c);
void Calculate(brenik::TBenefitEditor& editor);

// The lines of a saved record in the month's totals file (false: told by
// the editor, the record stays saved), and before a record is deleted
// (false: told, the record stays).
bool SovalUpdate(brenik::TBenefitEditor& editor);
bool LinesRemove(const TQzHeadVarItem& clone, TQzBase& record);

// The benefit sheet of the editor's texts.
void SheetWrite(TQzFile& file, const brenik::TBenefitEditor& editor);

// "Корешок" of row n: the pay slip of its month, the sum accepted there the
// row's earnings; false when nothing was taken. "Табель": the row's days
// from its month's timesheet.
bool ButtonKClick(TBrenikItem& c, brenik::TBenefitEditor& editor, int n);
void ButtonTClick(TBrenikItem& c, brenik::TBenefitEditor& editor, int n);

}  // namespace brenik10
