/*
 * Walks and searches dBase tables and shows their records in modal chooser forms. Scan steps
 * through the live records and passes them to ScanRecord, which in the people and accruals
 * choosers hands them to the form's view; the view adds a row and remembers its key. A picked key
 * is stored in Choice of the list object, and the next showing selects it again. While the form is
 * open, a timer compares the file's date stamp with the one kept after the last scan and refills
 * the list on a difference. A descendant form must create its view and list object before calling
 * the base FormCreate.
 */
#include "library/dbase/DBF_Use.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;

TDBF_Use::TDBF_Use() = default;
TDBF_Use::~TDBF_Use() = default;

// Runs from Scan once the file is closed. The stamp kept here is what Changed compares with later,
// so an override that drops this line would make the timer see a change on the wrong basis.
void TDBF_Use::AfterClose(TQvBase& file) { FileDate = file.FileDate; }

void TDBF_Use::SetFileName(std::string_view name) { FileName = std::string(name); }

// Opens the table for the lookup methods; the caller has to close it. An empty file name is
// refused before the file object is touched.
bool TDBF_Use::OpenFile(TQvBase& file) {
  if (FileName.empty()) return false;
  file.Assign(FileName);
  return file.Open();
}

// The order matters: the record is positioned, then read, and the deletion mark is tested last, on
// the record just read. A record that fails either of the first two steps counts as not live.
bool TDBF_Use::ReadLive(TQvBase& file, std::int32_t n) {
  return file.RecordGo(n) && file.RecordRead() && !file.RecordDeleted();
}

// Searches forward from the record after n, so n = 0 starts at record 1. On a match n becomes its
// number and the file stays positioned there, which lets the caller read fields or delete at once.
// Without a match n keeps its old value. The comparison is exact, and the field index is looked up
// once, before the loop.
bool TDBF_Use::NextMatch(TQvBase& file, std::int32_t& n, std::string_view fieldName, std::string_view value) {
  const int index = file.FieldIndex(fieldName);
  std::string v;
  for (std::int32_t i = n + 1; i <= file.RecordCount; ++i) {
    if (!ReadLive(file, i)) continue;
    file.FieldValue(index, v);
    if (v == value) {
      n = i;
      return true;
    }
  }
  return false;
}

void TDBF_Use::Scan() {
  // Clears a stop request left from an earlier scan; otherwise this one would end after its first
  // record.
  Break = false;
  TQvBase file;
  file.Assign(FileName);
  BeforeOpen(file);
  // Leaving here skips ScanBegin, ScanEnd and AfterClose, so FileDate keeps the stamp of the last
  // scan that did open the file.
  if (FileName.empty() || !file.Open()) return;
  // The end of the scan runs however the walk ends.
  plat::Finally finish([this, &file] {
    // ScanEnd runs while the file is still open, AfterClose when it is closed.
    ScanEnd(file);
    file.Close();
    AfterClose(file);
  });
  ScanBegin(file);
  for (std::int32_t n = 1; n <= file.RecordCount; ++n) {
    // Failing to reach a record ends the walk, while one that is unreadable or marked deleted is
    // merely passed over.
    if (!file.RecordGo(n)) break;
    if (file.RecordRead() && !file.RecordDeleted()) ScanRecord(file);
    // Keeps the window alive during a long scan and lets a click on the stop button be handled,
    // which is how Break can become true in mid-loop. It also means that other event handlers may
    // run between two records.
    plat::ui::App().ProcessMessages();
    if (Break) break;
  }
}

// Finds the first live record whose KeyField equals value and returns its fieldName. A file that
// can't be opened and a missing key both give def and false.
bool TDBF_Use::Lookup(std::string_view value, std::string_view fieldName, std::string_view def, std::string& result) {
  TQvBase file;
  std::int32_t n = 0;
  const bool found = OpenFile(file) && NextMatch(file, n, KeyField, value);
  if (found) file.FieldByName(fieldName, result);
  else result = std::string(def);
  file.Close();
  return found;
}

// The reverse of Lookup: searches by an ordinary field and returns the key. With duplicates in
// that field the lowest record number wins.
bool TDBF_Use::KeyOf(std::string_view fieldName, std::string_view value, std::string_view def, std::string& result) {
  TQvBase file;
  std::int32_t n = 0;
  const bool found = OpenFile(file) && NextMatch(file, n, fieldName, value);
  if (found) file.FieldByName(KeyField, result);
  else result = std::string(def);
  file.Close();
  return found;
}

