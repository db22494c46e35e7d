/*
 * Builds and runs the dialog in which a certificate of one person's yearly sums and days is filled
 * in and printed. Activation refills the date, organisation and insurer fields; choosing a person
 * sets CardKey, empties the year panels and enables printing. The panel buttons check the year and
 * CardKey before they read that year's files through the model's functions. Printing takes the
 * edits as they stand and reads no sums again, so a figure typed over by hand is the one that
 * reaches the document.
 */
#include "orvel/SprvFSS.h"

#include <cstdio>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzMsg.h"
#include "modules/common/QzPrint.h"
#include "orvel/HeadVar.h"
#include "orvel/Rasorvel.h"
#include "orvel/SprvFSSModel.h"
#include "platform/codepage.h"

using namespace plat::ui;

namespace {

// The insurer's fields as the settings record names them.
struct TBound {
  // A pointer to member, not to a control, so the table can be constexpr and is applied to a form
  // with this->*.
  Edit* TFormSprvFSS::*Field;
  std::string_view Code;
};
// Both FormActivate and BitBtnOKClick walk this table, so a row added here is loaded and saved
// alike. The organisation's name, ИНН and КПП are left out: they are loaded for the certificate
// but not written back from this dialog.
constexpr TBound kSaved[] = {{&TFormSprvFSS::EditAdr, "АдрП"_cp}, {&TFormSprvFSS::EditKodTel, "КТЛ"_cp},
                             {&TFormSprvFSS::EditTel, "ТЛФ"_cp},  {&TFormSprvFSS::EditStrah, "СТР"_cp},
                             {&TFormSprvFSS::EditPod, "ПОД"_cp},  {&TFormSprvFSS::EditRNS1, "РНСХ"_cp},
                             {&TFormSprvFSS::EditRNS2, "РНСН"_cp}};

}  // namespace

