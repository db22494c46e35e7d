/*
 * Builds the card list window in code and runs it as a modal dialog over a prepared data file. The
 * constructor calls Build, after which RunCardFile, RunPicker or RunOtherYear opens the file,
 * fills the list and shows the window. Row events of View arrive through ViewItemEnter and
 * ViewItemExit at ControlsUpdate, which gathers the state, lets vantor::ControlsOf decide and
 * hands the outcome to CommandsShow and PanelsShow. Commands travel the other way, from a menu
 * item or button through one handler to View, PathBox or a service of the vantor namespace. View,
 * PathBox and the ticks of two service menu items are the state these paths share.
 */
#include "modules/Dramin16a/Vantor.h"

#include <algorithm>
#include <vector>

#include "library/base/QzLog.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/FindErr.h"
#include "modules/Dramin16a/PrnList.h"
#include "modules/Dramin16a/VantorConvert.h"
#include "modules/Dramin16a/VantorForm.h"
#include "modules/Dramin16a/VantorImpo.h"
#include "modules/Dramin16a/VantorOtherYear.h"
#include "modules/Dramin16a/VantorPictures.h"
#include "modules/Dramin16a/VantorSetForm.h"
#include "modules/common/QzSisters.h"
#include "modules/common/RefControls.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace ui = plat::ui;
namespace key = plat::ui::key;
using plat::Finally;

namespace {

// Numbers for CellGetByColumn. PanelsShow compares the two flag columns with "+", and
// ViewItemChoose passes the surname cell of a group row to PathBox as the third argument of
// LevelEnter. They must stay in step with the columns View defines in ColumnsDefine.
constexpr std::int32_t kColumnSurname = 3, kColumnFns = 11, kColumnPfr = 12;

// A caption of a single dash is what makes a menu item a dividing line. The item belongs to the
// owner passed in, so callers may ignore the returned pointer.
ui::MenuItem* Line(ui::Component* owner, ui::MenuItem* parent) {
  auto* m = new ui::MenuItem(owner);
  m->SetCaption("-");
  parent->Add(m);
  return m;
}

// A command's state onto its menu items (caption, hint, enabled, visible
// where said, the shortcut on the first, the main menu's) and its buttons
// (hint, enabled).
void CommandShow(const vantor::TCommand& c, std::initializer_list<ui::MenuItem*> items,
                 std::initializer_list<ui::Control*> buttons, bool visible = false) {
  // An empty caption or hint leaves the text that Build gave the item. The shortcut, in contrast,
  // is written on each call, even when it is zero, so shortcuts set in Build last only until the
  // first ControlsUpdate. That rewrite is also what brings back the keys ViewSearchEnter takes
  // away.
  bool first = true;
  for (ui::MenuItem* m : items) {
    m->SetEnabled(c.Enabled);
    if (visible) m->SetVisible(c.Visible);
    if (!c.Caption.empty()) m->SetCaption(c.Caption);
    if (!c.Hint.empty()) m->SetHint(c.Hint);
    if (first) m->SetShortCut(c.Key);
    first = false;
  }
  for (ui::Control* b : buttons) {
    b->SetEnabled(c.Enabled);
    if (!c.Hint.empty()) b->SetHint(c.Hint);
  }
}

}  // namespace

// The form has no owner component, so whoever receives the pointer has to delete it.
TFormVantor* TFormVantor::CreateForClone(TDraminItem& clone) { return new TFormVantor(clone); }

// Clone.Use must already be set here: Build ends with ControlsUpdate, which dereferences it.
TFormVantor::TFormVantor(TDraminItem& clone) : TQzFormMain(nullptr), Clone(clone) {
  CloneNo = clone.Clone;
  Build();
}

// The two handlers go first because FormActivate and FormClose use View without testing it, and an
// event during teardown would reach a freed list. PathBox, which sits on a panel of the form, is
// released before View.
TFormVantor::~TFormVantor() {
  OnActivate = nullptr;
  OnClose = nullptr;
  PathBox.reset();
  View.reset();  // before the form frees its controls
}

