/*
 * Builds and runs a declaration window over a TD060Model, with fields on two pages and a section
 * list on each of two more. A user's action goes through Act, which calls the model and then Sync,
 * which copies the model's state back to the controls; syncing_ keeps the changes made by Sync
 * from being taken for the user's. The lists' sort order and selection travel the other way, from
 * the controls into the model through ListRead. The controls must be built before Bind looks them
 * up by name, and the lists before the first Sync. D060Run makes the form, sets its options and
 * calls Execute, which opens the model, shows the window modally and closes the model with the
 * outcome.
 */
#include "modules/Gorva617a/D060.h"

#include <vector>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/modules/bindings/DllGavro08a.h"
#include "modules/Gorva617a/D060Check.h"
#include "modules/Gorva617a/D060Fields.h"
#include "modules/Gorva617a/D060FileForm.h"
#include "modules/Gorva617a/Razd1.h"
#include "modules/Gorva617a/Razd2.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/codepage.h"

using namespace reportui;

namespace {

// The pictures of the window, by their numbers in the lists' image list:
// the sort arrows, a line, the green plus; then the buttons'.
constexpr std::string_view kPictures[10] = {"Image09",      "Image90",       "ImageCardNormal", "ImagePlus",
                                            "ImageCardAdd", "ImageCardEdit", "ImageCardDel",    "ImageSeparate",
                                            "ImageMerge",   "ImageV"};
// Each value is an index into kPictures and so into pictures_: kPicAdd is 4, ImageCardAdd. The
// lists receive just the leading pictures, so kPicNormal must stay below 3 and kPicPlus below 4.
enum { kPicNormal = 2, kPicPlus = 3, kPicAdd = 4, kPicEdit, kPicDel, kPicSeparate, kPicMerge, kPicV };

// Labels end at 8 + 300 = 308, which leaves 8 pixels before the controls at 316.
constexpr int kRowHeight = 26, kLabelLeft = 8, kLabelWidth = 300, kControlLeft = 316;

// Rows appear on the page in this order. The control's name is also its key in the model, and a
// name starting with "Combo" makes a combo box. A null label marks the check box row, and the last
// field names an optional information label to the right.
const TPageRow kSenderRows[] = {
    {"LabelFNSK", "Налоговый орган-получатель"_cp, "EditFNSK", 60},
    {"LabelFNSA", "Налоговый орган (промежуточный)"_cp, "EditFNSA", 60},
    {"LabelType", "Налогоплательщик"_cp, "ComboBoxType", 300},
    {"LabelNameUL", "Наименование организации"_cp, "EditNameUL", 440},
    {"LabelName0", "Фамилия"_cp, "EditName0", 220},
    {"LabelName1", "Имя"_cp, "EditName1", 220},
    {"LabelName2", "Отчество"_cp, "EditName2", 220},
    {"LabelINN", "ИНН"_cp, "EditINN", 120, "LabelINNInfo"},
    {"LabelKPP", "КПП"_cp, "EditKPP", 120, "LabelKPPinfo"},
    {"LabelOKTMO", "ОКТМО"_cp, "EditOKTMO", 120},
    {"LabelTel", "Номер контактного телефона"_cp, "EditTel", 220},
    {"LabelReorg", "Форма реорганизации, ликвидации (код)"_cp, "ComboBoxReorg", 300},
    {"LabelReorgINN", "ИНН реорганизованной организации"_cp, "EditReorgINN", 120, "LabelReorgINNinfo"},
    {"LabelReorgKPP", "КПП реорганизованной организации"_cp, "EditReorgKPP", 120, "LabelReorgKPPinfo"},
    {"LabelPodpisant", "Подписант"_cp, "ComboBoxPodpisant", 440},
    {"LabelPodpisantName0", "Фамилия подписанта"_cp, "EditPodpisantName0", 220},
    {"LabelPodpisantName1", "Имя подписанта"_cp, "EditPodpisantName1", 220},
    {"LabelPodpisantName2", "Отчество подписанта"_cp, "EditPodpisantName2", 220},
    {"LabelAgentDoc", "Документ о полномочиях представителя"_cp, "EditAgentDoc", 440},
    {"LabelAgentType", "Представитель"_cp, "ComboBoxAgentType", 300},
    {"LabelAgentUL", "Наименование организации-представителя"_cp, "EditAgentUL", 440},
    {nullptr, "В имени файла ИНН/КПП представителя"_cp, "CheckBoxAgentINNKPP", 440},
    {"LabelAgentINN", "ИНН представителя"_cp, "EditAgentINN", 120, "LabelAgentINNinfo"},
    {"LabelAgentKPP", "КПП представителя"_cp, "EditAgentKPP", 120, "LabelAgentKPPinfo"},
};

// EditDate must stay the fourth row, because BuildForm places LabelDateInfo beside it by a fixed
// row number.
const TPageRow kFormRows[] = {
    {"LabelApp", "Версия передающей программы"_cp, "EditApp", 300},
    {"LabelFormatVer", "Версия формата"_cp, "EditFormatVer", 60},
    {"LabelKND", "Код формы отчетности по КНД"_cp, "EditKND", 80},
    {"LabelDate", "Дата документа"_cp, "EditDate", 90},
    {"LabelPeriod", "Период"_cp, "ComboBoxPeriod", 440},
    {"LabelYear", "Отчетный год"_cp, "EditYear", 60},
    {"LabelNum", "Номер корректировки"_cp, "EditNum", 60},
    {"LabelKodPlace", "Код места представления"_cp, "ComboBoxKodPlace", 440},
};

struct TTotalRow {
  // The edit's name is its key in the model, and its part after "Edit" also names the row's two
  // labels.
  const char* edit;
  std::string_view line, caption;
};
const TTotalRow kTotals[] = {{"Edit060", "0&60"_cp, "Количество физических лиц, получивших доход"_cp},
                             {"Edit070", "070", "Сумма удержанного налога"_cp},
                             {"Edit080", "080", "Сумма налога, не удержанная налоговым агентом"_cp},
                             {"Edit090", "090", "Сумма налога, возвращенная налоговым агентом"_cp}};

// The controls that clear the form's memo when left.
constexpr std::string_view kMemoClearers[] = {"EditApp",  "EditFormatVer", "EditKND",          "EditDate",
                                              "EditYear", "EditNum",       "ComboBoxKodPlace", "ComboBoxPeriod"};

void LabelColour(ui::Label* label, ui::Color colour) {
  if (!label) return;
  // The font is copied, recoloured and set back whole. Sync calls this after each action, so a
  // label that already has the colour is left alone.
  ui::Font f = label->GetFont();
  if (f.color == colour) return;
  f.color = colour;
  label->SetFont(f);
}

}  // namespace