// Keeps settings by reference, so the record must outlive the form. The host callback is stored
// and called anew at each use, so its values are those of the moment and not of construction.
TFormSprvFSS::TFormSprvFSS(TDatabaseIni& settings, std::function<TModuleHostValues()> host, Component* owner)
    : Form(owner), settings_(settings), host_(std::move(host)) {
  DialogFrame(this, "FormSprvFSS", "Справка о суммах, с которых начислялись отчисления в ФСС"_cp, 700, 624);
  const auto label = [this](WinControl* parent, const char* name, std::string_view caption, int x, int y, int w) {
    DialogControl<Label>(this, parent, name, caption, x, y, w, 16);
  };
  label(this, "Label1", "Дата"_cp, 8, 11, 40);
  EditStart = DialogControl<Edit>(this, this, "EditStart", {}, 50, 8, 80, 21);
  DateTimePicker1 = DialogControl<DatePicker>(this, this, "DateTimePicker1", {}, 132, 8, 20, 21);
  label(this, "Label2", "№"_cp, 170, 11, 16);
  EditNmDk = DialogControl<Edit>(this, this, "EditNmDk", {}, 188, 8, 90, 21);
  // Set once here and not on activation, so a number typed by the user stays until the form is
  // destroyed.
  EditNmDk->SetText("Б/Н"_cp);

  GroupBoxOrg = DialogControl<GroupBox>(this, this, "GroupBoxOrg", "&1. Данные о страхователе: "_cp, 8, 34, 684, 166);
  EditOrg = DialogControl<Edit>(this, GroupBoxOrg, "EditOrg", {}, 8, 18, 668, 21);
  label(GroupBoxOrg, "Label3", "ИНН/КПП"_cp, 8, 45, 60);
  EditInn = DialogControl<Edit>(this, GroupBoxOrg, "EditInn", {}, 70, 42, 110, 21);
  EditKpp = DialogControl<Edit>(this, GroupBoxOrg, "EditKpp", {}, 184, 42, 90, 21);
  label(GroupBoxOrg, "Label4", "Телефон ("_cp, 290, 45, 64);
  EditKodTel = DialogControl<Edit>(this, GroupBoxOrg, "EditKodTel", {}, 356, 42, 50, 21);
  label(GroupBoxOrg, "Label5", ")", 408, 45, 8);
  EditTel = DialogControl<Edit>(this, GroupBoxOrg, "EditTel", {}, 418, 42, 120, 21);
  label(GroupBoxOrg, "Label6", "Адрес"_cp, 8, 69, 60);
  EditAdr = DialogControl<Edit>(this, GroupBoxOrg, "EditAdr", {}, 70, 66, 606, 21);
  PanelFss = DialogControl<Panel>(this, GroupBoxOrg, "PanelFss", {}, 8, 90, 668, 70);
  label(PanelFss, "Label7", "Наименование территориального органа страховщика по месту  регистрации страхователя"_cp, 4,
        2, 660);
  EditStrah = DialogControl<Edit>(this, PanelFss, "EditStrah", {}, 4, 20, 400, 21);
  label(PanelFss, "Label8", "Код подчиненности"_cp, 420, 23, 110);
  EditPod = DialogControl<Edit>(this, PanelFss, "EditPod", {}, 532, 20, 60, 21);
  label(PanelFss, "Label9", "Регистрационный номер страхователя"_cp, 4, 47, 226);
  EditRNS1 = DialogControl<Edit>(this, PanelFss, "EditRNS1", {}, 232, 44, 100, 21);
  EditRNS2 = DialogControl<Edit>(this, PanelFss, "EditRNS2", {}, 336, 44, 80, 21);
  BitBtnOK = DialogControl<BitBtn>(this, PanelFss, "BitBtnOK", "Сохранить"_cp, 584, 42, 80, 25);
  BitBtnOK->SetHint("Завершить и сохранить все изменения"_cp);
  BitBtnOK->SetEnabled(false);

  GroupBoxPerson = DialogControl<GroupBox>(this, this, "GroupBoxPerson", " &2.Данные о застрахованном лице "_cp, 8, 204,
                                           684, 124);
  ButtonTn = DialogControl<Button>(this, GroupBoxPerson, "ButtonTn", "Выбрать человека"_cp, 8, 16, 130, 25);
  EditFio = DialogControl<Edit>(this, GroupBoxPerson, "EditFio", {}, 144, 18, 532, 21);
  label(GroupBoxPerson, "Label10", "серия"_cp, 8, 48, 40);
  EditSer = DialogControl<Edit>(this, GroupBoxPerson, "EditSer", {}, 50, 45, 70, 21);
  label(GroupBoxPerson, "Label11", "номер"_cp, 126, 48, 40);
  EditNmDoc = DialogControl<Edit>(this, GroupBoxPerson, "EditNmDoc", {}, 168, 45, 90, 21);
  label(GroupBoxPerson, "Label12", "Кем и когда выдан"_cp, 264, 48, 110);
  EditvVydan = DialogControl<Edit>(this, GroupBoxPerson, "EditvVydan", {}, 376, 45, 300, 21);
  label(GroupBoxPerson, "Label13", "Адрес"_cp, 8, 72, 40);
  EditvAdrPol = DialogControl<Edit>(this, GroupBoxPerson, "EditvAdrPol", {}, 50, 69, 626, 21);
  label(GroupBoxPerson, "Label14", "СНИЛС"_cp, 8, 96, 40);
  EditSnils = DialogControl<Edit>(this, GroupBoxPerson, "EditSnils", {}, 50, 93, 120, 21);
  EditDtSt = DialogControl<Edit>(this, GroupBoxPerson, "EditDtSt", {}, 376, 93, 80, 21);
  EditDtFn = DialogControl<Edit>(this, GroupBoxPerson, "EditDtFn", {}, 460, 93, 80, 21);

  // The loop below picks names by column: 0 to 5 are the box, year, sum button, sum, days button
  // and days, 6 to 8 the three lists, 9 the heading label. Moving a column gives controls each
  // other's names.
  static constexpr const char* kNames[3][10] = {{"GroupBoxG1", "EditG1", "ButtonG1", "EditGym1", "ButtonKlD1",
                                                 "EditKld1", "ListBoxC1", "ListBoxP1", "ListBoxK1", "LabelG1"},
                                                {"GroupBoxG2", "EditG2", "ButtonG2", "EditGym2", "ButtonKlD2",
                                                 "EditKld2", "ListBox4", "ListBox5", "ListBox6", "LabelG2"},
                                                {"GroupBoxG3", "EditG3", "ButtonG3", "EditGym3", "ButtonKlD3",
                                                 "EditKld3", "ListBox7", "ListBox8", "ListBox9", "LabelG3"}};
  // The run of blanks leaves room for the year edit, which the loop lays over the caption line at
  // x 16.
  static constexpr std::string_view kCaptions[3] = {"&3               год"_cp, "&4               год"_cp,
                                                    "&5               год"_cp};
  for (int i = 0; i < 3; ++i) {
    const auto& n = kNames[i];
    TYearPanel& y = Years[std::size_t(i)];
    // A step of 228 for a width of 224 leaves 4 between the boxes: they start at 8, 236 and 464,
    // and the last ends at 688 inside the form's 700.
    y.Box = DialogControl<GroupBox>(this, this, n[0], kCaptions[i], 8 + i * 228, 334, 224, 230);
    y.Year = DialogControl<Edit>(this, y.Box, n[1], {}, 16, 0, 36, 18);
    y.SumButton = DialogControl<Button>(this, y.Box, n[2], "Сумма"_cp, 8, 22, 90, 25);
    y.Sum = DialogControl<Edit>(this, y.Box, n[3], {}, 102, 24, 114, 21);
    y.DaysButton = DialogControl<Button>(this, y.Box, n[4], "Кол-во  дней "_cp, 8, 50, 90, 25);
    y.Days = DialogControl<Edit>(this, y.Box, n[5], {}, 102, 52, 114, 21);
    label(y.Box, n[9], "с                    по                  кол-во"_cp, 8, 78, 208);
    for (int l = 0; l < 3; ++l)
      y.Lists[std::size_t(l)] = DialogControl<ListBox>(this, y.Box, n[6 + l], {}, 8 + l * 70, 96, 66, 126);
    y.Year->OnKeyPress = KeyPressDecimal;
    // The panel number is captured by value because the handler runs long after the loop variable
    // is gone.
    y.SumButton->OnClick = [this, i](Object*) { SumClick(i); };
    y.DaysButton->OnClick = [this, i](Object*) { DaysClick(i); };
  }
  BitBtnRtf = DialogControl<BitBtn>(this, this, "BitBtnRtf", "&Печать"_cp, 8, 590, 100, 25);
  BitBtnRtf->SetHint("Просмотр и печать документа"_cp);
  // Stays off until ButtonTnClick has a person; later activations leave it on, as the person is
  // kept too.
  BitBtnRtf->SetEnabled(false);
  BitBtnCancel = DialogControl<BitBtn>(this, this, "BitBtnCancel", "Закрыть"_cp, 592, 590, 100, 25);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;

  OnActivate = [this](Object*) { FormActivate(); };
  // The copying goes one way: picking a date rewrites the text, while typing in EditStart leaves
  // the picker alone. The text is what the rest of the form reads.
  DateTimePicker1->OnChange = [this](Object*) { EditStart->SetText(StrTrim(DialogDateText(DateTimePicker1->Date()))); };
  ButtonTn->OnClick = [this](Object*) { ButtonTnClick(); };
  // A click in one of these four edits is enough to enable saving, before any text changes; the
  // save then writes every field of kSaved.
  for (Edit* e : {EditStrah, EditPod, EditRNS1, EditRNS2}) e->OnClick = [this](Object*) { BitBtnOK->SetEnabled(true); };
  BitBtnOK->OnClick = [this](Object*) { BitBtnOKClick(); };
  BitBtnRtf->OnClick = [this](Object*) { BitBtnRtfClick(); };
}

