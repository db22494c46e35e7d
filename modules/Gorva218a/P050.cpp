/*
 * Builds and runs the main window over a file of income certificates: a list with menus, toolbar
 * and buttons for adding, editing, deleting, numbering, importing, printing and exporting. Run
 * loads three reference modules, makes the shared Books and CardJob, prepares the file and shows
 * the window modally, and the modules go again when it returns. CardWire links the list's record
 * job to the card form, so an edit by hand and the quiet add of the import take the same path.
 * Selection changes end in ControlsUpdate, which works out the allowed commands and lets
 * ShowCommands put them on the controls. Work on the whole file goes through LongCommand, which
 * holds the window and the refresh timer still and rereads the list afterwards.
 */
#include "modules/Gorva218a/P050.h"

#include <utility>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/efiles/EFFile.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "modules/Gorva218a/Dramin.h"
#include "modules/Gorva218a/Imp16.h"
#include "modules/Gorva218a/P050Data.h"
#include "modules/Gorva218a/P050FileForm.h"
#include "modules/Gorva218a/P050Form.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;
namespace key = plat::ui::key;
using plat::Finally;

namespace {

// Makes an owned string of a text literal, so that messages can be joined with +.
std::string T(std::string_view s) { return std::string(s); }

// The card's Russian address as one line: the country's name, the index, the
// region, district, city, settlement and street each with its abbreviation,
// then house, building and flat after their words.
std::string P050AddressLine(const std::array<std::string, 21>& a, TDllKimsa08a* kimsa) {
  // The 21 strings are laid out as country code and name (0, 1), index (2), five groups of three
  // (3 to 17) and house, building, flat (18 to 20). They become ten parts: country, index, five
  // places, three numbers.
  std::array<TAddressPart, 10> parts;
  // The name is looked up by code only when the module is there and the code is filled; otherwise
  // the name stored in the card serves.
  const std::string country = kimsa && !a[0].empty() ? kimsa->CountryNameOfKod(a[0], a[1]) : a[1];
  parts[0] = {!country.empty(), 0, 1, a[0], country, ""};
  parts[1] = {!a[2].empty(), 1, 0, "", a[2], ""};
  for (std::size_t i = 0; i < 5; ++i) {
    // Each place takes three strings: i = 0 starts at 3 and i = 4 at 15, so the last group ends at
    // 17, just before the house at 18.
    const std::size_t at = 3 + 3 * i;
    // The middle string of the group decides whether the part is present. Trimming is for this
    // test alone: a field of blanks is left out, but a filled one goes on as it was stored.
    parts[2 + i] = {!StrTrim(a[at + 1]).empty(), int(2 + i), 1, a[at], a[at + 1], a[at + 2]};
  }
  const std::string_view words[] = {"Д."_cp, "КОРП."_cp, "КВ."_cp};
  for (std::size_t i = 0; i < 3; ++i)
    parts[7 + i] = {!StrTrim(a[18 + i]).empty(), int(7 + i), -1, "", a[18 + i], std::string(words[i])};
  // The call is static, so the line can be composed even when kimsa is null.
  return TDllKimsa08a::ComposeAddress(", ", false, parts);
}

// The debt picture: a red minus on the see-through olive.
ui::Bitmap MinusPicture() {
  // The bar covers x 3 to 12 and y 7 to 8 of the 16 by 16 square, which leaves three columns free
  // at each side and seven rows above and below.
  ui::Bitmap b(16, 16, ui::clr::Olive);
  b.TransparentColor = ui::clr::Olive;
  for (int y = 7; y <= 8; ++y)
    for (int x = 3; x <= 12; ++x) b.SetPixel(x, y, ui::clr::Red);
  b.Name = "ImageMinus";
  return b;
}

// The three reference modules: their bindings, names and log lines.
struct TSister {
  // Points at a binding that the window's constructor acquired through Var; it is borrowed here
  // and not freed.
  TQzDllFrm* Dll;
  std::string_view Module, Line;
  bool Folders;  // the system, address and module folders handed over
};

}  // namespace

// The events are set after Build, because FormActivate and FormClose use the View that Build
// makes. Acquiring the bindings does not load the modules: ModulesLoad does that in each Run.
TFormP050::TFormP050(ui::Component* owner, TReportModule& module, TI050Use& params)
    : TQzFormMain(owner), Module(module), Var(module.Var), Params(params), Tools(module.Var.FilePeople) {
  SetName("FormP050");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 640, 440);
  SetConstraints({.minWidth = 600, .minHeight = 400});
  Build();
  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
  // the bindings the window's modules are loaded through
  Var.Kimsa08aDll.Acquire();
  Var.Lisko08aDll.Acquire();
  Var.QzBs10aDll.Acquire();
}

// The two events are cut first, since both handlers go through View, which is gone by the end of
// this body. The bindings are released in the reverse order of their acquiring.
TFormP050::~TFormP050() {
  OnActivate = nullptr;
  OnClose = nullptr;
  Var.QzBs10aDll.Release();
  Var.Lisko08aDll.Release();
  Var.Kimsa08aDll.Release();
  View.reset();  // before the form frees its controls
}

