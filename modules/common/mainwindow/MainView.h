#pragma once
// The card-file window's list: the status column (the normal picture, "И"
// the one of a record being edited, "З" the busy one, "И" winning), no
// footer, choosing only while the choose flag is set, a double click as the
// choose command, the card job the module gives it, and the window's five
// commands, each leaving the record it reported as the window's remembered
// record (the form's RowIndex and RowKey).
//
// A module's list derives from it and gives its columns (ColumnsDefine: the
// status column 0 by StatusColumnAdd, then its own), the row of a record
// (FillRecord: ItemCodes->ItemAdd (0, К), RecordMark, its cells, RowAdd) and
// its card form (CardMake).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/lists/QzBVisIt.h"
#include "modules/common/mainwindow/MainRob.h"

class TQzBase;

namespace mainwindow {

// Numbers of the list's pictures: sort marks up and down, a record, a
// record being edited, a busy record.
inline constexpr std::int32_t kImageUp = 0, kImageDown = 1, kImageNormal = 2, kImageEdit = 3, kImageBusy = 4;

// The status column every list starts with (16 pixels, its picture only),
// in front of `next`.
TQzColLiItem* StatusColumnAdd(TQzColLiItem* next);

// A data column for ColumnsSet that a click on its caption sorts (on, off):
// its caption, width (kind, size, sample text), how its values compare and
// how its cells align.
TQzColLiItem SortedColumn(std::string_view caption, std::int32_t kind, std::int32_t width, std::string_view sample,
                          QzColLiValue value, std::int32_t align);

// A data column a click on its caption sorts ascending and unsorted in
// turn, with the list's arrows at the right of its centred caption, its
// values kept as shown.
TQzColLiItem OnOffSortedColumn(TQzColLiItem c);

// The status mark of a record: "И" while it is edited, else "З" while it is
// busy, else empty.
std::string RecordMark(TQzBase& record);
// The picture of a status mark over the column's own.
void MarkImage(const std::string& mark, std::int32_t& image);

// A list with the window's five commands on the selected row, each handing
// to Note the record it reported: the one it worked on (kind -1 and no key
// when nothing was done; a new record is of kind 0), or after a delete, where
// told, the one the list selects then.
class TCommandList : public TQzBVisIt {
 public:
  TCommandList(plat::ui::Panel* panel, bool noteAfterDelete) : TQzBVisIt(panel), noteAfterDelete_(noteAfterDelete) {}

  void FileOK();
  void EditAdd();  // a record of kind 0
  void EditEdit();
  virtual void EditDel();  // a build may guard it
  void EditUnlock();

 protected:
  virtual void Note(int kind, const std::string& code) = 0;

 private:
  void RowCommand(bool (TQzBVisIt::*command)(int&, std::string&, std::int32_t&), bool selectedAfter);
  bool noteAfterDelete_;
};

class TMainView : public TCommandList {
 public:
  // The list on the panel with the module's card job, bound back to it;
  // noteAfterDelete as TCommandList says.
  TMainView(plat::ui::Panel* panel, std::unique_ptr<TMainRob> rob, bool noteAfterDelete = false);
  ~TMainView() override;

  std::int32_t CloneNo = -1;  // handed to the card
  bool ChooseFlag = true;     // a record may be chosen
  std::unique_ptr<TMainRob> Rob;

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  // Only the status column shows through here, and only its picture.
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void ListBoxDblClick(plat::ui::Object* sender) override;
  bool ChooseAllowed(int kind) override;
  // The module's card, handed the clone number.
  void CardCreate(int kind, TQzForm*& card) override;
  void CardFree(int kind, TQzForm*& card) override;

 protected:
  virtual TQzForm* CardMake(int kind) = 0;
  // The list's columns: the status column, then `data` numbered from 1 in
  // their order (captions centred, the values kept as shown, the sorted ones
  // with the list's arrows at the right), then a closing column of 10
  // pixels; built, sorted and fitted within an update.
  void ColumnsSet(std::vector<TQzColLiItem> data);
  // The record a command reported becomes the window's remembered record.
  void Note(int kind, const std::string& code) override;
};

}  // namespace mainwindow