// The date of issue in the year-first form that the model compares with the stored service dates:
// 05.03.2024 becomes 20240305.
std::string TFormSprvFSS::IssueYMD() const { return DateDMYToYMD(StrTrim(EditStart->Text()), ""); }

// Insurer fields changed but not saved are lost here, since the record is loaded again and the
// edits are refilled from it. CardKey is left alone, so the year buttons still work for the person
// chosen earlier.
void TFormSprvFSS::FormActivate() {
  DateTimePicker1->SetDate(Today());
  EditStart->SetText(StrTrim(DialogDateText(DateTimePicker1->Date())));
  CardSelector.clear();
  settings_.Load();
  EditOrg->SetText(settings_.Text("ПРД"_cp));
  EditInn->SetText(settings_.Text("ИНН"_cp));
  EditKpp->SetText(settings_.Text("КПП"_cp));
  for (const TBound& b : kSaved) (this->*b.Field)->SetText(settings_.Text(b.Code));
  if (EditStart->CanFocus()) EditStart->SetFocus();
}

// Disabling the button keeps a second click from starting the same handler while the first still
// runs, for example under an open chooser. The restoring sits in a destructor, so it also happens
// on an early return from run or when an exception unwinds through here.
void TFormSprvFSS::Guarded(Button* button, const std::function<void()>& run) {
  // Noted before the button is disabled, since a disabled control may lose the focus.
  WinControl* had = ActiveControl();
  button->SetEnabled(false);
  struct TBack {
    TFormSprvFSS* form;
    Button* button;
    WinControl* had;
    // The button is enabled first because it is often itself the control that had the focus, and
    // CanFocus would refuse it while disabled.
    ~TBack() {
      button->SetEnabled(true);
      if (had && had->CanFocus()) had->SetFocus();
      else if (button->CanFocus()) button->SetFocus();
    }
  } back{this, button, had};
  run();
}