// Answers whether a live record has this key. Unlike FindFirst, it closes the file before
// returning.
bool TDBF_Use::Locate(TQvBase& file, std::string_view value) {
  std::int32_t n = 0;
  const bool found = OpenFile(file) && NextMatch(file, n, KeyField, value);
  file.Close();
  return found;
}

// Marks all matching live records as deleted. The search resumes after the last match: with
// matches at 2 and 5, n goes 0, 2, 5, and then the search runs to the end. An error in the file
// stops the loop. The result comes from Close, so finding nothing to delete is not a failure in
// itself.
bool TDBF_Use::DeleteWhere(std::string_view fieldName, std::string_view value) {
  TQvBase file;
  if (!OpenFile(file)) return false;
  std::int32_t n = 0;
  while (file.Error.Ok() && NextMatch(file, n, fieldName, value)) file.RecordDelete();
  return file.Close();
}

// Tells whether the file differs from the one last scanned. Any difference in the stamp counts, so
// a file replaced by an older copy is noticed too.
bool TDBF_Use::Changed() {
  if (FileName.empty()) return false;
  // "Can be opened": nobody holds it now, so it is not half-written.
  TQzFile probe;
  probe.Assign(FileName);
  probe.OpenRead();
  const bool open = probe.Error.Ok();
  probe.Close();
  // A file that can't be opened now reports no change. FileDate is left alone, so a later call can
  // still find the difference.
  return open && FileDateStamp(FileName) != FileDate;
}

// Starts a walk over live records without a filter. After a successful open the file stays open
// even if no live record is found, so the caller ends the walk with FindClose.
bool TDBF_Use::FindFirst(TQvBase& file, std::int32_t& n) {
  if (!OpenFile(file)) return false;
  n = 0;
  return FindNext(file, n);
}

// Works like NextMatch without the field test: n moves only when a live record is found, and the
// file is left positioned on it.
bool TDBF_Use::FindNext(TQvBase& file, std::int32_t& n) {
  for (std::int32_t i = n + 1; i <= file.RecordCount; ++i) {
    if (ReadLive(file, i)) {
      n = i;
      return true;
    }
  }
  return false;
}

void TDBF_Use::FindClose(TQvBase& file) { file.Close(); }

// ---------------------------------------------------------------- chooser list

TDBF_View::TDBF_View(ui::Panel* panel) : TQzColLi(panel) {
  // The form has a search bar of its own, so the one built into the list is switched off.
  PanelSearch->SetVisible(false);
  PanelSearch->SetEnabled(false);
  // Keys that differ only in letter case belong to different records and must not be confused when
  // KeySelect looks one up.
  Keys.SetCaseSensitive(true);
  // Owned by the view, not the form: it must not outlive the list it refills.
  TimerRefreshing = new ui::Timer(nullptr);
  // Stays off until FormActivate has finished the first fill, so that no tick interferes with it.
  TimerRefreshing->SetEnabled(false);
  TimerRefreshing->SetInterval(1000);
  TimerRefreshing->OnTimer = [this](ui::Object*) { TimerRefresh(); };
}

TDBF_View::~TDBF_View() {
  Keys.Clear();
  delete TimerRefreshing;
  TimerRefreshing = nullptr;
}

// A panel created by the form, as PanelMain is, has the form as its owner, so the first test
// succeeds. For other panels the form is found through the parents.
ui::Form* TDBF_View::OwnerForm() const {
  if (auto* f = dynamic_cast<ui::Form*>(Owner()->Owner())) return f;
  return Owner()->ParentForm();
}

// Gives a column the settings common to the choosers. Sort pictures 0 and 1 are the up and down
// arrows that FormCreate puts into the image list under these numbers, so both places must change
// together.
TQzColLiItem* TDBF_View::ChooserColumn(TQzColLiItem column) {
  column.SortImageUp = 0;
  column.SortImageDown = 1;
  column.SortImagePos = kColImageRight;
  column.CaptionAlign = kColAlignCenter;
  return ColumnAdd(column);
}

// Column 0, at the left edge, shows the state card. Picture 2 is the plain card; CellImage below
// replaces it for special states.
TQzColLiItem* TDBF_View::StateColumn(TQzColLiItem* next) {
  return ChooserColumn({.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .CellImage = 2, .Next = next});
}

// The narrow last column. It is given no Next, so chains are built starting from it, from right to
// left.
TQzColLiItem* TDBF_View::EndColumn(std::int32_t number) { return ChooserColumn({.Number = number, .Width = 4}); }

