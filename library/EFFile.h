#pragma once
// The electronic-file writer: the base of every writer of a file that goes to a
// bank or an authority (XML, CSV, fixed-width lines). A writer builds its file
// line by line with the line routines below, the base keeps the lines, shows
// them, and saves them under the file name the writer prescribes.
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
// Saving: the file is written whole or not at all (plat::WriteFileWhole), and
// an existing file is replaced only when the user says so.

#include <string>
#include <string_view>
#include <vector>

#include "platform/places.h"

// The value as XML character data or attribute value: "&", "<", ">" and "\""
// become "&amp;", "&lt;", "&gt;" and "&quot;"; every other byte stays.
std::string XmlEscape(std::string_view value);

// The lines of an electronic file and the routines that build them. An indent
// of n is n blanks; element and attribute names are written as given.
class TEFFileLines {
 public:
  std::string LineBuffer;          // the line being built; emptied when a line is finished
  std::vector<std::string> Lines;  // every finished line, in order

  virtual ~TEFFileLines() = default;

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

// The bytes of a file of these lines: each line followed by CR LF.
std::string EFLinesText(const std::vector<std::string>& lines);

// The file-name part of a path (after the last "\", "/" or ":") and the folder
// part (up to and with that separator).
std::string EFFileNamePart(std::string_view path);
std::string EFFolderPart(std::string_view path);

// Puts the prescribed file name back into a name chosen in the save dialog:
// when the chosen file-name part differs from it (exact comparison), fileName
// becomes the chosen folder + prescribed and the result is true. With nothing
// prescribed the chosen name stands.
bool EFPrescribedNameRestore(std::string& fileName, std::string_view prescribed);

// One item of the drive menu.
struct TEFDriveItem {
  std::string Caption;  // the place's folder, as a 1251 path with a trailing "/"
  std::string Name;     // "PopupMenuDisk<n>", n from 0
  std::string Hint;     // "Сохранение на диск " + Caption
  std::string Folder;   // the dialog's initial folder when the item is chosen
};

std::vector<TEFDriveItem> EFDriveItems(const std::vector<plat::SavePlace>& places);