// Works in two steps: the callback runs the chooser and takes the key and name, then the personnel
// file is read after InsuredPersonRun has returned. The flag chosen carries the outcome from one
// to the other.
void TFormSprvFSS::ButtonTnClick() {
  Guarded(ButtonTn, [this] {
    bool chosen = false;
    InsuredPersonRun(host_(), [&](TDllDramin08a& dll) {
      // Leaving before anything is cleared keeps the earlier person, with the sums and days that
      // belong to that person, when the chooser is dismissed.
      if (!dll.ExecuteCard("", CardSelector)) return;
      chosen = true;
      CardKey = StrLastField(CardSelector);
      // The inner trim removes the space left by an empty second or third part, the outer one the
      // space left when both are empty.
      EditFio->SetText(StrTrim(dll.FindNameOfK(CardKey, "") + " " +
                               StrTrim(dll.FindName1OfK(CardKey, "") + " " + dll.FindName2OfK(CardKey, ""))));
      // Sums and days belong to the previous key and must not be printed under the new name. The
      // year texts stay, so the buttons can be pressed again at once.
      for (TYearPanel& y : Years) {
        for (ListBox* l : y.Lists) l->Items().Clear();
        y.Sum->SetText("");
        y.Days->SetText("");
      }
      BitBtnRtf->SetEnabled(true);
    });
    if (!chosen) return;
    // a person without a card in the year's file keeps nothing of the one before
    const TModuleHostValues host = host_();
    // Reads the host's current year, not the years of the panels. The date of issue is taken at
    // this moment; changing it afterwards does not refresh the work period until a person is
    // chosen again.
    const TSprvFSSPerson person = SprvFSSPersonRead(SprvFSSPersonnelFile(host.Hv->PathData, host.Hv->Year), CardKey,
                                                    IssueYMD());
    EditSnils->SetText(person.Snils);
    EditSer->SetText(person.Series);
    EditNmDoc->SetText(person.Number);
    EditvVydan->SetText(person.IssuedBy);
    EditvAdrPol->SetText(person.Address);
    const auto [start, end] = SprvFSSWorkPeriod(person, EditStart->Text());
    EditDtFn->SetText(end);
    EditDtSt->SetText(start);
  });
}

// Must pass before a file is opened, because the year text becomes a folder name in the path and
// CardKey selects the cards. On failure it shows the message itself, so callers just return.
bool TFormSprvFSS::YearChecked(int panel) {
  const std::string message = SprvFSSYearCheck(Years[std::size_t(panel)].Year->Text(), CardKey);
  if (message.empty()) return true;
  MsgOK("Ошибка !"_cp, "ОК"_cp, message);
  return false;
}

void TFormSprvFSS::SumClick(int panel) {
  if (!YearChecked(panel)) return;
  TYearPanel& y = Years[std::size_t(panel)];
  std::string result;
  open_Tiral10(CardKey, StrTrim(y.Year->Text()), result);
  y.Sum->SetText(result);
}

