/*
 * Builds the main window over its model and keeps the two in step. The constructor creates the
 * pages from tables of rows and gives the model callbacks for the dialogs it needs. User actions
 * mostly run through Act, which calls the model, copies its whole state back to the controls with
 * Sync, then goes to the page and field the model asked for. While Sync writes, syncing_ is set so
 * that the change handlers do not feed the same values back. PelkorRun sets the hooks first and
 * then calls Run, which opens the model, shows the window and closes the model.
 */
#include "modules/Pelkor18a/Main.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/modules/bindings/DllGavro08a.h"
#include "modules/Pelkor18a/Dramin.h"
#include "modules/Pelkor18a/PelkorPrint.h"
#include "modules/Pelkor18a/Razd5.h"
#include "modules/Pelkor18a/SmallRaschet.h"
#include "modules/Pelkor18a/SpisXml.h"
#include "modules/common/QzCombo.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/codepage.h"
#include "platform/ui/menus.h"

using namespace reportui;

namespace {

constexpr std::string_view kPictures[6] = {"Image09",      "Image90",       "ImageCardNormal",
                                           "ImageCardAdd", "ImageCardEdit", "ImageCardDel"};
// These are indexes into kPictures: counting starts at 2, so kPicNormal is "ImageCardNormal" and
// kPicDel, 5, is "ImageCardDel". Reordering one list means reordering the other.
enum { kPicNormal = 2, kPicAdd, kPicEdit, kPicDel };

constexpr int kRowHeight = 26, kLabelLeft = 8, kControlLeft = 230;

// One row of the title page each, laid out from top to bottom. The control name does more than
// label the widget: a name starting with "Combo" makes a combo box and anything else an edit,
// CodeOf looks up the model field by it, and BuildTitle and Sync find the control by it later. A
// row with a fifth entry also gets an information label to the right of the control.
const TPageRow kTitleRows[] = {
    {"LabelNumPFR", "Регистрационный номер в ПФР"_cp, "EditNumPFR", 160},
    {"LabelPFR", "Код ПФР"_cp, "EditPFR", 80},
    {"LabelType", "Тип страхователя"_cp, "ComboBoxType", 220},
    {"LabelNameK", "Наименование (краткое)"_cp, "EditNameK", 400},
    {"LabelINN", "ИНН"_cp, "EditINN", 120, "LabelINNInfo"},
    {"LabelKPP", "КПП"_cp, "EditKPP", 120, "LabelKPPInfo"},
    {"LabelPeriod", "Отчетный период"_cp, "ComboBoxPeriod", 160},
    {"LabelYear", "Календарный год"_cp, "EditYear", 60},
    {"LabelTipForm", "Тип формы"_cp, "ComboBoxTipForm", 160},
    {"LabelPodpisant1Job", "Должность руководителя"_cp, "EditPodpisant1Job", 300},
    {"LabelPodpisant1Name0", "Фамилия руководителя"_cp, "EditPodpisant1Name0", 220},
    {"LabelPodpisant1Name1", "Имя руководителя"_cp, "EditPodpisant1Name1", 220},
    {"LabelPodpisant1Name2", "Отчество руководителя"_cp, "EditPodpisant1Name2", 220},
    {"LabelDate", "Дата"_cp, "EditDate", 90, "LabelDateInfo"},
    {"LabelTime", "Время"_cp, "EditTime", 90},
    {"LabelGUID", "GUID"_cp, "EditGUID", 300},
};

struct TSectionRow {
  const char* edit;
  std::string_view caption;
};
const TSectionRow kSection3[] = {
    {"EditStg", kPelkorSection3Captions[0]},
    {"EditIsh", kPelkorSection3Captions[1]},
    {"EditKorr", kPelkorSection3Captions[2]},
    {"EditDoc", "Иные документы:"_cp},
    {"EditDocKol", ""},
};
// Position in a row is the column on the page, so nullptr leaves a gap and does not shift its
// neighbours. The last row has no controls and only adds height.
const char* const kSection4[5][4] = {{"EditSthB", "EditSthN", "EditSthU", "EditSthE"},
                                     {"EditStNk", "EditNNk", "EditUpNk", "EditKNk"},
                                     {"EditStTr", "EditNTr", "EditUpTr", "EditKTr"},
                                     {"EditSthAll", "EditNkAll", "EditTrAll", nullptr},
                                     {nullptr, nullptr, nullptr, nullptr}};

// Gives the model's code for a control name, or an empty view when kPelkorFields does not list the
// control. Callers that may meet such a control have to test for that, as BuildTitle does before
// it attaches OnChange.
std::string_view CodeOf(std::string_view control) {
  for (const TPelkorField& f : kPelkorFields)
    if (control == f.Control) return f.Code;
  return {};
}

// A column of a list: caption, sample width, footer.
struct TColumn {
  std::string_view Caption, Width;
  std::int32_t Footer = kColFooterNone;
};

// The columns of a list: the row picture, the columns given, a filler.
void ColumnsMake(TQzMasterColLi& list, std::initializer_list<TColumn> cols) {
  list.BeginUpdate();
  list.ColumnsClear();
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = int(cols.size()) + 1, .Width = 4, .ValueMode = kColKeepShown});
  int n = int(cols.size());
  for (auto it = std::rbegin(cols); it != std::rend(cols); ++it, --n)
    chain = TQzColLi::ColumnAdd({.Number = n,
                                 .WidthKind = kColWidthText,
                                 .WidthText = std::string(it->Width),
                                 .Caption = std::string(it->Caption),
                                 .CaptionAlign = kColAlignCenter,
                                 .FooterMode = it->Footer,
                                 .FooterAlign = kColAlignRight,
                                 .ValueMode = kColKeepCellText,
                                 .Next = chain});
  // list.Columns is the head of the chain, so the finished chain hangs on its Next. The picture
  // column comes last because it must point at column 1.
  list.Columns->Next = TQzColLi::ColumnAdd(
      {.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .CellImage = kPicNormal, .Next = chain});
  list.ColumnsBuild();
  list.ColumnsFit();
  list.HeaderDown->SetEnabled(true);  // the footers shown
  list.HeaderDown->SetVisible(true);
  list.EndUpdate();
}

}  // namespace

