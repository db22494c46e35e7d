#pragma once
// Look-ups over one dBase file (the older data): scans of the live records with
// hooks, values by key or by another field, deleting by value, and whether the
// file changed since the last scan. A live record is one that is not marked
// deleted and can be read; values compare exactly, in 1251.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "library/dbase/QvBase.h"
#include "library/dialogs/QzForm.h"
#include "library/lists/QzColLi.h"
#include "platform/stringlist.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class TDBF_Use {
 public:
  TDBF_Use();
  virtual ~TDBF_Use();

  std::string FileName;
  std::string KeyField = "CODE";
  bool Break = false;    // set to stop the running scan
  std::string Choice;    // key chosen in a chooser, also the one preselected
  std::string FileDate;  // stamp of the file's modification time after the last scan

  // Hooks of a scan; "file" is the open file of the scan.
  virtual void BeforeOpen(TQvBase& file) {}
  virtual void ScanBegin(TQvBase& file) {}
  virtual void ScanRecord(TQvBase& file) {}
  virtual void ScanEnd(TQvBase& file) {}
  // Remembers the file's date (as the scan found it) for Changed.
  virtual void AfterClose(TQvBase& file);

  virtual void SetFileName(std::string_view name);
  void SetKeyField(std::string_view name) { KeyField = std::string(name); }

  // Hands every live record to ScanRecord, until the end or Break.
  virtual void Scan();
  // The named field of the first live record whose key field equals value;
  // result := default (and false) when there is none or the file cannot be opened.
  virtual bool Lookup(std::string_view value, std::string_view fieldName, std::string_view def, std::string& result);
  // The key of the first live record whose named field equals value; else the default.
  virtual bool KeyOf(std::string_view fieldName, std::string_view value, std::string_view def, std::string& result);
  // Opens file on FileName and reads into it the first live record whose key
  // field equals value; closes it again, the values stay. True when found.
  virtual bool Locate(TQvBase& file, std::string_view value);
  // Marks deleted every live record whose named field equals value; true when no error.
  virtual bool DeleteWhere(std::string_view fieldName, std::string_view value);

  // The file can be opened and its modification time differs from the one of the last scan.
  bool Changed();

  // A walk of the live records that the caller drives: FindFirst opens file on
  // FileName and reads its first live record; FindNext reads the next one after
  // n; FindClose closes. n is the record number found.
  bool FindFirst(TQvBase& file, std::int32_t& n);
  bool FindNext(TQvBase& file, std::int32_t& n);
  void FindClose(TQvBase& file);

 protected:
  // Opens file on FileName; false (the file's own message shown) when it cannot be.
  bool OpenFile(TQvBase& file);
  // Reads record n into file when it is live.
  static bool ReadLive(TQvBase& file, std::int32_t n);
  // Moves to the first live record after n whose named field equals value (in 1251).
  static bool NextMatch(TQvBase& file, std::int32_t& n, std::string_view fieldName, std::string_view value);
};

// Users of the main program's two choosers, over the older data's people file
// (paths relative to the current folder); the accruals user is given its month's
// file by the caller.
class TDFioUse : public TDBF_Use {
 public:
  TDFioUse() { SetFileName("..\\PEOPLE\\PEOPLE.DBF"); }
};

class TDItgUse : public TDBF_Use {
 public:
  TDItgUse() { SetFileName("..\\PEOPLE\\PEOPLE.DBF"); }
};

// ---- Choosers ----
//
// TFormDBF_ is a modal chooser over one dBase file: a column list (TDBF_View)
// of the file's live records, filled by the user's scan when the form is
// activated and again whenever the file changes on disk (checked every
// second), a quick search opened by typing, and "Выбор" / "Отмена". The chosen
// row's key goes to the user's Choice; the row whose key equals Choice is
// preselected. Images of the list: 0 and 1 the sort arrows, 2 an ordinary
// record, 3 a record being edited, 4 a busy record.

class TFormDBF_;

class TDBF_View : public TQzColLi {
 public:
  // Create: the list on the panel; the refresh timer stopped; no user, no keys.
  explicit TDBF_View(plat::ui::Panel* panel);
  // Destroy: frees the keys and the timer, not the user.
  ~TDBF_View() override;

  std::int32_t KeyDepth = 0;                   // re-entry of the key handling
  TDBF_Use* User = nullptr;                    // not owned
  plat::StringList Keys;                       // key of each row, by row number; case-sensitive
  plat::ui::Timer* TimerRefreshing = nullptr;  // 1000 ms, runs TimerRefresh
  bool Scanning = false;                       // the user's scan is running (a refill)

  // The columns: 0 the row's state picture, 1 "Наименование", 2 a narrow end.
  virtual void SetupColumns();
  // Empties the list and lets the user's scan add the rows; sorts.
  virtual void Refill(bool showWait);
  // A refill when the file changed, keeping the selected key and the top row.
  virtual void TimerRefresh();
  virtual bool HasSelection();
  // The selected row's key becomes the user's choice; a chooser closes with OK.
  virtual void Select();
  // One row of the current record of file: key CODE, column 1 NAME.
  virtual void AddRecord(TQvBase& file);

  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override;
  // The state column shows no text.
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  void ListBoxDblClick(plat::ui::Object* sender) override;
  void ListBoxKeyDown(plat::ui::Object* sender, plat::ui::Key& key, plat::ui::ShiftState shift) override;
  void Change(plat::ui::Object* sender) override;