// The lists are emptied first because open_Bestor only appends; otherwise a second press would
// show each period twice.
void TFormSprvFSS::DaysClick(int panel) {
  TYearPanel& y = Years[std::size_t(panel)];
  for (ListBox* l : y.Lists) l->Items().Clear();
  if (!YearChecked(panel)) return;
  std::string result;
  // The panel goes over as one-based text, and open_Bestor subtracts the one again: panel 0 is
  // sent as "1".
  open_Bestor(CardKey, StrTrim(y.Year->Text()), result, std::to_string(panel + 1));
  y.Days->SetText(result);
}

// The result is either a two-decimal sum or the model's text for a missing card, so it is not
// certain to be a number.
void TFormSprvFSS::open_Tiral10(const std::string& key, const std::string& year, std::string& result) {
  result = SprvFSSSum(SprvFSSCardsFile(host_().Hv->PathData, year), key);
}

// The total is returned for whatever group is given, but only groups 1 to 3 have lists to fill,
// hence the range check after the result is set.
void TFormSprvFSS::open_Bestor(const std::string& key, const std::string& year, std::string& result,
                               const std::string& group) {
  const int panel = TextToInt(group) - 1;
  const TSprvFSSDays days = SprvFSSDays(SprvFSSPersonnelFile(host_().Hv->PathData, year), key, year, IssueYMD());
  result = days.Total;
  if (panel < 0 || panel > 2) return;
  TYearPanel& y = Years[std::size_t(panel)];
  // One entry goes into each list per period, which keeps them parallel: index r is the same
  // period in all three, and BitBtnRtfClick relies on that.
  for (const TSprvFSSPeriod& p : days.Rows) {
    y.Lists[0]->Items().Add(p.Start);
    y.Lists[1]->Items().Add(p.End);
    y.Lists[2]->Items().Add(p.Days);
  }
}

// The button goes off only after Save has returned, so it stays available if Save throws.
void TFormSprvFSS::BitBtnOKClick() {
  for (const TBound& b : kSaved) settings_.SetText(b.Code, StrTrim((this->*b.Field)->Text()));
  settings_.Save();
  BitBtnOK->SetEnabled(false);
}

// Copies the edits into a plain structure first, so the document builder knows nothing of the
// controls.
void TFormSprvFSS::BitBtnRtfClick() {
  Guarded(BitBtnRtf, [this] {
    const TModuleHostValues host = host_();
    TSprvFSSPrint p;
    p.Issue = EditStart->Text();
    p.Number = EditNmDk->Text();
    p.Org = EditOrg->Text();
    p.Insurer = EditStrah->Text();
    p.Rns1 = EditRNS1->Text();
    p.Rns2 = EditRNS2->Text();
    p.Pod = EditPod->Text();
    p.Inn = EditInn->Text();
    p.Kpp = EditKpp->Text();
    p.Address = EditAdr->Text();
    p.TelCode = EditKodTel->Text();
    p.Tel = EditTel->Text();
    p.Fio = EditFio->Text();
    p.Series = EditSer->Text();
    p.DocNumber = EditNmDoc->Text();
    p.IssuedBy = EditvVydan->Text();
    p.PersonAddress = EditvAdrPol->Text();
    p.Snils = EditSnils->Text();
    p.WorkStart = EditDtSt->Text();
    p.WorkEnd = EditDtFn->Text();
    for (std::size_t i = 0; i < 3; ++i) {
      const TYearPanel& y = Years[i];
      auto& out = p.Years[i];
      out.Year = y.Year->Text();
      out.Sum = y.Sum->Text();
      out.Days = y.Days->Text();
      // Stops at the shortest list, so uneven lists cannot be indexed past their end.
      for (int r = 0; r < y.Lists[0]->Count() && r < y.Lists[1]->Count() && r < y.Lists[2]->Count(); ++r)
        out.Periods.push_back({y.Lists[0]->Items()[r], y.Lists[1]->Items()[r], y.Lists[2]->Items()[r]});
    }
    // The signatories have no edits in this dialog and come straight from the settings record.
    p.DirectorPost = settings_.Text("ДДР"_cp);
    p.DirectorName = settings_.Text("ФДР"_cp);
    p.AccountantName = settings_.Text("ФБХ"_cp);
    // The text is built only when the writer is called with the open file. It captures p by
    // reference, so it must run before this handler returns.
    QzDocumentPrint(host.Hv->PathPrn + "SFss182n.rtf", host.Viewer,
                    [&](TQzFile& file) { file.WriteStr(SprvFSSDocument(p)); });
  });
}
