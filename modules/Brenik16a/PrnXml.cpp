/*
 * Lets the user pick a register of the month and starts the XML window for it. RegisterDialogRun
 * works out the file paths, reads the numbers and dates from the sheets, fills the two lists and
 * shows the form modally. The lists are parallel, one entry in each per record read, and the
 * change handlers keep them on the same index. The XML button passes the chosen texts, the paths
 * and the highest number to a TMainXmlFile and runs it.
 */
#include "modules/Brenik16a/PrnXml.h"

#include <memory>

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/Bestor.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik16a/HeadVar.h"
#include "modules/Brenik16a/MainXml.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace brenik16 {

namespace ui = plat::ui;

// Adds one number and one date per readable record, blanks and repeats included, since leaving one
// out would break the pairing by index. NomMax keeps the text of the largest number, compared as
// integers so that "10" beats "9"; it stays empty when none is above 0 or the base does not open.
TRegisterLists RegisterListsRead(const std::string& fileBase) {
  TRegisterLists l;
  TQzBase b;
  b.Assign(fileBase);
  if (!b.Exists() || !b.BaseOpen()) return l;
  int highest = 0;
  if (b.RecordGo(1))
    while (b.RecordNext()) {
      if (!b.RecordRead()) continue;
      l.Numbers.push_back(StrTrim(b.FieldGet("РеНМ"_cp, "")));
      l.Dates.push_back(StrTrim(b.FieldGet("РеДТ"_cp, "")));
      if (TextToInt(l.Numbers.back()) > highest) {
        highest = TextToInt(l.Numbers.back());
        l.NomMax = l.Numbers.back();
      }
    }
  b.BaseClose();
  return l;
}

std::string RegisterFileBase(const TBrenikItem& c) { return QzMonthFile(c.PathData, c.Year, "HsAl", c.Month, ".QzB"); }

std::string RegisterFilePers(const TBrenikItem& c) {
  // Pads the year to four digits, as the file lookup takes it as text.
  return brenik::BestorFileOf(c.PathData, StrPadLeft(IntToText(c.Year), '0', 4));
}

namespace {
ui::ComboBox* ListAt(ui::Form& f, ui::WinControl* parent, std::string_view name, int left, int top, int width) {
  auto* b = new ui::ComboBox(&f);
  b->SetName(std::string(name));
  b->SetParent(parent);
  b->SetBounds(left, top, width, 21);
  b->Style = ui::ComboStyle::DropDown;
  return b;
}
}  // namespace

TFormPrn::TFormPrn(ui::Component* owner) : Form(owner) {
  brenik::DialogLook(*this, "FormPrn", "Печать и формирование реестра"_cp, 403, 188);
  Panel2 = RefPanel(this, this, "Panel2", ui::Align::Bottom);
  Panel2->SetHeight(41);
  Panel1 = RefPanel(this, this, "Panel1", ui::Align::Client);
  RefLabelAt(this, Panel1, "Label1", "Номер реестр"_cp, 16, 24, 120);
  ComboBoxNomR = ListAt(*this, Panel1, "ComboBoxNomR", 144, 24, 145);
  ComboBoxNomR->OnChange = [this](ui::Object*) { ComboBoxNomRChange(); };
  RefLabelAt(this, Panel1, "Label2", "Дата реестра"_cp, 16, 72, 120);
  ComboBoxDateR = ListAt(*this, Panel1, "ComboBoxDateR", 144, 72, 145);
  ComboBoxDateR->OnChange = [this](ui::Object*) { ComboBoxDateRChange(); };
  BitBtnRtf = RefButton(this, Panel2, "BitBtnRtf", "&Печать"_cp, "Просмотр и печать документа"_cp, 8, 90);
  BitBtnRtf->SetEnabled(false);
  BitBtnCheck = RefButton(this, Panel2, "BitBtnCheck", "Файл XML"_cp, "Проверка отчетности"_cp, 104, 90);
  BitBtnCheck->OnClick = [this](ui::Object*) { BitBtnCheckClick(); };
  BitBtnCancel = RefButton(this, Panel2, "BitBtnCancel", "Отменить"_cp, "Завершить с отменой всех изменений"_cp, 300,
                           95);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
}

// Relies on both lists having the same length and order; sorting or filtering one alone would pair
// a number with the wrong date.
void TFormPrn::ComboBoxNomRChange() { ComboBoxDateR->SetItemIndex(ComboBoxNomR->ItemIndex()); }

void TFormPrn::ComboBoxDateRChange() { ComboBoxNomR->SetItemIndex(ComboBoxDateR->ItemIndex()); }

void TFormPrn::BitBtnCheckClick() {
  BitBtnCheck->SetFocus();
  BitBtnCheck->SetEnabled(false);
  // Declared before the writer, so it runs after the writer is destroyed: the button comes back
  // only when the XML window is gone, even after an exception.
  plat::Finally restore([this] {
    BitBtnCheck->SetEnabled(true);
    BitBtnCheck->SetFocus();
  });
  auto writer = std::make_unique<TMainXmlFile>(this);
  writer->CloneNo = CloneNo;
  // An empty text here asks for a new register, numbered from NomMax. All the fields must be set
  // before Run, since Generate builds the register from them.
  writer->NomR = ComboBoxNomR->Text();
  writer->DateR = ComboBoxDateR->Text();
  writer->FileBase = FileBase;
  writer->FilePers = FilePers;
  writer->NomMax = NomMax;
  writer->FileIni = FileIni;
  writer->Run();
}

void RegisterDialogRun(TBrenikItem& clone) {
  auto f = std::make_unique<TFormPrn>();
  f->CloneNo = clone.Clone;
  f->FileBase = RegisterFileBase(clone);
  f->FilePers = RegisterFilePers(clone);
  f->FileIni = clone.FileIniD;
  // Read once before the form is shown, so NomMax and the lists do not follow later changes to the
  // base while it is open.
  const TRegisterLists lists = RegisterListsRead(f->FileBase);
  f->NomMax = lists.NomMax;
  for (const std::string& n : lists.Numbers) f->ComboBoxNomR->Items().Add(n);
  for (const std::string& d : lists.Dates) f->ComboBoxDateR->Items().Add(d);
  // Both lists start at the same index, which the pairing of number and date depends on.
  f->ComboBoxNomR->SetItemIndex(0);
  f->ComboBoxDateR->SetItemIndex(0);
  f->ShowModal();
}

}  // namespace brenik16