  // Selects the first row whose key is key; none when there is none.
  void KeySelect(const std::string& key);
  // The selected row's key; empty when none is selected.
  std::string SelectedKey() const;
  // The form the list's panel belongs to.
  plat::ui::Form* OwnerForm() const;

 protected:
  // A column of a chooser as described: captions centred with the sort
  // arrows (images 0 and 1) on their right.
  static TQzColLiItem* ChooserColumn(TQzColLiItem column);
  // The state column (number 0) in front of chain, the closing column after it.
  static TQzColLiItem* StateColumn(TQzColLiItem* next);
  static TQzColLiItem* EndColumn(std::int32_t number);
  // Columns made by a SetupColumns: built and fitted, painted "Ожидайте..." first.
  void ColumnsSet(TQzColLiItem* chain);
  // The named value of file's current record, in 1251.
  static std::string Value(TQvBase& file, std::string_view field);
  // Appends a row: its key, the empty state cell and the values of columns 1, 2 ...
  void RowAddValues(const std::string& key, std::initializer_list<std::string> values);
};

class TFormDBF_ : public TQzFormMain {
 public:
  // The designed form. A descendant makes its view (and user) and then runs
  // FormCreate from its own constructor; FormDestroy from its destructor.
  explicit TFormDBF_(plat::ui::Component* owner = nullptr);
  ~TFormDBF_() override;

  plat::ui::Panel* PanelMain;  // the list; hint set by Execute
  plat::ui::Image* ImageNormal;
  plat::ui::Image* ImageEdit;
  plat::ui::Image* ImageBusy;
  plat::ui::Image* Image09;
  plat::ui::Image* Image90;
  plat::ui::Panel* PanelSearch;  // hidden and disabled until typing starts a search
  plat::ui::Label* LabelSearch;
  plat::ui::Edit* EditSearch;
  plat::ui::Panel* PanelResult;
  plat::ui::BitBtn* BitBtnOK;      // "Выбор", default
  plat::ui::BitBtn* BitBtnCancel;  // "Отмена", cancel
  TDBF_View* View = nullptr;       // made by the descendant

  // Caption and hints, then shown modally; the modal result.
  int Execute(std::string_view caption, std::string_view panelHint, std::string_view okHint,
              std::string_view cancelHint);
  // "Выбор" is enabled exactly while a row is selected.
  void ButtonsUpdate(std::int32_t code) override;

  virtual void EditSearchExit(plat::ui::Object* sender);
  // The key filter of the search field: passes everything here.
  virtual void EditSearchKeyPress(plat::ui::Object* sender, char& key);
  virtual void EditSearchChange(plat::ui::Object* sender);
  // The list's incremental search in its column 1 for the search field's text.
  virtual void QuickSearch();

  // Handlers.
  virtual void FormCreate(plat::ui::Object* sender);
  virtual void FormActivate(plat::ui::Object* sender);
  virtual void FormClose(plat::ui::Object* sender, plat::ui::CloseAction& action);
  virtual void FormDestroy(plat::ui::Object* sender);
  virtual void PanelMainResize(plat::ui::Object* sender);
  virtual void BitBtnOKClick(plat::ui::Object* sender);
  virtual void BitBtnCancelClick(plat::ui::Object* sender);
  virtual void FormKeyPress(plat::ui::Object* sender, char& key);

 private:
  bool filled_ = false;  // the list was filled in this showing
};

// People chooser: "Таб.номер", "Фамилия", "Имя", "Отчество" of the people file.
class TDFioView : public TDBF_View {
 public:
  using TDBF_View::TDBF_View;
  void SetupColumns() override;
  void AddRecord(TQvBase& file) override;
};

// The people user of the chooser: every live record goes to the form's view.
class TDFioList : public TDFioUse {
 public:
  explicit TDFioList(TFormDBF_* form) : Form(form) {}
  TFormDBF_* Form;
  void ScanRecord(TQvBase& file) override;
};

class TFormDFio : public TFormDBF_ {
 public:
  explicit TFormDFio(plat::ui::Component* owner = nullptr);
  ~TFormDFio() override;

  TDFioList* User = nullptr;  // owned; the caller may set its file and choice

  void FormCreate(plat::ui::Object* sender) override;
  void FormDestroy(plat::ui::Object* sender) override;
  // Shown as "Список людей"; true when a person was chosen (the key is in User->Choice).
  bool Choose();
};

// Accruals chooser: the lines of one person ("Нач.", "Наименование",
// "Сумма") of a month's accruals file, rows keyed by NOM.
class TDItgView : public TDBF_View {
 public:
  using TDBF_View::TDBF_View;
  // Only the lines whose NOM equals it are listed (the personnel number the
  // caller shows).
  std::string PersonNo;
  void SetupColumns() override;
  void AddRecord(TQvBase& file) override;
};

class TDItgList : public TDItgUse {
 public:
  explicit TDItgList(TFormDBF_* form) : Form(form) {}
  TFormDBF_* Form;
  void ScanRecord(TQvBase& file) override;
};

class TFormDItg : public TFormDBF_ {
 public:
  explicit TFormDItg(plat::ui::Component* owner = nullptr);
  ~TFormDItg() override;

  TDItgList* User = nullptr;  // owned; the caller sets the accruals file and the choice
  TDItgView* ItgView() const { return static_cast<TDItgView*>(View); }

  void FormCreate(plat::ui::Object* sender) override;
  void FormDestroy(plat::ui::Object* sender) override;
  // Shown as "Начисления"; true when closed with "Выбор".
  bool Choose();
};
