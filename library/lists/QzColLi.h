#pragma once
// The column list view: turns an empty panel of a form into a list of rows and
// columns with a caption header (sort arrows), a footer header (column totals),
// an owner-drawn sorted list box, a quick-search bar and a sort gauge.
//
// Rows are kept as list-box items "\<row key>\<row number>"; the list box sorts
// them by text, so the display order is the row-key order, ties by row number.
// A row key joins one place number per sorted column: the position of the
// row's value among the column's distinct sort keys. Cell values live per
// column by row number; the item text carries no cell data.
//
// The object is not a control itself. Create is the constructor (the panel it
// fills), Destroy the destructor; descendants override the virtual operations
// and may replace the links of the change, enter and exit chains by events.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/dialogs/QzImg.h"
#include "platform/stringlist.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

// Width kinds, footer modes, value modes, alignment and image positions of a
// column.
inline constexpr std::int32_t kColWidthFixed = 0, kColWidthShare = 1, kColWidthChars = 2, kColWidthText = 3,
                              kColWidthShareMin = 4;
inline constexpr std::int32_t kColFooterNone = 0, kColFooterCount = 1, kColFooterInteger = 2, kColFooterDecimal = 3,
                              kColFooterMoney = 4;
inline constexpr std::int32_t kColKeepNone = 0, kColKeepShown = 1, kColKeepCellText = 2;
inline constexpr std::int32_t kColAlignLeft = 0, kColAlignRight = 1, kColAlignCenter = 2;
inline constexpr std::int32_t kColImageLeft = 0, kColImageRight = 1, kColImageBefore = 2, kColImageAfter = 3;

// What a click on a column's caption does to its sort direction. A column
// of None keeps no sort keys and its caption takes no clicks.
enum class QzColLiSort : std::int32_t {
  None = 0,
  AscendingOnly = 1,     // ascending; a click re-sorts only a column that was not
  AscendingOrOff = 2,    // ascending, unsorted, ascending ...
  Cycle = 3,             // ascending, descending, unsorted ...
  Toggle = 4,            // ascending, descending, ascending ...
  DescendingOnly = -1,   // descending; a click re-sorts only a column that was not
  DescendingOrOff = -2,  // descending, unsorted, descending ...
};
// A column's place in the row key: left out, or its keys' order either way.
enum class QzColLiDir : std::int32_t { Off = 0, Ascending = 1, Descending = -1 };
// The kind of a column's values: it picks how their sort keys are made and
// which characters the quick search takes.
enum class QzColLiValue : std::int32_t { Plain = 0, Text, Date, Integer, Decimal, Money };

// What a sorting column remembers of its rows between sorts: each row's key
// as made when its value came (in the key layout of that moment) and its
// place among the sort keys, so that a re-sort neither formats nor looks up
// anything again.
struct TQzColLiRowKey {
  std::string key;
  std::int32_t width = -1;     // KeyWidth and KeyFraction the key was made in;
  std::int32_t fraction = -1;  // -1: no key made
};
struct TQzColLiRowKeys {
  std::vector<TQzColLiRowKey> rows;  // by row number
  std::vector<std::int32_t> places;  // by row number; -2: not looked up since the keys changed
  // What the keys and places were made of: the change counts of Values and
  // SortKeys, the view's comparison and the build's key rules.
  std::uint64_t values = 0, placedValues = 0, keys = 0;
  bool caseSensitive = false;
  QzColLiKeys build{};
  QzColLiValue type{};
};

