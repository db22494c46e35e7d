/*
 * Builds the sheet card's window and keeps its controls in step with the model in Card. A user's
 * change goes through Command, which runs it on the model, redraws the window with FromModel and
 * then moves to the page and control the model named. FromModel raises showing_ while it writes,
 * so that the change handlers do not take its own writes for the user's. CardMake creates the card
 * and CardHooksSet connects the blanks, the print and the care dialog, which the constructor
 * leaves unset.
 */
#include "modules/Brenik16a/MainCard.h"

#include <cstdio>

#include "library/base/QzDate.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Brenik/Pickers.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik16a/Blank.h"
#include "modules/Brenik16a/Care.h"
#include "modules/Brenik16a/HeadVar.h"
#include "modules/Brenik16a/SheetPrint.h"
#include "modules/Brenik16a/Writes.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace brenik16 {

namespace ui = plat::ui;

namespace {

// Day 2, month 7, year 2018 gives "02.07.2018", the form in which the edits hold their dates.
std::string DateText(ui::Date d) {
  char t[16];
  std::snprintf(t, sizeof t, "%02d.%02d.%04d", d.day, d.month, d.year);
  return t;
}

// The reverse of DateText: "02.07.2018" becomes "20180702" and then 2018, 7, 2. The length is
// tested before the cutting because substr or stoi would throw on a short text; the empty date
// returned instead tells FromModel to leave the picker alone.
ui::Date DateOf(const std::string& dmy) {
  const std::string ymd = DateDMYToYMD(dmy, "");
  if (ymd.size() != 8) return {};
  return {std::stoi(ymd.substr(0, 4)), std::stoi(ymd.substr(4, 2)), std::stoi(ymd.substr(6, 2))};
}

// Names of the edits that get the money key filter. CalcPage looks them up by these texts, so a
// renamed edit has to be renamed here too or it loses its filter.
constexpr const char* kMoney[] = {"Edit1",   "Edit2",   "Edit3",    "Edit4",       "EditSym_Or", "EditSym_Fss",
                                  "EditItN", "EditItR", "EditMROT", "EditMpot_It", "EditPocob"};
// Edit14 and Edit15 sit on the register page, which is built after CalcPage has gone through this
// list; ReestrPage gives them the same filter itself.
constexpr const char* kStDates[] = {"EditStFss", "EditFnFss", "EditDRR", "Edit14", "Edit15"};

// A family picker shown on the model the calculation opened; its result
// taken back when it ends with "OK".
template <class Form, class Model>
bool PickerShow(Model& p, ui::Edit* Form::*result, std::string Model::*into) {
  // The window works on its own copy of the model, so ending it without "OK" leaves p unchanged.
  Form form(nullptr);
  form.Model = p;
  form.FromModel();
  if (form.ShowModal() != ui::mrOk) return false;
  // The whole model is taken over first and the result text second. The other way round, the copy
  // would overwrite the text read from the edit.
  p = form.Model;
  p.*into = (form.*result)->Text();
  return true;
}

}  // namespace

// Null when the card is null or another kind of form. The pointer leads into the card itself, so
// it must not be used after the card is freed.
TSheetModel* CardModelOf(TQzForm* card) {
  auto* f = dynamic_cast<TFormMainJob*>(card);
  return f ? &f->Card.Sheet : nullptr;
}

// Looks the button up in a fixed table: "Button12" gives kBlankReplaceOrder and EditZmOt. An
// unknown name returns false with code and edit untouched. The pairs repeat those laid out in
// ReestrPage, so both places have to change together.
bool RegisterItemOf(const std::string& button, int& code, std::string& edit) {
  static const struct {
    const char* Button;
    int Code;
    const char* Edit;
  } items[] = {{"Button8", kBlankRadiation, "EditKTF"},      {"Button9", kBlankLeaveOrder, "EditOtpusk"},
               {"Button10", kBlankChildren, "EditNomChild"}, {"Button11", kBlankDeprived, "EditLiPr"},
               {"Button12", kBlankReplaceOrder, "EditZmOt"}, {"Button13", kBlankDocuments, "EditChilDoc"},
               {"Button1", kBlankContract, "Edit13"}};
  for (const auto& i : items)
    if (button == i.Button) {
      code = i.Code;
      edit = i.Edit;
      return true;
    }
  return false;
}

void CardHooksSet(TFormMainJob& card) {
  card.RegisterItem = [](TFormMainJob& f, const std::string& button) {
    int code = 0;
    std::string edit;
    if (!RegisterItemOf(button, code, edit)) return;
    const TBenefitModel& m = f.Card.Sheet.Calc;
    // The blank gets the sheet's period as one text, the two dates with a space between, as in
    // "01.06.2018 10.06.2018", and the child's date of birth.
    TBlankModel item = BlankSetup(code, m.EditSt + " " + m.EditFn, m.EditDRR);
    // A blank left without a result ends here, and the edit keeps its old text.
    if (!BlankRun(item)) return;
    f.Card.EditSet(edit, item.Result);
    // The register buttons run this hook inside Command, which redraws once more afterwards;
    // redrawing here as well shows the result when the hook is called from elsewhere.
    f.FromModel();
  };
  card.Document = [](TFormMainJob& f) {
    const TBenefitModel& m = f.Card.Sheet.Calc;
    // ComboBox1 is -1 while no reason is chosen, so the index is tested before it reaches
    // kReasons; outside the range the print gets an empty reason.
    const std::string_view reason = m.ComboBox1 >= 0 && m.ComboBox1 < kReasonCount ? kReasons[m.ComboBox1]
                                                                                   : std::string_view();
    SheetPrint(f.Card.Clone, SheetValues(m, reason), nullptr);  // the card's check has passed
  };
  card.Card.Sheet.Calc.CareDialog = CareDialogRun;
}

// The card is made without an owner component that would free it, so that falls to the code taking
// the pointer.
TFormMainJob* CardMake(TBrenikItem& clone) {
  auto* f = new TFormMainJob(nullptr, clone);
  CardHooksSet(*f);
  return f;
}

// Plain captions are named by a running number. A label whose text changes is made with RefLabelAt
// under a fixed name instead, because FromModel finds it by that name.
ui::Label* TFormMainJob::Lbl(ui::WinControl* parent, std::string_view caption, int left, int top, int width) {
  return RefLabelAt(this, parent, "Label" + std::to_string(++labels_), caption, left, top, width);
}

