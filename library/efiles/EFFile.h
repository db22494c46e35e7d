#pragma once
// The electronic-file writer: the base of every writer of a file that goes to a
// bank or an authority (XML, CSV, fixed-width lines). A writer derives from
// TFormEFFile, overrides Generate to build its file line by line with the line
// routines, and sets its folder and prescribed file name in SaveFolderReset.
// The form shows the lines while they are built and saves them, always under
// the prescribed name.
//
// XML values are escaped here, not by the writers: WriteElement and TagAttr
// write "&", "<", ">" and "\"" of a value as entity references, so a value
// comes back from the file exactly as given. A writer passes plain values and
// never escapes them itself (that would escape twice). WriteLine writes its
// text as it stands: declarations, CSV and fixed-width lines.
//
// The drive menu of "На диск": Windows offers its drive letters there; here
// the places a user saves onto take their place (plat::SavePlaces): every
// removable medium mounted for the user (/media/<user>/<label>/,
// /run/media/<user>/<label>/), then the home folder and the documents and
// desktop folders where they exist. An item's caption is the place's folder
// ("/media/anna/FLASH/"), its name "PopupMenuDisk<n>" (a folder cannot be a
// component name), and choosing it opens the save dialog in that folder.
//
// Saving writes the file whole or not at all (plat::WriteFileWhole), and an
// existing file is replaced only when the user says so.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "platform/places.h"
#include "platform/stringlist.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"

// The value as XML character data or attribute value: "&", "<", ">" and "\""
// become "&amp;", "&lt;", "&gt;" and "&quot;"; every other byte stays.
std::string XmlEscape(std::string_view value);

// The lines of an electronic file and the routines that build them. An indent
// of n is n blanks; element and attribute names are written as given.
class TEFFileLines {
 public:
  TEFFileLines();
  virtual ~TEFFileLines() = default;

  std::string LineBuffer;  // the line being built; emptied when a line is finished
  plat::StringList Lines;  // every finished line, in order (unsorted, case-sensitive)

  // LineBuffer + text becomes a finished line.
  void WriteLine(std::string_view text);
  // The finished line LineBuffer + indent + "<" ("/" when closing) name ">".
  void WriteTag(int indent, std::string_view name, bool closing);
  // LineBuffer += indent + "<" + name; the line stays open for attributes.
  void TagOpen(int indent, std::string_view name);
  // LineBuffer += " " + name + "=\"" + the escaped value + "\"".
  void TagAttr(int unused, std::string_view name, std::string_view value);
  // LineBuffer + tail + ">" becomes a finished line ("/" closes an empty element).
  void TagClose(int unused, std::string_view tail);
  // The finished line LineBuffer + indent + "<name>" + the escaped value + "</name>".
  void WriteElement(int indent, std::string_view name, std::string_view value);

 protected:
  // A line was finished and appended to Lines (the form shows it).
  virtual void LineFinished(const std::string& line) {}

 private:
  void Finish(std::string line);
};

// The file-name part of a path (after the last "\", "/" or ":") and the folder
// part (up to and with that separator).
std::string EFFileNamePart(std::string_view path);
std::string EFFolderPart(std::string_view path);

// Puts the prescribed file name back into a name chosen in the save dialog:
// when the chosen file-name part differs from it (exact comparison), fileName
// becomes the chosen folder + prescribed and the result is true. With nothing
// prescribed the chosen name stands.
bool EFPrescribedNameRestore(std::string& fileName, std::string_view prescribed);

// A file name as the save messages show it: lines of at most 40 characters,
// broken after "\", "/" or "_", joined by "\r".
std::string EFNameShown(std::string_view fileName);

// One item of the drive menu.
struct TEFDriveItem {
  std::string Caption;  // the place's folder, as a 1251 path with a trailing "/"
  std::string Name;     // "PopupMenuDisk<n>", n from 0
  std::string Hint;     // "Сохранение на диск " + Caption
  std::string Folder;   // the dialog's initial folder when the item is chosen
};

std::vector<TEFDriveItem> EFDriveItems(const std::vector<plat::SavePlace>& places);

// The form. Its creation and destruction steps are the constructor and the
// destructor (empty LineBuffer, new case-sensitive Lines; both emptied at the
// end): a writer adds its own in its constructor and destructor. Every other
// step is a virtual operation a writer may override; the events of the
// controls call them.
class TFormEFFile : public TQzFormMain, public TEFFileLines {
 public:
  explicit TFormEFFile(plat::ui::Component* owner = nullptr);
  ~TFormEFFile() override;

