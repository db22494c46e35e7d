/*
 * Fetches one data set by naming three exports, to calculate, hold and get it, and cuts fields out
 * of data-set texts the caller already holds. The cutting methods are static and need no loaded
 * module.
 */
#include "library/modules/bindings/DllTessar16a.h"

#include "library/base/QzLog.h"
#include "platform/codepage.h"

TDllTessar16a::~TDllTessar16a() = default;

std::string TDllTessar16a::QDatasetSoval16() {
  return CodeBookDataset("QDatasetSoval16Calculate", "QDatasetSoval16Memory", "QDatasetSoval16Get");
}

std::string TDllTessar16a::QTessarFind(const std::string& text, const std::string& code) {
  std::string values = DatasetFieldAfterKey(text, code);
  // The level is asked first, so the message is not built when nobody wants it.
  if (LogWanted(1))
    LogWrite(1, std::string("      qTessar: К=\""_cp) + code + std::string("\" => НаУд=("_cp) + values + ")");
  return values;
}

bool TDllTessar16a::DatasetFind2(const std::string& text, const std::string& key, std::string& r1, std::string& r2) {
  StrList f;
  // Returning before the assignments leaves r1 and r2 as the caller set them when no record
  // matches.
  if (!DatasetFindNext(text, key, 2, f)) return false;
  r1 = f[0];
  r2 = f[1];
  return true;
}

bool TDllTessar16a::DatasetFind5(const std::string& text, const std::string& key, std::string& r1, std::string& r2,
                                 std::string& r3, std::string& r4, std::string& r5) {
  StrList f;
  // The count 5 must match the indexes 0 to 4 read below.
  if (!DatasetFindNext(text, key, 5, f)) return false;
  r1 = f[0];
  r2 = f[1];
  r3 = f[2];
  r4 = f[3];
  r5 = f[4];
  return true;
}