// The order of the sections matters. Tool buttons and the popup for common data copy texts from
// menu items, so the menus come first; the list and the path box need their parent panels; and the
// closing ControlsUpdate touches almost everything made before it, including PathBox. A new
// control that CommandsShow or PanelsShow uses has to be created before that last call.
void TFormVantor::Build() {
  auto panel = [this](const char* name, ui::WinControl* parent, ui::Align align) {
    auto* p = new ui::Panel(this);
    p->SetName(name);
    p->SetParent(parent);
    p->SetAlign(align);
    return p;
  };
  SetName("FormVantor");
  Position = ui::FormPosition::ScreenCenter;
  SetClientSize(640, 440);
  SetConstraints({.minWidth = 600, .minHeight = 400});

  // ---- Menus ----
  MainMenu = new ui::MainMenu(this);
  MainMenu->SetName("MainMenu");
  ui::MenuItem* root = MainMenu->Items();
  MenuFile = RefMenuItem(this, root, "MenuFile", "Файл"_cp);
  MenuFileOK = RefMenuItem(this, MenuFile, "MenuFileOK", "Да"_cp, "Выбрать карточку"_cp);
  Line(this, MenuFile);
  MenuFileGrpUp = RefMenuItem(this, MenuFile, "MenuFileGrpUp", "На уровень вверх"_cp);
  Line(this, MenuFile);
  MenuFileCancel = RefMenuItem(this, MenuFile, "MenuFileCancel", "Отмена"_cp, "Отказаться от выбора карточки"_cp,
                               ui::MakeShortCut(key::Escape));
  MenuEdit = RefMenuItem(this, root, "MenuEdit", "Правка"_cp);
  MenuEditCardAdd = RefMenuItem(this, MenuEdit, "MenuEditCardAdd", "Добавить"_cp, {}, ui::MakeShortCut(key::Insert));
  MenuEditGrpAdd = RefMenuItem(this, MenuEdit, "MenuEditGrpAdd", "Добавить"_cp, {},
                               ui::MakeShortCut(key::Insert, ui::ssCtrl));
  Line(this, MenuEdit);
  MenuEditItemEdit = RefMenuItem(this, MenuEdit, "MenuEditItemEdit", "Исправить"_cp);
  MenuEditItemDel = RefMenuItem(this, MenuEdit, "MenuEditItemDel", "Удалить"_cp);
  MenuEditItemUnlock = RefMenuItem(this, MenuEdit, "MenuEditItemUnlock", "Разблокировать"_cp);
  Line(this, MenuEdit);
  MenuEditOtherYear = RefMenuItem(this, MenuEdit, "MenuEditOtherYear", "Добавить из..."_cp);
  MenuDoc = RefMenuItem(this, root, "MenuDoc", "Документы"_cp);
  MenuServ = RefMenuItem(this, root, "MenuServ", "Сервис"_cp);
  MenuServFindErr = RefMenuItem(this, MenuServ, "MenuServFindErr", "Проверка..."_cp);
  MenuServSet = RefMenuItem(this, MenuServ, "MenuServSet", "Запись общих сведений..."_cp,
                            "Запись общих сведений в выбираемые карточки"_cp);
  MenuServSetColvi = RefMenuItem(this, MenuServSet, "MenuServSetColvi", "Общий стаж..."_cp);
  MenuServSetTiralv = RefMenuItem(this, MenuServSet, "MenuServSetTiralv",
                                  "Общий \"Код взносов во внебюджетные фонды\"..."_cp);
  // the category writer is complete but not offered: its items stay hidden
  MenuServSetPemba = RefMenuItem(this, MenuServSet, "MenuServSetPemba", "Общая \"ПФР Категория\"..."_cp);
  MenuServSetStatus = RefMenuItem(this, MenuServSet, "MenuServSetStatus", "Общий \"Статус НДФЛ\"..."_cp);
  MenuServPrnList = RefMenuItem(this, MenuServ, "MenuServPrnList", "Печать списка..."_cp);
  MenuServPrnSBMIR = RefMenuItem(this, MenuServ, "MenuServPrnSBMIR", "Печать списка в банк для выпуска карты МИР"_cp);
  Line(this, MenuServ);
  MenuServDelEnable = RefMenuItem(this, MenuServ, "MenuServDelEnable", "Разрешить удаление"_cp);
  MenuServKimsaEnable = RefMenuItem(this, MenuServ, "MenuServKimsaEnable", "Отображать панель адреса"_cp);
  // This tick is the state of the address panel that PanelsShow reads, so it starts in agreement
  // with the panel, which Build leaves visible.
  MenuServKimsaEnable->SetChecked(true);
  SetMenu(MainMenu);

  PopupMenu = new ui::PopupMenu(this);
  PopupMenu->SetName("PopupMenu");
  PopupCardAdd = RefMenuItem(this, PopupMenu->Items(), "PopupCardAdd", "Добавить"_cp);
  PopupGrpAdd = RefMenuItem(this, PopupMenu->Items(), "PopupGrpAdd", "Добавить"_cp);
  Line(this, PopupMenu->Items());
  PopupItemEdit = RefMenuItem(this, PopupMenu->Items(), "PopupItemEdit", "Исправить"_cp);
  PopupItemDel = RefMenuItem(this, PopupMenu->Items(), "PopupItemDel", "Удалить"_cp);
  PopupItemUnlock = RefMenuItem(this, PopupMenu->Items(), "PopupItemUnlock", "Разблокировать"_cp);
  Line(this, PopupMenu->Items());
  PopupOtherYear = RefMenuItem(this, PopupMenu->Items(), "PopupOtherYear", "Добавить из..."_cp);
  Line(this, PopupMenu->Items());
  PopupDocuments = RefMenuItem(this, PopupMenu->Items(), "PopupDocuments", "Документы"_cp);
  PopupDoc = new ui::PopupMenu(this);
  PopupDoc->SetName("PopupDoc");
  PopupMenuSet = new ui::PopupMenu(this);
  PopupMenuSet->SetName("PopupMenuSet");
  // The captions are read from the main menu's items, which therefore have to exist by now.
  PopupSetColvi = RefMenuItem(this, PopupMenuSet->Items(), "PopupSetColvi", MenuServSetColvi->Caption());
  PopupSetTiralv = RefMenuItem(this, PopupMenuSet->Items(), "PopupSetTiralv", MenuServSetTiralv->Caption());
  PopupSetPemba = RefMenuItem(this, PopupMenuSet->Items(), "PopupSetPemba", MenuServSetPemba->Caption());
  PopupSetStatus = RefMenuItem(this, PopupMenuSet->Items(), "PopupSetStatus", MenuServSetStatus->Caption());

  // The fifteen documents, each with its two variants, in the three menus.
  for (int i = 0; i < vantor::kDocuments; ++i) {
    // The index ties everything together: it selects the table entry, numbers the component names
    // from one and goes to DocumentClick. For i = 0 the main menu gets MenuDoc1 with the children
    // MenuDoc1Year and MenuDoc1All.
    const vantor::TDocument& d = vantor::Documents()[std::size_t(i)];
    const std::string n = std::to_string(i + 1);
    auto document = [&](ui::MenuItem* parent, const std::string& name, std::string_view caption,
                        std::string_view year) {
      ui::MenuItem* m = RefMenuItem(this, parent, name, caption, d.Hint);
      for (bool thisYear : {true, false}) {
        ui::MenuItem* v = RefMenuItem(this, m, name + (thisYear ? "Year" : "All"),
                                      thisYear ? year : vantor::kDocumentAll, d.Hint);
        // The index and the variant are captured by value because the click comes long after both
        // loops have ended.
        v->OnClick = [this, i, thisYear](ui::Object*) { DocumentClick(i, thisYear); };
      }
      return m;
    };
    DocMenu[std::size_t(i)] = document(MenuDoc, "MenuDoc" + n, d.Caption, vantor::kDocumentYear);
    DocPopup[std::size_t(i)] = document(PopupDocuments, "PopupDocuments" + n, d.PopupList, vantor::kDocumentYear);
    // In this popup the last document, index kDocuments - 1, has its own wording for the year
    // variant; the other two menus use the common one throughout.
    DocPopupDoc[std::size_t(i)] = document(PopupDoc->Items(), "PopupDoc" + n, d.PopupDoc,
                                           i == vantor::kDocuments - 1 ? vantor::kDocumentYearDoc
                                                                       : vantor::kDocumentYear);
  }

  // One handler per command, whichever item or button runs it.
  const std::pair<std::vector<ui::MenuItem*>, void (TFormVantor::*)()> handlers[] = {
      {{MenuFileOK}, &TFormVantor::MenuFileOKClick},
      {{MenuFileCancel}, &TFormVantor::MenuFileCancelClick},
      {{MenuFileGrpUp}, &TFormVantor::MenuFileGrpUpClick},
      {{MenuEditCardAdd, PopupCardAdd}, &TFormVantor::MenuEditCardAddClick},
      {{MenuEditGrpAdd, PopupGrpAdd}, &TFormVantor::MenuEditGrpAddClick},
      {{MenuEditItemEdit, PopupItemEdit}, &TFormVantor::MenuEditItemEditClick},
      {{MenuEditItemDel, PopupItemDel}, &TFormVantor::MenuEditItemDelClick},
      {{MenuEditItemUnlock, PopupItemUnlock}, &TFormVantor::MenuEditItemUnlockClick},
      {{MenuEditOtherYear, PopupOtherYear}, &TFormVantor::MenuEditOtherYearClick},
      {{MenuServFindErr}, &TFormVantor::MenuServFindErrClick},
      {{MenuServSetColvi, PopupSetColvi}, &TFormVantor::MenuServSetColviClick},
      {{MenuServSetTiralv, PopupSetTiralv}, &TFormVantor::MenuServSetTiralvClick},
      {{MenuServSetPemba, PopupSetPemba}, &TFormVantor::MenuServSetPembaClick},
      {{MenuServSetStatus, PopupSetStatus}, &TFormVantor::MenuServSetStatusClick},
      {{MenuServPrnList}, &TFormVantor::MenuServPrnListClick},
      {{MenuServPrnSBMIR}, &TFormVantor::MenuServPrnSBMIRClick},
      {{MenuServDelEnable}, &TFormVantor::MenuServDelEnableClick},
      {{MenuServKimsaEnable}, &TFormVantor::MenuServKimsaEnableClick},
  };
  // The member pointer is copied into each lambda, since the table is local to Build and gone when
  // a click arrives. A command gets a further menu item by being listed here, with no second
  // handler.
  for (const auto& [items, handler] : handlers)
    for (ui::MenuItem* m : items) m->OnClick = [this, h = handler](ui::Object*) { (this->*h)(); };

  // ---- Tool bar ----
  // Short captions stand for the buttons' pictures; their hints say the command.
  ToolBar = new ui::ToolBar(this);
  ToolBar->SetName("ToolBar");
  ToolBar->SetParent(this);
  ToolBar->SetAlign(ui::Align::Top);
  ToolBar->SetHeight(28);
  ToolBar->Flat = true;
  ToolBar->ShowCaptions = true;
  ToolBar->ButtonWidth = 25;
  ToolBar->ButtonHeight = 24;
  // A button with a menu item runs that item's Click, so both share one handler. ToolButtonDoc has
  // no item and brings its own function. The hint is copied once, with the caption standing in
  // when there is no item; CommandShow replaces it later if the command carries a hint.
  auto tool = [&](const char* name, std::string_view caption, ui::MenuItem* item,
                  const std::function<void()>& click = nullptr) {
    auto* t = new ui::ToolButton(this);
    t->SetName(name);
    t->SetParent(ToolBar);
    t->SetCaption(caption);
    t->SetHint(item ? item->Hint() : caption);
    t->OnClick = [item, click](ui::Object*) {
      if (click) click();
      else if (item) item->Click();
    };
    return t;
  };
  auto separator = [&](const char* name) {
    auto* t = new ui::ToolButton(this);
    t->SetName(name);
    t->Style = ui::ToolButtonStyle::Separator;
    t->SetParent(ToolBar);
  };
  ToolButtonCancel = tool("ToolButtonCancel", "Отмена"_cp, MenuFileCancel);
  ToolButtonOK = tool("ToolButtonOK", "Да"_cp, MenuFileOK);
  separator("ToolButtonLine1");
  // Holds the path box inside the tool bar. The width of 200 is only a start: ToolBarResize gives
  // the panel the room the buttons leave.
  PanelItemGroup = new ui::Panel(this);
  PanelItemGroup->SetName("PanelItemGroup");
  PanelItemGroup->SetParent(ToolBar);
  PanelItemGroup->SetBevels(ui::Bevel::None, ui::Bevel::None);
  PanelItemGroup->SetBounds(0, 2, 200, 24);
  separator("ToolButtonLine2");
  ToolButtonGrpUp = tool("ToolButtonGrpUp", "Вверх"_cp, MenuFileGrpUp);
  separator("ToolButtonLine3");
  ToolButtonCardAdd = tool("ToolButtonCardAdd", "Доб."_cp, MenuEditCardAdd);
  ToolButtonGrpAdd = tool("ToolButtonGrpAdd", "Гр."_cp, MenuEditGrpAdd);
  separator("ToolButtonLine4");
  ToolButtonItemEdit = tool("ToolButtonItemEdit", "Испр."_cp, MenuEditItemEdit);
  ToolButtonItemDel = tool("ToolButtonItemDel", "Удал."_cp, MenuEditItemDel);
  ToolButtonItemUnlock = tool("ToolButtonItemUnlock", "Разбл."_cp, MenuEditItemUnlock);
  separator("ToolButtonLine5");
  ToolButtonOtherYear = tool("ToolButtonOtherYear", "Из..."_cp, MenuEditOtherYear);
  ToolButtonDoc = tool("ToolButtonDoc", "Док..."_cp, nullptr, [this] { BitBtnDocClick(); });
  // Resizes can arrive from here on, while the path box is still to be created, which is why
  // ToolBarResize tests PathBox.
  ToolBar->OnResize = [this](ui::Object*) { ToolBarResize(); };

  // ---- The result panel and the status bar at the bottom ----
  PanelResult = panel("PanelResult", this, ui::Align::Bottom);
  PanelResult->SetHeight(33);
  LabelProgress = new ui::Label(this);
  LabelProgress->SetName("LabelProgress");
  LabelProgress->SetParent(PanelResult);
  LabelProgress->SetBounds(8, 10, 300, 13);
  LabelProgress->SetVisible(false);
  BitBtnOK = VantorButton(this, PanelResult, "BitBtnOK", "Да"_cp, "Выбрать карточку"_cp);
  BitBtnOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  BitBtnCancel = VantorButton(this, PanelResult, "BitBtnCancel", "Отмена"_cp, "Отказаться от выбора карточки"_cp);
  BitBtnCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  VantorButtonsRight(PanelResult, BitBtnOK, BitBtnCancel);
  // Controls aligned to the bottom are stacked by their Top, the larger one lower. Moving the
  // status bar below the client area before Realign therefore puts it under the result panel.
  StatusBar->SetTop(ClientHeight() + StatusBar->Height());
  Realign();

  // ---- The edit panel on the right ----
  PanelEdit = panel("PanelEdit", this, ui::Align::Right);
  PanelEdit->SetWidth(128);
  // The click function is captured by value, because the parameter is a reference to a temporary
  // that ends with the call. A button of 120 at left 4 in the panel of 128 leaves 4 on either
  // side, and the anchors keep those margins.
  auto side = [&](const char* name, int top, std::string_view caption, const std::function<void()>& click) {
    auto* b = new ui::BitBtn(this);
    b->SetName(name);
    b->SetParent(PanelEdit);
    b->SetBounds(4, top, 120, 25);
    b->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    b->SetCaption(caption);
    b->OnClick = [click](ui::Object*) { click(); };
    return b;
  };
  BitBtnCardAdd = side("BitBtnCardAdd", 4, "Добавить"_cp, [this] { MenuEditCardAdd->Click(); });
  BitBtnGrpAdd = side("BitBtnGrpAdd", 32, "Новая группа"_cp, [this] { MenuEditGrpAdd->Click(); });
  BitBtnItemEdit = side("BitBtnItemEdit", 68, "Исправить"_cp, [this] { MenuEditItemEdit->Click(); });
  BitBtnItemDel = side("BitBtnItemDel", 96, "Удалить"_cp, [this] { MenuEditItemDel->Click(); });
  BitBtnItemUnlock = side("BitBtnItemUnlock", 124, "Разблокировать"_cp, [this] { MenuEditItemUnlock->Click(); });
  BitBtnOtherYear = side("BitBtnOtherYear", 160, "Добавить из..."_cp, [this] { MenuEditOtherYear->Click(); });
  BitBtnFindErr = side("BitBtnFindErr", 196, "Про&верка..."_cp, [this] { MenuServFindErr->Click(); });
  BitBtnSet = side("BitBtnSet", 224, "Общие..."_cp, [this] { BitBtnSetClick(); });
  BitBtnDoc = side("BitBtnDoc", 260, "Документы..."_cp, [this] { BitBtnDocClick(); });

  // ---- The list with the panels under it ----
  PanelMain = panel("PanelMain", this, ui::Align::Client);
  for (std::string_view name : {"Image09", "Image90", "ImageCard", "ImageCardEdit", "ImageCardBusy", "ImageGrp",
                                "ImageGrpEdit", "ImageGrpBusy", "ImagePlusGreen", "ImageMinusRed", "ImageCardD",
                                "ImageCardEditD", "ImageCardDelD", "ImageGrpD", "ImageGrpEditD", "ImageGrpDelD"}) {
    auto* image = new ui::Image(this);
    image->SetName(name);
    image->SetParent(PanelMain);
    image->SetVisible(false);
    image->SetPicture(vantor::Picture(name));
  }
  PanelKimsa = panel("PanelKimsa", PanelMain, ui::Align::Bottom);
  PanelKimsa->SetHeight(105);
  // The address is for reading only: the disabled panel keeps the focus out, and the edits are
  // read-only besides.
  PanelKimsa->SetEnabled(false);
  PanelKimsaLeft = panel("PanelKimsaLeft", PanelKimsa, ui::Align::Left);
  PanelKimsaLeft->SetBevels(ui::Bevel::None, ui::Bevel::None);
  PanelKimsaRight = panel("PanelKimsaRight", PanelKimsa, ui::Align::Client);
  PanelKimsaRight->SetBevels(ui::Bevel::None, ui::Bevel::None);
  // the left half four wide lines, the right one three and then house, building and flat side by side
  struct TPlace {
    const char* Name;
    int Half, Left, Top, LabelWidth, EditWidth;
  };
  // The order of the rows is fixed: the same index picks the caption in kAddressCaptions, the slot
  // in EditKimsa and, in PanelsShow, the text in TPanels::Address. Swapping two rows would show
  // values under the wrong labels. The lines lie 25 apart, so the last one ends at 79 + 21 = 100,
  // within the panel's height of 105.
  static constexpr TPlace kPlaces[10] = {{"EditCountry", 0, 4, 4, 60, 240},   {"EditRegion", 0, 4, 29, 60, 240},
                                         {"EditCity", 0, 4, 54, 60, 240},     {"EditStreet", 0, 4, 79, 60, 240},
                                         {"EditIndex", 1, 4, 4, 60, 180},     {"EditArea", 1, 4, 29, 60, 180},
                                         {"EditPlace", 1, 4, 54, 60, 180},    {"EditHouse", 1, 4, 79, 30, 50},
                                         {"EditBuilding", 1, 90, 79, 36, 44}, {"EditFlat", 1, 176, 79, 24, 44}};
  for (int i = 0; i < 10; ++i) {
    const TPlace& p = kPlaces[i];
    ui::Panel* half = p.Half == 0 ? PanelKimsaLeft : PanelKimsaRight;
    auto* label = new ui::Label(this);
    // Skipping four characters drops "Edit" from the name, so EditCity gets the label LabelCity.
    // Names in the table have to keep that prefix.
    label->SetName(std::string("Label") + (p.Name + 4));
    label->SetParent(half);
    label->SetCaption(vantor::kAddressCaptions[i]);
    label->SetBounds(p.Left, p.Top + 3, p.LabelWidth, 13);
    auto* edit = new ui::Edit(this);
    edit->SetName(p.Name);
    edit->SetParent(half);
    edit->SetReadOnly(true);
    edit->SetColor(ui::clr::BtnFace);
    // The edit starts two units after its label. On the shared line house takes 4 + 30 + 2 = 36 to
    // 86, building 128 to 172 and flat 202 to 246, each ending before the next label at 90 and
    // 176. The flat ends at 246 like the wide edits above it, 4 + 60 + 2 + 180.
    edit->SetBounds(p.Left + p.LabelWidth + 2, p.Top, p.EditWidth, 21);
    // The wide edits grow with their half. Entries 7 to 9 share a line and keep their width, since
    // stretching them would push one over the next.
    if (p.Half == 0 || i < 7) edit->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    label->FocusControl = edit;
    EditKimsa[std::size_t(i)] = edit;
  }
  PanelKimsa->OnResize = [this](ui::Object*) { PanelKimsaResize(); };
  PanelFIOforFNSPFR = panel("PanelFIOforFNSPFR", PanelMain, ui::Align::Bottom);
  PanelFIOforFNSPFR->SetHeight(24);
  PanelFIOforFNSPFR->SetEnabled(false);
  // above the address panel
  PanelFIOforFNSPFR->SetTop(PanelKimsa->Top() - 1);
  for (auto [label, name] : {std::pair{&LabelFIOforFNS, "LabelFIOforFNS"}, {&LabelFIOforPFR, "LabelFIOforPFR"}}) {
    *label = new ui::Label(this);
    (*label)->SetName(name);
    (*label)->SetParent(PanelFIOforFNSPFR);
    (*label)->SetAlign(ui::Align::Top);
    (*label)->SetHeight(16);
  }

  View = std::make_unique<TVantorView>(PanelMain);
  View->CloneSet(&Clone);
  // Change and enter share one handler: either way the list is in use and the row's commands have
  // to be worked out again. Exit differs only in reporting that the list has lost the focus.
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t row, int kind, const std::string& code) {
    ViewItemEnter(row, kind, code);
  };
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t row, int kind, const std::string& code) {
    ViewItemExit(row, kind, code);
  };
  View->OnItemChoose = [this](TQzBVisIt&, std::int32_t row, int kind, const std::string& code) {
    ViewItemChoose(row, kind, code);
  };
  View->OnSearchEnter = [this](ui::Object*) { ViewSearchEnter(); };
  // Remembers the item last handled, so that StartWork can select it again when the list has been
  // read anew.
  View->OnHandled = [this](int kind, const std::string& code) {
    ChosenKind = kind;
    ChosenCode = code;
  };
  vantor::ImagesOf(*View->Images, {"Image09", "Image90", "ImageCard", "ImageCardEdit", "ImageCardBusy", "ImageGrp",
                                   "ImageGrpEdit", "ImageGrpBusy", "ImagePlusGreen", "ImageMinusRed"});
  View->BeginUpdate();
  View->ColumnsDefine();
  View->SearchColumnSet(2);
  View->SearchCaptionSet(S("Быстрый поиск"_cp), S("Поиск по номеру"_cp), S("Номер, который требуется найти"_cp));
  View->SearchEnable();
  View->EndUpdate();
  View->ListBox->SetPopup(PopupMenu);

  // The box keeps a plain pointer to the file's object, which it does not own. RunOtherYear points
  // it at another file before the list is filled.
  PathBox = std::make_unique<TGrpComboBox>(PanelItemGroup);
  PathBox->Use = Clone.Use.get();
  vantor::ImagesOf(PathBox->Images, {"ImageGrp"});
  PathBox->OnChange = [this] { GroupChange(); };
  PathBox->OnPathChange = [this] { GroupPathApply(); };
  GroupPath() = "\\ ";
  ToolBarResize();

  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
  // Kind -1 stands for no row: the commands start in the state for an empty selection instead of
  // the one the controls were created with.
  ControlsUpdate(-1, -1, false, {});
}