// ---------------------------------------------------------------- building

TFormD060::TFormD060(THeadVar& var, ui::Component* owner) : TQzFormMain(owner), Model(var) {
  SetName("FormD060");
  SetCaption("Декларация"_cp);
  Position = ui::FormPosition::ScreenCenter;
  // The window takes 1000 by 800 but no more than the screen: on a screen of 1280 by 720 it
  // becomes 1000 by 720.
  SetBounds(0, 0, std::min(ui::Scr().Width(), 1000), std::min(ui::Scr().Height(), 800));
  SetConstraints({.minWidth = 700, .minHeight = 440});
  // Loaded before BuildBottom, which already puts one of them on the OK button.
  for (std::size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = Picture(kPictures[i]);
  BuildBottom();
  PageControl1 = New<ui::PageControl>(this, this, "PageControl1", "", 0, 0, 100, 100);
  PageControl1->SetAlign(ui::Align::Client);
  PageControl1->SetHint("Декларируемая информация"_cp);
  auto page = [this](const char* name, std::string_view caption) { return NewPage(this, PageControl1, name, caption); };
  TabSheetFirm = page("TabSheetFirm", "Отпра&витель"_cp);
  TabSheetForm = page("TabSheetForm", "Описание &формы"_cp);
  TabSheetR1 = page("TabSheetR1", "Раздел &1"_cp);
  TabSheetR2 = page("TabSheetR2", "Раздел &2"_cp);
  BuildSender(TabSheetFirm);
  BuildForm(TabSheetForm);
  BuildSections();
  // Bind uses the controls it finds without a null check, so all pages must be built by now.
  // ListsMake then creates Razd1 and Razd2, which the closing Sync needs.
  Bind();
  ListsMake();
  PageControl1->SetActivePage(TabSheetFirm);
  Sync();
}

TFormD060::~TFormD060() {
  // These callbacks reach back into the form, so they are cleared before its parts go. The three
  // extra buttons sit on Razd2's button panel, so their pointers are dropped before Razd2 is
  // destroyed.
  OnCloseQuery = nullptr;
  Model.OnSort = nullptr;
  Model.Editors = {};
  BitBtnSeparate = BitBtnMerge = BitBtnV = nullptr;
  Razd2.reset();
  Razd1.reset();
}

void TFormD060::BuildBottom() {
  PanelDown = NewPanel(this, this, "PanelDown", ui::Align::Bottom, 40);
  // Each button moves this by its width and a gap of 4, so the four start at 4, 98, 192 and 286
  // and the check box lands at 404.
  int left = 4;
  auto bottom = [&](const char* name, std::string_view caption, int width) {
    auto* b = NewButton(this, PanelDown, name, caption, left, 8, width);
    left += width + 4;
    return b;
  };
  BitBtnFile = bottom("BitBtnFile", "Фа&йл"_cp, 90);
  BitBtnImport = bottom("BitBtnImport", "И&мпорт"_cp, 90);
  BitBtnZero = bottom("BitBtnZero", "Нулев&ой"_cp, 90);
  BitBtnPeriod = bottom("BitBtnPeriod", "След. &период"_cp, 110);
  CheckBoxLog = New<ui::CheckBox>(this, PanelDown, "CheckBoxLog", "", left + 4, 12, 20, 17);
  BitBtnOK = NewButton(this, PanelDown, "BitBtnOK", "Сохранить"_cp, 0, 8, 110, "Закрыть и сохранить все изменения"_cp);
  BitBtnOK->SetGlyph(pictures_[kPicV]);
  BitBtnCancel = NewButton(this, PanelDown, "BitBtnCancel", "Отменить"_cp, 0, 8, 110,
                           "Закрыть с отменой всех изменений"_cp);
  BitBtnCancel->SetCancel(true);
  // Cancel is placed first because OK is measured from its left edge. With a client width of 1000
  // Cancel stands at 886 and OK at 772; the right anchors then keep them at the edge when the
  // window is resized.
  BitBtnCancel->SetLeft(PanelDown->ClientWidth() - BitBtnCancel->Width() - 4);
  BitBtnOK->SetLeft(BitBtnCancel->Left() - BitBtnOK->Width() - 4);
  BitBtnOK->SetAnchors(ui::akTop | ui::akRight);
  BitBtnCancel->SetAnchors(ui::akTop | ui::akRight);

  PanelChDir = NewPanel(this, this, "PanelChDir", ui::Align::Bottom, 30);
  auto* label = NewLabel(this, PanelChDir, "LabelChDir", " Возможен Импорт из особой Базы Данных: "_cp, 4, 8);
  ComboBoxChDir = NewCombo(this, PanelChDir, "ComboBoxChDir", label->Left() + label->Width() + 4, 4, 100, {});
  ComboBoxChDir->SetWidth(PanelChDir->ClientWidth() - ComboBoxChDir->Left() - 4);
  ComboBoxChDir->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  // The panel stays hidden until Sync finds entries in the model's ChDirItems.
  PanelChDir->SetVisible(false);
  PanelChDir->SetEnabled(false);
}

void TFormD060::BuildSender(ui::TabSheet* page) {
  const TSenderBar bar = SenderBarMake(this, page, "Организаци&я / ИП"_cp, 140, false);
  PanelFirm = bar.Panel;
  BitBtnFirm = bar.Choose;
  BitBtnFirmClear = bar.Clear;
  EditFirm = bar.Shown;
  ScrollBoxFirm = New<ui::ScrollBox>(this, page, "ScrollBoxFirm", "", 0, 0, 100, 100);
  ScrollBoxFirm->SetAlign(ui::Align::Client);
  int top = 6;
  // Every row, the check box included, takes one step of kRowHeight, so EditINN, the eighth,
  // stands at 6 + 7 * 26 = 188.
  for (const TPageRow& r : kSenderRows) {
    if (r.label == nullptr) {
      CheckBoxAgentINNKPP = New<ui::CheckBox>(this, ScrollBoxFirm, r.control, r.caption, kControlLeft, top, r.width,
                                              17);
    } else {
      NewLabel(this, ScrollBoxFirm, r.label, r.caption, kLabelLeft, top + 3, kLabelWidth);
      // The result of ComboOf is dereferenced at once, so a "Combo" row must name a combo the
      // model knows.
      if (std::string_view(r.control).starts_with("Combo"))
        NewCombo(this, ScrollBoxFirm, r.control, kControlLeft, top, r.width, *Model.ComboOf(r.control)->Items);
      else New<ui::Edit>(this, ScrollBoxFirm, r.control, "", kControlLeft, top, r.width);
      // The text is a placeholder until Sync writes the model's caption over it.
      if (r.info) NewLabel(this, ScrollBoxFirm, r.info, "___", kControlLeft + r.width + 8, top + 3);
    }
    top += kRowHeight;
  }
}

void TFormD060::BuildForm(ui::TabSheet* page) {
  MemoForm = New<ui::Memo>(this, page, "MemoForm", "", 0, 0, 100, 90);
  MemoForm->SetAlign(ui::Align::Bottom);
  // The memo shows the model's text and takes no input, so it is also left out of the tab order.
  MemoForm->SetReadOnly(true);
  MemoForm->TabStop = false;
  auto* panel = NewPanel(this, page, "PanelForm", ui::Align::Client, 0);
  int top = 8;
  for (const TPageRow& r : kFormRows) {
    NewLabel(this, panel, r.label, r.caption, kLabelLeft, top + 3, kLabelWidth);
    if (std::string_view(r.control).starts_with("Combo"))
      NewCombo(this, panel, r.control, kControlLeft, top, r.width, *Model.ComboOf(r.control)->Items);
    else New<ui::Edit>(this, panel, r.control, "", kControlLeft, top, r.width);
    top += kRowHeight;
  }
  // These three are not in Bind's list of edits either: their text comes from the model through
  // Sync and is not sent back.
  for (const char* ro : {"EditApp", "EditFormatVer", "EditKND"}) EditControl(ro)->SetReadOnly(true);
  // The date edit is 90 wide, so 98 leaves a gap of 8, and the top is that of the fourth row: 8 +
  // 3 * 26 + 3 = 89.
  LabelDateInfo = NewLabel(this, panel, "LabelDateInfo", "", kControlLeft + 98, 8 + 3 * kRowHeight + 3, 120);
}

void TFormD060::BuildSections() {
  LabelR1a = NewLabel(this, TabSheetR1, "LabelR1a", "Раздел 1. Обобщенные показатели"_cp, 0, 0, 100);
  LabelR1a->SetAlign(ui::Align::Top);
  LabelR1a->SetWordWrap(true);
  LabelR1a->SetAutoSize(true);
  // The height allows for four rows of kTotals, 4 * 26 + 8 = 112; a fifth row would need a taller
  // panel.
  PanelR1Down = NewPanel(this, TabSheetR1, "PanelR1Down", ui::Align::Bottom, 4 * kRowHeight + 8);
  int top = 4;
  for (const TTotalRow& t : kTotals) {
    auto* edit = New<ui::Edit>(this, PanelR1Down, t.edit, "", 440, top, 100);
    edit->TextAlignment = ui::Alignment::Right;
    // Adding 4 to the pointer skips "Edit", so Edit070 gives LabelCaption070 here and Label070
    // below.
    NewLabel(this, PanelR1Down, std::string("LabelCaption") + (t.edit + 4), t.caption, 8, top + 3, 380);
    auto* line = NewLabel(this, PanelR1Down, std::string("Label") + (t.edit + 4), t.line, 400, top + 3);
    // The accelerator in a line's label, where it has one, moves the focus to this edit.
    line->FocusControl = edit;
    top += kRowHeight;
  }
  PanelR1 = NewPanel(this, TabSheetR1, "PanelR1", ui::Align::Client, 0);

  LabelR2a = NewLabel(this, TabSheetR2, "LabelR2a",
                      "Раздел 2. Даты и суммы фактически полученных доходов и удержанного налога на доходы "_cp
                      "физических лиц"_cp,
                      0, 0, 100);
  LabelR2b = NewLabel(
      this, TabSheetR2, "LabelR2b",
      "Внимание! В Разделе 2 могут быть все сведения с начала года, но выгружаться в файл (отражаться в декларации) "_cp
      "будут только выделенные записи (у которых в соответствующем столбце указан \"зеленый плюс\"). Выделить "_cp
      "запись (или снять выделение) можно при исправлении (атрибут \"Отражать сведения в декларации\"). Быстрое "_cp
      "выделение записей, соответствующих отчетному периоду, можно выполнить кнопкой \"Соответств.\""_cp,
      0, 20, 100);
  for (ui::Label* l : {LabelR2a, LabelR2b}) {
    l->SetAlign(ui::Align::Top);
    l->SetWordWrap(true);
    l->SetAutoSize(true);
  }
  PanelR2Down = NewPanel(this, TabSheetR2, "PanelR2Down", ui::Align::Bottom, 30);
  NewLabel(this, PanelR2Down, "LabelR2Down", "Суммы дохода и налога, выбранные для отражения в декларации, всего"_cp, 8,
           8);
  EditR2DownSum = New<ui::Edit>(this, PanelR2Down, "EditR2DownSum", "", 460, 4, 110);
  EditR2DownTax = New<ui::Edit>(this, PanelR2Down, "EditR2DownTax", "", 574, 4, 90);
  // Both edits are for display: CommandsShow writes the sums, and the user can neither type in
  // them nor reach them with Tab.
  for (ui::Edit* e : {EditR2DownSum, EditR2DownTax}) {
    e->SetReadOnly(true);
    e->TextAlignment = ui::Alignment::Right;
    e->SetColor(kOffColour);
    e->TabStop = false;
  }
  PanelR2 = NewPanel(this, TabSheetR2, "PanelR2", ui::Align::Client, 0);
  TimerHelpBlink = new ui::Timer(this);
  TimerHelpBlink->SetName("TimerHelpBlink");
  TimerHelpBlink->SetInterval(100);
  // The timer stays off until PageControl1Change starts it for the second section's page.
  TimerHelpBlink->SetEnabled(false);
}

// Gives null when there is no such control or it is not an edit. The callers here use the result
// directly, so the names in the tables and in Bind must match the controls that were built.
ui::Edit* TFormD060::EditControl(std::string_view name) const { return dynamic_cast<ui::Edit*>(FindDeep(name)); }

// ---------------------------------------------------------------- the lists

namespace {

// A column of the section lists after the icon column; those with a caption
// sort on a click and leave room for the sort arrow.
struct TColumnSpec {
  std::string_view Caption;
  QzColLiValue Type;
  int Align, Keep;
  // A sample text, not a number: the column is made wide enough for it and two more letters.
  std::string_view Width;
  bool Sorted = false;  // kept sorted by it from the start
};

// The order must follow that of TD060Line1::Values(), whose items ListFill puts into the columns
// one by one.
const TColumnSpec kRazd1Columns[] = {
    {" Ставка "_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, " Ставка "_cp},
    {"Доход"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, "0000000000.00"},
    {"Дивиденды"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, "0000000000.00"},
    {"Вычеты"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, "0000000000.00"},
    {"Налог"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, "0000000000"},
    {"Налог (на дивиденды)"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, "Налог (на дивиденды)"_cp},
    {"Аванс"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, "0000000000"}};

// The dates are kept sorted; the cells of the dates, the mark and the running
// totals are the window's texts.
const TColumnSpec kRazd2Columns[] = {
    {" Получен доход "_cp, QzColLiValue::Text, kColAlignCenter, kColKeepCellText, " Получен доход "_cp, true},
    {" Удержан налог "_cp, QzColLiValue::Text, kColAlignCenter, kColKeepCellText, " Удержан налог "_cp, true},
    {" Срок перечисления "_cp, QzColLiValue::Text, kColAlignCenter, kColKeepCellText, " Срок перечисления "_cp, true},
    {"Доход"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, "0000000000.00"},
    {"Налог"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, "0000000000"},
    {"Комментарий по результатам \"Импорта\""_cp, QzColLiValue::Text, kColAlignLeft, kColKeepShown, "Комментарий"_cp},
    {"V", QzColLiValue::Text, kColAlignCenter, kColKeepCellText, "V"},
    {"Доход (нараст.)"_cp, QzColLiValue::Money, kColAlignRight, kColKeepCellText, "Доход (нараст.)"_cp},
    {"Налог (нараст.)"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepCellText, "Налог (нараст.)"_cp}};

// The columns of a section list: the row icon, then the specs in order.
template <std::size_t N>
void ColumnsMake(TQzMasterColLi& list, const TColumnSpec (&specs)[N]) {
  std::vector<TListColumn> columns;
  for (const TColumnSpec& s : specs)
    columns.push_back(
        {s.Caption, s.Type, s.Align, s.Keep, kColWidthText, 0, std::string(s.Width) + "WW", kColFooterNone, s.Sorted});
  ListColumnsMake(list, columns, kPicNormal, false);
}

}  // namespace

void TFormD060::ListsMake() {
  // A section's master list on its panel: pictures, columns, commands, keys.
  auto master = [this](ui::Panel* panel, int section, int pictures, auto fill, void (TD060Model::*add)(),
                       void (TD060Model::*edit)(), void (TD060Model::*del)()) {
    auto m = std::make_unique<TQzMaster>(panel);
    TQzImageItem* chain = nullptr;
    // The chain is built from the last picture to the first, because each new item is given the
    // one that follows it. From the head the numbers then run 0, 1, 2.
    for (int i = pictures - 1; i >= 0; --i)
      chain = TQzImageList::ItemAdd(i, &pictures_[std::size_t(i)], false, ui::clr::Olive, chain);
    m->List->Images->Head->Next = chain;
    m->BitBtnAdd->SetGlyph(pictures_[kPicAdd]);
    m->BitBtnEdit->SetGlyph(pictures_[kPicEdit]);
    m->BitBtnDel->SetGlyph(pictures_[kPicDel]);
    // The fill handler must be set before Refill, which uses it to make the columns.
    m->OnFill = fill;
    m->Refill();
    // The commands pass through Act, so the list and the buttons are brought up to date after the
    // model's method returns.
    m->OnAdd = [this, add](TQzMaster&) { Act([this, add] { (Model.*add)(); }); };
    m->OnEdit = [this, edit](TQzMaster&) { Act([this, edit] { (Model.*edit)(); }); };
    m->OnDelete = [this, del](TQzMaster&) { Act([this, del] { (Model.*del)(); }); };
    m->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) {
      // Insert, Space and Delete give 1, 2 and 3, and the key is zeroed so that it is not handled
      // a second time. With a modifier held, or for another key, the answer is 0 and the key is
      // kept.
      if (shift != 0) return 0;
      const int action = key == ui::key::Insert ? 1 : key == ui::key::Space ? 2 : key == ui::key::Delete ? 3 : 0;
      if (action != 0) key = 0;
      return action;
    };
    m->List->OnChangeRow = [this, section](ui::Object*, std::int32_t) {
      // While ListFill clears and refills the list, the selection passes through states that must
      // not reach the model. ListFill reads the final one itself.
      if (syncing_) return;
      // The order and selection go into the model first, because CommandsShow asks the model which
      // commands are allowed.
      ListRead(section);
      CommandsShow();
    };
    return m;
  };
  // Section 1 takes three pictures and section 2 four, since the green plus is drawn in the second
  // list alone.
  Razd1 = master(
      PanelR1, 1, 3, [](TQzMaster&, TQzMasterColLi& list) { ColumnsMake(list, kRazd1Columns); }, &TD060Model::Razd1Add,
      &TD060Model::Razd1Edit, &TD060Model::Razd1Delete);
  Razd2 = master(
      PanelR2, 2, 4, [](TQzMaster&, TQzMasterColLi& list) { ColumnsMake(list, kRazd2Columns); }, &TD060Model::Razd2Add,
      &TD060Model::Razd2Edit, &TD060Model::Razd2Delete);
  Razd2->OnCellText = [this](TQzMaster&, TQzMasterColLi&, std::int32_t column, std::int32_t row, std::string& text) {
    // The row is an index into the model's rows, not a place in the sorted view. After a model
    // change the list can still hold rows the model no longer has, until ListFill runs, hence the
    // range check.
    if (row < 0 || row >= Model.Razd2.Count()) return;
    const TD060Line2& line = Model.Razd2.Rows[std::size_t(row)];
    // Column 0 is the icon, so the numbers are one above the index in kRazd2Columns. Column 7 is
    // the mark, shown as a picture and not as text; 8 and 9 are running totals, asked from the
    // model each time the cell's text is needed.
    switch (column) {
      case 1: text = D060DateCell(line.Received); break;
      case 2: text = D060DateCell(line.Withheld); break;
      case 3: text = D060DateCell(line.Deadline); break;
      case 7: text.clear(); break;
      case 8: text = Model.Razd2Running(row).Income; break;
      case 9: text = Model.Razd2Running(row).Tax; break;
      default: break;
    }
  };
  Razd2->List->OnCellImage = [this](ui::Object*, std::int32_t column, std::int32_t row, std::int32_t& image) {
    // A mark that reads as the number 0 gets the plus in column 7; other cells keep the picture
    // they came with.
    if (column == 7 && row >= 0 && row < Model.Razd2.Count() && TextToInt(Model.Razd2.Rows[std::size_t(row)].Mark) == 0)
      image = kPicPlus;
  };
  Razd2->OnRowDraw = [this](TQzMaster& m, std::int32_t row, std::int32_t& phase) {
    // Phases other than 1 are answered with 0 and nothing is changed. In phase 1 a row left out of
    // the declaration gets a grey background, unless it is selected, so that the selection stays
    // visible.
    if (phase != 1) {
      phase = 0;
      return;
    }
    if (row >= 0 && row < Model.Razd2.Count() && Model.Razd2.Rows[std::size_t(row)].Mark == kD060NotReflected &&
        row != m.List->SelectedRow())
      m.List->ListBox->GetCanvas().brush.color = kGreyRow;
  };
  auto extra = [this](const char* suffix, std::string_view caption, int top, int picture, std::string_view hint) {
    // Without a hint of its own the button shows its caption as the hint.
    auto* b = NewButton(this, Razd2->PanelButton, std::string("PanelR2") + suffix, caption, 4, top, 100,
                        hint.empty() ? caption : hint);
    b->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    // The button starts disabled; CommandsShow enables it when the model allows the command.
    b->SetEnabled(false);
    b->SetGlyph(pictures_[std::size_t(picture)]);
    return b;
  };
  BitBtnSeparate = extra("QzMasterBitBtnSeparate", "Разделить"_cp, 92, kPicSeparate, {});
  BitBtnMerge = extra("QzMasterBitBtnMerge", "Объединить"_cp, 120, kPicMerge, {});
  BitBtnV = extra("QzMasterBitBtnV", "Соответств."_cp, 148, kPicV,
                  "Выделить строки, соответствующие отчетному периоду"_cp);
  BitBtnSeparate->OnClick = [this](ui::Object*) { Act([this] { Model.Razd2Split(); }); };
  BitBtnMerge->OnClick = [this](ui::Object*) { Act([this] { Model.Razd2Merge(); }); };
  BitBtnV->OnClick = [this](ui::Object*) { Act([this] { Model.Razd2MarkPeriod(); }); };

  // Set after both lists exist, because ListFill uses them without a check.
  Model.OnSort = [this](TD060Model&, int section) { ListFill(section); };
  // The model opens its line dialogs through these functions; the destructor takes them away
  // again.
  Model.Editors = {.Razd1 = Razd1Run, .Razd2 = Razd2Run, .Split = Razd2SplitRun, .Merge = Razd2MergeRun};
  CommandsShow();
}