// The order of the build calls matters. The tab sheets must exist before the pages are filled, and
// BuildPrefixMenu comes after BuildRazd5 and BuildPersons because it attaches the menu to the
// lists that they create.
TFormMain::TFormMain(THeadVar& var, ui::Component* owner) : TQzFormMain(owner), Model(var) {
  SetName("FormMain");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 800, 580);
  SetConstraints({.minWidth = 600, .minHeight = 400});
  for (std::size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = Picture(kPictures[i]);
  BuildBottom();
  PageControl1 = New<ui::PageControl>(this, this, "PageControl1", "", 0, 0, 100, 100);
  PageControl1->SetAlign(ui::Align::Client);
  auto page = [this](const char* name, std::string_view caption) { return NewPage(this, PageControl1, name, caption); };
  TabSheetMain = page("TabSheetMain", "&1.Титульный"_cp);
  TabSheetODV1 = page("TabSheetODV1", "&2. ОДВ-1"_cp);
  TabSheetODV1R5 = page("TabSheetODV1R5", "ОДВ-1. Раздел &5."_cp);
  TabSheetR2 = page("TabSheetR2", "&3. СЗВ-СТАЖ"_cp);
  BuildTitle();
  BuildOdv1();
  BuildRazd5();
  BuildPersons();
  PageControl1->SetActivePage(TabSheetMain);

  BuildPrefixMenu();
  Model.PersonEditor = SmallRaschetRun;
  // The model opens dialogs only through these callbacks and so needs no widgets of its own. The
  // line editor receives a further callback for choosing a code pair, which is where Var and
  // SisterSetUp come in.
  Model.LineEditor = [this](TRazd5Model& m) {
    return Razd5Run(m, [this](TCodePair& pair, const std::string& year) {
      return Razd589Run(Model.Var, Model.SisterSetUp, pair, year);
    });
  };
  Model.Chooser = [this](TDraminModel& d) { return DraminRun(d, Model.LogLevel); };
  OnCloseQuery = [this](ui::Object*, bool& canClose) {
    // BitBtnOK sets mrOk only after SaveQuery has agreed, so asking again here would question the
    // user twice. Every other way of closing goes through CloseQuery, and a refusal puts the focus
    // on the field the model named.
    if (ModalResult() == ui::mrOk) return;
    canClose = Model.CloseQuery();
    if (!canClose) FocusOn(*this, {Model.Focus});
  };
  OnShow = [this](ui::Object*) {
    // Filling the controls before the window appears must not count as an edit by the user, so the
    // modified state starts clean at this point.
    Model.ClearModified();
    FocusOn(*this, {"EditNumPFR"});
  };
}