// ---- Run ----

void TFormVantor::RunCardFile(bool toolBar, bool bottomBar, bool sidePanel) {
  // The mode is set before StartWork, because ControlsUpdate and FormActivate read it. The modal
  // result is of no interest here and is dropped.
  View->PickerMode = false;
  StartWork(toolBar, bottomBar, sidePanel);
}

bool TFormVantor::RunPicker(bool toolBar, bool bottomBar, bool sidePanel) {
  View->PickerMode = true;
  // The handler toggles, so ticking first makes it end unticked: the picker opens with the address
  // panel hidden, whatever the tick was before.
  MenuServKimsaEnable->SetChecked(true);
  MenuServKimsaEnableClick();
  return StartWork(toolBar, bottomBar, sidePanel) == ui::mrOk;
}

// Shows another file in a form built for Clone. Both View and PathBox have to be pointed at it
// before anything is read, or the rows and the group path would come from different files. The
// object is only borrowed and must live as long as the form uses it. Unlike StartWork, this loads
// no reference modules and runs no conversions; false means either that preparing failed or that
// nothing was chosen.
bool TFormVantor::RunOtherYear(TVantorUse& use) {
  View->PickerMode = true;
  View->Rob->Use = &use;
  PathBox->Use = &use;
  const std::string file = "\"" + use.FileName + "\"";
  LogWrite(1, S("- Подготовка БД "_cp) + file + S(" к работе..."_cp));
  for (auto [control, on] : {std::pair<ui::Control*, bool>{ToolBar, true}, {PanelResult, true}, {PanelEdit, false}}) {
    control->SetVisible(on);
    control->SetEnabled(on);
  }
  if (!use.BasePrepare(true, true, true)) return false;
  View->IndexControl();
  LogWrite(1, S("- Подготовка БД "_cp) + file + S(" к работе выполнена"_cp));
  LogWrite(1, "- Стартовое чтение архивной картотеки..."_cp);
  PathBox->Refresh();
  View->BeginUpdate();
  {
    // The guard ends the update even if Refill throws, and the inner block makes that happen
    // before the window is shown.
    Finally end([this] { View->EndUpdate(); });
    View->Refill(false, false, false, false);
  }
  LogWrite(1, "- Стартовое чтение архивной картотеки завершено"_cp);
  LogWrite(0, "- Работа с архивной картотекой..."_cp);
  const int result = ShowModal();
  LogWrite(0, "- Работа с архивной картотекой завершена"_cp);
  return result == ui::mrOk;
}