void TFormD060::ListFill(int section) {
  TQzMaster& m = section == 1 ? *Razd1 : *Razd2;
  TQzColLi& list = *m.List;
  // The old value is kept because Sync calls this with the flag already set; clearing it at the
  // end would let the handlers run in the middle of that Sync.
  const bool was = syncing_;
  syncing_ = true;
  list.BeginUpdate();
  list.Clear();
  auto row = [&list](const std::vector<std::string>& cells) {
    // Cell 0 belongs to the icon column, so the first value lands in column 1.
    list.CellAdd(0, "");
    for (std::size_t c = 0; c < cells.size(); ++c) list.CellAdd(int(c) + 1, cells[c]);
    list.RowAdd();
  };
  if (section == 1) {
    for (const TD060Line1& l : Model.Razd1.Rows) row(l.Values());
  } else {
    // The nine cells match the nine specs. The last two are the running totals, whose text
    // OnCellText supplies.
    for (const TD060Line2& l : Model.Razd2.Rows)
      row({l.Received, l.Withheld, l.Deadline, l.Income, l.Tax, l.Remark, l.Mark, "", ""});
  }
  list.TotalsRecount();
  list.EndUpdate();
  list.Sort();
  // The selection is a model row number, so it still means the same line after the sort.
  list.RowSelect(section == 1 ? Model.Razd1.Selected : Model.Razd2.Selected);
  syncing_ = was;
  // OnChangeRow was silent during the refill, so the new order and selection are read here.
  ListRead(section);
  // The copy is what Sync compares with the model, so an action that changes no lines causes no
  // refill.
  if (section == 1) shown1_ = Model.Razd1.Rows;
  else shown2_ = Model.Razd2.Rows;
}

