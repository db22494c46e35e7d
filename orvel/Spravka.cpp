/*
 * Collects a person, a period and a list of codes, shows the monthly sums and prints them as a
 * certificate. The controls themselves hold the state: the person's key sits in a hidden label,
 * and each month is one row across three parallel lists. A person is chosen first, then
 * Button1Click fills the lists and the total in words, which enables printing. BitBtnRtfClick
 * builds the document from what the controls show at that moment. The sums, the month's lines and
 * the RTF text come from the SpravkaModel functions.
 */
#include "orvel/Spravka.h"

#include <cstdio>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzMoney.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/modules/bindings/DllFamily.h"
#include "modules/common/QzPrint.h"
#include "orvel/HeadVar.h"
#include "orvel/Rasorvel.h"
#include "orvel/SpravkaModel.h"
#include "platform/codepage.h"

using namespace plat::ui;

// The settings are kept by reference and read only when printing, so they must outlive the form.
TFormSpravka::TFormSpravka(TDatabaseIni& settings, std::function<TModuleHostValues()> host, Component* owner)
    : Form(owner), settings_(settings), host_(std::move(host)) {
  DialogFrame(this, "FormSpravka", "Справка"_cp, 563, 368);
  ButtonTn = DialogControl<Button>(this, this, "ButtonTn", "Выбрать человека"_cp, 8, 8, 130, 25);
  EditFio = DialogControl<Edit>(this, this, "EditFio", {}, 144, 10, 410, 21);
  LabelTn = DialogControl<Label>(this, this, "LabelTn", {}, 8, 34, 0, 0);
  // Never shown: the caption is just the place where the chosen card key is kept for the sums and
  // the month's lines.
  LabelTn->SetVisible(false);
  Label1 = DialogControl<Label>(
      this, this, "Label1",
      "Справка выдана на основании лицевых счетов за период с                                     по"_cp, 8, 40, 546,
      16);
  EditStart = DialogControl<Edit>(this, this, "EditStart", {}, 300, 58, 80, 21);
  DateTimePicker1 = DialogControl<DatePicker>(this, this, "DateTimePicker1", {}, 382, 58, 20, 21);
  EditFinish = DialogControl<Edit>(this, this, "EditFinish", {}, 440, 58, 80, 21);
  DateTimePicker2 = DialogControl<DatePicker>(this, this, "DateTimePicker2", {}, 522, 58, 20, 21);
  Label2 = DialogControl<Label>(this, this, "Label2", "Список начислений и удержаний выводимых в справку"_cp, 8, 84,
                                546, 16);
  EditNU = DialogControl<Edit>(this, this, "EditNU", {}, 8, 102, 480, 21);
  Button2 = DialogControl<Button>(this, this, "Button2", "?", 492, 100, 25, 25);
  Button1 = DialogControl<Button>(this, this, "Button1", "Запись справки"_cp, 8, 130, 130, 25);
  Label3 = DialogControl<Label>(this, this, "Label3", "Год"_cp, 8, 160, 60, 16);
  Label4 = DialogControl<Label>(this, this, "Label4", "Месяц"_cp, 72, 160, 100, 16);
  Label5 = DialogControl<Label>(this, this, "Label5", "Сумма"_cp, 176, 160, 100, 16);
  ListBoxY = DialogControl<ListBox>(this, this, "ListBoxY", {}, 8, 178, 60, 120);
  ListBoxM = DialogControl<ListBox>(this, this, "ListBoxM", {}, 72, 178, 100, 120);
  ListBoxSym = DialogControl<ListBox>(this, this, "ListBoxSym", {}, 176, 178, 100, 120);
  GroupBoxKor = DialogControl<GroupBox>(this, this, "GroupBoxKor", {}, 284, 160, 270, 138);
  GroupBoxKor->SetVisible(false);
  ListBoxKor = DialogControl<ListBox>(this, GroupBoxKor, "ListBoxKor", {}, 6, 18, 258, 112);
  LabelProp = DialogControl<Label>(this, this, "LabelProp", {}, 8, 304, 546, 16);
  BitBtnRtf = DialogControl<BitBtn>(this, this, "BitBtnRtf", "&Печать"_cp, 8, 330, 100, 25);
  BitBtnRtf->SetHint("Просмотр и печать документа"_cp);
  // Enabled by Button1Click once sums have been made, and disabled again by ButtonTnClick.
  BitBtnRtf->SetEnabled(false);
  BitBtnCancel = DialogControl<BitBtn>(this, this, "BitBtnCancel", "Закрыть"_cp, 455, 330, 100, 25);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;

  OnActivate = [this](Object*) { FormActivate(); };
  // The pickers only write into the text boxes. The period is read from the boxes, so a typed date
  // counts as much as a picked one.
  DateTimePicker1->OnChange = [this](Object*) { EditStart->SetText(DialogDateText(DateTimePicker1->Date())); };
  DateTimePicker2->OnChange = [this](Object*) { EditFinish->SetText(DialogDateText(DateTimePicker2->Date())); };
  EditStart->OnKeyPress = DateEditKeyPress;
  EditFinish->OnKeyPress = DateEditKeyPress;
  ButtonTn->OnClick = [this](Object*) { ButtonTnClick(); };
  Button2->OnClick = [this](Object*) { Button2Click(); };
  Button1->OnClick = [this](Object*) { Button1Click(); };
  for (ListBox* l : {ListBoxY, ListBoxM, ListBoxSym}) l->OnClick = [this, l](Object*) { RowSelect(l); };
  ListBoxSym->OnDblClick = [this](Object*) { MonthLinesShow(); };
  // Whatever key is pressed on the sums opens the month, as a double click does.
  ListBoxSym->OnKeyPress = [this](Object*, char&) { MonthLinesShow(); };
  BitBtnRtf->OnClick = [this](Object*) { BitBtnRtfClick(); };
}

