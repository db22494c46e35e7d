#pragma once
// The table a reference-book module is made of. The pattern's units
// (MainUse, MainView, Main, MainCard, MainRob, MainJob, RefModule) are the
// same in every reference module and read whatever is the module's own from
// it: where its record file lies, its fields with their captions, the record
// noun by case, the record text, the list's columns, the card, the field its
// choice and name look-up work on and the window build.
//
// A module (see modules/Tarlo08a):
//   const TRefBook& TarloBook() {
//     static const TRefBook book{.File = TRefFileRule::InFolder, .Fields = {...},
//                                .Nouns = kRefNounsCode, ..., .Window = RefWindowPlain()};
//     return book;
//   }
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "library/lists/QzColLi.h"
#include "library/records/QzFieldCaption.h"
#include "platform/codepage.h"

// Where a clone's record file lies.
enum class TRefFileRule {
  Monthly,   // <data folder><YYYY>\<stem><MM><extension>
  InFolder,  // <data folder>\<stem><extension>, one separator whatever the folder ends with
  Joined,    // <data folder><stem><extension>
};

// What a click on a column's caption does.
enum class TRefSort {
  None,
  Toggle,      // ascending on and off
  ThreeState,  // off, ascending, descending
};

// A data column of the list (the status column before them and the closing
// column after them are every list's own).
struct TRefColumn {
  std::string_view Caption{};
  std::int32_t WidthKind = kColWidthChars;  // the library's width kinds
  std::int32_t Width = 0;                   // characters, pixels or share
  char FillChar = '0';
  std::string_view WidthText{};
  std::string_view Field{};
  std::int32_t Align = kColAlignLeft;
  TRefSort Sort = TRefSort::Toggle;
  bool SortedAtOpen = false;               // the list opens sorted ascending by it
  QzColLiValue Key = QzColLiValue::Plain;  // Plain: as text; Text: right-aligned text
  std::int32_t Footer = kColFooterNone;    // what the bottom header shows
  bool YesWhenZero = false;                // shows "Да" for the value "0", "Нет" otherwise
};

// A labelled control of the card, placed line by line in this order: alone
// on its line, or beside the one before it (the line's width shared); or, in
// a card of one row, side by side. An edit, or a combo box whose chosen
// item's number is the field's value. An entry without a field is a caption
// across its line (Name names the label).
struct TRefEdit {
  std::string_view Name{};   // "EditK"
  std::string_view Label{};  // the caption at its left (above it in a row)
  std::string_view Field{};  // the record field it shows
  std::string_view Hint{};
  int Width = 0;  // pixels; 0: to the end of its place
  // A combo box of these items; it shows the item whose number the field
  // reads as, and OtherItem when the field is missing, is no number or
  // names no item.
  std::vector<std::string_view> Items{};
  int OtherItem = 0;
  bool ReadOnly = false;  // shown read-only and disabled; never stored
  bool Beside = false;    // on the line of the control before
  // A button with this caption stands over the edit in the label's place
  // ("EditPFRF" gets "ButtonPFRF"); the card's ButtonClick answers it.
  std::string_view Button{};
  std::string_view After{};  // a caption right of the control ("%")
};

class TFormMainCard;
namespace plat::ui {
class Edit;
}

// The card of one record: the pattern's card dialog, or the job form that
// takes its place in the modules with a larger form.
struct TRefCard {
  bool Job = false;         // TFormMainJob/TMainJob in place of TFormMainCard/TMainRob
  std::string_view Name{};  // the form's name; the class's own when empty
  int Width = 480;
  int Height = 240;
  int MinWidth = 480;
  // The least height; 0: the initial height, and the job form keeps its
  // height fixed at it.
  int MinHeight = 0;
  int MaxHeight = 300;
  bool Row = false;  // the controls side by side, each under its label
  std::vector<TRefEdit> Edits{};
  std::string_view FocusEdit{};               // gets the focus on activation
  std::string_view Note{};                    // the job form's wrapped note under the edits
  std::vector<std::string_view> NoteLines{};  // the card's read-only note (Memo1) under the edits
  // Runs on "Сохранить" (the edits already hold what is to be stored): false
  // keeps the card open. None: whatever is typed is taken.
  bool (*Check)(TFormMainCard& card) = nullptr;
  // A click on the button of an entry, with the edit under it.
  void (*ButtonClick)(TFormMainCard& card, plat::ui::Edit& edit, const TRefEdit& entry) = nullptr;
  // The module's own card, a pattern card with more on it; none: the pattern's.
  TFormMainCard* (*Form)(const TRefCard& card) = nullptr;
};

// The caption a window is shown with.
enum class TRefCaption {
  Versioned,  // the plural with a capital first letter, then " (Версия YYYY.MM.DD)"
  Plural,     // the plural with a capital first letter
  Own,        // the window's own (TRefWindow::OwnCaption)
};

// How the commands' texts are made.
enum class TRefCommandTexts {
  Fixed,      // the pattern's own
  Nouns,      // "Добавить " + the noun and so on on the commands, their buttons and
              // menu items; disallowed commands' menu items hidden; nothing
              // enabled while the window is not
  NounMenus,  // as Nouns, but the buttons keep their captions (they get the hints)
};