// Ties an edit to one string of the calculation model. The address kept in edits_ lets FromModel
// read it, and a change hands the same string to Set, which can tell by it which field was edited.
// The string must therefore live as long as the form, as the members of Card do.
ui::Edit* TFormMainJob::Calc(ui::WinControl* parent, const char* name, int left, int top, int width, std::string& text,
                             bool readOnly) {
  ui::Edit* e = RefEditAt(this, parent, name, left, top, width, readOnly);
  edits_.push_back({e, &text});
  named_.push_back(e);
  e->OnChange = [this, e, &text](ui::Object*) {
    // FromModel sets this text too; without the test its write would start another Command, which
    // would call FromModel again.
    if (!showing_) Command([&] { Card.Sheet.Calc.Set(text, e->Text()); });
  };
  return e;
}

ui::Edit* TFormMainJob::Text(ui::WinControl* parent, const char* name, int left, int top, int width, bool readOnly) {
  ui::Edit* e = RefEditAt(this, parent, name, left, top, width, readOnly);
  // The null member tells FromModel to fetch the text from the card by the control's name.
  edits_.push_back({e, nullptr});
  named_.push_back(e);
  // The name is copied into the closure because SheetPage passes c_str() of a temporary string,
  // which is gone by the time the handler runs.
  e->OnChange = [this, e, n = std::string(name)](ui::Object*) {
    if (!showing_) Command([&] { Card.EditSet(n, e->Text()); });
  };
  return e;
}

// Makes a date edit and, where PickerPairs lists its name, the picker beside it. Either way the
// edit is entered without a model member, so its text is read and written through the card by
// name.
ui::Edit* TFormMainJob::Date(ui::WinControl* parent, const char* name, int left, int top, bool calc) {
  ui::Edit* e = nullptr;
  if (calc) {
    e = RefEditAt(this, parent, name, left, top, 76);
    edits_.push_back({e, nullptr});
    named_.push_back(e);
    e->OnChange = [this, e, n = std::string(name)](ui::Object*) {
      if (!showing_) Command([&] { Card.EditSet(n, e->Text()); });
    };
  } else {
    e = Text(parent, name, left, top, 76);
  }
  e->OnKeyPress = DateEditKeyPress;
  for (const TPickerPair& pair : PickerPairs()) {
    // Compared as text; two const char* would be compared by address.
    if (std::string_view(pair.Edit) != name) continue;
    auto* picker = new ui::DatePicker(this);
    picker->SetName(pair.Picker);
    picker->SetParent(parent);
    // The edit is 76 wide, so the picker follows after a gap of 2. An edit at 8 ends at 84 and its
    // picker covers 86 to 104, which is why the next control in a row starts no earlier than that.
    picker->SetBounds(left + 78, top, 18, 21);
    const std::string edit = name;
    picker->OnChange = [this, picker, edit](ui::Object*) {
      if (!showing_) Command([&] { Card.PickerChange(edit, DateText(picker->Date())); });
    };
    // Entering a picker lets the card settle its date, which Command's redraw then puts into the
    // picker. The showing_ test is not needed here, as FromModel sets dates and does not enter
    // controls.
    picker->OnEnter = [this, edit](ui::Object*) { Command([&] { Card.PickerEnter(edit); }); };
    pickers_[edit] = picker;
    named_.push_back(picker);
  }
  return e;
}

ui::ComboBox* TFormMainJob::List(ui::WinControl* parent, const char* name, int left, int top, int width,
                                 std::span<const std::string_view> items) {
  auto* c = new ui::ComboBox(this);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(left, top, width, 21);
  c->Style = ui::ComboStyle::DropDownList;
  for (std::string_view i : items) c->Items().Add(std::string(i));
  c->OnSelect = [this, c, n = std::string(name)](ui::Object*) {
    if (showing_) return;
    Command([&] {
      // The index is stored first, so that the model already holds the new choice when
      // ComboBoxFMClick applies its rule.
      Card.Sheet.Item[n] = c->ItemIndex();
      if (n == "ComboBoxFM") Card.ComboBoxFMClick();
    });
  };
  lists_.push_back(c);
  named_.push_back(c);
  return c;
}

ui::CheckBox* TFormMainJob::Check(ui::WinControl* parent, const char* name, std::string_view caption, int left, int top,
                                  int width) {
  auto* c = new ui::CheckBox(this);
  c->SetName(name);
  c->SetParent(parent);
  c->SetCaption(caption);
  c->SetBounds(left, top, width, 17);
  c->OnClick = [this, c, n = std::string(name)](ui::Object*) {
    // The control's name is the key in the sheet, and FromModel reads the state back under the
    // same key.
    if (!showing_) Command([&] { Card.Sheet.Check[n] = c->Checked(); });
  };
  checks_.push_back(c);
  named_.push_back(c);
  return c;
}

// A button whose click runs as a Command, so the window is redrawn afterwards. With an empty run
// the button gets no handler and serves as a caption, as ButtonK3 and ButtonK4 do. Being in
// named_, it can be hidden or disabled by the model.
ui::Button* TFormMainJob::Btn(ui::WinControl* parent, const char* name, std::string_view caption, int left, int top,
                              int width, std::function<void()> run) {
  ui::Button* b = RefButtonAt(this, parent, name, caption, left, top, width);
  if (run) b->OnClick = [this, run = std::move(run)](ui::Object*) { Command(run); };
  named_.push_back(b);
  return b;
}