// The common run of card file and picker. The steps build on each other: load the modules, prepare
// the file, convert it if needed, and only then read it into the list. Each failure returns mrNone
// without showing the window, which RunPicker turns into false.
int TFormVantor::StartWork(bool toolBar, bool bottomBar, bool sidePanel) {
  TVantorUse& use = *Clone.Use;
  // A local object, so the reference modules are held while the window is open and released on
  // whichever return is taken.
  vantor::TReferenceModules modules(Clone);
  if (!modules.Load()) return ui::mrNone;
  const std::string file = "\"" + use.FileName + "\"";
  LogWrite(1, S("Подготовка БД "_cp) + file + S(" к работе..."_cp));
  for (auto [control, on] :
       {std::pair<ui::Control*, bool>{ToolBar, toolBar}, {PanelResult, bottomBar}, {PanelEdit, sidePanel}}) {
    control->SetVisible(on);
    control->SetEnabled(on);
  }
  if (!use.BasePrepare(true, true, true)) return ui::mrNone;
  View->IndexControl();
  LogWrite(1, S("Подготовка БД "_cp) + file + S(" к работе выполнена"_cp));
  LogWrite(1, "Проверка необходимости преобразования БД..."_cp);
  // Conversions run in ascending order, those already done are skipped, and the first failure
  // stops the loop. If number 0 is done and number 1 fails, number 2 is never tried and converted
  // stays false, which ends the run below.
  bool converted = true;
  for (int n = 0; n < vantor::kConversions && converted; ++n) {
    if (vantor::ConversionDone(use.FileName, n)) continue;
    LogWrite(0, S("Требуется преобразование "_cp) + "\"" + vantor::ConversionName(n) + "\"");
    converted = ConvertModify(n);
  }
  LogWrite(1, "Проверка необходимости преобразования БД завершена"_cp);
  if (!converted) {
    LogWrite(0, "Работа не может быть продолжена без преобразования"_cp);
    MsgTextOK("Внимание!"_cp,
              "\rНе выполнено преобразование картотеки!\rРабота не может быть продолжена!\r\r"_cp
              "Попытайтесь повторно открыть картотеку.\rЕсли ошибка повторяется,\r"_cp
              "сообщите обслуживающему персоналу.\r"_cp,
              "Завершить"_cp);
    return ui::mrNone;
  }
  LogWrite(1, "Стартовое чтение картотеки..."_cp);
  PathBox->Refresh();
  View->BeginUpdate();
  {
    Finally end([this] { View->EndUpdate(); });
    View->Refill(false, false, false, false);
  }
  // Comes after the refill, because the position of the remembered item can be looked up only
  // among rows already read.
  View->RowSelect(View->ItemCodes->ItemIndexOf(ChosenKind, ChosenCode));
  LogWrite(1, "Стартовое чтение картотеки завершено"_cp);
  LogWrite(0, "Работа с картотекой..."_cp);
  const int result = ShowModal();
  LogWrite(0, "Работа с картотекой завершена"_cp);
  return result;
}

