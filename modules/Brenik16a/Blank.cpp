/*
 * Turns what the user enters for one item of the application into a single line of text.
 * BlankSetup lays out a TBlankModel for the item's code; TFormBlank paints that model with
 * ModelShow and reads the controls back with Take. A button handler therefore takes first, lets
 * the model act, then repaints or closes the window. BlankRun works on a copy of the caller's
 * model and copies it back however the window was closed, so the caller has to look at the
 * returned flag before using Result.
 */
#include "modules/Brenik16a/Blank.h"

#include <memory>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Brenik/RefForms.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace brenik16 {

namespace ui = plat::ui;

namespace {
std::vector<std::string> Texts(std::initializer_list<std::string_view> texts) { return {texts.begin(), texts.end()}; }
}  // namespace

// The order matters: BitBtnOKClick writes the chosen index plus one as the status number, so each
// entry must stand at the place its quoted digit names. The list is built on the first call and
// kept.
const std::vector<std::string>& BlankStatuses() {
  static const std::vector<std::string> s = Texts(
      {"\"1\"-получатель постоянно проживает(работает) на тер-ри зоны проживания с правом на отселение"_cp,
       "\"2\"-получатель постоянно проживает(работает) на тер-ри зоны проживания с льготным социально-экономическим статусом"_cp,
       "\"3\"-получатель постоянно проживает(работает) на тер-ри зоны отселения до переселения в другие районы"_cp,
       "\"4\"-получатель проживает в населенных пунктах,подвергшихся радиоактивному загрезнению вследствии аварии в 1957 г..."_cp});
  return s;
}

// The chosen word itself, not its number, goes in brackets behind the first child's name.
const std::vector<std::string>& BlankOrders() {
  static const std::vector<std::string> s = Texts({"Первый"_cp, "Второй"_cp, "Третий"_cp, "Четвертый"_cp, "Пятый"_cp,
                                                   "Шестой"_cp, "Седьмой"_cp, "Восьмой"_cp, "Девятый"_cp,
                                                   "Десятый"_cp});
  return s;
}

namespace {
// Replaces the whole pair n (1 to 6, slot 0 stays unused), so a text already there is lost. Pairs
// that are not passed here keep the default and remain hidden.
void Show(TBlankModel& m, int n, std::string_view caption, std::string_view text = {}, bool readOnly = false) {
  m.Pair[std::size_t(n)] = {std::string(caption), std::string(text), true, readOnly};
}
}  // namespace

// An unknown code gives a model with only Code set: no caption, no pair, no list. In every case no
// list entry is chosen at first.
TBlankModel BlankSetup(int code, std::string_view period, std::string_view birth) {
  TBlankModel m;
  m.Code = code;
  switch (code) {
    case kBlankRadiation:
      m.Caption = "16. Лицо подвегшееся воздействию радиации вследствии катастроф..."_cp;
      Show(m, 1, "Вид документа"_cp);
      Show(m, 2, "Реквизиты документа"_cp);
      m.ComboShown = true;
      m.ComboItems = BlankStatuses();
      break;
    case kBlankLeaveOrder:
      m.Caption = "17. N и дата приказ о предоставлении отпуска по уходу за ребенком"_cp;
      Show(m, 1, "Номер приказа"_cp);
      Show(m, 2, "Дата приказа"_cp);
      // Read-only because the period comes from the sheet; it still enters the result as the third
      // text.
      Show(m, 3, "Начало и конец отпуска по уходу"_cp, period, true);
      break;
    case kBlankChildren:
      m.Caption = "18. Ф.И.О. ребенка (детей) за которым осуществляется уход, с ...."_cp;
      Show(m, 1, "Фамилия"_cp);
      Show(m, 2, "Имя"_cp);
      Show(m, 3, "Отчество"_cp);
      m.ComboShown = true;
      m.ComboCaption = "Очередность рождения(усыновления)"_cp;
      m.ComboItems = BlankOrders();
      m.ChildrenShown = true;
      break;
    case kBlankDeprived:
      m.Caption = "19. Отметка о лишении матери родительских прав в отношении ...."_cp;
      Show(m, 1, "Фамилия"_cp);
      Show(m, 2, "Имя"_cp);
      Show(m, 3, "Отчество"_cp);
      m.ChildrenShown = true;
      break;
    case kBlankReplaceOrder:
      m.Caption = "20. N и дата приказа о замене послеродового отпуска по уходу ...."_cp;
      Show(m, 1, "Номер приказа"_cp);
      Show(m, 2, "Дата"_cp);
      Show(m, 3, "Дата рождения"_cp, birth, true);
      break;
    case kBlankDocuments:
      m.Caption = "21.Наименование и реквизиты документов, представленных для назначения пособия"_cp;
      Show(m, 1, "Заявление"_cp, "Заявление о назначении пособия"_cp);
      Show(m, 2, "Документ о рождении"_cp, "Свидетельство о рождении"_cp);
      Show(m, 3, "Серия и номер"_cp);
      Show(m, 4, "Справка не получении пособия"_cp);
      Show(m, 5, "Справка со второго места работы"_cp);
      break;
    case kBlankContract:
      m.Caption = "Срок действия трудового договора менее 6 мес."_cp;
      Show(m, 1, "Начало срочного трудового договора"_cp);
      Show(m, 2, "Конец срочного трудового договора"_cp);
      // Pair 4 is used and pair 3 left hidden, which sets this date apart from the two contract
      // dates. When it is filled, the result holds it alone.
      Show(m, 4, "В случай заболевания дата\rначала работы"_cp);
      break;
    default: break;
  }
  return m;
}