TFormMainJob::TFormMainJob(ui::Component* owner, TBrenikItem& clone) : TQzFormMain(owner), Card(clone) {
  SetName("FormMainJob");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 770, 649);
  SetConstraints({.minWidth = 740, .minHeight = 500});
  ui::Font f = GetFont();
  f.size = 8;
  f.style = ui::fsBold;
  SetFont(f);
  TBenefitModel& m = Card.Sheet.Calc;
  // These states go into the model before the controls exist. They take effect when FromModel, at
  // the end of the constructor, applies the model's states to the controls in named_.
  for (const char* c : {"EditSped", "EditKNDFL", "EditNNDFL", "RadioButton5"}) m.State(c).Enabled = false;
  for (const char* c : {"LabelKodOtd", "LabelCod"}) m.State(c).Shown = false;

  // The bar has to come before PagesBuild, since CalcPage creates BitBtnSave on PanelDown.
  const TRefDocumentBar bar = RefDocumentBar(
      *this, [this] { BitBtnOKClick(); }, [this] { BButtonRTFClick(); });
  PanelDown = bar.Panel;
  BitBtnOK = bar.OK;
  BitBtnCancel = bar.Cancel;
  BButtonRTF = bar.Document;
  BitBtnZayv = RefButton(this, PanelDown, "BitBtnZayv", "&Заявление"_cp, "", 112, 100);
  BitBtnZayv->OnClick = [this](ui::Object*) { Card.BitBtnZayvClick(); };
  // the personnel write and removal cannot be cancelled
  OnCloseQuery = [this](ui::Object*, bool& canClose) {
    // FromModel greys the cancel button at such a time; this stops the other ways of closing the
    // window. A close with mrOk is let through.
    if (ModalResult() != ui::mrOk && !Card.Sheet.CancelEnabled) canClose = false;
  };

  // the year buttons' and the day buttons' pickers
  m.EarningsPicker = [](brenik::TBrenikKartModel& p) {
    return PickerShow<brenik::TFormBrenikKart>(p, &brenik::TFormBrenikKart::EditRSym,
                                               &brenik::TBrenikKartModel::EditRSym);
  };
  m.DaysPicker = [](brenik::TBrenikGendoModel& p) {
    return PickerShow<brenik::TFormBrenikGendo>(p, &brenik::TFormBrenikGendo::EditIt,
                                                &brenik::TBrenikGendoModel::EditIt);
  };

  PagesBuild();
  OnActivate = [this](ui::Object*) { FormActivate(); };
  // Must follow PagesBuild: FromModel finds labels, buttons and edits by name and uses the result
  // without testing it for null.
  FromModel();
}

// Activation calls into Card, so the handler is taken off before the window's parts are destroyed.
TFormMainJob::~TFormMainJob() { OnActivate = nullptr; }

// The index joins kPages, captions and the builder calls, so a page is moved in all three
// together. FromModel also relies on the order: it writes the register's caption to page 1.
void TFormMainJob::PagesBuild() {
  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  const std::string_view captions[] = {"Рас&чет"_cp, "Р&еестр (приложение №1)"_cp, "Больничный &лист"_cp,
                                       "Д&анные ребенка"_cp, "Для &6-НДФЛ"_cp};
  ui::TabSheet* pages[5];
  for (int i = 0; i < 5; ++i) {
    pages[i] = new ui::TabSheet(this);
    pages[i]->SetName(kPages[i]);
    pages[i]->SetCaption(captions[i]);
    pages[i]->SetPageControl(PageControl1);
  }
  CalcPage(pages[0]);
  ReestrPage(pages[1]);
  // the certificate scrolls
  auto* panel6 = new ui::ScrollBox(this);
  // The sheet page has fixed positions with its last row at 560, while the window may be made as
  // low as 500, so without scrolling that row could not be reached.
  panel6->SetName("Panel6");
  panel6->SetParent(pages[2]);
  panel6->SetAlign(ui::Align::Client);
  panel6->Border = ui::BorderKind::None;
  named_.push_back(panel6);
  SheetPage(panel6);
  ChildPage(pages[3]);
  NdflPage(pages[4]);
  PageControl1->SetActivePage(pages[0]);
}