bool TFormVantor::ConvertModify(int n) {
  // Clone.Pemba and Clone.QzBs are dereferenced without a test, so this may run only once the
  // reference modules have been loaded, as StartWork does it. The books object lives just for the
  // one conversion.
  TVantorUse& use = *Clone.Use;
  vantor::TModuleCategoryBooks books(*Clone.Pemba, *Clone.QzBs, Clone.PathSystem, Clone.Year);
  return vantor::Convert(n, use.FileName, use.HeaderCount, Clone.Year, &books);
}

// ---- Commands ----

void TFormVantor::ControlsUpdate(std::int32_t row, int kind, bool focused, const std::string& key) {
  // The state is collected into one plain structure, so that the rules of what is allowed stay in
  // ControlsOf and this form only asks and shows. Whatever affects a command has to be added here,
  // and its source has to trigger ControlsUpdate, usually through View->DoChange.
  vantor::TControlsState s;
  s.WindowEnabled = Enabled();
  s.Picker = View->PickerMode;
  s.Kind = kind;
  s.ListFocused = focused;
  s.SearchOpen = View->SearchActive();
  s.BelowRoot = PathBox && PathBox->Level() > 0;
  s.DeleteTicked = MenuServDelEnable->Checked();
  s.AddCard = View->AddAllowed(vantor::kKindCard);
  s.AddGroup = View->AddAllowed(vantor::kKindGroup);
  // These four permissions depend on the kind of the row; without a row they keep the structure's
  // defaults. Adding a card or a group needs no row and is asked above in either case.
  if (kind != -1) {
    s.Choose = View->ChooseAllowed(kind);
    s.Edit = View->EditAllowed(kind);
    s.Delete = View->DeleteAllowed(kind);
    s.Unlock = View->UnlockAllowed(kind);
  }
  for (int i = 0; i < vantor::kDocuments; ++i) {
    // A document counts as loaded only if the list of modules exists, holds the module and has not
    // unloaded it; each of the first two may give null.
    const TQzDllFrm* d = Clone.Documents ? Clone.Documents->Find(vantor::Documents()[std::size_t(i)].Module) : nullptr;
    s.DocumentLoaded[std::size_t(i)] = d != nullptr && !d->Unloaded();
  }
  commands_ = vantor::ControlsOf(s, *Clone.Use);
  CommandsShow();
  PanelsShow(kind, row, key);
}