// The close handler goes first so that nothing can call into the model while the window is taken
// down. Both masters hold handlers that read Model, and they are released here while Model and the
// panels under them still exist.
TFormMain::~TFormMain() {
  OnCloseQuery = nullptr;
  Razd5.reset();
  Persons.reset();
}

// Finds a control at any depth by its name; the result is null when the name is unknown or belongs
// to a component that is not a control.
ui::Control* TFormMain::Control(std::string_view name) const { return dynamic_cast<ui::Control*>(FindDeep(name)); }

void TFormMain::BuildBottom() {
  PanelDown = NewPanel(this, this, "PanelDown", ui::Align::Bottom, 40);
  BitBtnPrint = NewButton(this, PanelDown, "BitBtnPrint", "Пе&чать"_cp, 4, 8, 90,
                          "Формирование и просмотр документа"_cp);
  BitBtnFile = NewButton(this, PanelDown, "BitBtnFile", "Фа&йл"_cp, 98, 8, 90,
                         "Формирование и запись файла на магнитный носитель"_cp);
  BitBtnNextPeriod = NewButton(this, PanelDown, "BitBtnNextPeriod", "След. &период"_cp, 192, 8, 110);
  BitBtnPrint->OnClick = [this](ui::Object*) {
    // not twice at once; enabled again whatever the print ended with
    BitBtnPrint->SetEnabled(false);
    Act([&] { PelkorPrint(Model); });
    BitBtnPrint->SetEnabled(true);
  };
  // The file is made only if DocumentCheck agrees; checked starts as false, so an action that
  // never sets it also stops here. Act has already shown what the check found, and the run itself
  // happens after Act, with no Sync behind it.
  BitBtnFile->OnClick = [this](ui::Object*) {
    bool checked = false;
    Act([&] { checked = Model.DocumentCheck(); });
    if (!checked) return;
    TSpisXml file(Model);
    file.PathJob = Model.Var.PathJob;
    file.Log = Model.Log;
    file.Run();
  };
  BitBtnNextPeriod->SetVisible(false);
  BitBtnNextPeriod->SetEnabled(false);
  BitBtnOK = NewButton(this, PanelDown, "BitBtnOK", "Сохранить"_cp, 0, 8, 110,
                       "Завершить и сохранить все изменения"_cp);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = NewButton(this, PanelDown, "BitBtnCancel", "Отменить"_cp, 0, 8, 110,
                           "Завершить с отменой всех изменений"_cp);
  BitBtnCancel->SetCancel(true);
  // The buttons are placed from the right edge inward, Cancel first because OK is measured from
  // it. In a panel 800 wide, Cancel starts at 800 - 110 - 4 = 686 and OK at 686 - 110 - 4 = 572.
  // The anchors are set after that, since they hold the distance to the right edge as it is at
  // that moment.
  BitBtnCancel->SetLeft(PanelDown->ClientWidth() - BitBtnCancel->Width() - 4);
  BitBtnOK->SetLeft(BitBtnCancel->Left() - BitBtnOK->Width() - 4);
  BitBtnOK->SetAnchors(ui::akTop | ui::akRight);
  BitBtnCancel->SetAnchors(ui::akTop | ui::akRight);
  BitBtnOK->OnClick = [this](ui::Object*) {
    // Taking the focus makes the field being edited lose it, so that the OnExit handlers of
    // EditYear and EditPFR have run before SaveQuery looks at the values.
    if (BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
    bool save = false;
    Act([&] { save = Model.SaveQuery(); });
    if (!save) return;
    // The modified state is cleared before mrOk is set, since the result ends the modal window and
    // the values are by now accepted.
    Model.ClearModified();
    SetModalResult(ui::mrOk);
  };
  BitBtnCancel->OnClick = [this](ui::Object*) {
    if (BitBtnCancel->CanFocus()) BitBtnCancel->SetFocus();
    // Setting mrCancel does not close the window for certain: OnCloseQuery still asks the model,
    // which may refuse.
    SetModalResult(ui::mrCancel);
  };
}

void TFormMain::BuildTitle() {
  const TSenderBar bar = SenderBarMake(this, TabSheetMain, "Страхо&ватель"_cp, 120, true);
  BitBtnFirm = bar.Choose;
  BitBtnFirmClear = bar.Clear;
  EditFirm = bar.Shown;
  auto* box = New<ui::ScrollBox>(this, TabSheetMain, "ScrollBoxMain", "", 0, 0, 100, 100);
  box->SetAlign(ui::Align::Client);
  int y = 6;
  for (const TPageRow& r : kTitleRows) {
    // The service information line with its refresh button has no entry in kTitleRows; it is
    // slipped in before the date and takes one row height of its own, pushing the rest down.
    if (std::string_view(r.control) == "EditDate") {
      NewLabel(this, box, "LabelTech", "Служебная информация:"_cp, kLabelLeft, y + 3);
      BitBtnTechInfo = NewButton(this, box, "BitBtnTechInfo", "Обновит&ь"_cp, kControlLeft, y, 100,
                                 "Установить текущую дату и время, изменить GUID"_cp);
      BitBtnTechInfo->OnClick = [this](ui::Object*) { Act([this] { Model.TechInfo(); }); };
      y += kRowHeight;
    }
    NewLabel(this, box, r.label, r.caption, kLabelLeft, y + 3, kControlLeft - 16);
    if (std::string_view(r.control).starts_with("Combo")) {
      auto* c = NewCombo(this, box, r.control, kControlLeft, y, r.width, PelkorComboItems(r.control));
      // The code is looked up once and kept in the handler. The combo shows a text, while the
      // model is given only the code taken from it by ComboTextCode.
      c->OnChange = [this, c, code = CodeOf(r.control)](ui::Object*) {
        if (syncing_) return;
        Act([&] { Model.UserEdit(code, ComboTextCode(c->Text())); });
      };
    } else {
      auto* e = New<ui::Edit>(this, box, r.control, "", kControlLeft, y, r.width);
      const std::string_view code = CodeOf(r.control);
      // Only edits that kPelkorFields lists report typing to the model. Each keystroke runs a full
      // Act, so the information labels follow the text as it is typed.
      if (!code.empty())
        e->OnChange = [this, e, code](ui::Object*) {
          if (!syncing_) Act([&] { Model.UserEdit(code, e->Text()); });
        };
    }
    // The label stands 8 to the right of its control: for the INN that is 230 + 120 + 8 = 358.
    if (r.info) NewLabel(this, box, r.info, "", kControlLeft + r.width + 8, y + 3);
    if (std::string_view(r.control) == "EditTime")
      NewLabel(this, box, "LabelTimeZone", "+03:00", kControlLeft + r.width + 8, y + 3);
    y += kRowHeight;
  }
  LabelINNInfo = dynamic_cast<ui::Label*>(FindDeep("LabelINNInfo"));
  LabelKPPInfo = dynamic_cast<ui::Label*>(FindDeep("LabelKPPInfo"));
  LabelDateInfo = dynamic_cast<ui::Label*>(FindDeep("LabelDateInfo"));
  // These lookups follow the loop because it creates the controls. The casts are used without a
  // test, so each name here must stay in kTitleRows as an edit; renaming a row means renaming it
  // here too.
  for (const char* ro : {"EditDate", "EditTime"}) dynamic_cast<ui::Edit*>(FindDeep(ro))->SetReadOnly(true);
  for (const char* num : {"EditYear", "EditINN"}) dynamic_cast<ui::Edit*>(FindDeep(num))->OnKeyPress = KeyPressDigits;
  dynamic_cast<ui::Edit*>(FindDeep("EditKPP"))->OnKeyPress = KeyPressKPP;
  // The year is handled on leaving the field and not only per keystroke, because a half-typed year
  // such as 20 is not yet a value to act on.
  dynamic_cast<ui::Edit*>(FindDeep("EditYear"))->OnExit = [this](ui::Object*) {
    Act([this] { Model.EditYearExit(); });
  };
  dynamic_cast<ui::Edit*>(FindDeep("EditPFR"))->OnExit = [this](ui::Object*) { Act([this] { Model.EditPFRExit(); }); };
  BitBtnFirm->OnClick = [this](ui::Object*) {
    TDllGavro08a* directory = Model.Var.Gavro08aDll.Get();
    if (!directory) return;
    if (AppIcon) directory->IconDefine(*AppIcon);
    std::string code = Model.Var.OrgCode.empty() ? std::string("\\ \\") : Model.Var.OrgCode;
    // Leaving the directory without a choice returns before Act, so the model and the window stay
    // as they were.
    if (!directory->ExecuteCard(code)) return;
    Act([this, &code] { Model.FirmChosen(code); });
  };
  BitBtnFirmClear->OnClick = [this](ui::Object*) { Act([this] { Model.FirmClear(); }); };
}

void TFormMain::BuildOdv1() {
  auto* box = New<ui::ScrollBox>(this, TabSheetODV1, "ScrollBoxODV1", "", 0, 0, 100, 100);
  box->SetAlign(ui::Align::Client);
  NewLabel(this, box, "LabelODV1R3", " 3. Перечень входящих документов "_cp, 8, 6);
  int y = 28;
  for (const TSectionRow& r : kSection3) {
    // Skips the four letters of "Edit" to name the label after its field: "EditStg" gives
    // "LabelStg". Names in kSection3 must therefore begin with that prefix.
    auto* l = NewLabel(this, box, std::string("Label") + (r.edit + 4), r.caption, 8, y + 3, 560);
    l->SetWordWrap(true);
    l->SetHeight(kRowHeight + 4);  // room for a caption of two lines: the rows are two apart
    auto* e = New<ui::Edit>(this, box, r.edit, "", 580, y, 80);
    const std::string_view code = CodeOf(r.edit);
    // Of this section only EditStg takes input. The others are read-only and coloured as switched
    // off, and get their text from the model.
    if (std::string_view(r.edit) == "EditStg") {
      e->OnChange = [this, e, code](ui::Object*) {
        if (!syncing_) Act([&] { Model.UserEdit(code, e->Text()); });
      };
    } else {
      e->SetReadOnly(true);
      e->SetColor(kOffColour);
    }
    // Hidden rows are still created and still take their place. The five rows move y from 28 by 52
    // each, so the heading of section 4 stands at 288 whether they show or not.
    if (std::string_view(r.edit).starts_with("EditDoc")) {
      e->SetVisible(false);
      l->SetVisible(false);
    }
    y += 2 * kRowHeight;
  }
  NewLabel(this, box, "LabelODV1R4", " 4. Данные по страхователю: "_cp, 8, y);
  y += 22;
  for (const auto& row : kSection4) {
    for (int c = 0; c < 4; ++c) {
      if (!row[c]) continue;
      // Columns start at 230, 340, 450 and 560, each 100 wide with a gap of 10.
      auto* e = New<ui::Edit>(this, box, row[c], "", 230 + c * 110, y, 100);
      e->SetReadOnly(true);
      e->SetColor(kOffColour);
    }
    y += kRowHeight;
  }
}

template <class Fn>
void TFormMain::Act(Fn fn) {
  // Both wishes are cleared first, so that what is followed below comes from this action and not
  // from an earlier one. Sync runs before the focus moves because it may enable the very control
  // that is to receive it, and the page is switched before that because a control on a hidden page
  // cannot take the focus. A page name that finds no tab sheet leaves the current page in front.
  Model.Focus.clear();
  Model.Page.clear();
  fn();
  Sync();
  if (auto* page = dynamic_cast<ui::TabSheet*>(FindDeep(Model.Page))) PageControl1->SetActivePage(page);
  // "Persons" stands for the list box inside the master and is not looked up by name like the
  // other fields.
  if (Model.Focus == "Persons") {
    if (Persons->List->ListBox->CanFocus()) Persons->List->ListBox->SetFocus();
  } else if (!Model.Focus.empty()) {
    FocusOn(*this, {Model.Focus});
  }
}

void TFormMain::BuildRazd5() {
  auto* head = NewLabel(
      this, TabSheetODV1R5, "LabelODV1R5Top0",
      "5. Основание для отражения данных о периодах работы застрахованного лица в условиях, "_cp
      "дающих право на досрочное назначение пенсии в соответствии со статьей 30 ФЗ от 28.12.2013 г. "_cp
      "№ 400-ФЗ \"О страховых петсиях\""_cp,
      0, 0, 100);
  head->SetAlign(ui::Align::Top);
  head->SetWordWrap(true);
  head->SetAutoSize(true);
  auto* down = NewPanel(this, TabSheetODV1R5, "PanelODV1R5Down", ui::Align::Bottom, 2 * kRowHeight + 8);
  NewLabel(this, down, "LabelODV1R5M", "Общее количество рабочих мест в особых условиях труда по штату"_cp, 8, 7);
  NewLabel(this, down, "LabelODV1R5F", "Количество фактически работающих в особых условиях труда"_cp, 8,
           7 + kRowHeight);
  for (const char* name : {"EditODV1R5M", "EditODV1R5F"}) {
    auto* e = New<ui::Edit>(this, down, name, "", 480, std::string_view(name) == "EditODV1R5M" ? 4 : 4 + kRowHeight,
                            80);
    const std::string_view code = CodeOf(name);
    e->OnChange = [this, e, code](ui::Object*) {
      if (!syncing_) Act([&] { Model.UserEdit(code, e->Text()); });
    };
    // The handler replaces the pressed key with the one allowed. The first field passes its
    // present text along as well, since whether a decimal sign fits depends on what is already
    // there; the second needs the key alone.
    e->OnKeyPress = [e, name](ui::Object*, char& key) {
      key = std::string_view(name) == "EditODV1R5M" ? Razd5DecimalKey(e->Text(), key) : Razd5DigitKey(key);
    };
  }
  PanelODV1R5 = NewPanel(this, TabSheetODV1R5, "PanelODV1R5", ui::Align::Client, 0);
  Razd5 = std::make_unique<TQzMaster>(PanelODV1R5);
  // The order of this list fixes the column numbers: the codes are the eighth entry, hence column
  // 8 in OnCellText. Inserting a column means changing that number, and the element order of a
  // line as well.
  Razd5->OnFill = [](TQzMaster&, TQzMasterColLi& list) {
    ColumnsMake(list, {{" N ", " 00 ", kColFooterCount},
                       {" Подразд. "_cp, " ШШШШШШ "_cp},
                       {" Должн. "_cp, " ШШШШШШШШШ "_cp},
                       {" Мест "_cp, " 000 ", kColFooterDecimal},
                       {" Факт "_cp, " 000 ", kColFooterDecimal},
                       {" Характер "_cp, " Характер "_cp},
                       {" Докум. "_cp, " Докум. "_cp},
                       {" Код (ОУТ / ВЛ / Списки) "_cp, " ОУТ (код) и Списки 1 и 2 "_cp}});
  };
  Razd5->Refill();
  Razd5->OnAdd = [this](TQzMaster&) { Act([this] { Model.Razd5Add(); }); };
  Razd5->OnEdit = [this](TQzMaster&) { Act([this] { Model.Razd5Edit(); }); };
  Razd5->OnDelete = [this](TQzMaster&) { Act([this] { Model.Razd5Delete(); }); };
  Razd5->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  // Replaces the stored text of the codes column by a readable one. Column 0 is the picture, so
  // column 8 shows element 7 of the line. The row is tested because the model changes before Sync
  // refills the list, and for that while the two may differ in length.
  Razd5->OnCellText = [this](TQzMaster&, TQzMasterColLi&, std::int32_t column, std::int32_t row, std::string& text) {
    if (column == 8 && row >= 0 && row < int(Model.Lines.size()))
      text = CodesCellText(Model.Lines[std::size_t(row)][7]);
  };
  Razd5->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    // Refilling the list can move its row; without the test that would overwrite the selection
    // which ListsFill is about to restore.
    if (!syncing_) Model.LineSelected = row;
  };
}