// The order matters: menu items come before the buttons that forward to them, PanelMain before the
// View placed on it, and ControlsUpdate last, because it touches controls from all the earlier
// steps.
void TFormP050::Build() {
  MainMenu1 = new ui::MainMenu(this);
  MainMenu1->SetName("MainMenu1");
  MenuFile = RefMenuItem(this, MainMenu1->Items(), "MenuFile", "Файл"_cp);
  MenuFileOK = RefMenuItem(this, MenuFile, "MenuFileOK", "Да"_cp, "Выбрать карточку"_cp);
  MenuFileFile = RefMenuItem(this, MenuFile, "MenuFileFile", "Сведения"_cp, "Формирование файла сведений"_cp);
  MenuFileCancel = RefMenuItem(this, MenuFile, "MenuFileCancel", "Выход"_cp, "Закрыть отчет"_cp,
                               ui::MakeShortCut(key::Escape));
  MenuEdit = RefMenuItem(this, MainMenu1->Items(), "MenuEdit", "Правка"_cp);
  MenuEditAdd = RefMenuItem(this, MenuEdit, "MenuEditAdd", "Добавить"_cp, "Добавить карточку"_cp,
                            ui::MakeShortCut(key::Insert));
  MenuEditEdit = RefMenuItem(this, MenuEdit, "MenuEditEdit", "Исправить"_cp, "Исправить карточку"_cp);
  MenuEditDel = RefMenuItem(this, MenuEdit, "MenuEditDel", "Удалить"_cp, "Удалить карточку"_cp,
                            ui::MakeShortCut(key::Delete));
  MenuEditUnlock = RefMenuItem(this, MenuEdit, "MenuEditUnlock", "Разблокировать карточку"_cp,
                               "Разрешить доступ к карточке"_cp);
  MenuEditImpOrvel = RefMenuItem(this, MenuEdit, "MenuEditImpOrvel", "Импорт данных (Новый)"_cp,
                                 "Импорт данных из пакета программ \"Орвел\" (Новый)"_cp);
  MenuEditImport = RefMenuItem(this, MenuEdit, "MenuEditImport", "Импорт данных"_cp,
                               "Импорт данных из пакета программ \"Орвел\""_cp);
  MenuService = RefMenuItem(this, MainMenu1->Items(), "MenuService", "Сервис"_cp);
  MenuServiceSave = RefMenuItem(this, MenuService, "MenuServiceSave",
                                "Выгрузить файл данных для последующей загрузки"_cp, " ");
  MenuServiceLoad = RefMenuItem(this, MenuService, "MenuServiceLoad",
                                "Загрузить ранее выгруженный файл данных (без удаления текущих сведений)"_cp, " ");
  MenuServiceTaxPerechZero = RefMenuItem(this, MenuService, "MenuServiceTaxPerechZero",
                                         "Обнулить реквизит \"Сумма налога перечисленная\" во всех справках"_cp, " ");
  MenuServiceTaxPerechStuff = RefMenuItem(
      this, MenuService, "MenuServiceTaxPerechStuff",
      "Скопировать значение \"Сумма налога удержанная\" в \"Сумма налога перечисленная\" во всех справках"_cp, " ");
  MenuServiceKimsaEnable = RefMenuItem(this, MenuService, "MenuServiceKimsaEnable", "Отображать панель адреса"_cp);
  MenuServiceKimsaEnable->SetEnabled(false);
  MenuServiceKimsaEnable->SetVisible(false);
  for (ui::MenuItem* m : {MenuServiceSave, MenuServiceLoad, MenuServiceTaxPerechZero, MenuServiceTaxPerechStuff})
    m->SetHint("");
  SetMenu(MainMenu1);
  // Menu items with a plain handler are wired from one table; a new item needs its line here or
  // its own OnClick.
  const std::pair<ui::MenuItem*, void (TFormP050::*)()> handlers[] = {
      {MenuFileOK, &TFormP050::MenuFileOKClick},
      {MenuFileCancel, &TFormP050::MenuFileCancelClick},
      {MenuFileFile, &TFormP050::MenuFileFileClick},
      {MenuServiceSave, &TFormP050::MenuServiceSaveClick},
      {MenuServiceLoad, &TFormP050::MenuServiceLoadClick},
      {MenuEditAdd, &TFormP050::MenuEditAddClick},
      {MenuEditEdit, &TFormP050::MenuEditEditClick},
      {MenuEditDel, &TFormP050::MenuEditDelClick},
      {MenuEditUnlock, &TFormP050::MenuEditUnlockClick},
      {MenuEditImpOrvel, &TFormP050::MenuEditImpOrvelClick},
      {MenuServiceTaxPerechZero, &TFormP050::MenuServiceTaxPerechZeroClick},
      {MenuServiceTaxPerechStuff, &TFormP050::MenuServiceTaxPerechStuffClick},
      {MenuServiceKimsaEnable, &TFormP050::MenuServiceKimsaEnableClick},
  };
  // The handler is copied into the closure, because the table and the loop variables are gone when
  // the click comes.
  for (auto [item, handler] : handlers) item->OnClick = [this, handler = handler](ui::Object*) { (this->*handler)(); };

  ToolBar = new ui::ToolBar(this);
  ToolBar->SetName("ToolBar");
  ToolBar->SetParent(this);
  ToolBar->Flat = true;
  ToolBar->ShowCaptions = true;
  ToolButtonOK = RefToolButton(this, ToolBar, "ToolButtonOK", MenuFileOK);
  ToolButtonCancel = RefToolButton(this, ToolBar, "ToolButtonCancel", MenuFileCancel);
  RefToolButton(this, ToolBar, "ToolButtonLine1", nullptr);
  ToolButtonAdd = RefToolButton(this, ToolBar, "ToolButtonAdd", MenuEditAdd);
  ToolButtonEdit = RefToolButton(this, ToolBar, "ToolButtonEdit", MenuEditEdit);
  ToolButtonDel = RefToolButton(this, ToolBar, "ToolButtonDel", MenuEditDel);
  ToolButtonUnlock = RefToolButton(this, ToolBar, "ToolButtonUnlock", MenuEditUnlock);
  RefToolButton(this, ToolBar, "ToolButtonLine2", nullptr);
  ToolButtonImpOrvel = RefToolButton(this, ToolBar, "ToolButtonImpOrvel", MenuEditImpOrvel);
  // RefToolBarFit follows once the last button is in place, so a new button belongs above that
  // call.
  ToolButtonFile = RefToolButton(this, ToolBar, "ToolButtonFile", MenuFileFile);
  RefToolBarFit(ToolBar, GetFont());

  // bottom: the return, the register, the prints, OK, exit and the progress
  PanelResult = new ui::Panel(this);
  PanelResult->SetName("PanelResult");
  PanelResult->SetParent(this);
  PanelResult->SetAlign(ui::Align::Bottom);
  PanelResult->SetHeight(41);
  PanelResult->SetCaption("");
  BitBtnFile = RefButton(this, PanelResult, "BitBtnFile", "Фа&йл"_cp,
                         "Формирование и запись файла сведений на магнитный носитель"_cp, 8, 80);
  BitBtnReestr = RefButton(this, PanelResult, "BitBtnReestr", "Р&еестр"_cp,
                           "Формирование и просмотр реестра сведений"_cp, 92, 80);
  BitBtnFile->OnClick = [this](ui::Object*) { MenuFileFileClick(); };
  BitBtnReestr->OnClick = [this](ui::Object*) { BitBtnReestrClick(); };
  BitBtnPrint = RefButton(this, PanelResult, "BitBtnPrint", "Пе&чать"_cp,
                          "Формирование и просмотр справок о доходах"_cp, 176, 80);
  BitBtnPrint->OnClick = [this](ui::Object*) { BitBtnPrintClick(); };
  LabelProgress = new ui::Label(this);
  LabelProgress->SetName("LabelProgress");
  LabelProgress->SetParent(PanelResult);
  LabelProgress->SetBounds(264, 14, 150, 14);
  LabelProgress->SetCaption("");
  BitBtnOK = RefButton(this, PanelResult, "BitBtnOK", "Да"_cp, "Выбрать карточку"_cp, 0, 90);
  BitBtnOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  BitBtnCancel = RefButton(this, PanelResult, "BitBtnCancel", "Выход"_cp, "Закрыть отчет"_cp, 0, 90);
  BitBtnCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  // OK and exit were made with left edge 0; their real places are set here, counted from the right
  // edge of the panel.
  RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel);
  RefStatusBarLast(*this);

  // right: the card commands, the month limit, numbering and zeroing
  PanelEdit = new ui::Panel(this);
  PanelEdit->SetName("PanelEdit");
  PanelEdit->SetParent(this);
  PanelEdit->SetWidth(144);
  PanelEdit->SetAlign(ui::Align::Right);
  PanelEdit->SetCaption("");
  // Running top edge of the right panel, moved on by each control. The four card buttons stand at
  // 8, 40, 72 and 104, the import at 144 after a gap of 8, the month box at 176, the start number
  // at 216 and the last two buttons at 244 and 276.
  int top = 8;
  auto editButton = [&](std::string_view name, std::string_view caption, std::string_view hint, ui::MenuItem* item) {
    ui::BitBtn* b = RefButton(this, PanelEdit, name, caption, hint, 8, 128);
    b->SetTop(top);
    top += 32;
    // Clicking the menu item instead of calling its handler gives button and menu one path. With a
    // null item the caller sets OnClick itself, as the numbering and zeroing buttons do.
    if (item) b->OnClick = [item](ui::Object*) { item->Click(); };
    return b;
  };
  BitBtnAdd = editButton("BitBtnAdd", "Доба&вить"_cp, "Добавить карточку"_cp, MenuEditAdd);
  BitBtnEdit = editButton("BitBtnEdit", "Ис&править"_cp, "Исправить карточку"_cp, MenuEditEdit);
  BitBtnDel = editButton("BitBtnDel", "У&далить"_cp, "Удалить карточку"_cp, MenuEditDel);
  BitBtnUnlock = editButton("BitBtnUnlock", "Раз&блокировать"_cp, "Разрешить доступ к карточке"_cp, MenuEditUnlock);
  top += 8;
  BitBtnImpOrvel = editButton("BitBtnImpOrvel", "И&мпорт"_cp, "Импорт данных из пакета программ \"Орвел\" (Новый)"_cp,
                              MenuEditImpOrvel);
  ComboBoxMonthMax = new ui::ComboBox(this);
  ComboBoxMonthMax->SetName("ComboBoxMonthMax");
  ComboBoxMonthMax->SetParent(PanelEdit);
  ComboBoxMonthMax->Style = ui::ComboStyle::DropDownList;
  ComboBoxMonthMax->SetBounds(8, top, 128, 21);
  top += 40;
  LabelRenum = new ui::Label(this);
  LabelRenum->SetName("LabelRenum");
  LabelRenum->SetParent(PanelEdit);
  LabelRenum->SetBounds(8, top + 4, 80, 14);
  LabelRenum->SetCaption("Нач. номер:"_cp);
  EditRenum = new ui::Edit(this);
  EditRenum->SetName("EditRenum");
  EditRenum->SetParent(PanelEdit);
  EditRenum->SetBounds(92, top, 44, 21);
  // The text is used twice: as the start for renumbering and, in ImportRun, as the window's number
  // handed to the import.
  EditRenum->SetText("1");
  EditRenum->SetHint("Начальный номер карточек при перенумерации"_cp);
  top += 28;
  BitBtnRenum = editButton("BitBtnRenum", "Нумерация"_cp, "Перенумерация справок"_cp, nullptr);
  BitBtnRenum->OnClick = [this](ui::Object*) { BitBtnRenumClick(); };
  BitBtnZero = editButton("BitBtnZero", "Обнуление"_cp, "Обнуление справок"_cp, nullptr);
  BitBtnZero->OnClick = [this](ui::Object*) { BitBtnZeroClick(); };

  // the address panel: hidden, nothing fills it
  PanelKimsa = new ui::Panel(this);
  PanelKimsa->SetName("PanelKimsa");
  PanelKimsa->SetParent(this);
  PanelKimsa->SetAlign(ui::Align::Bottom);
  PanelKimsa->SetHeight(56);
  PanelKimsa->SetCaption("");
  const std::string_view parts[] = {"Страна"_cp, "Регион"_cp,    "Город"_cp, "Улица"_cp, "Индекс"_cp,
                                    "Район"_cp,  "Нас.пункт"_cp, "Дом"_cp,   "Корп."_cp, "Кв."_cp};
  for (int i = 0; i < 10; ++i) {
    // Two rows of five fields: i = 7, the house, gets x = 8 + 2 * 120 = 248 and y = 4 + 26 = 30.
    const int x = 8 + (i % 5) * 120, y = 4 + (i / 5) * 26;
    auto* l = new ui::Label(this);
    l->SetName("LabelKimsa" + std::to_string(i + 1));
    l->SetParent(PanelKimsa);
    l->SetBounds(x, y + 4, 50, 14);
    l->SetCaption(parts[i]);
    auto* e = new ui::Edit(this);
    e->SetName("EditKimsa" + std::to_string(i + 1));
    e->SetParent(PanelKimsa);
    e->SetBounds(x + 52, y, 64, 21);
    e->SetReadOnly(true);
  }
  PanelKimsa->SetEnabled(false);
  PanelKimsa->SetVisible(false);

  PanelMain = new ui::Panel(this);
  PanelMain->SetName("PanelMain");
  PanelMain->SetParent(this);
  PanelMain->SetAlign(ui::Align::Client);
  PanelMain->SetHint("Список карточек"_cp);
  PanelMain->SetCaption("");
  std::array<ui::Bitmap, 5> five;
  RefImagesMake(this, PanelMain, five, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  // The index in pictures_ is also the picture's number in the list's chain below, so the order of
  // the five names above and the minus at 5 must stay in step with it.
  for (std::size_t i = 0; i < 5; ++i) pictures_[i] = five[i];
  pictures_[5] = MinusPicture();
  ImageMinus = new ui::Image(this);
  ImageMinus->SetName("ImageMinus");
  ImageMinus->SetParent(PanelMain);
  ImageMinus->SetVisible(false);
  ImageMinus->SetPicture(pictures_[5]);

  PopupMenu = new ui::PopupMenu(this);
  PopupMenu->SetName("PopupMenu");
  // The popup items have function keys of their own, which work beside Insert and Delete of the
  // main menu. ShowCommands leaves the popup keys alone and rewrites only those of the main menu.
  PopupMenuAdd = RefMenuItem(this, PopupMenu->Items(), "PopupMenuAdd", "Добавить"_cp, "Добавить карточку"_cp,
                             ui::MakeShortCut(key::F2));
  PopupMenuEdit = RefMenuItem(this, PopupMenu->Items(), "PopupMenuEdit", "Исправить"_cp, "Исправить карточку"_cp,
                              ui::MakeShortCut(key::F4));
  PopupMenuDel = RefMenuItem(this, PopupMenu->Items(), "PopupMenuDel", "Удалить"_cp, "Удалить карточку"_cp,
                             ui::MakeShortCut(key::F8));
  PopupMenuUnlock = RefMenuItem(this, PopupMenu->Items(), "PopupMenuUnlock", "Разблокировать"_cp, " ");
  PopupMenuOK = RefMenuItem(this, PopupMenu->Items(), "PopupMenuOK", "Да"_cp, " ");
  PopupMenuAdd->OnClick = [this](ui::Object*) { MenuEditAddClick(); };
  PopupMenuEdit->OnClick = [this](ui::Object*) { MenuEditEditClick(); };
  PopupMenuDel->OnClick = [this](ui::Object*) { MenuEditDelClick(); };
  PopupMenuRtf = new ui::PopupMenu(this);
  PopupMenuRtf->SetName("PopupMenuRtf");
  MenuRtfReestr = RefMenuItem(this, PopupMenuRtf->Items(), "MenuRtfReestr", "Реестр к файлу для ФНС (КНД 1110306)"_cp);
  MenuRtfOld = RefMenuItem(this, PopupMenuRtf->Items(), "MenuRtfOld", "Для проверки сумм"_cp);
  MenuRtfReestr->OnClick = [this](ui::Object*) { MenuRtfReestrClick(); };
  MenuRtfOld->OnClick = [this](ui::Object*) { MenuRtfOldClick(); };

  // FormCreate: the month limit on December, the list with its events,
  // pictures, columns and search
  for (int m = 1; m <= 12; ++m) ComboBoxMonthMax->Items().Add(MonthName(m));
  // The index counts from 0, so 11 is December; ImportRun adds 1 to get the month.
  ComboBoxMonthMax->SetItemIndex(11);
  View = std::make_unique<TP050View>(PanelMain);
  View->Form = this;
  // The wiring can be done before Books and CardJob exist, because its closures look at the
  // members when they are called, not now.
  CardWire();
  View->ListBox->SetPopup(PopupMenu);
  // A changed row and an entered row are handled alike, with true for the change; leaving a row
  // passes false.
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t, int, const std::string&) { ControlsUpdate(true); };
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t, int, const std::string&) { ControlsUpdate(false); };
  View->OnSearchEnter = [this](ui::Object* sender) {
    // While the search field is in use, these keys must not fire commands: Escape would close the
    // window and Delete would remove a card. ShowCommands sets the keys again from Commands at the
    // next update.
    for (ui::MenuItem* m : {MenuFileCancel, MenuEditEdit, MenuEditDel, MenuFileOK}) m->SetShortCut(0);
    View->SearchEnter(sender);
  };
  // The chosen card is remembered so that FormActivate can hand it to the list when the window
  // comes back to the front.
  View->OnChosen = [this](const std::string& code) { CurrentCode = code; };
  TQzImageItem* chain = nullptr;
  // The chain is built from its end: each new item is given the rest as its successor, so going
  // from 5 down to 0 leaves picture 0 first behind Head. The pictures are passed by address from
  // the member pictures_, which outlives Build, unlike the local array five.
  for (int i = 5; i >= 0; --i)
    chain = TQzImageList::ItemAdd(i, &pictures_[std::size_t(i)], false, ui::clr::Olive, chain);
  View->Images->Head->Next = chain;
  // Columns and search are set up between BeginUpdate and EndUpdate, as one change of the list.
  View->BeginUpdate();
  View->ColumnsDefine();
  View->SearchColumnSet(kP050Surname);
  View->SearchCaptionSet(T("Быстрый поиск"_cp), T("Поиск по фамилии"_cp), T("Фамилия, которую требуется найти"_cp));
  View->SearchEnable();
  View->EndUpdate();
  ControlsUpdate(false);
}

