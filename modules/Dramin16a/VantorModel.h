#pragma once
// What the card-file window decides, apart from its widgets: the state of
// every command for the selected row (enabled, visible, caption, hint,
// shortcut, pictures), the texts of the address and name panels under the
// list, the fifteen documents and their modules, the moves through the
// group path, the reference modules held for the window's run, and a
// document started for a card. The window shows the results on its menus,
// buttons and panels; tests drive them without it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/ui/types.h"

struct TDraminItem;
class TGrpComboBox;
class TVantorUse;
class TVantorView;

namespace vantor {

// ---- The documents ----

struct TDocument {
  std::string_view Caption;    // main menu
  std::string_view PopupList;  // the list's pop-up menu
  std::string_view PopupDoc;   // the documents button's pop-up menu
  std::string_view Hint;       // the status line
  std::string_view Module;     // the HR-document module that makes it
};
inline constexpr int kDocuments = 15;
const std::array<TDocument, kDocuments>& Documents();
// The two variants of every document: this year's, or all.
inline constexpr std::string_view kDocumentYear = "За текущий год"_cp;
inline constexpr std::string_view kDocumentYearDoc = "За текуший год"_cp;  // as the documents button's menu has it
inline constexpr std::string_view kDocumentAll = "Все"_cp;

// ---- Commands ----

struct TCommand {
  bool Enabled = false;
  bool Visible = true;  // the menu items'
  plat::ui::ShortCut Key = 0;
  std::string Caption, Hint;  // empty: the window's own
};

// What the commands are brought up to date from.
struct TControlsState {
  bool WindowEnabled = true;
  bool Picker = false;
  int Kind = -1;  // the selected row's: -1 none, 0 card, 1 group
  bool ListFocused = false;
  bool SearchOpen = false;
  bool BelowRoot = false;     // the path box shows a group below the root
  bool DeleteTicked = false;  // "Разрешить удаление"
  // What the list allows: adding each kind; the row's kind the rest.
  bool AddCard = false, AddGroup = false;
  bool Choose = false, Edit = false, Delete = false, Unlock = false;
  std::array<bool, kDocuments> DocumentLoaded{};
};

struct TCommands {
  TCommand Cancel, OK, GroupUp, Path;
  TCommand AddCard, AddGroup, Edit, Delete, Unlock;
  TCommand OtherYear, Service, ServiceSet, DeleteEnable;
  TCommand FindErr, SetColvi, SetTiralv, SetStatus, PrnList, PrnMir;
  TCommand SetPemba;  // the category writer: complete, but its items stay hidden
  TCommand DocumentsMenu;
  std::array<bool, kDocuments> Document{};
  std::string GroupButton;     // the side button's caption: "Новая группа"
  bool GroupPictures = false;  // edit, delete, unlock show the group's pictures
};

// The commands for the state; nouns from the record class.
TCommands ControlsOf(const TControlsState& state, TVantorUse& use);

// Menu and tool-bar images of edit, delete and unlock, and their side
// buttons' glyphs, for a card (or no row) and for a group.
inline constexpr int kCommandImageEdit[2] = {3, 7}, kCommandImageDelete[2] = {4, 8}, kCommandImageUnlock[2] = {5, 9};
inline constexpr std::string_view kGlyphEdit[2] = {"ImageCardEditD", "ImageGrpEditD"},
                                  kGlyphDelete[2] = {"ImageCardDelD", "ImageGrpDelD"},
                                  kGlyphUnlock[2] = {"ImageCardD", "ImageGrpD"};

// ---- Service commands ----

// A command that runs a dialog over the card-file window: its log lines
// before and after (none where empty), and whether it writes cards, so that
// the list is read again whatever the dialog did.
struct TServiceFrame {
  std::string_view Before, After;
  bool Writes = false;
};
inline constexpr TServiceFrame kServiceDocument{};
inline constexpr TServiceFrame kServiceFindErr{"Проверка картотеки..."_cp, "Проверка картотеки завершена"_cp};
inline constexpr TServiceFrame kServiceSetColvi{"Определение общего стажа..."_cp,
                                                "Определение общего стажа завершено"_cp, true};
inline constexpr TServiceFrame kServiceSetTiralv{"Определение общего \"Кода взносов\"..."_cp,
                                                 "Определение общего \"Кода взносов\" завершено"_cp, true};
inline constexpr TServiceFrame kServiceSetPemba{"Определение общей \"ПФР Категории\"..."_cp,
                                                "Определение общей \"ПФР Категории\" завершено"_cp, true};
inline constexpr TServiceFrame kServiceSetStatus{"Определение общего \"Статуса НДФЛ\"..."_cp,
                                                 "Определение общего \"Статуса НДФЛ\" завершено"_cp, true};
// the take-over adds a card, so the list is read again
inline constexpr TServiceFrame kServiceOtherYear{"Добавление из другого года..."_cp,
                                                 "Добавление из другого года завершено"_cp, true};
inline constexpr TServiceFrame kServicePrnList{"Печать списка..."_cp, "Печать списка завершена"_cp};
inline constexpr TServiceFrame kServicePrnMir{"Печать списка в банк для выпуска карты МИР..."_cp,
                                              "Печать списка в банк для выпуска карты МИР завершена"_cp};

// The frame around body: the log line before; the quick search hidden, the
// refresh held and the window disabled; afterwards, also after an error, the
// log line after, the window enabled, the refresh released, the remembered
// stamp cleared for a writer, and one tick of the refresh.
void ServiceRun(TVantorView& view, const TServiceFrame& frame, const std::function<void()>& body);

// ---- The panels under the list ----

struct TPanels {
  // Страна, Регион, Город, Улица, Индекс, Район, Нас.пункт, Дом, Корп., Кв.
  std::array<std::string, 10> Address;
  std::string Fns, Pfr;  // the name lines; empty: hidden
};
inline constexpr std::string_view kAddressCaptions[10] = {"Страна"_cp, "Регион"_cp, "Город"_cp,     "Улица"_cp,
                                                          "Индекс"_cp, "Район"_cp,  "Нас.пункт"_cp, "Дом"_cp,
                                                          "Корп."_cp,  "Кв."_cp};

// The panels for a row: the card read when it is one and the address panel
// is on or a name variant is marked (columns 11 and 12 of the list).
TPanels PanelsOf(TVantorUse& use, int kind, const std::string& key, bool addressOn, bool fnsMarked, bool pfrMarked);
// " фамилия: \"value\"": a part of a name line, empty for an empty value.
std::string FioPart(std::string_view label, const std::string& value);

// ---- Moving through the groups ----

// The path box's level changed: the path cut there, the list refilled for
// the group now current, and the group the user came up from selected (the
// row selected before when the group stayed).
void GroupChange(TVantorView& view, TGrpComboBox& path);
// The list shows the last group of the path.
void GroupPathApply(TVantorView& view, const TGrpComboBox& path);

// ---- The reference modules of the window's run ----

// Pemba08a, Colvi08a, Kimsa08a and QzBs10a loaded (with the missing-module
// message), given the log, the icon and their folders, raised; released in
// reverse when the object goes, after an error too.
class TReferenceModules {
 public:
  explicit TReferenceModules(TDraminItem& clone);
  ~TReferenceModules();
  TReferenceModules(const TReferenceModules&) = delete;
  TReferenceModules& operator=(const TReferenceModules&) = delete;

  // False when one could not be loaded (those loaded are let go at once).
  bool Load();

 private:
  void Release();
  TDraminItem& clone_;
  int loaded_ = 0;  // in the loading order
  bool raised_ = false;
};

// A document for a card: its module (not loaded: its message) raised, its
// Execute for the card from the root ("\ \" + key) of this year or all, and
// let go, also after an error.
void DocumentRun(TDraminItem& clone, std::string_view module, const std::string& key, bool thisYear);

}  // namespace vantor