// Only the commands called with a final true have their visibility changed; for the others only
// the enabled state and the texts follow the command. Forgetting that argument for a command meant
// to be hidden would leave its items in view.
void TFormVantor::CommandsShow() {
  const vantor::TCommands& c = commands_;
  CommandShow(c.Cancel, {MenuFileCancel}, {ToolButtonCancel, BitBtnCancel});
  CommandShow(c.OK, {MenuFileOK}, {ToolButtonOK, BitBtnOK});
  CommandShow(c.GroupUp, {MenuFileGrpUp}, {ToolButtonGrpUp}, true);
  CommandShow(c.AddCard, {MenuEditCardAdd, PopupCardAdd}, {ToolButtonCardAdd, BitBtnCardAdd});
  CommandShow(c.AddGroup, {MenuEditGrpAdd, PopupGrpAdd}, {ToolButtonGrpAdd, BitBtnGrpAdd});
  // CommandShow never sets button captions, so the one side button with a changing caption is
  // handled separately.
  BitBtnGrpAdd->SetCaption(c.GroupButton);
  CommandShow(c.Edit, {MenuEditItemEdit, PopupItemEdit}, {ToolButtonItemEdit, BitBtnItemEdit}, true);
  CommandShow(c.Delete, {MenuEditItemDel, PopupItemDel}, {ToolButtonItemDel, BitBtnItemDel}, true);
  CommandShow(c.Unlock, {MenuEditItemUnlock, PopupItemUnlock}, {ToolButtonItemUnlock, BitBtnItemUnlock}, true);
  CommandShow(c.OtherYear, {MenuEditOtherYear, PopupOtherYear}, {ToolButtonOtherYear, BitBtnOtherYear});
  CommandShow(c.Service, {MenuServ}, {});
  CommandShow(c.ServiceSet, {MenuServSet}, {BitBtnSet});
  CommandShow(c.DeleteEnable, {MenuServDelEnable}, {});
  CommandShow(c.FindErr, {MenuServFindErr}, {BitBtnFindErr});
  CommandShow(c.SetColvi, {MenuServSetColvi, PopupSetColvi}, {});
  CommandShow(c.SetTiralv, {MenuServSetTiralv, PopupSetTiralv}, {});
  CommandShow(c.SetPemba, {MenuServSetPemba, PopupSetPemba}, {}, true);
  CommandShow(c.SetStatus, {MenuServSetStatus, PopupSetStatus}, {});
  CommandShow(c.PrnList, {MenuServPrnList}, {});
  CommandShow(c.PrnMir, {MenuServPrnSBMIR}, {});
  CommandShow(c.DocumentsMenu, {MenuDoc, PopupDocuments}, {ToolButtonDoc, BitBtnDoc});
  PathBox->Box->SetEnabled(c.Path.Enabled);
  // Only the parent item of each document is switched, in all three menus; its two variants are
  // reached through it.
  for (int i = 0; i < vantor::kDocuments; ++i)
    for (auto* items : {&DocMenu, &DocPopup, &DocPopupDoc})
      (*items)[std::size_t(i)]->SetEnabled(c.Document[std::size_t(i)]);
  // the edit commands show the pictures of the row's kind
  const int k = c.GroupPictures ? 1 : 0;
  // Index 1 selects the group pictures and 0 the card pictures, for the menu items as well as for
  // the glyphs of the side buttons.
  const std::pair<std::vector<ui::MenuItem*>, int> images[] = {
      {{MenuEditItemEdit, PopupItemEdit}, vantor::kCommandImageEdit[k]},
      {{MenuEditItemDel, PopupItemDel}, vantor::kCommandImageDelete[k]},
      {{MenuEditItemUnlock, PopupItemUnlock}, vantor::kCommandImageUnlock[k]}};
  for (const auto& [items, image] : images)
    for (ui::MenuItem* m : items) m->ImageIndex = image;
  BitBtnItemEdit->SetGlyph(vantor::Picture(vantor::kGlyphEdit[k]));
  BitBtnItemDel->SetGlyph(vantor::Picture(vantor::kGlyphDelete[k]));
  BitBtnItemUnlock->SetGlyph(vantor::Picture(vantor::kGlyphUnlock[k]));
}