// ---- Run ----

bool TFormP050::ModulesLoad() {
  LogWrite(0, "Загрузка модулей..."_cp);
  TDllQzBs10a& qz = *Var.QzBs10aDll.Get();
  TDllLisko08a& lisko = *Var.Lisko08aDll.Get();
  TDllKimsa08a& kimsa = *Var.Kimsa08aDll.Get();
  const TSister sisters[] = {{&qz, "QzBs10a", "- QzB-Справочники"_cp, true},
                             {&lisko, "Lisko08a", "- DBF-Справочники"_cp, false},
                             {&kimsa, "Kimsa08a", "- Адрес в России"_cp, true}};
  for (const TSister& s : sisters) ReportSisterPrepare(*s.Dll, Var, s.Module);
  std::vector<const TSister*> loaded;
  for (const TSister& s : sisters) {
    if (!s.Dll->Load()) {
      // When the first module fails there is nothing to take back. If the third fails, the second
      // is unloaded and then the first.
      if (loaded.empty()) return false;
      // the ones loaded so far go again, the last first
      for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        (*it)->Dll->LogDisable();
        (*it)->Dll->Unload();
        LogWrite(0, (*it)->Line);
      }
      LogWrite(0, "Выгрузка модулей завершена"_cp);
      return false;
    }
    LogWrite(0, s.Line);
    loaded.push_back(&s);
  }
  // This second pass starts only when all are loaded. That is why the way back above calls no
  // Retreat: at that point no module has been through Alarm.
  for (const TSister& s : sisters) {
    TQzDllFrm& d = *s.Dll;
    d.ParamSetClone("");
    // Folder and level of the log are handed over before LogDefine and LogEnable put the log to
    // use.
    d.LogPathSet(Module.LogFolder);
    d.LogLevelSet(Module.LogLevel);
    d.LogDefine();
    d.LogEnable();
    d.AppIconDefine(Module.AppIcon);
    if (s.Folders) {
      d.CallCloneText("PathSystemSet", Var.PathSystem);
      d.CallCloneText("PathKimsaSet", Var.PathKimsa);
      d.CallCloneText("PathSysDllSet", Var.PathSysDll);
    }
    // Last step of the set-up, after icon and folders; ModulesUnload answers it with Retreat.
    d.Alarm();
  }
  LogWrite(0, "Загрузка модулей завершена"_cp);
  return true;
}