void TFormD060::ListRead(int section) {
  TQzColLi& list = *(section == 1 ? Razd1 : Razd2)->List;
  // Place i of the view holds model row order[i]: if the sort shows row 2 first, then 0 and 1, the
  // order is 2, 0, 1.
  std::vector<int> order;
  for (int i = 0; i < list.ListBox->Count(); ++i) order.push_back(list.RowOfIndex(i));
  const int selected = list.SelectedRow();
  if (section == 1) {
    Model.Razd1.Order = order;
    Model.Razd1.Selected = selected;
  } else {
    Model.Razd2.Order = order;
    Model.Razd2.Selected = selected;
  }
}

void TFormD060::CommandsShow() {
  // The answers depend on the selection and order in the model, so ListRead must have run since
  // the last change in the lists.
  const TD060Commands one = Model.Razd1Commands(), two = Model.Razd2Commands();
  Razd1->BitBtnAdd->SetEnabled(one.Add);
  Razd1->BitBtnEdit->SetEnabled(one.Edit);
  Razd1->BitBtnDel->SetEnabled(one.Delete);
  Razd2->BitBtnAdd->SetEnabled(two.Add);
  Razd2->BitBtnEdit->SetEnabled(two.Edit);
  Razd2->BitBtnDel->SetEnabled(two.Delete);
  BitBtnSeparate->SetEnabled(two.Split);
  BitBtnMerge->SetEnabled(two.Merge);
  BitBtnV->SetEnabled(two.Mark);
  // The two totals are refreshed here too, so they follow a change of marks as well as of lines.
  const TD060Sums sums = Model.Razd2Reflected();
  EditR2DownSum->SetText(sums.Income);
  EditR2DownTax->SetText(sums.Tax);
}