// The list window's build.
struct TRefWindow {
  bool Memo = true;              // the memo under the list shows the row's memo field
  bool QuickSearch = true;       // quick search by the first data column
  bool EditTiedToChoose = true;  // Add, Edit, Delete and Unlock only in browse mode
  bool EditPanel = false;        // the exports show the edit panel too
  int Width = 640;
  int Height = 420;
  int MinWidth = 480;
  int MinHeight = 360;
  // The tariff codes' points: the list keeps the clone number (set by
  // Execute) for the card, the result buttons are placed from the right, and
  // the memo is filled in one update and scrolled to its start.
  bool CloneForCard = false;
  bool ResultFromRight = false;
  bool MemoBracket = false;
  bool MemoSplitter = false;  // Splitter1 between the list and the memo, no snapping
  // An empty name keeps the base form's bold 8-point font.
  std::string_view FontName{};
  int FontSize = 8;
  bool Bold = true;
  std::string_view PanelHint = "Список карточек"_cp;
  // The edit panel's hints: add, edit, delete, unlock.
  std::array<std::string_view, 4> EditHints = {"Добавить карточку"_cp, "Исправить карточку"_cp, "Удалить карточку"_cp,
                                               "Разрешить доступ к карточке"_cp};
  TRefCaption BrowseCaption = TRefCaption::Versioned;  // Execute
  TRefCaption ChooseCaption = TRefCaption::Versioned;  // the choosing exports
  std::string_view OwnCaption{};
  TRefCommandTexts CommandTexts = TRefCommandTexts::Fixed;
  // The accrual lists' design: "Выход" ahead of "Да", the pop-up menu of the
  // list, the row count in the bottom header, the edit buttons without
  // accelerators and a progress label on the bottom panel.
  bool Batch = false;
  // The quick search's column (1: the first data column) and its texts: the
  // panel's hint, the label and the edit's hint.
  int SearchColumn = 1;
  std::array<std::string_view, 3> SearchTexts = {"Быстрый поиск"_cp, "Поиск по коду"_cp,
                                                 "Код, который требуется найти"_cp};
  // The accrual lists' run: RunModal's log lines, "CardEdit..." around an
  // edit, and once the window closes the warning of a batch above BatchLimit
  // rows (0: none).
  bool RunLog = false;
  int BatchLimit = 0;
  // Rows whose first data column begins with "0" are painted light green and
  // with "9" light pink, the selected row excepted.
  bool TintByFirstDigit = false;
};

// The plain form: memo and quick search, edit commands only in browse mode,
// the edit panel hidden, 640 by 420.
TRefWindow RefWindowPlain();
// The older window: no memo and no quick search, edit commands in both modes,
// every export shows all three panels, 540 by 480.
TRefWindow RefWindowOlder();
// The accrual lists' window (TFormSpis): the older window's commands with
// their texts from the noun, "Выход", the pop-up menu and the row count,
// 540 by 360, at least 400 by 200.
TRefWindow RefWindowBatch();

// The dictionary of a rate scale (Drovan16a, Vilta10a, Brimo_060): the
// fields before, then the validity period and the band of the base as every
// scale names them (СТР, КОН, МАКС, МИНС), then the fields after.
std::vector<TQzFieldCaption> RefScaleFields(std::vector<TQzFieldCaption> before,
                                            const std::vector<TQzFieldCaption>& after);

// The noun of a record: cases 0 to 5 singular, then 256 to 261 plural.
using TRefNouns = std::array<std::string_view, 12>;
// The noun "код" of the code lists.
extern const TRefNouns kRefNounsCode;

// A piece of the record text: a field's value between two texts.
struct TRefTextPart {
  TRefTextPart(std::string_view field, std::string_view open = {}, std::string_view close = {})
      : Field(field), Open(open), Close(close) {}
  std::string_view Field, Open, Close;
};

struct TRefBook {
  TRefFileRule File = TRefFileRule::InFolder;
  // A stem of the book's own, with the extension ".QzB", in place of the
  // clone's stem and extension.
  std::string_view Stem{};
  std::vector<TQzFieldCaption> Fields{};
  TRefNouns Nouns{};
  // The record text: these pieces joined by the separator.
  std::vector<TRefTextPart> TextFields{};
  std::string_view TextSeparator{};
  std::vector<TRefColumn> Columns{};
  TRefCard Card{};
  // The field that choosing starts on and hands back, and that the name
  // look-up searches unless NameField names another.
  std::string_view MatchField{};
  std::string_view NameField{};
  // The field the memo under the list shows.
  std::string_view MemoField{};
  TRefWindow Window{};
  // The key rule: new keys of characters KeyMin to KeyMax, behind the
  // clone's prefix when KeyPrefix is set.
  char KeyMin = '0';
  char KeyMax = '9';
  bool KeyPrefix = false;
  // The rows of one owner: the list shows only the records whose field holds
  // the owner's key exactly (the rows of one table, the rates of one
  // category), and a record stored from a card none of whose edits stores
  // the field gets the key.
  std::string_view OwnerField{};
};