// Undoes ModulesLoad in reverse order. All three modules get Retreat before the first is unloaded,
// so none is told to withdraw while another is already gone.
void TFormP050::ModulesUnload() {
  LogWrite(0, "Выгрузка модулей..."_cp);
  TQzDllFrm* const reverse[] = {Var.Kimsa08aDll.Get(), Var.Lisko08aDll.Get(), Var.QzBs10aDll.Get()};
  const std::string_view lines[] = {"- Адрес в России"_cp, "- DBF-Справочники"_cp, "- QzB-Справочники"_cp};
  for (TQzDllFrm* d : reverse) d->Retreat();
  for (int i = 0; i < 3; ++i) {
    reverse[i]->LogDisable();
    reverse[i]->Unload();
    LogWrite(0, lines[i]);
  }
  LogWrite(0, "Выгрузка модулей завершена"_cp);
}

// Returns false when the modules do not load or the file cannot be prepared; in both cases the
// window is not shown. True means only that the window was shown and closed, whatever the user did
// in it.
bool TFormP050::Run(bool toolBar, bool result, bool edit) {
  View->ChooseFlag = false;
  if (!ModulesLoad()) return false;
  // Set up right after a successful load, so each later way out, including the early return for
  // the file, unloads the modules.
  Finally unload([this] { ModulesUnload(); });
  // Made after the load, because it works through the binding of the loaded module. Until then
  // Books is null, and CardMake gives no card.
  Books = std::make_unique<TP050QzBsBooks>(Var.QzBs10aDll.Get(), Params.Year);
  Books->DocumentBook = Var.PathSystem + "DocumFNS.QzB";
  CardJob = std::make_unique<TP050Job>(Params.Sign, Params.Year);
  RefPanelsShow({{ToolBar, toolBar}, {PanelResult, result}, {PanelEdit, edit}});
  View->Use.SetFileName(Var.FilePeople);
  const std::string file = View->Use.FileName;
  LogWrite(1, T("Подготовка БД \""_cp) + file + T("\" к работе..."_cp));
  if (!View->Use.BasePrepare(true, true, true)) return false;
  LogWrite(1, T("Подготовка БД \""_cp) + file + T("\" к работе выполнена"_cp));
  LogWrite(0, "Работа с картотекой..."_cp);
  State = ui::WindowState::Maximized;
  ShowModal();
  LogWrite(0, "Работа с картотекой завершена"_cp);
  return true;
}

