#pragma once
// The window of a book over the library's record list: the records a filter
// lets through, one column per field, the first column sorted and searched by
// typing. As a chooser it answers the key of the chosen record ("Выбрать",
// Enter or a double click; "Отменить" or Esc leave it unchosen); a book with
// editable fields adds, edits and deletes records on a card of those fields
// through the library's edit job, which keeps codes, locks and counters.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "outside/common/QzBook.h"
#include "platform/ui/controls.h"

// A column: the first value of a field (texts that live as long as the program).
struct TQzBookColumn {
  std::string_view Field{};
  std::string_view Caption{};
  int Chars = 0;       // width in characters; 0: a share of what the others leave
  bool Right = false;  // right-aligned
};

// A field the card edits, with its label.
struct TQzBookEdit {
  std::string_view Field{};
  std::string_view Caption{};
};

struct TQzBookWindow {
  std::string Name = "FormQzBook";
  std::string Caption{};
  TQzBookUse* Use = nullptr;  // the file and its layout; not owned
  std::vector<TQzBookColumn> Columns{};
  // The records shown; without it every record that has a key К.
  std::function<bool(TQzBase&)> Filter{};
  bool Choose = false;
  // Editable books only (empty: read only, and the file must exist).
  std::vector<TQzBookEdit> Edits{};
  // The card's values in the order of Edits, trimmed; false keeps the card
  // open (the check tells the user why).
  std::function<bool(const std::vector<std::string>&)> Check{};
};

class TFormQzBook;

// The list of the window.
class TQzBookView : public TQzBVisIt {
 public:
  TQzBookView(plat::ui::Panel* panel, const TQzBookWindow& book);
  void ColumnsDefine() override;
  void FillRecord(TQzBase& record) override;
  void CardCreate(int kind, TQzForm*& card) override;
  void ListBoxDblClick(plat::ui::Object* sender) override;
  void ListBoxKeyDown(plat::ui::Object* sender, plat::ui::Key& key, plat::ui::ShiftState shift) override;
  // The key of the selected row; empty without one.
  std::string SelectedKey() const;
  // The keys of the rows as shown.
  std::vector<std::string> ShownKeys() const;
  // The texts of a column as shown.
  std::vector<std::string> Shown(int column = 0);

 private:
  const TQzBookWindow& book_;
};

// The card of an editable book: one labelled edit per field.
class TFormQzBookCard : public TQzFormMain {
 public:
  TFormQzBookCard(plat::ui::Component* owner, const TQzBookWindow& book);
  std::vector<plat::ui::Edit*> Edits;
  plat::ui::BitBtn* BitBtnOK;
  plat::ui::BitBtn* BitBtnCancel;

 private:
  const TQzBookWindow& book_;
};

class TFormQzBook : public TQzFormMain {
 public:
  TFormQzBook(plat::ui::Component* owner, const TQzBookWindow& book, std::string key);
  ~TFormQzBook() override;
  void ButtonsUpdate(std::int32_t code) override;
  TQzBookView& View() { return *view_; }
  plat::ui::BitBtn* BitBtnChoose = nullptr;
  plat::ui::BitBtn* BitBtnCancel = nullptr;
  plat::ui::BitBtn* BitBtnAdd = nullptr;
  plat::ui::BitBtn* BitBtnEdit = nullptr;
  plat::ui::BitBtn* BitBtnDel = nullptr;

 private:
  void FormShow();
  const TQzBookWindow& book_;
  std::string key_;
  TQzBVisItJobIt rob_;
  std::unique_ptr<TQzBookView> view_;
};

// Shows the window modally positioned on the record of key. A chooser answers
// true with the chosen record's key in key. A read-only book whose file does
// not exist shows nothing and answers false.
bool QzBookShow(const TQzBookWindow& book, std::string& key);