// Replaces all columns at once. The chain has to be complete when it arrives: it is hung behind
// the list head after the old columns are cleared, then built and fitted to the width, all within
// one update.
void TDBF_View::ColumnsSet(TQzColLiItem* chain) {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  Columns->Next = chain;
  ColumnsBuild();
  ColumnsFit();
  EndUpdate();
}

void TDBF_View::SetupColumns() {
  ColumnsSet(StateColumn(ChooserColumn({.Number = 1,
                                        .WidthKind = kColWidthShare,
                                        .Width = 1,
                                        .SortMode = QzColLiSort::Toggle,
                                        .SortDir = QzColLiDir::Ascending,
                                        .Caption = std::string("Наименование"_cp),
                                        .ValueMode = kColKeepShown,
                                        .Next = EndColumn(2)})));
}

std::string TDBF_View::Value(TQvBase& file, std::string_view field) { return file.FieldByName(field); }

// Adds one row and its key together, so Keys[r] belongs to row r; SelectedKey and Select depend on
// that. Adding a row or a key by any other way would shift the pairs. Cell 0, the state, starts
// empty, and the values fill cells 1, 2 and so on, matching the column numbers in SetupColumns.
void TDBF_View::RowAddValues(const std::string& key, std::initializer_list<std::string> values) {
  Keys.Add(key);
  CellAdd(0, std::string());
  std::int32_t column = 1;
  for (const std::string& v : values) CellAdd(column++, v);
  RowAdd();
}

void TDBF_View::AddRecord(TQvBase& file) { RowAddValues(Value(file, "CODE"), {Value(file, "NAME")}); }

void TDBF_View::CellText(std::int32_t, std::int32_t, const std::string&, std::string& text) { text.clear(); }

// The base class chooses the picture first; a state letter in column 0 then overrides it with 3,
// the card with the pen stroke, or 4, the card with the bar. Rows added by RowAddValues have an
// empty state and keep the base picture.
void TDBF_View::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzColLi::CellImage(column, row, image);
  if (column != 0) return;
  const std::string state = CellGetByColumn(0, row);
  if (state == "И"_cp) image = 3;
  else if (state == "З"_cp) image = 4;
}

void TDBF_View::Refill(bool showWait) {
  if (showWait) MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  // Placed before the clearing so that the update is closed on every way out, after Sort has run.
  plat::Finally update([this] { EndUpdate(); });
  // Rows and keys are emptied together, or the new row numbers would point at old keys.
  Clear();
  Keys.Clear();
  if (User) {
    // Tells BitBtnCancelClick that a click now means stopping the scan, not closing the form. The
    // click can arrive here because Scan processes messages.
    Scanning = true;
    plat::Finally mark([this] { Scanning = false; });
    User->Scan();
  }
  if (auto* form = dynamic_cast<TFormDBF_*>(OwnerForm())) form->StatusBar->SetSimpleText("");
  Sort();
}

// Refills the list if the file has changed, keeping the user's selection and scroll position.
void TDBF_View::TimerRefresh() {
  if (!TimerRefreshing->Enabled() || !User) return;
  // Off during the check and the refill: Scan processes messages, so another tick could otherwise
  // start a second refill inside the first.
  TimerRefreshing->SetEnabled(false);
  if (User->Changed()) {
    const int top = ListBox->TopIndex();
    const bool selected = HasSelection();
    // The selection is remembered by key, since a refill numbers the rows anew and a record may
    // get another row.
    const std::string key = SelectedKey();
    Refill(false);
    if (selected) KeySelect(key);
    else IndexSelect(-1);
    // Set last, because selecting a row may scroll the list.
    ListBox->SetTopIndex(top);
  }
  TimerRefreshing->SetEnabled(true);
}

// ItemIndex alone is not enough: it must lie within the list, and the item must really be marked
// as selected. An empty list gives false.
bool TDBF_View::HasSelection() {
  const int n = ListBox->Count();
  const int i = ListBox->ItemIndex();
  return n > 0 && i >= 0 && i < n && ListBox->Selected(i);
}

// Gives an empty string when no row is selected or the row has no key.
std::string TDBF_View::SelectedKey() const {
  const std::int32_t row = SelectedRow();
  return row >= 0 && row < Keys.Count() ? Keys[row] : std::string();
}

void TDBF_View::KeySelect(const std::string& key) { RowSelect(Keys.IndexOf(key)); }

