#pragma once
// The one-time conversions of a personnel file written by earlier builds, in
// this order: 00 recodes the category ПКат from the older category book to
// the System folder's (the old code noted in ~ПКат~), 01 removes the note
// again, 02 makes the single category the first category period (ПКа ПК1
// ПК2), 03 the single income-tax status the first status period (ФСк ФС1
// ФС2). Each runs once per file: it leaves the marker "Modify0N._OK" beside
// the file, holding the date and time of its completion and nothing else.
//
// A conversion that fails writes no marker, so the next start runs it again;
// a card it already changed is passed over then (00 by its note, 02 and 03
// by their periods). Unlike the earlier builds, a category that neither book
// can recode stays on the card, and a card that cannot be opened for
// rewriting fails the conversion rather than being left behind unconverted.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TDllPemba08a;
class TDllQzBs10a;
class TQzBase;

namespace vantor {

// The two category books of conversion 00.
class TCategoryBooks {
 public:
  virtual ~TCategoryBooks() = default;
  // The name of a code in the older book; empty when unknown.
  virtual std::string OldName(const std::string& code) = 0;
  // The key of the new book's record of that name valid at the start of
  // the working year; its code and its name. Empty when unknown.
  virtual std::string NewKey(const std::string& name) = 0;
  virtual std::string NewCode(const std::string& key) = 0;
  virtual std::string NewName(const std::string& key) = 0;
};

// The books through the loaded modules: Pemba08a's names, and QzBs10a's
// "Category.QzB" of the System folder.
class TModuleCategoryBooks : public TCategoryBooks {
 public:
  TModuleCategoryBooks(TDllPemba08a& pemba, TDllQzBs10a& qzbs, std::string systemFolder, int year);
  std::string OldName(const std::string& code) override;
  std::string NewKey(const std::string& name) override;
  std::string NewCode(const std::string& key) override;
  std::string NewName(const std::string& key) override;

 private:
  TDllPemba08a& pemba_;
  TDllQzBs10a& qzbs_;
  std::string book_;
  std::string yearStart_;
};

inline constexpr int kConversions = 4;

// "Modify00" ... "Modify03".
std::string ConversionName(int n);
// The marker's path beside the personnel file.
std::string ConversionMarker(const std::string& file, int n);
bool ConversionDone(const std::string& file, int n);

// How a card read is opened for rewriting: the engine's RecordEdit unless a
// caller says otherwise.
using TCardOpen = std::function<bool(TQzBase& base)>;

// Conversion n (0..3) of the personnel file (header records: headerCount)
// of the working year, with a progress window; true when it ran through
// and its marker was written. Conversion 00 needs the books.
bool Convert(int n, const std::string& file, int headerCount, int year, TCategoryBooks* books,
             const TCardOpen& open = {});

}  // namespace vantor