// ---------------------------------------------------------------- handlers

template <class Fn>
void TFormD060::Act(Fn fn) {
  // A handler fired by Sync's own writing to the controls stops here and does not go back into the
  // model.
  if (syncing_) return;
  // Cleared first, so that a name left after the call is one this action asked for. The focus
  // moves after Sync, when a control that the action enabled can take it.
  Model.Focus.clear();
  fn();
  Sync();
  if (!Model.Focus.empty()) FocusOn(*this, {Model.Focus});
}

void TFormD060::Bind() {
  // edits: the text into the model, which runs the edit's change handler
  for (const std::string_view name : {"EditFNSK",
                                      "EditFNSA",
                                      "EditNameUL",
                                      "EditName0",
                                      "EditName1",
                                      "EditName2",
                                      "EditINN",
                                      "EditKPP",
                                      "EditOKTMO",
                                      "EditTel",
                                      "EditReorgINN",
                                      "EditReorgKPP",
                                      "EditPodpisantName0",
                                      "EditPodpisantName1",
                                      "EditPodpisantName2",
                                      "EditAgentDoc",
                                      "EditAgentUL",
                                      "EditAgentINN",
                                      "EditAgentKPP",
                                      "EditDate",
                                      "EditYear",
                                      "EditNum",
                                      "Edit060",
                                      "Edit070",
                                      "Edit080",
                                      "Edit090"}) {
    // Both pointers are found once and kept by the handler, so the model's edits must not move
    // while the window lives.
    ui::Edit* control = EditControl(name);
    TD060Edit* edit = Model.EditOf(name);
    control->OnChange = [this, control, edit](ui::Object*) {
      Act([this, control, edit] { Model.SetText(*edit, control->Text()); });
    };
  }
  // The number of people in Edit060 is typed with the same digits filter as the INNs, while the
  // three tax totals below use the integer one.
  for (const char* name : {"EditINN", "EditAgentINN", "EditReorgINN", "Edit060"})
    EditControl(name)->OnKeyPress = KeyPressDigits;
  for (const char* name : {"EditKPP", "EditAgentKPP", "EditReorgKPP"}) EditControl(name)->OnKeyPress = KeyPressKPP;
  for (const char* name : {"Edit070", "Edit080", "Edit090"}) EditControl(name)->OnKeyPress = KeyPressInteger;
  for (const TTotalRow& t : kTotals) {
    TD060Edit* edit = Model.EditOf(t.edit);
    // The four totals share one model method, which is told by its argument which edit was left.
    EditControl(t.edit)->OnExit = [this, edit](ui::Object*) { Act([this, edit] { Model.Edit060Exit(*edit); }); };
  }
  EditControl("EditINN")->OnEnter = [this](ui::Object*) { Act([this] { Model.EditINNEnter(); }); };
  EditControl("EditKPP")->OnEnter = [this](ui::Object*) { Act([this] { Model.EditKPPEnter(); }); };
  EditControl("EditAgentINN")->OnEnter = [this](ui::Object*) { Act([this] { Model.EditAgentINNEnter(); }); };
  EditControl("EditAgentKPP")->OnEnter = [this](ui::Object*) { Act([this] { Model.EditAgentKPPEnter(); }); };
  ui::Edit* date = EditControl("EditDate");
  date->OnEnter = [this](ui::Object*) { Act([this] { Model.EditDateEnter(); }); };
  date->OnKeyPress = [this](ui::Object* sender, char& key) {
    // The model gets the key by reference and may set it to 0 to consume it; the common date
    // filter then does not run.
    Act([this, &key] { Model.EditDateKey(key); });
    if (key != 0) DateEditKeyPress(sender, key);
  };
  // lists: the user's choice into the model; entering runs the enabling rules
  for (const char* name : {"ComboBoxType", "ComboBoxReorg", "ComboBoxPodpisant", "ComboBoxAgentType", "ComboBoxPeriod",
                           "ComboBoxKodPlace"}) {
    auto* control = dynamic_cast<ui::ComboBox*>(FindDeep(name));
    TD060Combo* combo = Model.ComboOf(name);
    control->OnChange = [this, control, combo](ui::Object*) {
      // The handler passes the position in the list, not the text, so the combo's items and the
      // model's must keep the same order.
      Act([this, control, combo] { Model.ComboChange(*combo, control->ItemIndex()); });
    };
  }
  // The lookup is by the base class WinControl, so the same helper serves the combo boxes and the
  // check box.
  auto enter = [this](const char* name, void (TD060Model::*handler)()) {
    dynamic_cast<ui::WinControl*>(FindDeep(name))->OnEnter = [this, handler](ui::Object*) {
      Act([this, handler] { (Model.*handler)(); });
    };
  };
  enter("ComboBoxType", &TD060Model::ComboBoxTypeEnter);
  enter("ComboBoxPodpisant", &TD060Model::ComboBoxPodpisantEnter);
  enter("ComboBoxAgentType", &TD060Model::ComboBoxAgentTypeEnter);
  enter("ComboBoxReorg", &TD060Model::ComboBoxReorgEnter);
  enter("CheckBoxAgentINNKPP", &TD060Model::CheckBoxAgentINNKPPEnter);
  enter("ComboBoxPeriod", &TD060Model::ComboBoxPeriodEnter);
  enter("ComboBoxKodPlace", &TD060Model::ComboBoxKodPlaceEnter);
  // An event holds one handler, and none of these names is in kTotals, so the OnExit set above for
  // the totals is not replaced.
  for (std::string_view name : kMemoClearers)
    dynamic_cast<ui::WinControl*>(FindDeep(name))->OnExit = [this](ui::Object*) {
      Act([this] { Model.ComboBoxExit(); });
    };
  CheckBoxAgentINNKPP->OnClick = [this](ui::Object*) {
    Act([this] { Model.SetChecked(CheckBoxAgentINNKPP->Checked()); });
  };
  ComboBoxChDir->OnChange = [this](ui::Object*) { Act([this] { Model.ChDirIndex = ComboBoxChDir->ItemIndex(); }); };
  BitBtnFirm->OnClick = [this](ui::Object*) { BitBtnFirmClick(); };
  BitBtnFirmClear->OnClick = [this](ui::Object*) { BitBtnFirmClearClick(); };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  BitBtnFile->OnClick = [this](ui::Object*) { BitBtnFileClick(); };
  BitBtnZero->OnClick = [this](ui::Object*) {
    // The button is off while the model works, so a second click cannot start the same job again.
    BitBtnZero->SetEnabled(false);
    Act([this] { Model.BitBtnZeroClick(); });
    BitBtnZero->SetEnabled(true);
  };
  BitBtnPeriod->OnClick = [this](ui::Object*) { Act([this] { Model.BitBtnPeriodClick(); }); };
  BitBtnImport->OnClick = [this](ui::Object*) { BitBtnImportClick(); };
  CheckBoxLog->OnClick = [this](ui::Object*) {
    if (logClicking_) return;  // the box set back by its own handler
    // syncing_ is not yet set while the model's own handler runs, so a separate flag covers the
    // whole click.
    logClicking_ = true;
    Act([this] { Model.CheckBoxLogClick(CheckBoxLog->Checked()); });
    logClicking_ = false;
  };
  BitBtnCancel->OnClick = [this](ui::Object*) {
    // Taking the focus first lets the field being left run its exit handler before the window asks
    // to close.
    if (BitBtnCancel->CanFocus()) BitBtnCancel->SetFocus();
    SetModalResult(ui::mrCancel);
  };
  OnCloseQuery = [this](ui::Object*, bool& canClose) {
    // With OK the document has passed its check and the modified state has been cleared, so there
    // is nothing to ask.
    if (ModalResult() == ui::mrOk) return;
    Model.Focus.clear();
    canClose = Model.CloseQuery();
    // When the model refuses to close, it names the control to return to.
    if (!canClose) FocusOn(*this, {Model.Focus});
  };
  PageControl1->OnChange = [this](ui::Object*) { PageControl1Change(); };
  // The height of a wrapped label depends on its width, so it is measured again on each resize.
  PageControl1->OnResize = [this](ui::Object*) { LabelsFit(); };
  TimerHelpBlink->OnTimer = [this](ui::Object*) { TimerHelpBlinkTimer(); };
}