// Takes kind before row, while ControlsUpdate takes row before kind. Both are integers, so the
// compiler does not notice a swap.
void TFormVantor::PanelsShow(int kind, std::int32_t row, const std::string& key) {
  // The cell is read only for a card, so the row -1 of an empty selection never reaches
  // CellGetByColumn.
  const bool fns = kind == vantor::kKindCard && View->CellGetByColumn(kColumnFns, row) == "+";
  const bool pfr = kind == vantor::kKindCard && View->CellGetByColumn(kColumnPfr, row) == "+";
  // the file the list shows: another year's in the take-over's picker
  TVantorUse& use = View->Rob->Use ? *static_cast<TVantorUse*>(View->Rob->Use) : *Clone.Use;
  // The cast above is unchecked: whatever is put into View->Rob->Use has to be a TVantorUse.
  const vantor::TPanels p = vantor::PanelsOf(use, kind, key, MenuServKimsaEnable->Checked(), fns, pfr);
  for (int i = 0; i < 10; ++i) EditKimsa[std::size_t(i)]->SetText(p.Address[std::size_t(i)]);
  // The panel is made to fit the labels in use. With a bevel width of 1 and labels of 16 it is 4 +
  // 16 = 20 high for one name and 36 for two. With no name it is hidden and keeps its last height.
  int height = 4 * PanelFIOforFNSPFR->BevelWidth();
  for (auto [label, text] : {std::pair{LabelFIOforFNS, &p.Fns}, {LabelFIOforPFR, &p.Pfr}}) {
    const bool shown = !text->empty();
    label->SetCaption(*text);
    label->SetVisible(shown);
    label->SetEnabled(shown);
    if (shown) height += label->Height();
  }
  const bool any = !p.Fns.empty() || !p.Pfr.empty();
  if (any) PanelFIOforFNSPFR->SetHeight(height);
  PanelFIOforFNSPFR->SetVisible(any);
  PanelFIOforFNSPFR->SetEnabled(any);
}

// ---- Handlers ----

void TFormVantor::FormActivate() {
  // A picker keeps its size, while the card file fills the screen. The list is asked whether it
  // can take the focus, since it may be hidden or disabled. DoChange then brings commands and
  // panels in line with the current row, and the timer is released last; FormClose locks it again.
  if (!View->PickerMode) State = ui::WindowState::Maximized;
  if (View->ListBox->CanFocus()) View->ListBox->SetFocus();
  View->DoChange();
  View->TimerUnlock();
}

void TFormVantor::FormClose() { View->TimerLock(); }

void TFormVantor::ToolBarResize() {
  // every control as wide as its caption; the path box takes what is left
  const ui::Font& font = GetFont();
  // First pass: adds up the visible controls other than the path panel. A separator counts 8, a
  // button its caption plus 14 but at least ButtonWidth, so a caption of 40 gives 54 and one of 5
  // gives 25.
  int others = 0;
  for (ui::Control* c : ToolBar->Controls()) {
    if (c == PanelItemGroup || !c->Visible()) continue;
    auto* t = dynamic_cast<ui::ToolButton*>(c);
    others += t && t->Style == ui::ToolButtonStyle::Separator
                  ? 8
                  : std::max(ToolBar->ButtonWidth, ui::TextWidth(font, c->Caption()) + 14);
  }
  // The path panel gets the rest less a reserve of 60, but never under 60. On a bar of 640 with
  // 400 taken it is 640 - 60 - 400 = 180; with 560 taken the 20 left are raised to 60.
  const int pathWidth = std::max(60, ToolBar->ClientWidth() - 60 - others);
  int x = 0;
  // Second pass: places the controls from left to right in the order the bar lists them. The
  // widths must follow the same rule as in the first pass, or the room worked out for the path
  // panel would not match.
  for (ui::Control* c : ToolBar->Controls()) {
    if (!c->Visible()) continue;
    auto* t = dynamic_cast<ui::ToolButton*>(c);
    const int width = c == PanelItemGroup ? pathWidth
                      : t && t->Style == ui::ToolButtonStyle::Separator
                          ? 8
                          : std::max(ToolBar->ButtonWidth, ui::TextWidth(font, c->Caption()) + 14);
    c->SetBounds(x, 2, width, ToolBar->ButtonHeight);
    x += width;
  }
  if (PathBox) PathBox->Box->SetWidth(PanelItemGroup->ClientWidth());
}

// Only the left half is set; the right one is client-aligned and takes the rest, so a width of 641
// splits into 320 and 321.
void TFormVantor::PanelKimsaResize() { PanelKimsaLeft->SetWidth(PanelKimsa->ClientWidth() / 2); }

// Unlike Cancel below, this sets no modal result itself but leaves the choice to View.
void TFormVantor::MenuFileOKClick() { View->ChooseItem(); }
void TFormVantor::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }
void TFormVantor::MenuFileGrpUpClick() { PathBox->LevelUp(); }
void TFormVantor::MenuEditCardAddClick() { View->AddCard(); }
void TFormVantor::MenuEditGrpAddClick() { View->AddGroup(); }
void TFormVantor::MenuEditItemEditClick() { View->EditItem(); }
void TFormVantor::MenuEditItemDelClick() { View->DeleteItem(); }
void TFormVantor::MenuEditItemUnlockClick() { View->UnlockItem(); }