// The left column ends at 362 and the right one starts at R. For example EditSym_Or begins at 376
// + 298 = 674 and ends at 740. The edits are bound to members of m, and the key filters are put on
// at the end, once the edits exist.
void TFormMainJob::CalcPage(ui::WinControl* p) {
  TBenefitModel& m = Card.Sheet.Calc;
  constexpr int R = 376;
  Lbl(p, "Таб.номер"_cp, 8, 8, 64);
  Calc(p, "EditTn", 76, 8, 70, m.EditTn, true);
  // Entered in named_ by hand, because RefLabelAt does not do it and the hidden state set in the
  // constructor would not reach the label.
  named_.push_back(RefLabelAt(this, p, "LabelKodOtd", "", 160, 8, 60));
  named_.push_back(RefLabelAt(this, p, "LabelCod", "", 230, 8, 60));
  ButtonFIO = Btn(p, "ButtonFIO", "Фамилия И.О."_cp, 8, 32, 100, [this] { Card.ButtonFIOClick(); });
  Calc(p, "EditFio", 112, 32, 250, m.EditFio, true);
  Lbl(p, "Причина больничного листа"_cp, 8, 58, 180);
  ButtonHelp2 = RefButtonAt(this, p, "ButtonHelp2", "Справочник"_cp, 282, 56, 80);
  // Not made with Btn, since the handler calls Command itself and opens the reference only after
  // that has finished.
  ButtonHelp2->OnClick = [this](ui::Object*) { ButtonHelp2Click(); };
  ComboBox1 = new ui::ComboBox(this);
  ComboBox1->SetName("ComboBox1");
  ComboBox1->SetParent(p);
  ComboBox1->SetBounds(8, 80, 354, 21);
  ComboBox1->Style = ui::ComboStyle::DropDownList;
  for (std::string_view r : kReasons) ComboBox1->Items().Add(std::string(r));
  ComboBox1->OnSelect = [this](ui::Object*) {
    if (!showing_) Command([this] { Card.Sheet.Calc.ReasonPick(ComboBox1->ItemIndex()); });
  };
  named_.push_back(ComboBox1);
  Lbl(p, "Период болезни с "_cp, 8, 108, 100);
  Date(p, "EditSt", 110, 108, true);
  Lbl(p, "по"_cp, 210, 108, 16);
  Date(p, "EditFn", 228, 108, true);
  ButtonBestor = Btn(p, "ButtonBestor", "Запись в Драмин"_cp, 8, 134, 150,
                     [this] { BestorCommand(Card.Clone, Card.Sheet); });
  Lbl(p, "Размер пособия"_cp, 164, 136, 88);
  Calc(p, "EditPr", 254, 136, 28, m.EditPr);
  ButtonHelp1 = RefButtonAt(this, p, "ButtonHelp1", "Справочник"_cp, 286, 134, 76);
  ButtonHelp1->OnClick = [this](ui::Object*) { ButtonHelp1Click(); };
  ButtonCalc = Btn(p, "ButtonCalc", "Загрузка данных для расчета"_cp, 8, 160, 354,
                   [this] { Card.Sheet.Calc.ButtonCalcClick(); });
  RefLabelAt(this, p, "Label5", "     Год         Зарплата     Делитель "_cp, 8, 186, 300);
  Btn(p, "ButtonK1", "???", 8, 204, 60, [this] { Card.Sheet.Calc.ButtonK1Click(); });
  Calc(p, "Edit1", 72, 204, 110, m.Edit1);
  // EditT1Enter is called directly, not through Command, so entering the field does not redraw the
  // window or move the focus.
  Calc(p, "EditT1", 186, 204, 60, m.EditT1)->OnEnter = [this](ui::Object*) { Card.Sheet.Calc.EditT1Enter(); };
  Btn(p, "ButtonK2", "???", 8, 230, 60, [this] { Card.Sheet.Calc.ButtonK2Click(); });
  Calc(p, "Edit2", 72, 230, 110, m.Edit2);
  Btn(p, "ButtonK3", "???", 8, 256, 60, nullptr);
  Calc(p, "Edit3", 72, 256, 110, m.Edit3);
  Btn(p, "ButtonK4", "???", 8, 282, 60, nullptr);
  Calc(p, "Edit4", 72, 282, 110, m.Edit4);
  Lbl(p, "ИТОГО ВЫПЛАТ"_cp, 186, 232, 90);
  RefLabelAt(this, p, "Label20", "", 186, 250, 100);
  auto* panel3 = RefPanel(this, p, "Panel3", ui::Align::None);
  panel3->SetBounds(250, 256, 120, 60);
  // With the panel in named_, one state in the model hides or disables its two edits and two
  // buttons together.
  named_.push_back(panel3);
  Calc(panel3, "EditK_D1", 4, 4, 50, m.EditK_D1, true);
  Btn(panel3, "ButtonV1", "???", 58, 4, 56, [this] { Card.Sheet.Calc.ButtonV1Click(); });
  Calc(panel3, "EditK_D2", 4, 32, 50, m.EditK_D2, true);
  Btn(panel3, "ButtonV2", "???", 58, 32, 56, [this] { Card.Sheet.Calc.ButtonV2Click(); });
  Lbl(p, "Среднедневной заработок"_cp, 8, 318, 150);
  Calc(p, "EditSped", 160, 318, 90, m.EditSped);
  Lbl(p, "кол-во знаков"_cp, 256, 318, 76);
  Calc(p, "EditDec", 334, 318, 28, m.EditDec)->OnKeyPress = KeyPressInteger;

  auto* panel2 = RefPanel(this, p, "Panel2", ui::Align::None);
  panel2->SetBounds(R, 4, 368, 78);
  named_.push_back(panel2);
  Lbl(panel2, "Так как ср. дневная зарплата меньше МРОТ"_cp, 4, 2, 260);
  Lbl(panel2, "для расчета используем ср.дневную от МРОТ ?"_cp, 4, 18, 260);
  auto* yes = RefRadioAt(this, panel2, "RadioButton1", "Да"_cp, 270, 8, 40);
  auto* no = RefRadioAt(this, panel2, "RadioButton2", "Нет"_cp, 314, 8, 48);
  // Both answers are kept in the one flag RadioButton1; FromModel shows "Нет" as its opposite.
  yes->OnClick = [this](ui::Object*) {
    if (!showing_) Command([this] { Card.Sheet.Calc.RadioButton1 = true; });
  };
  no->OnClick = [this](ui::Object*) {
    if (!showing_) Command([this] { Card.Sheet.Calc.RadioButton1 = false; });
  };
  Calc(panel2, "EditMROT", 4, 46, 70, m.EditMROT);
  Lbl(panel2, "х Ставка"_cp, 78, 46, 60);
  Calc(panel2, "EditStav", 140, 46, 40, m.EditStav)->OnKeyPress = KeyPressDecimal;
  Lbl(panel2, "=", 186, 46, 10);
  Calc(panel2, "EditMpot_It", 200, 46, 80, m.EditMpot_It);

  Lbl(p, "Начисление                           дни          Сумма"_cp, R, 88, 360);
  RefLabelAt(this, p, "LabelNazVpl", "", R, 104, 200);
  named_.push_back(RefLabelAt(this, p, "Label25", "Организ"_cp, R, 122, 44));
  Calc(p, "EditC_Or", R + 46, 122, 36, m.EditC_Or, true);
  Calc(p, "EditNch_Or", R + 86, 122, 100, m.EditNch_Or, true);
  Btn(p, "Button31", "Начисление"_cp, R + 190, 122, 70, [this] { Card.Sheet.Calc.Button31Click(); });
  Calc(p, "EditD_Or", R + 264, 122, 30, m.EditD_Or);
  Calc(p, "EditSym_Or", R + 298, 122, 66, m.EditSym_Or);
  Lbl(p, "за который начисляется пособие ФСС"_cp, R, 148, 220);
  Lbl(p, "с"_cp, R, 168, 10);
  Calc(p, "EditStFss", R + 14, 168, 76, m.EditStFss);
  Lbl(p, "по"_cp, R + 94, 168, 16);
  Calc(p, "EditFnFss", R + 112, 168, 76, m.EditFnFss);
  Calc(p, "EditD_Fss", R + 264, 168, 30, m.EditD_Fss);
  Calc(p, "EditSym_Fss", R + 298, 168, 66, m.EditSym_Fss);
  Btn(p, "ButtonITG", "Итого начислено"_cp, R + 160, 194, 130, [this] { Card.Sheet.Calc.ButtonITGClick(); });
  Calc(p, "EditItN", R + 294, 194, 70, m.EditItN);

  auto* g = new ui::GroupBox(this);
  g->SetName("GroupBoxDo1_5");
  g->SetParent(p);
  g->SetCaption(" Расчет сумм и периода выплат "_cp);
  g->SetBounds(R, 220, 368, 140);
  named_.push_back(g);
  Lbl(g, "Ср.дневной х 30.4 х 40%=Ежемесячная сумма"_cp, 8, 18, 250);
  Calc(g, "EditRasSym", 262, 18, 96, m.EditRasSym, true);
  Lbl(g, "Дата рождения ребенка "_cp, 8, 44, 140);
  Calc(g, "EditDRR", 150, 44, 80, m.EditDRR);
  // The two captions are empty here because they come from the model and are filled in by
  // FromModel.
  auto* first = RefRadioAt(this, g, "RadioButton3", "", 8, 70, 170);
  auto* second = RefRadioAt(this, g, "RadioButton4", "", 184, 70, 176);
  // Both buttons call the same method, and the argument tells them apart: true from the first,
  // false from the second.
  first->OnClick = [this](ui::Object*) {
    if (!showing_) Command([this] { Card.Sheet.Calc.RadioButton4Click(true); });
  };
  second->OnClick = [this](ui::Object*) {
    if (!showing_) Command([this] { Card.Sheet.Calc.RadioButton4Click(false); });
  };
  RefLabelAt(this, g, "Label21", "Максимальная сумма  "_cp, 8, 94, 200);
  Btn(g, "Button2", "Итого"_cp, 210, 92, 50, [this] { Card.Sheet.Calc.Button2Click(); });
  Calc(g, "EditPocob", 264, 92, 94, m.EditPocob);
  BitBtnSave = RefButton(this, PanelDown, "BitBtnSave", "Добавить в Карточку сотрудника"_cp,
                         "Запись ежемесячных выплат в дополнительные параметры и постоянные начисления"_cp, 8, 250);
  // The button was made on the bottom panel and now moves into the group box. The bounds come
  // after the move because they count from the parent.
  BitBtnSave->SetParent(g);
  BitBtnSave->SetBounds(8, 116, 250, 18);

  Lbl(p, "Итого на руки"_cp, R + 160, 366, 96);
  Calc(p, "EditItR", R + 260, 366, 104, m.EditItR);

  for (const char* e : kMoney)
    if (auto* edit = Find<ui::Edit>(e)) edit->OnKeyPress = KeyPressMoney;
  for (const char* e : kStDates)
    if (auto* edit = Find<ui::Edit>(e)) edit->OnKeyPress = DateEditKeyPress;
  Find<ui::Edit>("EditT1")->OnKeyPress = KeyPressDigits;
}

