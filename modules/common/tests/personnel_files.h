#pragma once
// Personnel files for the tests of Dramin16a: a new file made by the record
// class, cards appended as their fields, and the small fixture of a 2017
// card file that the query tests read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Dramin16a/VantorUse.h"
#include "platform/codepage.h"

namespace qztest {

// The builds the module carries, for the record classes driven in-process.
class DraminBuild : public QzBuildScope {
 public:
  DraminBuild() : QzBuildScope(QzBuildOf("Dramin16a")) {}
};

// A new personnel file at path (header record and root group), then the
// records given; the index is rebuilt.
inline void MakePersonnel(const std::string& path, const std::vector<Fields>& records) {
  TVantorUse use;
  MakeByUse(use, path, records);
  MakeIndex(path);
}

// A row of a row group: (code, value) pairs in writing order; an empty value
// stands as one blank, as the card editor stores it.
inline Fields Row(std::initializer_list<std::pair<std::string_view, std::string_view>> cells) {
  Fields out;
  for (const auto& [c, v] : cells) out.emplace_back(S(c), v.empty() ? std::string(" ") : S(v));
  return out;
}

inline Fields Category(std::string_view first, std::string_view last, std::string_view code) {
  return Row({{"ПК1"_cp, first}, {"ПК2"_cp, last}, {"ПКа"_cp, code}});
}

inline Fields Tiralv(std::string_view first, std::string_view last, std::string_view code, std::string_view ops,
                     std::string_view oms, std::string_view oss) {
  return Row(
      {{"фВ1"_cp, first}, {"фВ2"_cp, last}, {"фВк"_cp, code}, {"фВп"_cp, ops}, {"фВм"_cp, oms}, {"фВс"_cp, oss}});
}

inline Fields Disability(std::string_view number, std::string_view issued, std::string_view group,
                         std::string_view first, std::string_view last) {
  return Row({{"иН"_cp, number}, {"иД"_cp, issued}, {"иГ"_cp, group}, {"иДН"_cp, first}, {"иДК"_cp, last}});
}

inline Fields Service(std::string_view first, std::string_view last) {
  return Row({{"С1"_cp, first},
              {"С2"_cp, last},
              {"СТ"_cp, ""},
              {"СО"_cp, ""},
              {"СС"_cp, ""},
              {"СС1"_cp, ""},
              {"СС2"_cp, ""},
              {"ССп"_cp, ""},
              {"СД"_cp, ""},
              {"СД1"_cp, ""},
              {"СД2"_cp, ""},
              {"СДс"_cp, ""},
              {"СДк"_cp, ""}});
}

// The 2017 fixture, in file order after the root: group 5, then four cards.
//   20170 ИВАНОВ ИВАН, no patronymic, no citizenship: category 1 for the first
//         half of 2017, contribution code НР from May 2016 to January 2017,
//         service from 2017 on, a certificate issued in 2015 for March 2015 to
//         February 2016;
//   20171 ПЕТРОВА, citizenship "643 " with a blank, an open category 2 from 2017;
//   20161 СИДОРОВ, taken over from 2016, citizenship 112: category 3 from May
//         2016 to January 2017, an open code ВЖНР from 2017, an open certificate
//         from March 2017;
//   20172 КУЗНЕЦОВ: no category, a certificate issued in January 2017 for 2018.
inline std::vector<Fields> Fixture2017() {
  const Fields group = {{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ КАДРОВ"_cp)}, {S("П"_cp), " "}};
  const Fields ivanov = Join({{{S("К"_cp), "20170"},
                               {S("П"_cp), " "},
                               {S("ФН"_cp), "12"},
                               {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                               {S("ФИ"_cp), S("ИВАН"_cp)},
                               {S("ФИНН"_cp), "500100732259"},
                               {S("ФПФН"_cp), "112-233-445 95"},
                               {S("ФДр"_cp), "19800115"},
                               {S("ДН"_cp), S("ИНЖЕНЕР"_cp)}},
                              Category("20170101", "20170630", "1"),
                              Tiralv("20160501", "20170131", "НР"_cp, "1", "1", "1"),
                              Service("20170101", ""),
                              Disability("МСЭ-1"_cp, "20150310", "2", "20150301", "20160229")});
  const Fields petrova = Join({{{S("К"_cp), "20171"},
                                {S("П"_cp), "5"},
                                {S("ФН"_cp), "7"},
                                {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                                {S("ФИ"_cp), S("АННА"_cp)},
                                {S("ФО"_cp), S("СЕРГЕЕВНА"_cp)},
                                {S("ФДр"_cp), " 19900505 "},
                                {S("ФГ"_cp), "643 "}},
                               Category("20170101", "", "2")});
  const Fields sidorov = Join(
      {{{S("К"_cp), "20161"}, {S("П"_cp), "5"}, {S("ФН"_cp), "3"}, {S("ФФ"_cp), S("СИДОРОВ"_cp)}, {S("ФГ"_cp), "112"}},
       Category("20160501", "20170131", "3"),
       Tiralv("20170101", "", "ВЖНР"_cp, "2", "1", "2"),
       Disability("Б-7"_cp, "20170301", "3", "20170301", "")});
  const Fields kuznetsov = Join(
      {{{S("К"_cp), "20172"}, {S("П"_cp), " "}, {S("ФН"_cp), "8"}, {S("ФФ"_cp), S("КУЗНЕЦОВ"_cp)}},
       Disability("В-9"_cp, "20170115", "1", "20180101", "20181231")});
  return {group, ivanov, petrova, sidorov, kuznetsov};
}

#if defined(QZ_REFERENCE_DIR) && defined(QZ_STAGE_DIR)
// The four reference modules the card-file window loads, in the root's
// SysDll folder, and the System folder's books they read.
inline void PlaceReferences(const std::string& root) {
  namespace fs = std::filesystem;
  fs::create_directories(root + "SysDll");
  for (const char* m : {"Pemba08a", "Colvi08a", "Kimsa08a", "QzBs10a"})
    fs::copy_file(std::string(QZ_REFERENCE_DIR) + "/" + m + ".so", root + "SysDll/" + m + ".so",
                  fs::copy_options::overwrite_existing);
  fs::copy(std::string(QZ_STAGE_DIR) + "/System", root + "System",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}
#endif

}  // namespace qztest