// Gives the list its card factory and hooks into the record job: a new record is filled, a record
// is loaded into the card, and an accepted card is stored back. The closures reach Books, CardJob
// and the modules through this window, so the window must outlive the View that holds them.
void TFormP050::CardWire() {
  View->CardMake = [this]() -> TQzForm* {
    if (!Books) return nullptr;
    // The card has no owner form; in the quiet add of the import a unique_ptr frees it.
    auto* card = new TFormP050Job(nullptr, *Books, &Params);
    card->AnswersGet = [this](TP050Card& c, TP050CheckAnswers& a) { AnswersGet(c, a); };
    card->DocChoose = [this](std::string& code) { return Books->DocumentChoose(code); };
    card->CountryChoose = [this](const std::string& title, std::string& code) {
      TDllKimsa08a* kimsa = Var.Kimsa08aDll.Get();
      // The dialog also gives back the country's name, which is dropped here: the card gets the
      // code and asks for names through CountryName.
      std::string name;
      return kimsa && kimsa->CountryExecuteKod(title, code, name);
    };
    card->CountryName = [this](const std::string& code) {
      TDllKimsa08a* kimsa = Var.Kimsa08aDll.Get();
      return kimsa ? kimsa->CountryNameOfKod(code, "") : std::string();
    };
    card->AddressLine = [this](const TP050Card& c) { return P050AddressLine(c.Address, Var.Kimsa08aDll.Get()); };
    card->Print = [this](const TP050Card& c) {
      P050PrintDocument(P050PrintFile(Var.PathJob, "NDFL2.rtf"), Var.Print, [&](TQzFile& f) {
        P050RtfHeader(f);
        P050PrintBody(c, Params, Var.DateYMD, f);
        P050RtfTrailer(f);
      });
    };
    return card;
  };
  TQzBVisItJobIt& job = View->CardJob;
  job.OnRecordNew = [](TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
    // The job's own step runs first, then the certificate's fields are set on the same record.
    // OnCardLoad keeps the same order.
    sender.RecordNew(sender, kind, record, card, quiet);
    TP050Job::RecordNew(record);
  };
  job.OnCardLoad = [this](TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
    sender.CardLoad(sender, kind, record, card, quiet);
    auto* form = dynamic_cast<TFormP050Job*>(card);
    // Without a certificate card or before Run has made CardJob, only the job's own loading takes
    // place.
    if (!form || !CardJob) return;
    CardJob->CardLoad(record, form->Card);
    // For the import the person's data is put on after the record has been loaded, because loading
    // later would overwrite it. A quiet call without a Source leaves the card as loaded.
    if (quiet && CardJob->Source) CardJob->CardQuiet(*CardJob->Source, form->Card);
    form->Show();
  };
  // the import's card is never shown: it is accepted as filled
  job.OnCardQuiet = [this](int, TQzForm*, bool) { return CardJob && CardJob->Source ? 1 : 0; };
  // The card's data goes back into the record here, without a call of the job's own storing step.
  job.OnCardStore = [](TQzBJobIt&, int, TQzBase& record, TQzForm* card, bool) {
    if (auto* form = dynamic_cast<TFormP050Job*>(card)) TP050Job::CardStore(form->Card, record);
  };
}

// Collects what the check of a card needs from outside the card: names from the reference books
// and a search for the same number in other cards. Books must exist, so this is for use during Run
// only.
void TFormP050::AnswersGet(TP050Card& c, TP050CheckAnswers& a) {
  a.DocName = Books->DocumentName(c.DocCode);
  TDllKimsa08a* kimsa = Var.Kimsa08aDll.Get();
  // An empty citizenship code, or no module, gives an empty name without a lookup.
  a.CitizenName = kimsa && !c.Citizen.empty() ? kimsa->CountryNameOfKod(c.Citizen, "") : std::string();
  a.NumberElsewhere = [this](const std::string& number, const std::string& key) {
    return Tools.NumberElsewhere(number, key);
  };
}

