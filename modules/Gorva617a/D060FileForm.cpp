/*
 * Shows the lines of the return in the inherited writer form and offers them for saving under the
 * return's identifier plus ".xml". Generate stores that identifier in FileId, and SaveFolderReset
 * builds the file name from it, so Generate has to run first. The button handlers wrap the
 * inherited actions in WithButton.
 */
#include "modules/Gorva617a/D060FileForm.h"

#include "library/base/QzDate.h"
#include "modules/Gorva617a/D060File.h"
#include "modules/Gorva617a/D060Model.h"
#include "modules/common/reports/ReportModule.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

TFormD060File::TFormD060File(const TD060Model& source, ui::Component* owner) : TFormEFFile(owner), source_(source) {
  SetName("FormD060File");
  // wide enough for "Штрих-код" beside "Закрыть", which keeps to the right edge
  SetBounds(Left(), Top(), 520, Height());
  MemoFile->SetReadOnly(true);
  BitBtnFNTaxDoc->SetHint("Просмотр и печать документа со штрих-кодом PDF417"_cp);
  BitBtnFNTaxDoc->SetVisible(true);
  BitBtnFNTaxDoc->SetEnabled(true);
}

void TFormD060File::Generate() {
  LabelProgress->SetCaption("Общие сведения служебной части"_cp);
  // The identifier comes before the lines because they are built with it.
  FileId = D060FileId(source_, DateTodayYMD());
  D060FileLines(source_, FileId, *this);
  GaugeProgress->AddProgress(1);
}

void TFormD060File::ProgressReset() {
  TFormEFFile::ProgressReset();
  GaugeProgress->SetMaxValue(7);
}

void TFormD060File::SaveFolderReset() {
  SaveDialog1->Filter = "(*.xml) Файлы отчетности|*.xml|(*.*) Все файлы|*.*"_cp;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->InitialDir = source_.Var.PathJob;
  SaveDialog1->FileName = FileId + ".xml";
}

// The button stays disabled while fn runs, so a second click cannot start the same action again.
// Focus returns only if the button can still take it.
template <class Fn>
void TFormD060File::WithButton(ui::BitBtn* button, Fn fn) {
  button->SetEnabled(false);
  fn();
  button->SetEnabled(true);
  if (button->CanFocus()) button->SetFocus();
}

void TFormD060File::BitBtnSaveAClick(ui::Object* sender) {
  WithButton(BitBtnSaveA, [&] { TFormEFFile::BitBtnSaveAClick(sender); });
}

void TFormD060File::BitBtnSaveClick(ui::Object* sender) {
  WithButton(BitBtnSave, [&] { TFormEFFile::BitBtnSaveClick(sender); });
}

void TFormD060File::BitBtnFNTaxDocClick(ui::Object*) {
  WithButton(BitBtnFNTaxDoc, [&] {
    // Puts folder and name back to the prescribed ones, whatever an earlier dialog left there.
    SaveFolderReset();
    if (SaveToFolder()) ReportBarcodeShow(source_.Var, SaveDialog1->FileName);
  });
}