// Shared end of the OK button, a double click and Enter: stores the key of the selected row in
// Choice and closes the form with mrOk. Without a selection it does nothing.
void TDBF_View::Select() {
  if (!HasSelection()) return;
  const std::string& item = ListBox->Items()[ListBox->ItemIndex()];
  // The first character of an item serves as its separator, and the row number follows the last
  // one: "|Ann|12" gives 12. Reading the number from the text keeps the key right after sorting,
  // when an item's position no longer equals its row.
  const std::int32_t row = item.empty() ? -1 : TextToInt(StrTrim(StrAfterLastChar(item, item[0])));
  if (User && row >= 0 && row < Keys.Count()) User->Choice = Keys[row];
  if (auto* form = dynamic_cast<TFormDBF_*>(OwnerForm())) form->SetModalResult(ui::mrOk);
}

void TDBF_View::Change(ui::Object* sender) {
  TQzColLi::Change(sender);
  // Lets the form enable or disable its OK button as the selection changes.
  if (auto* form = dynamic_cast<TQzForm*>(OwnerForm())) form->ButtonsUpdate(0);
}

void TDBF_View::ListBoxDblClick(ui::Object* sender) {
  TQzColLi::ListBoxDblClick(sender);
  Select();
}

void TDBF_View::ListBoxKeyDown(ui::Object* sender, ui::Key& key, ui::ShiftState shift) {
  TQzColLi::ListBoxKeyDown(sender, key, shift);
  if (key != ui::key::Return) return;
  // The key is used up here, so that Enter does not act a second time after the choice.
  key = 0;
  // Ignores an Enter that arrives while Select is still running for an earlier one.
  if (KeyDepth > 0) return;
  ++KeyDepth;
  plat::Finally depth([this] { --KeyDepth; });
  Select();
}

// ---------------------------------------------------------------- chooser form

namespace {

// Background of the drawn pictures, also passed to the image list as the colour to leave out. A
// picture must not use it for a visible part.
constexpr ui::Color kTransparent = ui::clr::Olive;

// Both corners are included: 2 to 13 paints 12 pixels.
void Fill(ui::Bitmap& b, int x0, int y0, int x1, int y1, ui::Color c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) b.SetPixel(x, y, c);
}

// Sort arrows, 9 x 15: a triangle pointing up (ascending) or down.
ui::Bitmap ArrowPicture(bool up) {
  ui::Bitmap b(9, 15, kTransparent);
  b.Name = up ? "SortUp" : "SortDown";
  for (int row = 0; row < 5; ++row) {
    // Pointing up, row 0 paints the single pixel x = 4 at y = 5 and row 4 paints x = 0 to 8 at y =
    // 9. Pointing down, the same rows go from y = 9 up to y = 5.
    const int y = up ? 5 + row : 9 - row;
    Fill(b, 4 - row, y, 4 + row, y, ui::clr::Gray);
  }
  b.TransparentColor = kTransparent;
  return b;
}

// Row states, 16 x 16: a card; a pen stroke over it while edited, a bar while busy.
ui::Bitmap CardPicture(const char* name, int mark) {
  ui::Bitmap b(16, 16, kTransparent);
  b.Name = name;
  Fill(b, 2, 2, 13, 13, ui::clr::Navy);
  // One pixel smaller on each side, which leaves the navy as a frame.
  Fill(b, 3, 3, 12, 12, ui::clr::White);
  for (int y = 5; y <= 10; y += 2) Fill(b, 5, y, 10, y, ui::clr::Gray);
  // Ten steps of two pixels form the diagonal, from x = 4 at y = 13 up to x = 13 at y = 4.
  if (mark == 1)
    for (int i = 0; i < 10; ++i) Fill(b, 4 + i, 13 - i, 5 + i, 13 - i, ui::clr::Red);
  // One pixel wider than the card on both sides; it covers the text lines at y = 7 and y = 9.
  if (mark == 2) Fill(b, 1, 6, 14, 9, ui::clr::Red);
  b.TransparentColor = kTransparent;
  return b;
}

// Makes a hidden image that merely stores a picture for FormCreate to copy into the list's images.
// It is created with owner as its owner component.
ui::Image* Picture(ui::Component* owner, ui::WinControl* parent, const char* name, int left, const ui::Bitmap& bitmap) {
  auto* image = new ui::Image(owner);
  image->SetName(name);
  image->SetParent(parent);
  image->SetBounds(left, 8, bitmap.Width(), bitmap.Height());
  image->SetPicture(bitmap);
  image->SetVisible(false);  // lies under the list
  return image;
}

}  // namespace

