/*
 * Builds XML text line by line, splits and corrects file paths, and turns save places into menu
 * items. TagOpen and TagAttr gather a tag in LineBuffer; whichever call finishes the line puts
 * that buffer in front of its own text and empties it. Element and attribute values are escaped,
 * while names, tails and WriteLine's text go out as given.
 */
#include "library/EFFile.h"

#include "platform/codepage.h"

// One pass over the input, so the ampersands it adds are not escaped again, but a value that is
// already escaped would be. Apostrophes stay, as TagAttr quotes with double quotes.
std::string XmlEscape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// ---- Lines ----

void TEFFileLines::Finish(std::string line) {
  LineBuffer.clear();
  // The line is stored before the hook runs, so LineFinished receives the element held in Lines.
  Lines.push_back(std::move(line));
  LineFinished(Lines.back());
}

void TEFFileLines::WriteLine(std::string_view text) { Finish(LineBuffer + std::string(text)); }

void TEFFileLines::WriteTag(int indent, std::string_view name, bool closing) {
  Finish(LineBuffer + std::string(indent > 0 ? indent : 0, ' ') + (closing ? "</" : "<") +
         std::string(name) + ">");
}

void TEFFileLines::TagOpen(int indent, std::string_view name) {
  LineBuffer += std::string(indent > 0 ? indent : 0, ' ') + "<" + std::string(name);
}

void TEFFileLines::TagAttr(int, std::string_view name, std::string_view value) {
  LineBuffer += " " + std::string(name) + "=\"" + XmlEscape(value) + "\"";
}

// A tail of "/" makes the tag self-closing.
void TEFFileLines::TagClose(int, std::string_view tail) {
  Finish(LineBuffer + std::string(tail) + ">");
}

void TEFFileLines::WriteElement(int indent, std::string_view name, std::string_view value) {
  std::string n(name);
  Finish(LineBuffer + std::string(indent > 0 ? indent : 0, ' ') + "<" + n + ">" +
         XmlEscape(value) + "</" + n + ">");
}

// The last line gets its line end too; no lines give an empty text.
std::string EFLinesText(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// ---- Names ----

namespace {
// For C:\OUT\A.XML the last separator is at 6, so the name starts at 7; C:A.XML gives 2, and a
// bare name 0.
std::size_t NameStart(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}
}  // namespace

std::string EFFileNamePart(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string EFFolderPart(std::string_view path) {
  return std::string(path.substr(0, NameStart(path)));
}

// True only when fileName was changed: D:\X.XML with Y.XML prescribed becomes D:\Y.XML. The
// comparison is case-sensitive.
bool EFPrescribedNameRestore(std::string& fileName, std::string_view prescribed) {
  if (prescribed.empty() || EFFileNamePart(fileName) == prescribed) return false;
  fileName = EFFolderPart(fileName) + std::string(prescribed);
  return true;
}

// ---- Drive menu ----

std::vector<TEFDriveItem> EFDriveItems(const std::vector<plat::SavePlace>& places) {
  std::vector<TEFDriveItem> items;
  for (const auto& place : places) {
    TEFDriveItem item;
    item.Caption = place.folder;
    // The size before the push numbers the items from 0, which keeps the names unique.
    item.Name = "PopupMenuDisk" + std::to_string(items.size());
    item.Hint = std::string("Сохранение на диск "_cp) + place.folder;
    item.Folder = place.folder;
    items.push_back(std::move(item));
  }
  return items;
}
