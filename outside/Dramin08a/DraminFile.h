#pragma once
// The personnel file <data folder><YYYY>\Main.QzB of the personnel module, as
// the older personnel module's stand-in reads it: never written, never held
// open between calls. A card is found by its key through the file's index
// (the .Qzi beside it, trusted only while its stamp is the file's) and kept;
// everything kept is forgotten when the file's change stamp moves. A look-up
// by personnel number, and a file without a current index, read the file
// once from the first record.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "outside/common/QzBook.h"

class TDraminFile {
 public:
  explicit TDraminFile(std::string fileName) : watch_(std::move(fileName)) {}
  const std::string& FileName() const { return watch_.FileName(); }

  // The card of that key; nullptr for none, or a file that does not open.
  TQzBFieldList* Card(const std::string& key);
  // The key of the first card in file order whose personnel number ФН is the
  // number exactly (as stored).
  bool KeyOfNumber(const std::string& number, std::string& key);

 private:
  bool Current();
  void IndexLoad();
  bool ScanAll();
  TQzBFieldList* Keep(TQzBase& record);

  TQzStampWatch watch_;
  std::unordered_map<std::string, std::unique_ptr<TQzBFieldList>> cards_;
  bool indexTried_ = false;
  bool indexed_ = false;  // blocks_ holds every card of the current file
  std::unordered_map<std::string, std::int32_t> blocks_;
  bool scanned_ = false;                                      // cards_ and numbers_ hold every card
  std::vector<std::pair<std::string, std::string>> numbers_;  // ФН, К in file order
};