  plat::ui::Memo* MemoFile;        // every finished line
  plat::ui::Panel* PanelProgress;  // shown only while Generate runs
  plat::ui::Gauge* GaugeProgress;
  plat::ui::Label* LabelProgress;
  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn* BitBtnSaveA;     // "&На диск": drops the drive menu
  plat::ui::BitBtn* BitBtnSave;      // "&Сохранить": the save dialog
  plat::ui::BitBtn* BitBtnFNTaxDoc;  // "Штрих-код": hidden and disabled here
  plat::ui::BitBtn* BitBtnCancel;    // "&Закрыть": cancel, closes
  plat::ui::SaveDialog* SaveDialog1;
  plat::ui::Timer* TimerActivate;   // 100 ms after showing: Generate
  plat::ui::PopupMenu* PopupMenu1;  // the drive menu
  plat::ui::ActionList* ActionList1;
  plat::ui::Action* ActionDisk;  // handler of the drive items

  // ---- Virtual operations, in the order of their slots ----
  virtual void FormShow(plat::ui::Object* sender);                        // starts TimerActivate
  virtual void FormCloseQuery(plat::ui::Object* sender, bool& canClose);  // allows closing
  virtual void BitBtnCancelClick(plat::ui::Object* sender);               // nothing: the modal result closes
  virtual void BitBtnSaveAClick(plat::ui::Object* sender);                // drops PopupMenu1 below the button
  virtual void BitBtnSaveClick(plat::ui::Object* sender);                 // SaveFolderReset, SaveAsAsk
  virtual void BitBtnFNTaxDocClick(plat::ui::Object* sender);             // nothing
  // Empties the list and copies Lines into it: the lines that will be written.
  virtual void DoSavePrepare(plat::StringList& list);
  // Writes the list (each line and CR LF) to SaveDialog1's file name. An existing
  // file is replaced only after the user agreed; false when the user did not,
  // or (after the error message) when writing failed. With reportSuccess the
  // success message is shown.
  virtual bool LinesSave(const plat::StringList& list, bool reportSuccess);
  // The save dialog; a changed file name is put back to the prescribed one
  // (the file-name part of SaveDialog1's name on entry) with a warning, then LinesSave.
  virtual void SaveAsAsk();
  // The dialog's folder := the program's folder, file name emptied. Writers set
  // their folder, filter, default extension and prescribed file name here.
  virtual void SaveFolderReset();
  // Gauge progress, minimum and maximum 0; progress label emptied.
  virtual void ProgressReset();
  // Builds the file: nothing here; every writer overrides it.
  virtual void Generate();
  // Builds the drive menu of the system's places and shows the form modally.
  virtual void Run();

  // ---- Plain routines ----
  // Saves without asking for a name: DoSavePrepare, the dialog's file name :=
  // its initial folder + its file name, LinesSave without the success message.
  bool SaveToFolder();
  // The drive menu: one item per place, replacing the items there were.
  void DrivesBuild(const std::vector<plat::SavePlace>& places);
  const std::vector<TEFDriveItem>& Drives() const { return drives_; }
  // A drive item was chosen (sender: the item): SaveFolderReset, the dialog's
  // folder := the item's, SaveAsAsk. Other senders do nothing.
  void ActionDiskExecute(plat::ui::Object* sender);
  // A tick of TimerActivate while the form is visible: Generate with the
  // progress panel shown, then the panel hidden and the memo focused at its start.
  void TimerActivateTimer(plat::ui::Object* sender);

 protected:
  // The memo gets the finished lines at the next processing of messages and
  // at the end of Generate, during Generate at most every kMemoFlushMs: one
  // line at a time would make a long file slow to build.
  void LineFinished(const std::string& line) override;
  void MemoFlush();

 public:
  static constexpr std::int64_t kMemoFlushMs = 250;

 private:
  void MemoFlushPosted();
  std::vector<TEFDriveItem> drives_;
  std::string memoPending_;  // finished lines not yet in the memo, joined by CR LF
  int memoPendingCount_ = 0;
  bool memoFlushPosted_ = false;
  bool generating_ = false;
  std::int64_t memoFlushedAt_ = 0;
  std::shared_ptr<TFormEFFile*> alive_;  // posted calls look here first
};