TFormDBF_::TFormDBF_(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormDBF_");
  Position = ui::FormPosition::ScreenCenter;
  SetConstraints({400, 200, 0, 0});
  SetBounds(0, 0, 500, 320);
  // The form gets keys before the focused control does; this is how FormKeyPress can start a
  // search while the list has the focus.
  KeyPreview = true;

  // Bottom panels from the top down: the search bar, the buttons, the status bar.
  PanelSearch = new ui::Panel(this);
  PanelSearch->SetName("PanelSearch");
  PanelSearch->SetParent(this);
  PanelSearch->SetCaption("");
  PanelSearch->SetHeight(29);
  PanelSearch->SetAlign(ui::Align::Bottom);

  LabelSearch = new ui::Label(this);
  LabelSearch->SetName("LabelSearch");
  LabelSearch->SetParent(PanelSearch);
  LabelSearch->SetCaption("Быстрый поиск"_cp);
  LabelSearch->SetBounds(8, 8, LabelSearch->Width(), LabelSearch->Height());

  EditSearch = new ui::Edit(this);
  EditSearch->SetName("EditSearch");
  EditSearch->SetParent(PanelSearch);
  // The 108 is the left offset of 100 plus a right margin of 8. The lower bound keeps the width
  // from going negative on a very narrow panel.
  EditSearch->SetBounds(100, 4, std::max(0, PanelSearch->ClientWidth() - 108), EditSearch->Height());
  EditSearch->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);

  PanelResult = new ui::Panel(this);
  PanelResult->SetName("PanelResult");
  PanelResult->SetParent(this);
  PanelResult->SetCaption("");
  PanelResult->SetHeight(33);
  PanelResult->SetAlign(ui::Align::Bottom);
  PanelResult->SetHint("Кнопки завершения"_cp);

  BitBtnCancel = new ui::BitBtn(this);
  BitBtnCancel->SetName("BitBtnCancel");
  BitBtnCancel->SetParent(PanelResult);
  BitBtnCancel->SetBounds(PanelResult->ClientWidth() - 128, 4, 120, 25);
  BitBtnCancel->SetAnchors(ui::akTop | ui::akRight);
  BitBtnCancel->SetCaption("Отмена"_cp);
  BitBtnCancel->SetHint("Отказаться от выбора карточки"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->Glyph.Name = "Cancel";

  BitBtnOK = new ui::BitBtn(this);
  BitBtnOK->SetName("BitBtnOK");
  BitBtnOK->SetParent(PanelResult);
  // Each button takes 120 pixels plus a gap of 8, so OK starts 256 from the right edge and Cancel
  // 128. On a panel 500 wide they start at 244 and 372.
  BitBtnOK->SetBounds(PanelResult->ClientWidth() - 256, 4, 120, 25);
  BitBtnOK->SetAnchors(ui::akTop | ui::akRight);
  BitBtnOK->SetCaption("Выбор"_cp);
  BitBtnOK->SetHint("Выбрать карточку"_cp);
  BitBtnOK->SetDefault(true);
  BitBtnOK->Glyph.Name = "OK";

  StatusBar->SetAlign(ui::Align::None);  // keep the status bar the lowest
  StatusBar->SetAlign(ui::Align::Bottom);

  PanelMain = new ui::Panel(this);
  PanelMain->SetName("PanelMain");
  PanelMain->SetParent(this);
  PanelMain->SetCaption("");
  PanelMain->SetBevels(ui::Bevel::None, ui::Bevel::None);
  // Takes the space left over by the panels docked at the bottom.
  PanelMain->SetAlign(ui::Align::Client);
  PanelMain->OnResize = [this](ui::Object* s) { PanelMainResize(s); };
  ImageNormal = Picture(this, PanelMain, "ImageNormal", 8, CardPicture("RecordNormal", 0));
  ImageEdit = Picture(this, PanelMain, "ImageEdit", 32, CardPicture("RecordEdit", 1));
  ImageBusy = Picture(this, PanelMain, "ImageBusy", 56, CardPicture("RecordBusy", 2));
  Image09 = Picture(this, PanelMain, "Image09", 80, ArrowPicture(true));
  Image90 = Picture(this, PanelMain, "Image90", 96, ArrowPicture(false));

  // The bar stays hidden until a character is typed; FormKeyPress reads its Enabled state to tell
  // whether a search is already open.
  PanelSearch->SetVisible(false);
  PanelSearch->SetEnabled(false);

  OnActivate = [this](ui::Object* s) { FormActivate(s); };
  OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](ui::Object* s, char& k) { FormKeyPress(s, k); };
  EditSearch->OnExit = [this](ui::Object* s) { EditSearchExit(s); };
  EditSearch->OnKeyPress = [this](ui::Object* s, char& k) { EditSearchKeyPress(s, k); };
  EditSearch->OnChange = [this](ui::Object* s) { EditSearchChange(s); };
  BitBtnOK->OnClick = [this](ui::Object* s) { BitBtnOKClick(s); };
  BitBtnCancel->OnClick = [this](ui::Object* s) { BitBtnCancelClick(s); };
}