// One column. A caller of ColumnAdd names only what differs from the defaults
// (designated initializers; the strings' {} keeps the compiler from warning of
// the ones left out); the sort keys, values, sections and measured widths are
// the list's own and never taken from the caller.
struct TQzColLiItem {
  std::int32_t Number = -1;
  std::int32_t WidthKind = kColWidthFixed;
  std::int32_t Width = 0;
  char FillChar = 0;
  std::string WidthText{};
  std::int32_t MinWidth = 0;
  QzColLiSort SortMode = QzColLiSort::None;
  QzColLiValue ValueType = QzColLiValue::Plain;
  std::int32_t SortImageUp = -1;
  std::int32_t SortImageDown = -1;
  std::int32_t SortImagePos = kColImageLeft;
  QzColLiDir SortDir = QzColLiDir::Off;
  plat::StringList* SortKeys = nullptr;  // sorted, duplicates ignored, case-sensitive
  std::int32_t CaptionKind = 0;
  std::string Caption{};
  std::int32_t CaptionAlign = kColAlignLeft;
  std::int32_t CaptionImage = -1;
  std::int32_t CaptionImagePos = kColImageLeft;
  std::int32_t FooterMode = kColFooterNone;
  std::int32_t FooterAlign = kColAlignLeft;
  std::int32_t FooterImage = -1;
  std::int32_t FooterImagePos = kColImageLeft;
  plat::StringList* Values = nullptr;  // one text per row, by row number
  std::int32_t ValueMode = kColKeepNone;
  std::int32_t CellAlign = kColAlignLeft;
  std::int32_t CellImage = -1;
  std::int32_t CellImagePos = kColImageLeft;
  plat::ui::HeaderSection* HeaderSection = nullptr;
  plat::ui::HeaderSection* FooterSection = nullptr;
  TQzColLiItem* Next = nullptr;
  // Layout of the stored sort keys: their width (the integer part's for
  // number keys) and the width of the fraction (decimals of rewritten keys).
  std::int32_t KeyWidth = 0;
  std::int32_t KeyFraction = 0;
  TQzColLiRowKeys RowKeys{};
};

using TQzColLiRowEvent = std::function<void(plat::ui::Object* sender, std::int32_t row)>;
using TQzColLiIndexEvent = std::function<void(plat::ui::Object* sender, std::int32_t index)>;
using TQzColLiImageEvent =
    std::function<void(plat::ui::Object* sender, std::int32_t column, std::int32_t row, std::int32_t& image)>;

class TQzColLi : public plat::ui::Object {
 public:
  // Create: the controls on `panel`, owned by the panel's owner.
  explicit TQzColLi(plat::ui::Panel* panel);
  // Destroy: frees the controls it made (the search bar is left to its owner).
  ~TQzColLi() override;
  TQzColLi(const TQzColLi&) = delete;
  TQzColLi& operator=(const TQzColLi&) = delete;

  std::int32_t UpdateDepth = 0;
  std::int32_t PaintLockCount = 0;
  std::int32_t HeadersDisableCount = 0;
  TQzColLiImageEvent OnCellImage;
  plat::ui::ScrollBox* ScrollBox = nullptr;
  plat::ui::Panel* PanelMain = nullptr;
  plat::ui::HeaderControl* HeaderTop = nullptr;
  plat::ui::Panel* PanelSearch = nullptr;
  plat::ui::Label* LabelSearch = nullptr;
  plat::ui::Edit* EditSearch = nullptr;
  plat::ui::Panel* PanelSort = nullptr;
  plat::ui::Gauge* GaugeSort = nullptr;
  plat::ui::HeaderControl* HeaderDown = nullptr;
  TQzImageList* Images = nullptr;
  TQzColLiItem* Columns = nullptr;  // sentinel; the first column is Columns->Next
  plat::ui::ListBox* ListBox = nullptr;
  plat::ui::NotifyEvent OnChange;
  TQzColLiRowEvent OnChangeRow;
  TQzColLiIndexEvent OnChangeIndex;
  TQzColLiRowEvent OnEnterRow;
  TQzColLiIndexEvent OnEnterIndex;
  TQzColLiRowEvent OnExitRow;
  TQzColLiIndexEvent OnExitIndex;
  bool CaseSensitive = false;
  std::int32_t SearchEnableCount = 0;
  std::int32_t SearchShowDepth = 0;
  std::int32_t SearchColumnPos = -1;
  TQzColLiItem* SearchColumn = nullptr;
  plat::ui::NotifyEvent OnSearchEnter;
  plat::ui::NotifyEvent OnSearchClose;
  plat::ui::KeyPressEvent OnSearchKey;
  plat::ui::NotifyEvent OnSearchChange;