std::string TBlankModel::E(int n) const { return StrTrim(Pair[std::size_t(n)].Text); }

// With nothing chosen the index is -1 and the text is empty, so the bounds test also covers the
// normal starting state.
std::string TBlankModel::Chosen() const {
  return ComboIndex >= 0 && ComboIndex < int(ComboItems.size()) ? ComboItems[std::size_t(ComboIndex)] : "";
}

// Moves the child in the edits to the list; without a first name nothing happens. Surname and
// patronymic stay in the edits, so a brother or sister needs only the new first name.
void TBlankModel::ButtonChildClick() {
  if (E(2).empty()) return;
  const std::string name = E(1) + " " + E(2) + " " + E(3);
  if (Code == kBlankDeprived) {
    Children.push_back(name);
    Pair[2].Text.clear();
    return;
  }
  if (Code != kBlankChildren) return;
  // The drop-down list being shown marks the first child, whose line ends with the order of birth,
  // as in "Иванов Петр Ильич(Первый)". Later children carry the kind and details of their birth
  // document from pairs 5 and 6 instead.
  Children.push_back(ComboShown ? name + "(" + Chosen() + ")" : name + "(" + E(5) + " " + E(6) + " )");
  for (int n : {2, 4, 5, 6}) Pair[std::size_t(n)].Text.clear();
  // From here on the dialog is in its form for further children; BitBtnOKClick reads the same flag
  // to choose the ending of the last child's line.
  ComboShown = false;
  Pair[5].Caption = "Вид документа о рождении"_cp;
  Pair[5].Shown = true;
  Pair[6].Caption = "Реквизиты документа"_cp;
  Pair[6].Shown = true;
}

void TBlankModel::BitBtnOKClick() {
  std::string r;
  switch (Code) {
    case kBlankRadiation:
      // Index 0 with the texts "A" and "B" gives "1(A B)". Without a chosen status the dashes
      // stand alone and both texts are left out.
      r = ComboIndex < 0 ? "-----" : IntToText(ComboIndex + 1) + "(" + E(1) + " " + E(2) + ")";
      break;
    case kBlankLeaveOrder:
    case kBlankReplaceOrder: r = E(1) + " " + E(2) + " (" + E(3) + ")"; break;
    case kBlankChildren: {
      MsgOK("ListBoxChild.Items.Count", "Продолжить"_cp, IntToText(std::int64_t(Children.size())));
      for (const std::string& line : Children) r += line + " ";
      // each child once: the list, then the one in the edits
      const std::string name = E(1) + " " + E(2) + " " + E(3);
      r += ComboShown ? name + "(" + Chosen() + ")" : name + "(" + E(5) + " " + E(6) + ")";
      break;
    }
    case kBlankDeprived:
      // The listed children come first, the one in the edits last: with A and B listed and C typed
      // the line is "A ,B ,C".
      for (std::size_t i = 0; i < Children.size(); ++i) r += (i ? " ," : "") + Children[i];
      if (!Children.empty()) r += " ,";
      r += E(1) + " " + E(2) + " " + E(3);
      break;
    case kBlankDocuments:
      r = E(1) + ";" + E(2) + " " + E(3) + ";" + E(4);
      // The fifth text brings its own semicolon, so an empty one leaves no trailing separator; the
      // fourth's semicolon is written in any case.
      if (!E(5).empty()) r += ";" + E(5);
      break;
    case kBlankContract: r = E(4).empty() ? E(1) + "," + E(2) : E(4); break;
    default: break;
  }
  Result = r;
  Accepted = true;
}

