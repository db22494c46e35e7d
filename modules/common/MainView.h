#pragma once
// The reference pattern's list: one row per record with its status mark
// (shown as the normal, edit or busy picture) and the table's columns (of one
// owner's records only, when the table keeps rows of an owner); the card job
// it makes for its window; and the window's commands, each noting which
// record is current afterwards.
#include <cstdint>
#include <memory>
#include <string>

#include "library/lists/QzBVisIt.h"
#include "modules/common/MainModel.h"
#include "modules/common/MainRob.h"
#include "modules/common/RefBook.h"
#include "modules/common/mainwindow/MainView.h"

// The list of a list window: the window's five commands on the selected
// row, each handing the record that is current afterwards to Note (the
// record it worked on; after a delete, the one the list selects then; -1
// and an empty key without one).
class TRefList : public TQzBVisIt {
 public:
  using TQzBVisIt::TQzBVisIt;

  void FileOK();
  void EditAdd();  // a record of kind 0
  void EditEdit();
  void EditDel();
  void EditUnlock();

 protected:
  virtual void Note(int kind, const std::string& code) = 0;

 private:
  // The list's command on the selected row; noted: the record it worked on,
  // or (selectedAfter) the one the list selects afterwards.
  void RowCommand(bool (TQzBVisIt::*command)(int&, std::string&, std::int32_t&), bool selectedAfter);
};

class TMainView : public TRefList {
 public:
  // The list on the panel with its card job; the footer hidden unless the
  // window's build shows the row count there.
  TMainView(plat::ui::Panel* panel, const TRefBook& book, TMainModel& model);
  ~TMainView() override;

  const TRefBook& Book;
  TMainModel& Model;
  std::unique_ptr<TMainRob> Rob;  // the card job
  std::int32_t CloneNo = -1;      // handed to the card in the builds that keep it
  std::string OwnerCode;          // the owner whose rows are listed

  // The status mark "И" shows the edit picture, "З" the busy one.
  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  // Only the status column shows through here, and only its picture.
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void ListBoxDblClick(plat::ui::Object* sender) override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  bool ChooseAllowed(int kind) override;
  void CardCreate(int kind, TQzForm*& card) override;
  void CardFree(int kind, TQzForm*& card) override;


 protected:
  // The model's current record.
  void Note(int kind, const std::string& code) override;
};