  // ---- Virtual operations ----
  virtual void CellDraw(std::int32_t column, std::int32_t row, plat::ui::Rect rect);
  virtual void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image);
  virtual void CaptionText(const std::string& caption, std::string& text);
  virtual void Clear();
  virtual void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text);
  virtual void Sort();
  virtual void RowDraw(const std::string& itemText, plat::ui::Rect rect);
  virtual void PanelResize(plat::ui::Object* sender);
  virtual void ScrollBoxResize(plat::ui::Object* sender);
  virtual void SectionResize(plat::ui::HeaderControl* header, plat::ui::HeaderSection& section);
  virtual void ListBoxDrawItem(plat::ui::WinControl* control, int index, plat::ui::Rect rect, unsigned state);
  // A click on a row: the change chain (forms update their commands from it).
  virtual void ListBoxClick(plat::ui::Object* sender);
  virtual void ListBoxDblClick(plat::ui::Object* sender);
  virtual void ListBoxEnter(plat::ui::Object* sender);
  virtual void ListBoxExit(plat::ui::Object* sender);
  virtual void ListBoxKeyPress(plat::ui::Object* sender, char& key);
  virtual void ListBoxKeyDown(plat::ui::Object* sender, plat::ui::Key& key, plat::ui::ShiftState shift);
  virtual void Change(plat::ui::Object* sender);
  virtual void ChangeRow(plat::ui::Object* sender, std::int32_t row);
  virtual void ChangeIndex(plat::ui::Object* sender, std::int32_t index);
  virtual void EnterRow(plat::ui::Object* sender, std::int32_t row);
  virtual void EnterIndex(plat::ui::Object* sender, std::int32_t index);
  virtual void ExitRow(plat::ui::Object* sender, std::int32_t row);
  virtual void ExitIndex(plat::ui::Object* sender, std::int32_t index);
  virtual void SearchEnable();
  virtual void SearchDisable();
  virtual void SearchShow(const std::string& text);
  virtual void SearchHide();
  virtual void SearchCaptionSet(const std::string& panelHint, const std::string& labelCaption,
                                const std::string& editHint);
  virtual void SearchEnter(plat::ui::Object* sender);
  virtual void SearchClose(plat::ui::Object* sender);
  virtual void SearchKeyFilter(plat::ui::Object* sender, char& key);
  virtual void SearchLocate(plat::ui::Object* sender);

  // ---- Columns ----
  static void ColumnInit(TQzColLiItem* column);
  static TQzColLiItem* ColumnNew();
  static void ColumnDone(TQzColLiItem* column);
  static void ColumnsFree(TQzColLiItem*& chain);
  void ColumnsClear();
  // A new column as described, in front of its Next, whose columns are
  // renumbered Number + 1, ...
  static TQzColLiItem* ColumnAdd(const TQzColLiItem& column);
  void ColumnsBuild();
  void ColumnsFit();
  // The column with that number (its position in the chain); none past the end.
  TQzColLiItem* ColumnOf(std::int32_t number) const;

  // ---- Selection and rows ----
  std::int32_t SelectedIndex() const;
  void IndexSelect(std::int32_t index);
  void IndexSelectMax(std::int32_t index);
  std::int32_t RowOfIndex(std::int32_t index) const;
  std::int32_t RowOfIndexChecked(std::int32_t index) const;
  std::int32_t SelectedRow() const;
  void RowSelect(std::int32_t row);
  // Paints a text over the emptied list area until the list is repainted unlocked.
  void MessagePaint(const std::string& text);
  const std::string& MessageText() const { return message_; }

  // ---- Event dispatch ----
  void DoChange();
  void DoChangeIndex(std::int32_t index);
  void DoEnterIndex(std::int32_t index);
  void DoExitIndex(std::int32_t index);
  void DoChangeRow(std::int32_t row);
  void DoEnterRow(std::int32_t row);
  void DoExitRow(std::int32_t row);
  void DoSearchEnter(plat::ui::Object* sender);
  void DoSearchClose(plat::ui::Object* sender);
  void DoSearchKey(plat::ui::Object* sender, char& key);
  void DoSearchChange(plat::ui::Object* sender);

  // ---- Locks ----
  void BeginUpdate();
  void EndUpdate();
  void PaintLock();
  void PaintRelease();
  void PaintUnlock();
  void HeadersDisable();
  void HeadersEnable();
  void PanelWidthFit();

  // ---- Cells, keys, totals ----
  void RowAdd();
  void CellAdd(std::int32_t column, const std::string& text);
  void CellSet(std::int32_t column, std::int32_t row, const std::string& text);
  void CellGet(const TQzColLiItem* column, std::int32_t row, const std::string& def, std::string& text) const;
  void CellGetByColumn(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) const;
  // The stored value, or def.
  std::string CellGetByColumn(std::int32_t column, std::int32_t row, const std::string& def = std::string()) const;
  void CellTextOf(TQzColLiItem* column, std::int32_t row, const std::string& def, std::string& text);
  void TotalsRecount();
  void RowDelete(std::int32_t index);
  void SectionClick(plat::ui::HeaderSection& section);
  void SortKeyAdd(TQzColLiItem* column, const std::string& text);
  std::string RowSortKey(std::int32_t row);
  // The row number an item text ends with.
  static std::int32_t RowOfText(std::string_view itemText);
  // The column's key of a value with the layout of its stored keys.
  std::string ValueKey(const TQzColLiItem* column, const std::string& value) const;
  // Position of a key among the column's keys by the view's comparison; -1 when absent.
  std::int32_t KeyPlace(const TQzColLiItem* column, const std::string& key) const;
  // Two keys compared as the view compares them (case-blind unless CaseSensitive).
  int KeyCompare(std::string_view a, std::string_view b) const;

  // ---- Quick search ----
  void SearchColumnSet(std::int32_t position);
  bool SearchAllowed() const;
  bool SearchActive() const;
  // The incremental search of SearchLocate for a text typed elsewhere (a
  // form's own search field) in the given column.
  void SearchLocateText(TQzColLiItem* column, const std::string& text);

 protected:
  plat::ui::Panel* Owner() const { return panel_; }
  // The event's handler when one is set, otherwise the list's own method
  // (of this class or of the derived list that fires it).
  template <class Handler, class List, class... Params, class... Args>
  void Fire(const Handler& handler, void (List::*method)(Params...), Args&&... args) {
    static_assert(std::is_base_of_v<TQzColLi, List>);
    if (handler) handler(args...);
    else (static_cast<List*>(this)->*method)(args...);
  }

 private:
  class Guard;
  class ListView;
  friend class Guard;
  // Whether CellGet gives the row's stored value (not its default).
  static bool Kept(const TQzColLiItem* column, std::int32_t row);
  void PaintSection(plat::ui::HeaderControl* header, plat::ui::HeaderSection& section, plat::ui::Rect rect);
  // Adds the key of a value and returns it as ValueKey makes it now (none
  // where the key kept is the value as it came).
  std::optional<std::string> KeyAdd(TQzColLiItem* column, QzColLiValue type, const std::string& text);
  std::optional<std::string> ValueKeyAdd(TQzColLiItem* column, const std::string& value);
  void RowKeyKeep(TQzColLiItem* column, std::int32_t row, std::uint64_t valuesBefore, std::optional<std::string> key);
  // The ascending place of the row's value among the column's keys; -1 when absent.
  std::int32_t RowPlace(TQzColLiItem* column, std::int32_t row);
  // RowPlace of every row not yet placed, found together.
  void RowPlacesAll(TQzColLiItem* column);
  // The column's row keys and places, forgotten when not made of its values
  // and keys as they are now.
  TQzColLiRowKeys& RowPlacesFresh(TQzColLiItem* column);
  // The row's key, made again when the key width changed since.
  const std::string& RowKey(TQzColLiItem* column, std::int32_t row);
  void ShowSortPanel(bool show);
  // The list's items anew: text(i) for each i of order.
  void ItemsRefill(const std::vector<std::int32_t>& order, const std::function<std::string(std::int32_t)>& text);
  // The row's place number in each sorting column, in chain order, and the
  // width each is written in.
  void RowPlaces(std::int32_t row, std::vector<std::int32_t>& places, std::vector<int>& widths);
  std::int32_t SearchMatchPlace(TQzColLiItem* column, const std::string& typed);
  plat::ui::Panel* panel_;
  Guard* guard_ = nullptr;
  bool controlsGone_ = false;
  bool tookResize_ = false;
  std::string message_;
};

// ---- Key routines (the builds' rules, for tests and owners) ----
// Number text to key parts: integer part (a blank in front for a negative
// number, whose digits are then complemented to 9) and fraction part.
void NumberSortKey(std::string_view text, std::string& intPart, std::string& fracPart);
std::string NumberKeyPad(std::string_view intPart, std::string_view fracPart, int intWidth, int fracWidth);