void TFormSpravka::FormActivate() {
  // Runs on each activation, so dates typed earlier are replaced.
  const auto [start, finish] = SpravkaPeriod(DateTodayDMY());
  EditStart->SetText(start);
  EditFinish->SetText(finish);
}

// Keeps the same row selected in the three lists. This works because Button1Click adds exactly one
// entry to each of them per month.
void TFormSpravka::RowSelect(ListBox* from) {
  for (ListBox* l : {ListBoxY, ListBoxM, ListBoxSym})
    if (l != from) l->SetItemIndex(from->ItemIndex());
}

void TFormSpravka::ButtonTnClick() {
  // The old sums go before the choice is made, so they cannot stand beside a new person. A
  // cancelled choice also leaves the lists empty, while the former key and name stay.
  for (ListBox* l : {ListBoxY, ListBoxM, ListBoxSym, ListBoxKor}) l->Items().Clear();
  GroupBoxKor->SetVisible(false);
  BitBtnRtf->SetEnabled(false);
  ModuleRun(SlipCardsBuild(), host_(), [&](TLordDll& dll) {
    // The former key is the start of the choice and is replaced only when one is confirmed.
    std::string key = LabelTn->Caption();
    if (!dll.ExecuteCard(key)) return;
    LabelTn->SetCaption(key);
    auto* cards = dynamic_cast<TKarsenCards*>(&dll);
    EditFio->SetText(cards ? cards->FindFIOOfK(key, "") : "");
  });
}

void TFormSpravka::Button2Click() {
  ModuleRun(CertificateCodesBuild(), host_(), [&](TLordDll& dll) {
    auto* book = dynamic_cast<TTessarBook*>(&dll);
    // The book opens at the last code of the list, and the chosen one is added behind it.
    std::string code = SpravkaStartCode(EditNU->Text());
    if (book && book->ExecuteNU(code)) EditNU->SetText(SpravkaCodeAdd(EditNU->Text(), code));
  });
}

void TFormSpravka::Button1Click() {
  // The three lists are emptied together to keep their rows matching.
  for (ListBox* l : {ListBoxY, ListBoxM, ListBoxSym}) l->Items().Clear();
  const TSpravkaSums sums = SpravkaSums(host_().Hv->PathData, LabelTn->Caption(), EditNU->Text(), EditStart->Text(),
                                        EditFinish->Text());
  for (const TSpravkaRow& r : sums.Rows) {
    ListBoxY->Items().Add(r.Year);
    ListBoxM->Items().Add(r.Month);
    ListBoxSym->Items().Add(r.Sum);
  }
  BitBtnRtf->SetEnabled(true);
  // The total is never empty: a period without months gives zero, so there is an amount to put
  // into words. The certificate takes its wording from this label.
  LabelProp->SetCaption(AmountInWords(TextToNum(sums.Total)));
}

void TFormSpravka::MonthLinesShow() {
  const int i = ListBoxSym->ItemIndex();
  // The index is negative when no row is selected; the other two tests keep the reads below inside
  // their lists.
  if (i < 0 || i >= ListBoxY->Count() || i >= ListBoxM->Count()) return;
  const std::string year = ListBoxY->Items()[i], month = ListBoxM->Items()[i];
  GroupBoxKor->SetVisible(true);
  GroupBoxKor->SetCaption(std::string("Начисления и удержания за "_cp) + StrTrim(month) + " " + year +
                          std::string(" г."_cp));
  ListBoxKor->Items().Clear();
  // Shows all of the person's lines for the month, not just the codes in EditNU, so they may add
  // up to more than the row's sum.
  for (const std::string& line : SpravkaMonthLines(host_().Hv->PathData, LabelTn->Caption(), year, month))
    ListBoxKor->Items().Add(line);
}

void TFormSpravka::BitBtnRtfClick() {
  const TModuleHostValues host = host_();
  TSpravkaPrint p;
  // Nothing is calculated again here: the rows and the words are those of the last Button1Click,
  // while the name and the dates are the boxes' present text.
  p.Fio = EditFio->Text();
  p.Start = EditStart->Text();
  p.Finish = EditFinish->Text();
  p.Words = LabelProp->Caption();
  p.Today = DateTodayDMY();
  // Posts and names of the two signers, read at each printing, so changed settings apply without
  // making the form again.
  p.DirectorPost = settings_.Text("ДДР"_cp);
  p.DirectorName = settings_.Text("ФДР"_cp);
  p.AccountantPost = settings_.Text("ДБХ"_cp);
  p.AccountantName = settings_.Text("ФБХ"_cp);
  // Bounded by all three counts, so a printed row always has its year, month and sum.
  for (int i = 0; i < ListBoxSym->Count() && i < ListBoxY->Count() && i < ListBoxM->Count(); ++i)
    p.Rows.push_back({ListBoxY->Items()[i], ListBoxM->Items()[i], ListBoxSym->Items()[i]});
  // The name is fixed, so each printing uses the same file in the data folder.
  QzDocumentPrint(host.Hv->PathData + "Spravka.rtf", host.Viewer,
                  [&](TQzFile& file) { file.WriteStr(SpravkaCertificate(p)); });
}