void TFormD060::BitBtnOKClick() {
  if (BitBtnOK->CanFocus()) BitBtnOK->SetFocus();  // an edit being left finishes first
  Model.Focus.clear();
  const TD060CheckResult check = D060CheckDocument(Model);
  // Sync runs whether or not the check passed, so that what the check left in the model is shown
  // before the focus moves.
  Sync();
  if (!check.Passed) {
    CheckTargetShow(check.Target);
    return;
  }
  // Cleared before the modal result is set, so the model no longer counts the accepted changes as
  // unsaved.
  Model.ClearModified();
  SetModalResult(ui::mrOk);
}

void TFormD060::BitBtnFileClick() {
  if (BitBtnFile->CanFocus()) BitBtnFile->SetFocus();  // an edit being left finishes first
  Model.Focus.clear();
  const TD060CheckResult check = D060CheckDocument(Model, D060AnswerByAsk, true);
  Sync();
  if (!check.Passed) {
    CheckTargetShow(check.Target);
    return;
  }
  // Off while the file window runs; the inner block ends that window's object before the button
  // comes back.
  BitBtnFile->SetEnabled(false);
  {
    TFormD060File writer(Model);
    writer.Run();
  }
  BitBtnFile->SetEnabled(true);
  // A disabled control cannot hold the focus, so it is given back here.
  if (BitBtnFile->CanFocus()) BitBtnFile->SetFocus();
}