void TFormVantor::MenuEditOtherYearClick() {
  vantor::ServiceRun(*View, vantor::kServiceOtherYear, [this] {
    std::string year;
    // Either dialog returning false ends the command before anything has been added. The source
    // base is local and has to stay open until OtherYearAdd has copied from it.
    if (!ImpYExecute(Clone, "", year)) return;
    LogWrite(0, S("- Выбран год:"_cp) + year);
    TQzBase source;
    if (!ImpoExecute(Clone, "", year, source)) return;
    vantor::OtherYearAdd(*View, source);
  });
}

void TFormVantor::BitBtnDocClick() {
  const ui::Point at = BitBtnDoc->ScreenOrigin();
  PopupDoc->Popup(at.x, at.y + BitBtnDoc->Height());
}

void TFormVantor::BitBtnSetClick() {
  const ui::Point at = BitBtnSet->ScreenOrigin();
  PopupMenuSet->Popup(at.x, at.y + BitBtnSet->Height());
}

void TFormVantor::DocumentClick(int document, bool thisYear) {
  // The lambda captures the parameters by reference, which relies on ServiceRun calling it before
  // returning.
  vantor::ServiceRun(*View, vantor::kServiceDocument, [&] {
    std::string key;
    View->ItemCodes->CodeOf(View->SelectedRow(), "", key);
    // Without a key there is no item to print for, so the command ends quietly.
    if (key.empty()) return;
    vantor::DocumentRun(Clone, vantor::Documents()[std::size_t(document)].Module, key, thisYear);
  });
}

void TFormVantor::MenuServFindErrClick() {
  vantor::ServiceRun(*View, vantor::kServiceFindErr, [this] {
    // The dialog is owned here and deleted on leaving the lambda; it only borrows the list, which
    // outlives it.
    std::unique_ptr<TFormFindErr> dialog(TFormFindErr::CreateForClone(Clone));
    dialog->View = View.get();
    dialog->ShowModal();
  });
}

// The four commands for common data differ only in the service number and the TSetKind; the
// writing itself is in SetRun. A further kind needs both values, and its items need an entry in
// the handler table of Build.
void TFormVantor::MenuServSetColviClick() {
  vantor::ServiceRun(*View, vantor::kServiceSetColvi, [this] { vantor::SetRun(vantor::TSetKind::Colvi, Clone); });
}

void TFormVantor::MenuServSetTiralvClick() {
  vantor::ServiceRun(*View, vantor::kServiceSetTiralv, [this] { vantor::SetRun(vantor::TSetKind::Tiralv, Clone); });
}

void TFormVantor::MenuServSetPembaClick() {
  vantor::ServiceRun(*View, vantor::kServiceSetPemba, [this] { vantor::SetRun(vantor::TSetKind::Pemba, Clone); });
}

void TFormVantor::MenuServSetStatusClick() {
  vantor::ServiceRun(*View, vantor::kServiceSetStatus, [this] { vantor::SetRun(vantor::TSetKind::Status, Clone); });
}

void TFormVantor::MenuServPrnListClick() {
  vantor::ServiceRun(*View, vantor::kServicePrnList, [this] {
    std::unique_ptr<TFormPrnList> dialog(TFormPrnList::CreateForClone(Clone));
    dialog->View = View.get();
    dialog->ShowModal();
  });
}

void TFormVantor::MenuServPrnSBMIRClick() {
  vantor::ServiceRun(*View, vantor::kServicePrnMir, [this] { MirListPrint(); });
}

void TFormVantor::MirListPrint() {
  LabelProgress->SetCaption("");
  LabelProgress->SetVisible(true);
  // Hides the progress label again even when printing throws.
  Finally hide([this] { LabelProgress->SetVisible(false); });
  // The file object is required and passed by reference, while the other two sources go as plain
  // pointers that may be null.
  vantor::TPrnSources sources{*Clone.Use, Clone.Pemba.get(), Clone.Kimsa.get()};
  vantor::PrnListPrint(Clone.PrnPath, Clone.PrnApp, sources, vantor::MirColumns(), true,
                       vantor::ListRows(*View, LabelProgress));
}

void TFormVantor::MenuServDelEnableClick() {
  // The tick is flipped by hand, and DoChange makes it count at once, because ControlsUpdate reads
  // it as DeleteTicked.
  MenuServDelEnable->SetChecked(!MenuServDelEnable->Checked());
  View->DoChange();
}

// A toggle, not a setter: RunPicker depends on that to reach the hidden state. DoChange follows so
// that PanelsShow works with the new tick.
void TFormVantor::MenuServKimsaEnableClick() {
  MenuServKimsaEnable->SetChecked(!MenuServKimsaEnable->Checked());
  PanelKimsa->SetVisible(MenuServKimsaEnable->Checked());
  View->DoChange();
}

void TFormVantor::ViewItemEnter(std::int32_t row, int kind, const std::string& key) {
  ControlsUpdate(row, kind, true, key);
}

void TFormVantor::ViewItemExit(std::int32_t row, int kind, const std::string& key) {
  ControlsUpdate(row, kind, false, key);
}

void TFormVantor::ViewItemChoose(std::int32_t row, int kind, const std::string& key) {
  // Choosing a group opens it in the path box rather than ending the dialog.
  if (kind == vantor::kKindGroup) PathBox->LevelEnter(0, key, View->CellGetByColumn(kColumnSurname, row));
  else View->TQzBVisIt::ItemChoose(*View, row, kind, key);
}

void TFormVantor::ViewSearchEnter() {
  // While the search box is in use these commands give up their keys; otherwise Escape, for one,
  // would cancel the whole window instead of reaching the box. The next ControlsUpdate sets the
  // keys again through CommandShow, according to its SearchOpen state.
  for (ui::MenuItem* m : {MenuFileCancel, MenuFileGrpUp, MenuEditItemEdit, MenuEditItemDel, MenuFileOK})
    m->SetShortCut(0);
  View->SearchEnter(View->EditSearch);
}

// The namespace has to be written out here and below, since inside the class the member of the
// same name hides the free function.
void TFormVantor::GroupChange() { vantor::GroupChange(*View, *PathBox); }
void TFormVantor::GroupPathApply() { vantor::GroupPathApply(*View, *PathBox); }