void TFormMainJob::ReestrPage(ui::WinControl* p) {
  Lbl(p, "Номер реестр"_cp, 8, 8, 90);
  Text(p, "EditNReestr", 100, 8, 80);
  Lbl(p, "Дата реестра"_cp, 200, 8, 80);
  Date(p, "EditDateReestr", 284, 8);
  Lbl(p, "Дата предоставления пакета документов страхователю."_cp, 8, 34, 330);
  Date(p, "EditDStr", 340, 34);
  auto* p8 = RefPanel(this, p, "Panel8", ui::Align::None);
  p8->SetBounds(4, 60, 750, 140);
  named_.push_back(p8);
  const std::pair<const char*, const char*> items[] = {{"Button8", "EditKTF"},
                                                       {"Button9", "EditOtpusk"},
                                                       {"Button10", "EditNomChild"},
                                                       {"Button11", "EditLiPr"},
                                                       {"Button12", "EditZmOt"}};
  const std::string_view captions[] = {"16. Лицо подвегшееся воздействию радиации вследствии катастроф..."_cp,
                                       "17. N и дата приказ о предоставлении отпуска по уходу за ребенком"_cp,
                                       "18. Ф.И.О. ребенка (детей) за которым осуществляется уход, с ...."_cp,
                                       "19. Отметка о лишении матери родительских прав в отношении ...."_cp,
                                       "20. N и дата приказа о замене послеродового отпуска по уходу ...."_cp};
  // Rows stand 26 apart from 4, so the fifth starts at 108 and still fits the panel's 140. The
  // button's name is copied into the handler, as the loop's string ends with its pass.
  for (int i = 0; i < 5; ++i) {
    const std::string button = items[i].first;
    Btn(p8, items[i].first, captions[i], 4, 4 + i * 26, 380, [this, button] {
      // Tested at the click and not while building, because CardHooksSet fills the hook after the
      // constructor has run.
      if (RegisterItem) RegisterItem(*this, button);
    });
    Text(p8, items[i].second, 390, 4 + i * 26, 350);
  }
  auto* p5 = RefPanel(this, p, "Panel5", ui::Align::None);
  p5->SetBounds(4, 204, 750, 30);
  named_.push_back(p5);
  Lbl(p5, "Дата выдачи"_cp, 4, 4, 80);
  Date(p5, "EditDataBer", 88, 4);
  Lbl(p5, "Номер"_cp, 200, 4, 50);
  Text(p5, "EditNomBer", 254, 4, 120);
  auto* p4 = RefPanel(this, p, "Panel4", ui::Align::None);
  p4->SetBounds(4, 238, 750, 84);
  named_.push_back(p4);
  Lbl(p4, "Сведения о неполном рабочем времени"_cp, 4, 2, 300);
  Text(p4, "EditStavka", 4, 22, 100);
  Text(p4, "EditOklad", 110, 22, 100);
  Btn(p4, "Button1", "Срок действия трудового договора менее 6 мес."_cp, 4, 48, 300, [this] {
    if (RegisterItem) RegisterItem(*this, "Button1");
  });
  Text(p4, "Edit13", 310, 48, 200);
  Lbl(p4, "Период простоя с "_cp, 520, 22, 100);
  // Made with Text, which sets no key filter, so the date filter is added here; no picker goes
  // with it.
  Text(p4, "Edit14", 520, 48, 76)->OnKeyPress = DateEditKeyPress;
  Lbl(p4, "по"_cp, 600, 48, 16);
  Text(p4, "Edit15", 620, 48, 76)->OnKeyPress = DateEditKeyPress;
  auto* p1 = RefPanel(this, p, "Panel1", ui::Align::None);
  p1->SetBounds(4, 326, 750, 200);
  named_.push_back(p1);
  Btn(p1, "Button13", "18.(21.)Наименование и реквизиты документов, представленных для назначения пособия"_cp, 4, 4,
      560, [this] {
        if (RegisterItem) RegisterItem(*this, "Button13");
      });
  Text(p1, "EditChilDoc", 4, 30, 740);
  Lbl(p1, "Иная информация, влияющая на право получения пособия или исчисление его размера"_cp, 4, 56, 560);
  Text(p1, "EditInfo", 4, 74, 740);
  Lbl(p1, "Реквизиты банковского счета работника"_cp, 4, 100, 300);
  Lbl(p1, "Наименование Банка"_cp, 4, 120, 130);
  Text(p1, "EditBank", 140, 120, 300);
  Lbl(p1, "№ счета"_cp, 4, 146, 130);
  Text(p1, "EditChBank", 140, 146, 200);
  Lbl(p1, "БИК"_cp, 360, 146, 40);
  Text(p1, "EditBIK", 404, 146, 120);
}