void TFormMain::BuildPersons() {
  LabelR2top0 = NewLabel(this, TabSheetR2, "LabelR2top0", "4. Сведения о застрахованных лицах"_cp, 0, 0, 100);
  LabelR2top0->SetAlign(ui::Align::Top);
  auto* note = NewLabel(this, TabSheetR2, "LabelR2top1",
                        "(работающих по трудовым договорам, договорам гражданско-правового характера на выполнение "_cp
                        "работ, оказание услуг, авторского заказа, лицензионным договорам)"_cp,
                        0, 20, 100);
  note->SetAlign(ui::Align::Top);
  note->SetWordWrap(true);
  note->SetAutoSize(true);
  auto* bar = NewPanel(this, TabSheetR2, "PanelR2Bar", ui::Align::Top, 34);
  NewLabel(this, bar, "LabelR2TipForm", "Тип формы"_cp, 8, 10);
  auto* combo = NewCombo(this, bar, "ComboBoxR2TipForm", 80, 6, 180, PelkorComboItems("ComboBoxR2TipForm"));
  // Here the field code is written out and not taken from CodeOf, so it has to match the code that
  // kPelkorFields holds for this combo.
  combo->OnChange = [this, combo](ui::Object*) {
    if (!syncing_) Act([&] { Model.UserEdit("R2TipForm", ComboTextCode(combo->Text())); });
  };
  BitBtnImport = NewButton(this, bar, "BitBtnImport", "И&мпорт"_cp, 270, 4, 90);
  BitBtnLoad = NewButton(this, bar, "BitBtnLoad", "З&агрузка из текстового файла"_cp, 364, 4, 200);
  BitBtnLoad->SetEnabled(false);  // kept off, as the window was designed
  LabelProgress = NewLabel(this, bar, "LabelProgress", "", 570, 10);
  BitBtnImport->OnClick = [this](ui::Object*) { Act([this] { Model.Import(); }); };
  PanelR2 = NewPanel(this, TabSheetR2, "PanelR2", ui::Align::Client, 0);
  Persons = std::make_unique<TQzMaster>(PanelR2);
  Persons->OnFill = [](TQzMaster&, TQzMasterColLi& list) {
    ColumnsMake(list, {{" Фамилия "_cp, " ШШШШШШШШШ "_cp, kColFooterCount},
                       {" Имя "_cp, " ШШШШШШ "_cp},
                       {" Отчество "_cp, " ШШШШШШШШШ "_cp},
                       {" СНИЛС "_cp, " 000-000-000 00 "},
                       {" Стаж "_cp, " 99.99.9999-99.99.9999 Особый "_cp}});
  };
  Persons->Refill();
  Persons->OnAdd = [this](TQzMaster&) { Act([this] { Model.PersonAdd(); }); };
  Persons->OnEdit = [this](TQzMaster&) { Act([this] { Model.PersonEdit(); }); };
  Persons->OnDelete = [this](TQzMaster&) { Act([this] { Model.PersonDelete(); }); };
  Persons->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  // As in the list of section 5, but the periods are column 5 and so element 4 of the person.
  Persons->OnCellText = [this](TQzMaster&, TQzMasterColLi&, std::int32_t column, std::int32_t row, std::string& text) {
    if (column == 5 && row >= 0 && row < int(Model.Persons.size()))
      text = PeriodsCellText(Model.Persons[std::size_t(row)][4]);
  };
  Persons->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    if (!syncing_) Model.PersonSelected = row;
  };
}