TFormDBF_::~TFormDBF_() {
  // A descendant frees its view in FormDestroy; one left over goes before the controls.
  delete View;
  View = nullptr;
  // The base classes still move and hide controls: nothing may call back here.
  OnActivate = nullptr;
  OnClose = nullptr;
  OnKeyPress = nullptr;
  PanelMain->OnResize = nullptr;
  EditSearch->OnExit = nullptr;
  EditSearch->OnKeyPress = nullptr;
  EditSearch->OnChange = nullptr;
  BitBtnOK->OnClick = nullptr;
  BitBtnCancel->OnClick = nullptr;
}

// Shows the form modally and returns its result; the chosen key is left in Choice of the list
// object. Clearing filled_ makes the coming activation read the table again.
int TFormDBF_::Execute(std::string_view caption, std::string_view panelHint, std::string_view okHint,
                       std::string_view cancelHint) {
  SetCaption(caption);
  PanelMain->SetHint(panelHint);
  BitBtnOK->SetHint(okHint);
  BitBtnCancel->SetHint(cancelHint);
  filled_ = false;
  return ShowModal();
}

// Called through the view's Change. Without a view or a selection there is nothing to choose, so
// OK is disabled.
void TFormDBF_::ButtonsUpdate(std::int32_t) { BitBtnOK->SetEnabled(View && View->HasSelection()); }

// Descendants call this after setting View; without a view it does nothing. It loads the pictures
// and then builds the columns that refer to them by number.
void TFormDBF_::FormCreate(ui::Object*) {
  if (!View) return;
  TQzImageList& images = *View->Images;
  images.Clear();
  TQzImageItem* chain = nullptr;
  // The chain is built from its end, so picture 0 comes first. The numbers are a contract: 0 and 1
  // are the sort arrows, 2 the plain card, 3 and 4 the states chosen in CellImage. The list gets
  // copies, and the form's own images stay as they are.
  chain = TQzImageList::ItemAdd(4, new ui::Bitmap(ImageBusy->Picture()), true, kTransparent, chain);
  chain = TQzImageList::ItemAdd(3, new ui::Bitmap(ImageEdit->Picture()), true, kTransparent, chain);
  chain = TQzImageList::ItemAdd(2, new ui::Bitmap(ImageNormal->Picture()), true, kTransparent, chain);
  chain = TQzImageList::ItemAdd(1, new ui::Bitmap(Image90->Picture()), true, kTransparent, chain);
  chain = TQzImageList::ItemAdd(0, new ui::Bitmap(Image09->Picture()), true, kTransparent, chain);
  images.Head->Next = chain;
  View->BeginUpdate();
  View->SetupColumns();
  View->EndUpdate();
}

void TFormDBF_::FormActivate(ui::Object*) {
  // The list is filled once per showing: the form is activated again after
  // every message it shows meanwhile (a missing file, the question of the
  // stop button), and a refill there would ask again without end.
  if (filled_) return;
  // Set before the fill, because a message shown during the scan activates the form again while
  // this call is still running.
  filled_ = true;
  // Scan processes messages, so the list is locked against input meanwhile. Cancel stays enabled,
  // as it is the way to stop the scan.
  PanelMain->SetEnabled(false);
  BitBtnOK->SetEnabled(false);
  BitBtnCancel->SetEnabled(true);
  if (View) {
    View->BeginUpdate();
    View->Refill(false);
    // Brings back the previous choice, if there was one, when the form is shown again.
    if (View->User) View->KeySelect(View->User->Choice);
    else View->IndexSelect(-1);
    View->EndUpdate();
  }
  // Must come before the focus is set, since a list on a disabled panel can't take it.
  PanelMain->SetEnabled(true);
  if (View) {
    if (View->ListBox->CanFocus()) View->ListBox->SetFocus();
    View->TimerRefreshing->SetEnabled(true);
  }
}