void TFormMainJob::SheetPage(ui::WinControl* p) {
  Lbl(p, "Листок нетрудоспособности: "_cp, 8, 6, 170);
  Text(p, "EditNomBL", 180, 6, 120);
  Check(p, "CheckBoxFst", "первичный"_cp, 310, 6, 90);
  Check(p, "CheckBoxW", "дубликат"_cp, 404, 6, 90);
  Lbl(p, "продолжение листа нетрудоспособности №"_cp, 8, 30, 250);
  Text(p, "EditProd", 260, 30, 120);
  Btn(p, "ButtonLazaret", "Наименование лечебного учереждения "_cp, 8, 54, 240, [this] { Card.ButtonLazaretClick(); });
  Text(p, "EditBrenik", 252, 54, 480);
  Lbl(p, "адрес медицинской организации"_cp, 8, 78, 240);
  Text(p, "EditAdrBrenik", 252, 78, 480);
  Lbl(p, "ОГРН лечебного учереждения "_cp, 8, 102, 240);
  Text(p, "EditHspOgrn", 252, 102, 160);
  Lbl(p, "Дата выдачи"_cp, 430, 102, 80);
  Date(p, "EditDataBL", 512, 102);
  Lbl(p, "Причина нетрудоспособности"_cp, 8, 126, 180);
  List(p, "ComboBoxK", 190, 126, 50, ListItems("ComboBoxK"));
  List(p, "ComboBoxDpK", 244, 126, 60, ListItems("ComboBoxDpK"));
  List(p, "ComboBoxKIz", 308, 126, 50, ListItems("ComboBoxKIz"));
  auto* osn = RefRadioAt(this, p, "RadioButtonOsn", "Основной"_cp, 380, 126, 90);
  auto* svm = RefRadioAt(this, p, "RadioButtonSvm", "По совместительству"_cp, 474, 126, 150);
  // The choice is kept as two checks, and both are written so that they stay opposite. FromModel
  // reads RadioButtonOsn alone and shows the other button as its reverse.
  osn->OnClick = [this](ui::Object*) {
    if (!showing_)
      Command([this] {
        Card.Sheet.Check["RadioButtonOsn"] = true;
        Card.Sheet.Check["RadioButtonSvm"] = false;
      });
  };
  svm->OnClick = [this](ui::Object*) {
    if (!showing_)
      Command([this] {
        Card.Sheet.Check["RadioButtonOsn"] = false;
        Card.Sheet.Check["RadioButtonSvm"] = true;
      });
  };
  Lbl(p, "№"_cp, 628, 126, 14);
  Text(p, "EditSBl", 644, 126, 90);
  Lbl(p, "        Дата1"_cp, 8, 150, 80);
  Date(p, "LabeledEditDT1", 90, 150);
  Lbl(p, "        Дата2"_cp, 200, 150, 80);
  Date(p, "LabeledEditDT2", 282, 150);
  Lbl(p, "   № путевки"_cp, 390, 150, 80);
  Text(p, "LabeledEditPut", 472, 150, 100);
  Lbl(p, "ОГРН санатория или клиники НИИ"_cp, 8, 174, 200);
  Text(p, "LabeledEditNII", 210, 174, 160);
  Lbl(p, "возраст (лет/мес)    родственная связь   ФИО члена семьи, за которым осуществляется уход"_cp, 8, 198, 600);
  // The row number ends the control names and sets the height: row 1 is EditLet1 and its
  // neighbours at 222, row 2 stands at 246, clear of the check box at 272.
  for (int i = 1; i <= 2; ++i) {
    const std::string n = std::to_string(i);
    const int top = 198 + i * 24;
    Text(p, ("EditLet" + n).c_str(), 8, top, 30);
    Text(p, ("EditMec" + n).c_str(), 42, top, 30);
    List(p, ("ComboBoxRSV" + n).c_str(), 80, top, 60, ListItems("ComboBoxRSV" + n));
    Text(p, ("EditUH" + n).c_str(), 150, top, 400);
  }
  Check(p, "CheckBox1", "поставлена на учет в ранние сроки беременности (до 12 недель)"_cp, 8, 272, 420);
  Lbl(p, "Отметки о нарушение режима"_cp, 8, 294, 180);
  List(p, "ComboBoxNrRv", 190, 294, 50, ListItems("ComboBoxNrRv"));
  Date(p, "EditDTErr", 250, 294);
  Lbl(p, "Находился в стационаре с "_cp, 8, 318, 160);
  Date(p, "EditHsp1", 170, 318, true);
  Lbl(p, "по"_cp, 272, 318, 16);
  Date(p, "EditHsp2", 290, 318, true);
  Lbl(p, "Дата направления в бюро МСЭ"_cp, 8, 342, 200);
  Date(p, "EditDMSE", 210, 342);
  Lbl(p, "Дата регистрации документов в бюро МСЭ"_cp, 320, 342, 250);
  Date(p, "EditDataMCE", 572, 342);
  Lbl(p, "Освидетельствован в бюро МСЭ"_cp, 8, 366, 200);
  Date(p, "EditOSV", 210, 366);
  Check(p, "CheckBoxMCE", "Установлена/изменена группа инвалидности"_cp, 320, 366, 300);
  Lbl(p, "ОСВОБОЖДЕНИЕ ОТ РАБОТЫ"_cp, 8, 390, 200);
  const char* buttons[] = {"BitBtnUnlock", "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"};
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const int top = 390 + i * 24;
    Date(p, ("EditNch" + n).c_str(), 8, top);
    Date(p, ("EditKon" + n).c_str(), 108, top);
    Text(p, ("EditDoc" + n).c_str(), 210, top, 80);
    Text(p, ("EditDocF" + n).c_str(), 294, top, 120);
    // Two buttons to a row: row 1 takes entries 0 and 1 (BitBtnUnlock, BitBtn1), row 3 takes 4 and
    // 5 (BitBtn4, BitBtn5). DoctorButtonClick gets the name alone, so the order here must agree
    // with the row and doctor it picks for that name.
    const std::string b1 = buttons[(i - 1) * 2], b2 = buttons[(i - 1) * 2 + 1];
    Btn(p, b1.c_str(), "...", 418, top, 22, [this, b1] {
      Card.DoctorButtonClick(b1);
    })->SetHint("Справочник врачей учереждения"_cp);
    Text(p, ("EditDoc" + n + "W").c_str(), 446, top, 80);
    Text(p, ("EditDocF" + n + "W").c_str(), 530, top, 120);
    Btn(p, b2.c_str(), "...", 654, top, 22, [this, b2] {
      Card.DoctorButtonClick(b2);
    })->SetHint("Справочник врачей учереждения"_cp);
  }
  Lbl(p, "ПРИСТУПИТЬ К РАБОТЕ"_cp, 8, 490, 150);
  Date(p, "EditWorkBl", 160, 490, true);
  Lbl(p, "Иное: "_cp, 270, 490, 40);
  List(p, "ComboBoxInoe", 312, 490, 50, ListItems("ComboBoxInoe"));
  Date(p, "EditInoe", 370, 490);
  Lbl(p, "Выдан листок нетрудоспособности (продолжение) №"_cp, 8, 514, 300);
  Text(p, "EditNewBl", 310, 514, 120);
  Lbl(p, "Условия исчисления пособия"_cp, 440, 514, 170);
  List(p, "ComboBoxKod", 612, 514, 50, ListItems("ComboBoxKod"));
  Lbl(p, "Дата начала работы"_cp, 8, 538, 130);
  Date(p, "EditWork", 140, 538);
  Lbl(p, "Продолжительности страхового стажа. всего: "_cp, 250, 538, 260);
  Text(p, "EditAllStrYY", 512, 538, 26);
  Lbl(p, "г."_cp, 540, 538, 14);
  Text(p, "EditAllStrMM", 556, 538, 26);
  Lbl(p, "м.,"_cp, 584, 538, 20);
  Lbl(p, "в том числе нестраховые периоды"_cp, 250, 560, 260);
  Text(p, "EditNetStrYY", 512, 560, 26);
  Text(p, "EditNetStrMM", 556, 560, 26);
}