void TFormMain::BuildPrefixMenu() {
  // the surname prefixes, on both lists, always for the persons
  PopupMenu1 = new ui::PopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  const struct {
    const char* name;
    std::string_view caption;
    char c;
    bool add;
  } items[] = {{"PopupMenuMinusAdd", "Добавить к \"Фамилиям\" начальный символ \"-\""_cp, '-', true},
               {"PopupMenuMinusDel", "Убрать у \"Фамилий\" начальный символ \"-\""_cp, '-', false},
               {"PopupMenuPlusAdd", "Добавить к \"Фамилиям\" начальный символ \"+\""_cp, '+', true},
               {"PopupMenuPlusDel", "Убрать у \"Фамилий\" начальный символ \"+\""_cp, '+', false}};
  for (const auto& it : items) {
    auto* item = new ui::MenuItem(this);
    item->SetName(it.name);
    item->SetCaption(it.caption);
    PopupMenu1->Items()->Add(item);
    // The character and the direction are copied into the handler because the items array is local
    // and gone by the time the menu is used.
    item->OnClick = [this, c = it.c, add = it.add](ui::Object*) {
      // Act may move the focus to a field the model names, so the control that had it is
      // remembered and gets it back; the user can go on working in the same list.
      ui::WinControl* had = ActiveControl();
      Act([&] { add ? Model.PrefixAdd(c) : Model.PrefixRemove(c); });
      if (had && had->CanFocus()) had->SetFocus();
    };
  }
  Persons->List->ListBox->SetPopup(PopupMenu1);
  Razd5->List->ListBox->SetPopup(PopupMenu1);
}