// Stops the checks of the file while the form is hidden and lets the next showing fill the list
// afresh.
void TFormDBF_::FormClose(ui::Object*, ui::CloseAction&) {
  if (View) View->TimerRefreshing->SetEnabled(false);
  filled_ = false;
}

void TFormDBF_::FormDestroy(ui::Object*) {}

void TFormDBF_::PanelMainResize(ui::Object*) {
  if (View) View->ColumnsFit();
}

void TFormDBF_::BitBtnOKClick(ui::Object*) {
  if (View) View->Select();
}

// During a scan the button asks whether to stop instead of closing. Yes sets Break, and Scan
// leaves its loop when control returns to it; the form stays open with the rows read so far. At
// other times the form closes with mrCancel.
void TFormDBF_::BitBtnCancelClick(ui::Object*) {
  if (View && View->Scanning) {
    if (MsgTextYesNo("Внимание!"_cp, "\rПрервать выполнение операции?\r"_cp, "Прервать"_cp, "Нет"_cp) == ui::mrYes &&
        View->User)
      View->User->Break = true;
    return;
  }
  SetModalResult(ui::mrCancel);
}

void TFormDBF_::FormKeyPress(ui::Object*, char& key) {
  // With the bar open the search field receives the typing itself.
  if (PanelSearch->Enabled()) return;
  EditSearchKeyPress(EditSearch, key);
  // Control characters (Enter, Backspace, Esc) do not start a search.
  if (static_cast<unsigned char>(key) < 32) return;
  // Copied before key is cleared, to become the first character of the search text.
  const std::string first(1, key);
  key = 0;  // the search field takes the character
  PanelSearch->SetEnabled(true);
  PanelSearch->SetTop(PanelResult->Top() - PanelSearch->Height());  // just above the buttons
  PanelSearch->SetVisible(true);
  EditSearch->SetText(first);
  if (EditSearch->CanFocus()) EditSearch->SetFocus();
  // Puts the caret behind the first character, so that the next one is appended and does not
  // replace it.
  EditSearch->SetSelStart(static_cast<int>(EditSearch->Text().size()));
}

// Losing the focus ends the search. Disabling the bar also lets the next typed character open a
// new one.
void TFormDBF_::EditSearchExit(ui::Object*) {
  PanelSearch->SetVisible(false);
  PanelSearch->SetEnabled(false);
  if (View && View->ListBox->CanFocus()) View->ListBox->SetFocus();
}

void TFormDBF_::EditSearchKeyPress(ui::Object*, char&) {}

void TFormDBF_::EditSearchChange(ui::Object*) { QuickSearch(); }

// Searches in column 1, whatever the view puts there: NAME in the base view, CODE for people, NACH
// for accruals.
void TFormDBF_::QuickSearch() {
  if (View) View->SearchLocateText(View->ColumnOf(1), EditSearch->Text());
}

// ---------------------------------------------------------------- people chooser