void TFormMainJob::ChildPage(ui::WinControl* p) {
  Lbl(p, "Дата рождения ребенка "_cp, 8, 8, 150);
  Date(p, "EditDRRW", 160, 8)->OnKeyPress = DateEditKeyPress;
  Lbl(p, "Очередность рождения"_cp, 8, 34, 150);
  Text(p, "LabeledEditLR", 160, 34, 40)->OnKeyPress = KeyPressDigits;
  const std::pair<const char*, std::string_view> names[] = {
      {"LabeledEditF", "Фамилия"_cp}, {"LabeledEditI", "Имя"_cp}, {"LabeledEditO", "Отчество"_cp}};
  for (int i = 0; i < 3; ++i) {
    Lbl(p, names[i].second, 8 + i * 200, 60, 190);
    Text(p, names[i].first, 8 + i * 200, 78, 190);
  }
  Lbl(p, "Свидетельство о рождении"_cp, 8, 106, 200);
  Lbl(p, "Серия"_cp, 8, 126, 50);
  Text(p, "LabeledEditSer", 60, 126, 80);
  Lbl(p, "Номер"_cp, 150, 126, 50);
  Text(p, "LabeledEditNom", 202, 126, 100);
  Lbl(p, "Дата выдачи"_cp, 312, 126, 80);
  Date(p, "LabeledEditDT", 394, 126)->OnKeyPress = DateEditKeyPress;
  Lbl(p, "Отметка о лишении материнства:"_cp, 8, 154, 200);
  List(p, "ComboBoxLIMT", 210, 154, 60, kNoYes);
  Lbl(p, "Приказа о предоставлении отпуска по уходу за ребенком"_cp, 8, 182, 340);
  Lbl(p, "Номер приказа"_cp, 8, 202, 100);
  Text(p, "LabeledEditPrkn", 110, 202, 100);
  Lbl(p, "дата"_cp, 220, 202, 30);
  Date(p, "LabeledEditPrkDT", 252, 202)->OnKeyPress = DateEditKeyPress;
  auto* p7 = RefPanel(this, p, "Panel7", ui::Align::None);
  p7->SetBounds(4, 230, 750, 80);
  named_.push_back(p7);
  Lbl(p7, "Справка о неполучении пособия от"_cp, 4, 4, 220);
  // List checks for this very name to run ComboBoxFMClick; under another name the certificate's
  // fields would no longer follow the choice.
  List(p7, "ComboBoxFM", 226, 4, 80, kFatherMother);
  Lbl(p7, "Серия и номер справки"_cp, 4, 30, 150);
  Text(p7, "LabeledEditFMN", 156, 30, 150);
  Lbl(p7, "Дата выдачи справки"_cp, 320, 30, 130);
  Date(p7, "LabeledEditFMDT", 452, 30);
}

void TFormMainJob::NdflPage(ui::WinControl* p) {
  TBenefitModel& m = Card.Sheet.Calc;
  Lbl(p, "Дата начисления выплаты"_cp, 8, 8, 200);
  Date(p, "EditDtV", 210, 8);
  Lbl(p, "Дата выплаты (дата удержания НДФЛ)"_cp, 8, 34, 200);
  Date(p, "EditDtNal", 210, 34);
  // the two variants one under the other: their captions are long
  auto* r5 = RefRadioAt(this, p, "RadioButton5", "Расчет НДФЛ с учетом предоставляемых льгот (рекомендуется)"_cp, 8, 64,
                        440);
  auto* r6 = RefRadioAt(this, p, "RadioButton6", "Расчет НДФЛ без учета предоставляемых льгот"_cp, 8, 86, 440);
  // This button alone of the two is entered in named_, so the disabled state from the constructor
  // reaches it while RadioButton6 stays available.
  named_.push_back(r5);
  r5->OnClick = [this](ui::Object*) {
    if (!showing_)
      Command([this] {
        // Both flags are written because FromModel shows each button from its own flag.
        Card.Sheet.Calc.RadioButton5 = true;
        Card.Sheet.Calc.RadioButton6 = false;
      });
  };
  r6->OnClick = [this](ui::Object*) {
    if (!showing_)
      Command([this] {
        Card.Sheet.Calc.RadioButton5 = false;
        Card.Sheet.Calc.RadioButton6 = true;
      });
  };
  Btn(p, "ButtonClNdfl", "Расчет НДФЛ"_cp, 8, 112, 120, [this] { Card.Sheet.Calc.ButtonClNdflClick(); });
  // Replaces the handler that Calc has just set: a typed code goes through the card by name
  // instead of straight to the model's Set.
  Calc(p, "EditKNDFL", 8, 140, 50, m.EditKNDFL)->OnChange = [this](ui::Object*) {
    if (!showing_) Command([this] { Card.EditSet("EditKNDFL", Find<ui::Edit>("EditKNDFL")->Text()); });
  };
  Calc(p, "EditNNDFL", 62, 140, 200, m.EditNNDFL);
  Btn(p, "ButtonNDFL", "Удержание"_cp, 266, 140, 80, [this] {
    Card.Sheet.Calc.ButtonNDFLClick();
    // A code changed by ButtonNDFLClick reaches the edit through FromModel, where showing_ keeps
    // the edit's handler quiet, so the card is told of it here.
    Card.EditKNDFLChange();
  });
  Lbl(p, "Сумма НДФЛ"_cp, 8, 168, 80);
  Calc(p, "EditSNDFL", 90, 168, 80, m.EditSNDFL)->OnKeyPress = KeyPressInteger;
  RefLabelAt(this, p, "Label80", "", 136, 118, 40);  // beside the button, not under it
}