void TFormMain::ListsFill() {
  // Serves both lists, whatever the length of their rows. Cell 0 stays empty for the picture and
  // element c goes to column c + 1, which OnCellText undoes. Totals are recounted once all rows
  // are in, and the selection is set last because Clear has dropped the rows it referred to. A
  // selection of -1 switches the edit and delete buttons off.
  auto fill = [](TQzMaster& m, const auto& rows, int selected) {
    TQzColLi& list = *m.List;
    list.BeginUpdate();
    list.Clear();
    for (const auto& r : rows) {
      list.CellAdd(0, "");
      for (std::size_t c = 0; c < r.size(); ++c) list.CellAdd(int(c) + 1, r[c]);
      list.RowAdd();
    }
    list.TotalsRecount();
    list.EndUpdate();
    list.RowSelect(selected);
    const bool on = selected >= 0;
    m.BitBtnEdit->SetEnabled(on);
    m.BitBtnDel->SetEnabled(on);
  };
  fill(*Persons, Model.Persons, Model.PersonSelected);
  fill(*Razd5, Model.Lines, Model.LineSelected);
}

// Copies the complete state of the model to the window. The earlier value of syncing_ is kept and
// put back at the end, so a Sync inside another one does not let the handlers loose too early.
void TFormMain::Sync() {
  const bool was = syncing_;
  syncing_ = true;
  EditFirm->SetText(Model.EditFirm);
  for (const TPelkorField& f : kPelkorFields) {
    ui::Control* c = Control(f.Control);
    if (auto* combo = dynamic_cast<ui::ComboBox*>(c)) {
      const int index = ComboIndexOfCode(*combo, Model.Get(f.Code));
      // Controls are written only when they differ. Setting the text of the edit that the user is
      // typing in would otherwise disturb the caret at every keystroke.
      if (combo->ItemIndex() != index) combo->SetItemIndex(index);
    } else if (auto* e = dynamic_cast<ui::Edit*>(c); e && e->Text() != Model.Get(f.Code)) {
      e->SetText(Model.Get(f.Code));
    }
  }
  // The signer's texts are separate members of the model and not fields read by code, so they are
  // copied by this table. The controls named must exist, as the cast is not tested.
  const std::pair<const char*, const std::string*> signer[] = {{"EditPodpisant1Job", &Model.EditPodpisant1Job},
                                                               {"EditPodpisant1Name0", &Model.EditPodpisant1Name0},
                                                               {"EditPodpisant1Name1", &Model.EditPodpisant1Name1},
                                                               {"EditPodpisant1Name2", &Model.EditPodpisant1Name2}};
  for (const auto& [name, value] : signer)
    if (auto* e = dynamic_cast<ui::Edit*>(Control(name)); e->Text() != *value) e->SetText(*value);
  auto* kpp = dynamic_cast<ui::Edit*>(Control("EditKPP"));
  kpp->SetEnabled(Model.KppEnabled);
  kpp->SetColor(Model.KppEnabled ? kEditColour : kOffColour);
  Control("LabelKPP")->SetEnabled(Model.KppEnabled);
  for (auto [label, caption, info] : {std::tuple{LabelINNInfo, Control("LabelINN"), &Model.LabelINNInfo},
                                      std::tuple{LabelKPPInfo, Control("LabelKPP"), &Model.LabelKPPInfo}}) {
    label->SetCaption(info->Caption);
    label->SetHint(info->Hint);
    label->SetEnabled(info->Enabled);
    // An error colours the information label and the caption of the field alike; both return to
    // the normal text colour once Error is off.
    for (ui::Control* l : {static_cast<ui::Control*>(label), caption}) {
      ui::Font font = l->GetFont();
      font.color = info->Error ? ui::clr::Red : ui::clr::WindowText;
      l->SetFont(font);
    }
  }
  LabelDateInfo->SetCaption(Model.LabelDateInfo);
  LabelProgress->SetCaption(Model.Progress);
  StatusBar->SetSimpleText(Model.Status);
  ListsFill();
  syncing_ = was;
}