// Hands the file window a walk with three calls: read a card by its key, check it, and close the
// file when done. The closures hold local objects by reference, which works because form.Run comes
// back before these go out of scope.
void TFormP050::MenuFileFileClick() {
  if (!Books || !CardJob) return;
  LogWrite(0, "  Формирование сведений ..."_cp);
  // The timer stays locked until the very end: the unlock was declared first and so runs last,
  // after the records have been destroyed.
  View->TimerLock();
  Finally unlock([this] { View->TimerUnlock(); });
  // the file read once for the number check of the whole return, before the walk holds it open
  const auto numberElsewhere = Tools.NumberElsewhereOnce();
  TP050FileRecords records(View->Use.FileName, *Books, *CardJob);
  TP050FileWalk walk;
  walk.Read = [&](const std::string& key) { return records.Read(key); };
  // closed before the window goes: this window reads the file again when it comes back
  walk.Done = [&] { records.Close(); };
  walk.Check = [this, &numberElsewhere](TP050Card& c, TP050CheckResult& r) {
    TP050CheckAnswers a;
    AnswersGet(c, a);
    // AnswersGet has set a search made for single cards; it is replaced by the one prepared above,
    // so checking many cards does not read the file again for each.
    a.NumberElsewhere = numberElsewhere;
    P050CheckCard(c, a, r);
  };
  // The keys are taken from the list as it stands now, so the return follows its rows and their
  // order.
  TFormP050File form(Var, Params, walk, View->RowCodes(), this);
  form.Run();
  LogWrite(0, "  Формирование сведений завершено"_cp);
}

void TFormP050::FormActivate() {
  // While a command or question holds the window disabled, activation must not touch the list.
  if (!Enabled()) return;
  State = ui::WindowState::Maximized;
  RefListActivate(*this, PanelMain, *View, CurrentCode);
}

// Run goes on to unload the modules once the window has closed, so the refresh is stopped here
// first.
void TFormP050::FormClose() { View->TimerLock(); }

// ---- Commands ----

void TFormP050::ControlsUpdate(bool change) {
  TP050Rights rights;
  int kind = -1;
  std::string code;
  if (View && View->ItemCodes->ItemGet(View->SelectedRow(), kind, code)) {
    rights = {true,
              View->ChooseAllowed(kind),
              View->AddAllowed(kind),
              View->EditAllowed(kind),
              View->DeleteAllowed(kind),
              View->UnlockAllowed(kind)};
  } else if (View) {
    // a certificate is added to the file, not to a row: an empty list adds too
    rights.Add = View->AddAllowed(0);
  }
  // Both flags are set before Update, which takes only the rights, the file's use and the change.
  Commands.WindowEnabled = Enabled();
  Commands.SearchShowing = View && View->SearchActive();
  Commands.Update(rights, View->Use, change);
  ShowCommands();
}

// Puts the state held in Commands on the controls and decides nothing itself; a change of the
// rules belongs in Commands.
void TFormP050::ShowCommands() {
  const TP050Commands& c = Commands;
  MenuFileCancel->SetEnabled(c.Cancel.Enabled);
  MenuFileCancel->SetShortCut(c.Cancel.Key);
  for (ui::Control* b : {static_cast<ui::Control*>(BitBtnCancel), static_cast<ui::Control*>(ToolButtonCancel),
                         static_cast<ui::Control*>(BitBtnImpOrvel), static_cast<ui::Control*>(ToolButtonImpOrvel),
                         static_cast<ui::Control*>(LabelRenum), static_cast<ui::Control*>(EditRenum),
                         static_cast<ui::Control*>(BitBtnRenum), static_cast<ui::Control*>(BitBtnZero),
                         static_cast<ui::Control*>(BitBtnFile), static_cast<ui::Control*>(ToolButtonFile),
                         static_cast<ui::Control*>(BitBtnPrint), static_cast<ui::Control*>(BitBtnReestr)})
    b->SetEnabled(c.Others);
  EditRenum->SetColor(c.Others ? ui::clr::Window : ui::clr::BtnFace);
  MenuService->SetEnabled(c.Others);

  struct Row {
    const TP050Command& command;
    ui::MenuItem* item;
    ui::MenuItem* popup;
    ui::Control* button;
    ui::Control* tool;
    bool captions;  // the items take the text as caption too
  } rows[] = {{c.Add, MenuEditAdd, PopupMenuAdd, BitBtnAdd, ToolButtonAdd, true},
              {c.Edit, MenuEditEdit, PopupMenuEdit, BitBtnEdit, ToolButtonEdit, true},
              {c.Delete, MenuEditDel, PopupMenuDel, BitBtnDel, ToolButtonDel, true},
              {c.Unlock, MenuEditUnlock, PopupMenuUnlock, BitBtnUnlock, ToolButtonUnlock, true},
              {c.OK, MenuFileOK, PopupMenuOK, BitBtnOK, ToolButtonOK, true}};
  // Each command feeds two menu items and two buttons. Items take caption, hint, enabling and
  // visibility; buttons take only hint and enabling, so their captions stay as built.
  for (const Row& r : rows) {
    for (ui::MenuItem* m : {r.item, r.popup}) {
      m->SetCaption(r.command.Text);
      m->SetHint(r.command.Text);
      m->SetEnabled(r.command.Enabled);
      // The addresses are compared because the row holds a reference to the member of Commands
      // itself. The items for adding are left out, so their visibility is never changed here.
      if (&r.command != &c.Add) m->SetVisible(r.command.Visible);
    }
    for (ui::Control* b : {r.button, r.tool}) {
      b->SetHint(r.command.Text);
      b->SetEnabled(r.command.Enabled);
    }
  }
  // Besides following the row, this gives back the keys that were cleared when the search field
  // was entered.
  MenuEditEdit->SetShortCut(c.Edit.Key);
  MenuEditDel->SetShortCut(c.Delete.Key);
  MenuFileOK->SetShortCut(c.OK.Key);
  ToolBar->Invalidate();
}

void TFormP050::MenuEditAddClick() {
  LogWrite(0, "  Добавление карточки ..."_cp);
  std::string code;
  std::int32_t error;
  View->Add(0, code, error);
  LogWrite(0, "  Добавление карточки завершено"_cp);
}

// Runs one command of the list between two log lines. The list finds the row itself and reports
// kind, code and error, which are not used here.
void TFormP050::CardCommand(std::string_view start, std::string_view done,
                            bool (TQzBVisIt::*command)(int&, std::string&, std::int32_t&)) {
  LogWrite(0, start);
  int kind;
  std::string code;
  std::int32_t error;
  (View.get()->*command)(kind, code, error);
  LogWrite(0, done);
}

void TFormP050::MenuEditEditClick() {
  CardCommand("  Исправление карточки ..."_cp, "  Исправление карточки завершено"_cp, &TQzBVisIt::Edit);
}