void TFormD060::BitBtnImportClick() {
  // Remembered before the button is disabled, which can take the focus away. The button is enabled
  // again before the focus returns, as it may itself be the remembered control.
  ui::WinControl* active = ActiveControl();
  BitBtnImport->SetEnabled(false);
  Act([this] { Model.BitBtnImportClick(); });
  BitBtnImport->SetEnabled(true);
  if (active && active->CanFocus()) active->SetFocus();
}

void TFormD060::CheckTargetShow(const TD060Finding& target) {
  // The page comes first because a control on a hidden page cannot take the focus. A name that
  // finds no page leaves the current one open.
  if (auto* page = dynamic_cast<ui::TabSheet*>(FindDeep(target.Page))) {
    PageControl1->SetActivePage(page);
    // Called directly so that the labels are fitted and the blinking starts just as when the user
    // changes the page.
    PageControl1Change();
  }
  if (target.Control == "Razd1" || target.Control == "Razd2") {
    const int section = target.Control == "Razd1" ? 1 : 2;
    // The target's row is not used as a number here: a value of 0 or more means that a line is
    // meant, and ListFill selects the one held in the model's Selected.
    if (target.Row >= 0) ListFill(section);
    ui::ListBox* box = (section == 1 ? Razd1 : Razd2)->List->ListBox;
    if (box->CanFocus()) box->SetFocus();
    return;
  }
  FocusOn(*this, {target.Control});
}

void TFormD060::BitBtnFirmClick() {
  TDllGavro08a* directory = Model.Var.Gavro08aDll.Get();
  if (!directory) return;
  if (AppIcon) directory->AppIconDefine(*AppIcon);
  // The directory starts from the organisation in use and may change this copy. If the user
  // chooses nothing, the model keeps its own code.
  std::string code = Model.Var.OrgCode;
  if (!directory->ExecuteCard(code)) return;
  Act([this, &code] { Model.FirmChosen(code); });
}

void TFormD060::BitBtnFirmClearClick() {
  Act([this] { Model.FirmClear(); });
}

void TFormD060::LabelsFit() {
  for (ui::Label* l : {LabelR1a, LabelR2a, LabelR2b}) l->AdjustSize();
}

void TFormD060::PageControl1Change() {
  LabelsFit();
  if (PageControl1->ActivePage() != TabSheetR2) return;
  Model.Blink.Restart();
  // Switched off and on, so that a timer already running begins a full interval again. The model's
  // blink state is restarted before that.
  TimerHelpBlink->SetEnabled(false);
  TimerHelpBlink->SetEnabled(true);
}

void TFormD060::TimerHelpBlinkTimer() {
  Model.Blink.Tick();
  // The interval is taken anew after each tick, so the model can make the steps of the blinking
  // differ in length.
  TimerHelpBlink->SetInterval(Model.Blink.Interval);
  // There is no return here: the last tick must still set the label's final look below.
  if (!Model.Blink.Running) TimerHelpBlink->SetEnabled(false);
  if (Model.Blink.ParentFont) {
    // Taking the parent's font drops the colour set during the blinking.
    LabelR2b->SetParentFont(true);
  } else {
    LabelColour(LabelR2b, Model.Blink.Red ? ui::clr::Red : ui::clr::WindowText);
  }
}

// ---------------------------------------------------------------- showing the model