// The path of a user's action: run it on the model, redraw, then go where the model asks. A page
// or focus left from an earlier action is cleared first, or it would move the user again.
void TFormMainJob::Command(const std::function<void()>& run) {
  TBenefitModel& m = Card.Sheet.Calc;
  m.Focus.clear();
  m.Page.clear();
  run();
  FromModel();
  if (!m.Page.empty())
    for (int i = 0; i < PageControl1->PageCount(); ++i) {
      ui::TabSheet* page = PageControl1->Page(i);
      // The model may name a page by its control name or by its caption, so both are compared.
      if (page->Name() == m.Page || page->Caption() == m.Page) PageControl1->SetActivePage(page);
    }
  if (m.Focus.empty()) return;
  // The focus comes last because a control that is disabled, hidden or on another page could not
  // take it before the redraw and the page change. A name that is not found, or is no window
  // control, is passed over.
  if (auto* c = dynamic_cast<ui::WinControl*>(FindDeep(m.Focus)); c && c->CanFocus()) c->SetFocus();
}

void TFormMainJob::FromModel() {
  // Raised before the first write and lowered after the last; a setter moved outside this span
  // could call a handler and be stored as the user's input.
  showing_ = true;
  const TSheetModel& s = Card.Sheet;
  const TBenefitModel& m = s.Calc;
  // Edits made by Calc are read through their member, those made by Text or Date through the card
  // by name.
  for (const TBound& b : edits_) b.Edit->SetText(b.Member ? *b.Member : Card.EditText(b.Edit->Name()));
  for (ui::ComboBox* c : lists_) c->SetItemIndex(s.ItemOf(c->Name()));
  for (ui::CheckBox* c : checks_) c->SetChecked(s.Checked(c->Name()));
  for (ui::Control* c : named_) {
    c->SetVisible(m.Shown(c->Name()));
    c->SetEnabled(m.Enabled(c->Name()));
  }
  for (auto& [edit, picker] : pickers_)
    if (const ui::Date d = DateOf(Card.PickerDate(edit)); !d.Empty()) picker->SetDate(d);
  ComboBox1->SetItemIndex(m.ComboBox1);
  Find<ui::Label>("LabelKodOtd")->SetCaption(s.LabelKodOtd);
  Find<ui::Label>("LabelCod")->SetCaption(s.LabelCod);
  Find<ui::Label>("Label20")->SetCaption(m.Label20);
  Find<ui::Label>("Label21")->SetCaption(m.Label21);
  Find<ui::Label>("LabelNazVpl")->SetCaption(m.LabelNazVpl);
  Find<ui::Label>("Label80")->SetCaption(Card.Label80);
  Find<ui::RadioButton>("RadioButton3")->SetCaption(m.RadioButton3Caption);
  Find<ui::RadioButton>("RadioButton4")->SetCaption(m.RadioButton4Caption);
  // The two lower year buttons repeat the captions of the upper two: ButtonK3 follows ButtonK1,
  // ButtonK4 follows ButtonK2.
  for (const char* b : {"ButtonK1", "ButtonK3"}) Find<ui::Button>(b)->SetCaption(m.ButtonK1);
  for (const char* b : {"ButtonK2", "ButtonK4"}) Find<ui::Button>(b)->SetCaption(m.ButtonK2);
  Find<ui::Button>("ButtonV1")->SetCaption(m.ButtonV1);
  Find<ui::Button>("ButtonV2")->SetCaption(m.ButtonV2);
  Find<ui::RadioButton>("RadioButton1")->SetChecked(m.RadioButton1);
  Find<ui::RadioButton>("RadioButton2")->SetChecked(!m.RadioButton1);
  Find<ui::RadioButton>("RadioButton3")->SetChecked(m.RadioButton3);
  Find<ui::RadioButton>("RadioButton4")->SetChecked(m.RadioButton4);
  Find<ui::RadioButton>("RadioButton5")->SetChecked(m.RadioButton5);
  Find<ui::RadioButton>("RadioButton6")->SetChecked(m.RadioButton6);
  Find<ui::RadioButton>("RadioButtonOsn")->SetChecked(s.Checked("RadioButtonOsn"));
  Find<ui::RadioButton>("RadioButtonSvm")->SetChecked(!s.Checked("RadioButtonOsn"));
  // The plain colour is written back as well, so the yellow goes away once the model drops the
  // flag.
  Find<ui::Edit>("EditProd")->SetColor(m.EditProdYellow ? ui::clr::Yellow : ui::clr::Window);
  // An empty caption means no change, and the page keeps the one it has.
  if (!m.RegisterCaption.empty()) PageControl1->Page(1)->SetCaption(m.RegisterCaption);
  ButtonBestor->SetCaption(s.BestorCaption());
  BitBtnSave->SetCaption(s.CardCaption());
  BitBtnCancel->SetEnabled(s.CancelEnabled);
  // While the model is busy the whole window is disabled, so no second command can be given from
  // it; the redraw after Busy ends enables it again.
  SetEnabled(!m.Busy);
  showing_ = false;
}

void TFormMainJob::FormActivate() {
  // Run as a Command so that the page and focus chosen by the card's activation are carried out.
  Command([this] { Card.FormActivate(); });
}

void TFormMainJob::BitBtnOKClick() {
  bool passed = false;
  // On a failed check Command has already shown the page and control at fault. The window stays
  // open, since the modal result is set only after a pass.
  Command([&] { passed = Card.CheckCard(); });
  if (passed) SetModalResult(ui::mrOk);
}

void TFormMainJob::BButtonRTFClick() {
  bool passed = false;
  Command([&] { passed = Card.CheckCard(); });
  // The print starts after Command has finished, so the window is already redrawn and the model is
  // not in the middle of a change.
  if (passed && Document) Document(*this);
}

void TFormMainJob::ButtonHelp1Click() {
  // Shown without Command, as the reference hands nothing back to the model.
  brenik::TFormSp_Raz form(nullptr);
  form.ShowModal();
}

void TFormMainJob::ButtonHelp2Click() {
  int number = 0;
  bool shown = false;
  // Without a reason this Command puts the focus on the reason list and the reference is not
  // opened. Otherwise number is set before the window needs it.
  Command([&] { shown = Card.ButtonHelp2Click(number); });
  if (!shown) return;
  brenik::TFormSpr_Day form(nullptr);
  form.Reason = number;
  form.ShowModal();
}

}  // namespace brenik16
