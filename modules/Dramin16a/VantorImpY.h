#pragma once
// The list of year folders the take-over of a card from another year offers:
// the temporary record file "YearTemp.QzB" of the data folder (one record per
// year folder, key and name the folder's name), rebuilt at every start of the
// year picker and left on disk, and the rule of which folders it offers.

#include <string>
#include <string_view>
#include <vector>

#include "library/records/QzBUseIt.h"

class TImpYUse : public TQzBUseIt {
 public:
  TImpYUse();
  ~TImpYUse() override;

  // Header record 1: the library's fields, then Н "Наименование".
  void HeaderFill(TQzBase& record, int n) override;
  // "год", "года" ... "годах"; any other case empty.
  std::string Noun(int kind, int wordCase) override;
  // The record's Н.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;

  // A record {К, Н} = year appended; the file's stamp becomes the list's own,
  // so the refresh does not read the file again for it.
  bool YearAdd(const std::string& year);
};
inline constexpr std::string_view kYearTempFile = "YearTemp.QzB";

namespace vantor {

// The folders of the data folder that the year picker offers, in the
// listing's order: names beginning with a digit, other than the working year
// in four digits. A name that is not one plain file-name component never
// becomes part of a path, so it is not offered.
std::vector<std::string> YearFolders(const std::string& dataFolder, int year);

// The temporary file deleted and prepared anew, then a record per offered
// folder; false when the file could not be prepared (the list stays empty).
bool YearListBuild(TImpYUse& use, const std::string& dataFolder, int year);

}  // namespace vantor