// Returns false without showing anything when the model does not open. Otherwise the model is
// closed whichever way the window ended; Close learns whether it was OK, and its answer is the
// result.
bool TFormMain::Run() {
  if (!Model.Open()) return false;
  Sync();
  // The window is 580 high by design, so a screen of 580 or less gets it maximized.
  if (ui::Scr().Height() <= 580) State = ui::WindowState::Maximized;
  else SetHeight(580);
  PageControl1->SetActivePage(TabSheetMain);
  const bool ok = ShowModal() == ui::mrOk;
  return Model.Close(ok);
}

bool PelkorRun(THeadVar& var, const ui::Bitmap* icon, const std::function<void(TQzDllFrm&)>& sisterSetUp,
               const std::function<void(int, const std::string&)>& log, int logLevel) {
  // The form lives for this call only. Its hooks are set before Run, because Run opens the model
  // at once. The icon is kept as a bare pointer: it may be null, which the directory button tests
  // for, and otherwise must stay valid until Run returns.
  TFormMain form(var);
  form.AppIcon = icon;
  form.Model.SisterSetUp = sisterSetUp;
  form.Model.Log = log;
  form.Model.LogLevel = logLevel;
  form.SetCaption("ПФР СЗВ-СТАЖ (2017) (Версия 2019.02.01)"_cp);
  return form.Run();
}