// Asks before deleting, and passes the card's sections to the question. Without a selected row
// there is nothing to ask about, and the command goes straight to the list.
void TFormP050::MenuEditDelClick() {
  int kind = -1;
  std::string code;
  if (View->ItemCodes->ItemGet(View->SelectedRow(), kind, code)) {
    std::string sections;
    View->Use.FieldOfCodeDef(kind, code, p050::kSections, "", sections);
    // held disabled while asked, so the window's activation after the
    // question does not refill the list and lose the row asked about
    View->FormDisable();
    bool go;
    {
      // The inner block ends before the deletion, so the window is enabled again when the command
      // starts, and also when the question fails with an exception.
      Finally enable([this] { View->FormEnable(); });
      go = TP050Tools::DeleteAsked(sections);
    }
    if (!go) return;
  }
  CardCommand("  Удаление карточки ..."_cp, "  Удаление карточки завершено"_cp, &TQzBVisIt::Delete);
}

void TFormP050::MenuEditUnlockClick() {
  CardCommand("  Разблокирование карточки ..."_cp, "  Разблокирование карточки завершено"_cp, &TQzBVisIt::Unlock);
}

void TFormP050::MenuFileOKClick() {
  int kind;
  std::string code;
  View->Choose(kind, code);
}

void TFormP050::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }

// Frame for work that touches the whole file. A return inside the body leaves only the body, so a
// cancelled dialog or a refused import still passes through the clean-up and the refresh. After an
// exception the window and the timer are released, but the closing refresh is skipped.
void TFormP050::LongCommand(const std::function<void()>& body) {
  View->SearchHide();
  View->TimerLock();
  View->FormDisable();
  {
    // Runs in the reverse order of the holds above. The file's stamp is cleared before DoTimer, so
    // that the refresh does not rely on the state remembered from before the work.
    Finally done([this] {
      LabelProgress->SetCaption("");
      View->FormEnable();
      View->TimerUnlock();
      View->Use.Stamp.Clear();
    });
    // Must be set before the body runs, because PrintRun copies it there. Handling messages lets
    // the label repaint during long work; the window is disabled meanwhile, so no second command
    // can be started from it.
    Tools.Progress = [this](const std::string& text) {
      LabelProgress->SetCaption(text);
      ui::App().ProcessMessages();
    };
    body();
  }
  View->DoTimer();
}

void TFormP050::MenuEditImpOrvelClick() {
  LogWrite(0, " Импорт..."_cp);
  LongCommand([this] {
    // The month is passed as the box's index, counted from 0, unlike MonthMax in ImportRun.
    if (!TP050Tools::ImportAllowed(Var.Year, ComboBoxMonthMax->ItemIndex())) return;
    ImportRun();
  });
  LogWrite(0, " Импорт завершен"_cp);
}

// First lets the user choose the persons, then fills the import's model and runs its protocol
// window. Leaving the choice without acceptance ends the import before anything is added.
void TFormP050::ImportRun() {
  if (!CardJob) return;
  gorva::TDraminModel chosen;
  chosen.Year = Var.Year;
  chosen.File = gorva::DraminFile(Var.PathBestorData, Var.Year);
  bool withoutIncome = false;
  if (!gorva::DraminRun(chosen, Module.LogLevel, &withoutIncome)) return;
  TImp16Model model(Var, *CardJob);
  model.Persons = chosen.Keys;
  model.PersonnelFile = chosen.File;
  model.LoadWithoutIncome = withoutIncome;
  // From the index to the month: 0 becomes 1 for January, 11 becomes 12 for December.
  model.MonthMax = ComboBoxMonthMax->ItemIndex() + 1;
  model.Year = Params.Year;
  model.StartNumber = Params.StartNumber;
  model.Sign = Params.Sign;
  model.Oktmo = Params.Oktmo;
  model.Kpp = Params.Kpp;
  model.WindowNumber = EditRenum->Text();
  model.LogFolder = Module.LogFolder;
  model.LogLevel = Module.LogLevel;
  model.Icon = Module.AppIcon;
  // The numbers already given are read once, before the import. Existing answers from this copy,
  // so certificates added during the run do not show up in it. The copy must live until form.Run
  // is over, as the closure refers to it.
  const auto had = Tools.NumbersByPerson();
  model.Existing = [&had](const std::string& tab, const std::string& surname) {
    // A person is found by personnel number and surname together; the same number under another
    // surname counts as not found.
    const auto it = had.find({tab, surname});
    return it == had.end() ? std::string() : it->second;
  };
  // The person's record is not used from the parameter: the data travels through CardJob, whose
  // Source makes OnCardLoad fill the card and OnCardQuiet accept it. Each certificate gets a new
  // card, freed when the call ends.
  model.Add = [this](TQzBFieldList&) {
    std::unique_ptr<TQzForm> card(View->CardMake ? View->CardMake() : nullptr);
    std::string code;
    std::int32_t error = 0;
    View->CardJob.AddQuiet(0, code, error, card.get());
  };
  // The form keeps a reference to the model, so the model is declared before it and outlives it.
  TFormImp16 form(model, this);
  // These come on top of the lock that LongCommand already holds around the whole import.
  form.TimerLock = [this] { View->TimerLock(); };
  form.TimerUnlock = [this] { View->TimerUnlock(); };
  form.Run();
}

void TFormP050::BitBtnRenumClick() {
  // The start number goes over as typed; the rows are numbered in the order the list shows them.
  LongCommand([this] { Tools.Renumber(EditRenum->Text(), View->RowCodes()); });
}

void TFormP050::BitBtnZeroClick() {
  LongCommand([this] { Tools.Zero(View->ListBox->Count()); });
}

namespace {

// The data file's dialog: its title and the settings both share; they start
// in the folder "Temp" beside the log folder.
void DataDialog(ui::FileDialog& d, std::string_view title, const std::string& logFolder) {
  // Closing separators are cut so that the folder part is the parent and not the log folder
  // itself: "D:/Work/Log/" becomes "D:/Work/Log", its folder part "D:/Work/", and the dialog opens
  // in "D:/Work/Temp/". An empty name ends the loop at once.
  std::string up = logFolder;
  while (!up.empty() && (up.back() == '/' || up.back() == '\\')) up.pop_back();
  d.Title = title;
  d.FileName = "NDFL2._nd";
  d.Filter = "Выгруженный файл данных (*._nd)|*._nd|Все файлы (*.*)|*.*"_cp;
  d.FilterIndex = 1;
  d.DefaultExt = "_nd";
  d.InitialDir = EFFolderPart(up) + "Temp/";
}

}  // namespace