void TFormD060::Sync() {
  // The previous value is put back at the end, so a nested call does not open the handlers too
  // early.
  const bool was = syncing_;
  syncing_ = true;
  const TD060Model& m = Model;
  EditFirm->SetText(m.EditFirm);
  // The loop handles both tables by pointers, since they differ in length; the end is chosen by
  // which table the pointer starts.
  for (const TPageRow* rows : {std::begin(kSenderRows), std::begin(kFormRows)}) {
    const TPageRow* end = rows == std::begin(kSenderRows) ? std::end(kSenderRows) : std::end(kFormRows);
    for (const TPageRow* r = rows; r != end; ++r) {
      // The check box row has no label and is handled after the loop.
      if (!r->label) continue;
      ui::Label* caption = dynamic_cast<ui::Label*>(FindDeep(r->label));
      if (const TD060Edit* e = Model.EditOf(r->control)) {
        ui::Edit* control = EditControl(r->control);
        // Equal text is not written again: the user may be typing in this very edit, and setting
        // its text could move the caret.
        if (control->Text() != e->Text) control->SetText(e->Text);
        control->SetEnabled(e->Enabled);
        control->SetColor(e->Enabled ? kEditColour : kOffColour);
        control->SetHint(e->Hint);
        caption->SetEnabled(e->Enabled);
      } else if (const TD060Combo* c = Model.ComboOf(r->control)) {
        auto* control = dynamic_cast<ui::ComboBox*>(FindDeep(r->control));
        if (control->ItemIndex() != c->Index) control->SetItemIndex(c->Index);
        control->SetEnabled(c->Enabled);
        control->SetColor(c->Enabled ? kComboColour : kOffColour);
        caption->SetEnabled(c->Enabled);
      }
      if (r->info) {
        // Names are compared exactly, case included, and one that matches none falls to
        // LabelAgentKPPinfo, so a new information label needs its own branch.
        const TD060Info* info = r->info == std::string_view("LabelINNInfo")        ? &m.LabelINNInfo
                                : r->info == std::string_view("LabelKPPinfo")      ? &m.LabelKPPinfo
                                : r->info == std::string_view("LabelReorgINNinfo") ? &m.LabelReorgINNinfo
                                : r->info == std::string_view("LabelReorgKPPinfo") ? &m.LabelReorgKPPinfo
                                : r->info == std::string_view("LabelAgentINNinfo") ? &m.LabelAgentINNinfo
                                                                                   : &m.LabelAgentKPPinfo;
        auto* infoLabel = dynamic_cast<ui::Label*>(FindDeep(r->info));
        infoLabel->SetCaption(info->Caption);
        infoLabel->SetHint(info->Hint);
        // This copies the caption's state, which the branch above has just set from the model.
        infoLabel->SetEnabled(caption->Enabled());
        const ui::Color colour = info->Error ? ui::clr::Red : ui::clr::WindowText;
        LabelColour(infoLabel, colour);
        LabelColour(caption, colour);
      }
    }
  }
  CheckBoxAgentINNKPP->SetChecked(m.CheckBoxAgentINNKPP.Checked);
  CheckBoxLog->SetChecked(m.CheckBoxLog.Checked);
  CheckBoxAgentINNKPP->SetEnabled(m.CheckBoxAgentINNKPP.Enabled);
  LabelDateInfo->SetCaption(m.LabelDateInfo);
  if (MemoForm->Text() != m.MemoForm) MemoForm->SetText(m.MemoForm);
  for (const TTotalRow& t : kTotals) {
    ui::Edit* control = EditControl(t.edit);
    const std::string& text = Model.EditOf(t.edit)->Text;
    if (control->Text() != text) control->SetText(text);
  }
  StatusBar->SetSimpleText(m.Status);
  // The combo is filled once, when the model first has entries, and the panel appears at the same
  // moment.
  if (!m.ChDirItems.empty() && ComboBoxChDir->Items().Count() == 0) {
    for (const std::string& item : m.ChDirItems) ComboBoxChDir->Items().Add(item);
    PanelChDir->SetVisible(true);
    PanelChDir->SetEnabled(true);
  }
  if (ComboBoxChDir->ItemIndex() != m.ChDirIndex) ComboBoxChDir->SetItemIndex(m.ChDirIndex);
  // the lists are filled again only when their lines changed
  if (Model.Razd1.Rows != shown1_) ListFill(1);
  else if (Razd1->List->SelectedRow() != Model.Razd1.Selected) Razd1->List->RowSelect(Model.Razd1.Selected);
  // Changed lines call for a full refill. If just the selection differs, moving it is enough and
  // the sort order stays.
  if (Model.Razd2.Rows != shown2_) ListFill(2);
  else if (Razd2->List->SelectedRow() != Model.Razd2.Selected) Razd2->List->RowSelect(Model.Razd2.Selected);
  if (shownYear_ != Model.EditYear.Text) {  // the running totals follow the year
    shownYear_ = Model.EditYear.Text;
    // Repainting is enough, because the totals are not stored in the list but asked from the model
    // as the cells are drawn.
    Razd2->List->ListBox->Invalidate();
  }
  // Comes after the lists, whose refill may have changed the order and selection that the commands
  // depend on.
  CommandsShow();
  syncing_ = was;
}

// ---------------------------------------------------------------- the run

bool TFormD060::Execute() {
  // If the model does not open, no window is shown and Close is not called.
  if (!Model.Open()) return false;
  Model.Entered();
  Sync();
  PageControl1->SetActivePage(TabSheetFirm);
  OnShow = [this](ui::Object*) {
    // Set on show, because a control cannot take the focus while its window is hidden.
    if (PageControl1->CanFocus()) PageControl1->SetFocus();
  };
  const bool ok = ShowModal() == ui::mrOk;
  // The timer is stopped before the model closes, so no tick comes after that. Close is called for
  // both outcomes and its answer is the result of the run.
  TimerHelpBlink->SetEnabled(false);
  return Model.Close(ok);
}

bool D060Run(THeadVar& var, const std::string& caption, const ui::Bitmap* icon, const std::string& logFolder,
             int logLevel) {
  TFormD060 form(var);
  // The form and the model keep the icon as a pointer, so the bitmap must live until this call
  // returns. The options are set before Execute, which opens the model.
  form.AppIcon = icon;
  form.Model.AppIcon = icon;
  form.Model.LogFolder = logFolder;
  form.Model.LogLevel = logLevel;
  form.SetCaption(std::string("Расчет: "_cp) + caption);
  return form.Execute();
}