// Creates all six pairs whatever the item, 36 apart: the sixth starts at 12 + 5 * 36 = 192, just
// above the list at 226. The model is still empty here, so the last call hides them until a set-up
// model is shown.
TFormBlank::TFormBlank(ui::Component* owner) : Form(owner) {
  brenik::DialogLook(*this, "FormBlank", "", 465, 393);
  for (int n = 1; n <= 6; ++n) {
    const int top = 12 + (n - 1) * 36;
    LabelBlank[std::size_t(n)] = RefLabelAt(this, this, "LabelBlank" + std::to_string(n), "", 8, top, 200);
    Edit[std::size_t(n)] = RefEditAt(this, this, "Edit" + std::to_string(n), 212, top, 244);
  }
  LabelSt = RefLabelAt(this, this, "LabelSt", "", 8, 228, 200);
  ComboBoxSt = new ui::ComboBox(this);
  ComboBoxSt->SetName("ComboBoxSt");
  ComboBoxSt->SetParent(this);
  ComboBoxSt->SetBounds(212, 226, 244, 21);
  ComboBoxSt->Style = ui::ComboStyle::DropDownList;
  ButtonChild = RefButtonAt(this, this, "ButtonChild", "Добавить в список детей"_cp, 8, 256, 200);
  ButtonChild->OnClick = [this](ui::Object*) { ButtonChildClick(); };
  ListBoxChild = new ui::ListBox(this);
  ListBoxChild->SetName("ListBoxChild");
  ListBoxChild->SetParent(this);
  ListBoxChild->SetBounds(212, 256, 244, 84);
  auto* panel = RefPanel(this, this, "PanelDown", ui::Align::Bottom);
  panel->SetHeight(40);
  BitBtnOK = RefButton(this, panel, "BitBtnOK", "Сохранить"_cp, {}, 0, 90);
  BitBtnOK->SetDefault(true);
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  BitBtnCancel = RefButton(this, panel, "BitBtnCancel", "Отменить"_cp, {}, 0, 90);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->OnClick = [this](ui::Object*) { Model.BitBtnCancelClick(); };
  RefButtonsFromRight(panel, BitBtnOK, BitBtnCancel);
  ModelShow();
}

void TFormBlank::ModelShow() {
  SetCaption(Model.Caption);
  for (std::size_t n = 1; n <= 6; ++n) {
    const TBlankPair& p = Model.Pair[n];
    LabelBlank[n]->SetCaption(p.Caption);
    LabelBlank[n]->SetVisible(p.Shown);
    Edit[n]->SetText(p.Text);
    Edit[n]->SetReadOnly(p.ReadOnly);
    Edit[n]->SetVisible(p.Shown);
  }
  LabelSt->SetCaption(Model.ComboCaption);
  // The radiation item has a list but no caption for it, so its label stays hidden.
  LabelSt->SetVisible(Model.ComboShown && !Model.ComboCaption.empty());
  ComboBoxSt->Items().Clear();
  for (const std::string& item : Model.ComboItems) ComboBoxSt->Items().Add(item);
  // Set after the items are refilled, because the index refers to the new list.
  ComboBoxSt->SetItemIndex(Model.ComboIndex);
  ComboBoxSt->SetVisible(Model.ComboShown);
  ButtonChild->SetVisible(Model.ChildrenShown);
  ListBoxChild->Items().Clear();
  for (const std::string& line : Model.Children) ListBoxChild->Items().Add(line);
  ListBoxChild->SetVisible(Model.ChildrenShown);
}

// Reads hidden edits too; they return what ModelShow put there, so nothing is lost. It must run
// before a model handler, which would otherwise work on the texts of the last painting.
void TFormBlank::Take() {
  for (std::size_t n = 1; n <= 6; ++n) Model.Pair[n].Text = Edit[n]->Text();
  Model.ComboIndex = ComboBoxSt->ItemIndex();
}

void TFormBlank::ButtonChildClick() {
  Take();
  Model.ButtonChildClick();
  // Shows what the model changed: the emptied first name, the new list line and, after the first
  // child, pairs 5 and 6 in place of the drop-down list.
  ModelShow();
}

void TFormBlank::BitBtnOKClick() {
  Take();
  Model.BitBtnOKClick();
  SetModalResult(ui::mrOk);
}

bool BlankRun(TBlankModel& model) {
  auto f = std::make_unique<TFormBlank>();
  f->Model = model;
  // Cleared so that a model saved once before does not count as saved again when the window is
  // closed without a button.
  f->Model.Accepted = false;
  f->ModelShow();
  f->ShowModal();
  // After a cancel the model still holds the children added with the button, but not the texts
  // typed since the last Take.
  model = f->Model;
  return model.Accepted;
}

}  // namespace brenik16