// The dialog runs inside LongCommand, so the list is not refreshed and the window stays disabled
// while the user picks a name.
void TFormP050::MenuServiceSaveClick() {
  LongCommand([this] {
    LogWrite(0, "  Выгрузка файла данных..."_cp);
    ui::SaveDialog dialog(this);
    DataDialog(dialog, "Выгрузить файл данных"_cp, Module.LogFolder);
    if (!dialog.Execute()) {
      LogWrite(0, "  Выгрузка файла данных ОТМЕНЕНА"_cp);
      return;
    }
    const std::string name = dialog.FileName, shown = "\"" + EFNameShown(name) + "\"\r";
    // Source first, then target: the working file is written to the chosen name. In loading the
    // same two change places.
    if (P050DataExport(View->Use.FileName, name)) {
      LogWrite(0, T("   файл \""_cp) + name + T("\" выгружен"_cp));
      MsgOK("Сообщение"_cp, "Продолжить"_cp, T("\rФайл данных выгружен успешно.\r\r"_cp) + shown);
    } else {
      LogWrite(0, T("   файл \""_cp) + name + T("\" НЕ выгружен"_cp));
      MsgOK("Сообщение"_cp, "Отмена"_cp, T("\rФайл данных НЕ выгружен!\r\r"_cp) + shown);
    }
    LogWrite(0, "  Выгрузка файла данных завершена"_cp);
  });
}

// Adds the cards of an exported file to the working file, and after a success offers to delete the
// exported one. After a failure the question does not come up, so the data can be loaded again.
void TFormP050::MenuServiceLoadClick() {
  LongCommand([this] {
    LogWrite(0, "  Загрузка файла данных..."_cp);
    ui::OpenDialog dialog(this);
    DataDialog(dialog, "Загрузить файл данных"_cp, Module.LogFolder);
    if (!dialog.Execute()) {
      LogWrite(0, "  Загрузка файла данных ОТМЕНЕНА"_cp);
      return;
    }
    const std::string name = dialog.FileName, shown = "\"" + EFNameShown(name) + "\"\r";
    LogWrite(0, T("   файл \""_cp) + name + "\"...");
    std::vector<std::string> lines;
    const bool ok = P050DataImport(name, View->Use.FileName, lines);
    // The lines collected by the loading are logged before the result is looked at, so they are
    // there after a failure too.
    for (const std::string& line : lines) LogWrite(0, line);
    if (ok) {
      LogWrite(0, T("   файл \""_cp) + name + T("\" загружен"_cp));
      MsgOK("Сообщение"_cp, "Продолжить"_cp, T("\rФайл данных загружен успешно.\r\r"_cp) + shown);
      if (MsgOKCancel("Внимание!"_cp, "Удалить"_cp, "Оставить"_cp,
                      "\rФайл данных,\rиз которого была выполнена загрузка,\rможно удалить (рекомендуется).\r"_cp
                      "Но если он нужен для еще одной загрузки,\rто не удаляйте его (нажмите \"Оставить\").\r"_cp) ==
          kQzAskOK)
        plat::DeleteFile(name);
      // One test serves two cases: the user chose to keep the file, or deleting it did not work.
      if (plat::FileExists(name)) LogWrite(0, T("   файл \""_cp) + name + T("\" НЕ УДАЛЕН"_cp));
    } else {
      LogWrite(0, T("   файл \""_cp) + name + T("\" НЕ загружен"_cp));
      MsgOK("Сообщение"_cp, "Отмена"_cp, T("\rФайл данных НЕ загружен!\r\r"_cp) + shown);
    }
    LogWrite(0, "  Загрузка файла данных завершена"_cp);
  });
}

void TFormP050::MenuServiceTaxPerechZeroClick() {
  LongCommand([this] { Tools.TaxTransferredZero(); });
}

void TFormP050::MenuServiceTaxPerechStuffClick() {
  LongCommand([this] { Tools.TaxTransferredCopy(); });
}

void TFormP050::BitBtnReestrClick() {
  const ui::Point at = BitBtnReestr->ScreenOrigin();
  // Opens the choice of the two lists directly under the button, at its left edge.
  PopupMenuRtf->Popup(at.x, at.y + BitBtnReestr->Height());
}

// Common part of the printing commands: opens the records, takes the list's keys and lets the
// given function write the document. Nothing happens before Run has made Books and CardJob.
void TFormP050::PrintRun(
    std::string_view name,
    const std::function<void(const TP050PrintWalk&, const std::vector<std::string>&, TQzFile&)>& write) {
  if (!Books || !CardJob) return;
  LongCommand([&] {
    // Lives inside the body, so the records are gone before LongCommand refreshes the list from
    // the same file.
    TP050FileRecords records(View->Use.FileName, *Books, *CardJob);
    TP050PrintWalk walk;
    walk.Read = [&](const std::string& key) { return records.Read(key); };
    walk.Progress = Tools.Progress;
    // The keys are taken once, so one fixed set of rows in list order goes into the document.
    const std::vector<std::string> keys = View->RowCodes();
    P050PrintDocument(P050PrintFile(Var.PathJob, name), Var.Print, [&](TQzFile& f) { write(walk, keys, f); });
  });
}

void TFormP050::BitBtnPrintClick() {
  PrintRun("NDFL2.rtf", [this](const TP050PrintWalk& walk, const std::vector<std::string>& keys, TQzFile& f) {
    P050PrintAll(walk, keys, Params, Var.DateYMD, f);
  });
}

void TFormP050::MenuRtfReestrClick() { ReestrPrint(0); }
void TFormP050::MenuRtfOldClick() { ReestrPrint(1); }

// Kind 0 prints the register, any other value the list for checking sums. Both go out under the
// same file name, so the later print takes the place of the earlier one.
void TFormP050::ReestrPrint(int kind) {
  PrintRun("Reestr.rtf", [this, kind](const TP050PrintWalk& walk, const std::vector<std::string>& keys, TQzFile& f) {
    P050PrintList(kind == 0 ? TP050ListKind::Register : TP050ListKind::Check, walk, keys, Params, Var.DateYMD,
                  Var.FileNameXml, f);
  });
}

void TFormP050::MenuServiceKimsaEnableClick() {
  // The tick itself is the stored state: it is turned over first, and the panel's visibility is
  // then read from it.
  MenuServiceKimsaEnable->SetChecked(!MenuServiceKimsaEnable->Checked());
  PanelKimsa->SetVisible(MenuServiceKimsaEnable->Checked());
  View->ListBoxClick(View->ListBox);
}