void TDFioView::SetupColumns() {
  // Built from right to left, as each column needs the one after it. The numbers 1 to 4 must match
  // the order of values in AddRecord: CODE, SURNAME, NAME, NAME2.
  TQzColLiItem* chain = EndColumn(5);
  chain = ChooserColumn({.Number = 4,
                         .WidthKind = kColWidthShare,
                         .Width = 3,
                         .SortMode = QzColLiSort::Cycle,
                         .Caption = std::string("Отчество"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 3,
                         .WidthKind = kColWidthShare,
                         .Width = 2,
                         .SortMode = QzColLiSort::Cycle,
                         .Caption = std::string("Имя"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 2,
                         .WidthKind = kColWidthShare,
                         .Width = 3,
                         .SortMode = QzColLiSort::Cycle,
                         .Caption = std::string("Фамилия"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 1,
                         .Width = 64,
                         .SortMode = QzColLiSort::Toggle,
                         .ValueType = QzColLiValue::Text,
                         .SortDir = QzColLiDir::Ascending,
                         .Caption = std::string("Таб.номер"_cp),
                         .ValueMode = kColKeepShown,
                         .CellAlign = kColAlignRight,
                         .Next = chain});
  ColumnsSet(StateColumn(chain));
}

void TDFioView::AddRecord(TQvBase& file) {
  // CODE serves twice: as the row's key, which ends up in Choice, and as the visible first cell.
  RowAddValues(Value(file, "CODE"),
               {Value(file, "CODE"), Value(file, "SURNAME"), Value(file, "NAME"), Value(file, "NAME2")});
}

// Called by Scan for each live record. Without a form or a view the record is dropped.
void TDFioList::ScanRecord(TQvBase& file) {
  if (Form && Form->View) Form->View->AddRecord(file);
}

TFormDFio::TFormDFio(ui::Component* owner) : TFormDBF_(owner) {
  SetName("FormDFio");
  // Called directly here, after the base constructor has made the panels and pictures that it
  // needs.
  FormCreate(this);
}

TFormDFio::~TFormDFio() { FormDestroy(this); }

void TFormDFio::FormCreate(ui::Object* sender) {
  SetWidth(360);
  SetHeight(480);
  View = new TDFioView(PanelMain);
  User = new TDFioList(this);
  // The view needs the list object to scan and to store the choice, but the form owns it and
  // deletes it in FormDestroy.
  View->User = User;
  TFormDBF_::FormCreate(sender);
}

void TFormDFio::FormDestroy(ui::Object* sender) {
  TFormDBF_::FormDestroy(sender);
  // The view goes first, as it holds a pointer to User and its timer uses it. Both pointers are
  // cleared, so the base destructor finds no view left to delete.
  delete View;
  View = nullptr;
  delete User;
  User = nullptr;
}

// True when a person was chosen; the code is then in User->Choice.
bool TFormDFio::Choose() {
  return Execute("Список людей"_cp, "Список людей"_cp, "Выбрать человека"_cp, "Отказаться от выбора человека"_cp) ==
         ui::mrOk;
}

// ---------------------------------------------------------------- accruals chooser

void TDItgView::SetupColumns() {
  // Same scheme as for people: cells 1 to 3 hold NACH, NAME and SYM in the order AddRecord passes
  // them. Number and sum are typed as Integer and Money instead of plain text.
  TQzColLiItem* chain = EndColumn(4);
  chain = ChooserColumn({.Number = 3,
                         .Width = 80,
                         .SortMode = QzColLiSort::Cycle,
                         .ValueType = QzColLiValue::Money,
                         .Caption = std::string("Сумма"_cp),
                         .ValueMode = kColKeepShown,
                         .CellAlign = kColAlignRight,
                         .Next = chain});
  chain = ChooserColumn({.Number = 2,
                         .WidthKind = kColWidthShare,
                         .Width = 1,
                         .SortMode = QzColLiSort::Cycle,
                         .Caption = std::string("Наименование"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 1,
                         .Width = 40,
                         .SortMode = QzColLiSort::Toggle,
                         .ValueType = QzColLiValue::Integer,
                         .SortDir = QzColLiDir::Ascending,
                         .Caption = std::string("Нач."_cp),
                         .ValueMode = kColKeepShown,
                         .CellAlign = kColAlignRight,
                         .Next = chain});
  ColumnsSet(StateColumn(chain));
}

void TDItgView::AddRecord(TQvBase& file) {
  const std::string nom = Value(file, "NOM");
  // The table holds records of many people, and those whose NOM differs from PersonNo get no row.
  // PersonNo therefore has to be set before the list is filled.
  if (nom != PersonNo) return;
  RowAddValues(nom, {Value(file, "NACH"), Value(file, "NAME"), Value(file, "SYM")});
}

void TDItgList::ScanRecord(TQvBase& file) {
  if (Form && Form->View) Form->View->AddRecord(file);
}

TFormDItg::TFormDItg(ui::Component* owner) : TFormDBF_(owner) {
  SetName("FormDItg");
  FormCreate(this);
}

TFormDItg::~TFormDItg() { FormDestroy(this); }

void TFormDItg::FormCreate(ui::Object* sender) {
  SetWidth(360);
  SetHeight(480);
  // View and User must both exist before the base FormCreate, which returns at once when there is
  // no view.
  View = new TDItgView(PanelMain);
  User = new TDItgList(this);
  View->User = User;
  TFormDBF_::FormCreate(sender);
}

void TFormDItg::FormDestroy(ui::Object* sender) {
  TFormDBF_::FormDestroy(sender);
  // Same order as in the people form: the view before the list object it points to.
  delete View;
  View = nullptr;
  delete User;
  User = nullptr;
}

bool TFormDItg::Choose() { return Execute("Начисления"_cp, "Список начислений"_cp, "", "") == ui::mrOk; }
