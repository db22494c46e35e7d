#pragma once
// A document's save cut by a disk that fills up at each of its writes in
// turn (library/tests/full_disk.h), the files put back before every cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/records/QzBUseIt.h"
#include "library/tests/full_disk.h"
#include "library/tests/qzbase_files.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/totals/TotalsFields.h"

namespace qztest {

// Files kept as bytes and put back, so that every cut of a save starts from
// the same disk; a file that was missing is removed again. The paths as the
// suite writes them ("\" or "/").
class KeptFiles {
 public:
  explicit KeptFiles(std::vector<std::string> paths) {
    for (std::string& p : paths) {
      std::replace(p.begin(), p.end(), '\\', '/');
      const bool there = std::filesystem::exists(p);
      std::ifstream in(p, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      files_.push_back({std::move(p), there, std::move(bytes)});
    }
  }
  void Restore() const {
    for (const File& f : files_) {
      std::filesystem::remove(f.Path);
      if (f.There) std::ofstream(f.Path, std::ios::binary) << f.Bytes;
    }
  }

 private:
  struct File {
    std::string Path;
    bool There;
    std::string Bytes;
  };
  std::vector<File> files_;
};

// A document's save on a disk that fills up at each of its writes in turn
// (full_disk.h): after every cut the month's totals hold exactly the lines
// of the documents as their file holds them (none of a document that is not
// there, the old ones beside the old record), or other lines only where the
// save told that the totals file could not be written and the document is
// stored as saved. The number of writes of the save.
struct SaveCut {
  std::vector<std::string> Files;  // put back before each cut
  std::function<void()> Save;
  std::function<std::vector<Fields>()> Documents;                                // as their file holds them
  std::function<std::vector<std::string>(const std::vector<Fields>&)> Expected;  // their lines
  std::function<std::vector<std::string>()> Lines;                               // the lines of the documents' marks
  std::function<bool(const std::vector<Fields>&)> Saved;                         // the documents as the save gave them
  std::function<bool()> Told;  // the save said the totals file could not be written
};

inline long ExpectSaveCut(const SaveCut& s) {
  const KeptFiles before(s.Files);
  const long writes = CutAtEveryWrite([&] { before.Restore(); }, s.Save,
                                      [&](long n) {
                                        SCOPED_TRACE(n);
                                        const bool told = s.Told();
                                        const std::vector<Fields> documents = s.Documents();
                                        const std::vector<std::string> lines = s.Lines();
                                        if (lines != s.Expected(documents)) {
                                          EXPECT_TRUE(told && s.Saved(documents)) << ::testing::PrintToString(lines);
                                        }
                                      });
  before.Restore();
  EXPECT_GT(writes, 3);
  return writes;
}

// A document added through its job's quiet card, then changed (`change`)
// and saved again, each save cut at every write (the cut's Save filled in
// here; Told asked before each save, so what went before is forgotten).
template <class Job>
void ExpectAddThenEditCut(Job& job, TQzForm& card, const std::function<void()>& change, SaveCut cut) {
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "an edit" : "an add");
    std::string key;
    std::int32_t error = 0;
    if (edit) {
      ASSERT_TRUE(job.AddQuiet(0, key, error, &card));
      change();
    }
    cut.Told();
    cut.Save = [&] {
      std::string code = key;
      if (edit) job.EditRecord(0, code, error, &card, true);
      else job.AddQuiet(0, code, error, &card);
    };
    ExpectSaveCut(cut);
    cut.Told();
  }
}

// "К/СУМ" of the person's lines of a totals file whose КВЕД begins with the
// prefix, but a mark of `others`.
inline std::vector<std::string> MarkedSums(const std::string& totals, std::string_view kod, std::string_view prefix,
                                           const std::vector<std::string>& others = {}) {
  std::vector<std::string> out;
  auto of = [](const Fields& f, std::string_view code) {
    for (const auto& [c, v] : f)
      if (c == code) return v;
    return std::string();
  };
  for (const Fields& f : FileRecords(totals)) {
    const std::string mark = of(f, soval::kKved);
    if (of(f, soval::kKod) != kod || !mark.starts_with(prefix)) continue;
    if (std::find(others.begin(), others.end(), mark) != others.end()) continue;
    out.push_back(of(f, kQzFieldCode) + "/" + of(f, soval::kSum));
  }
  return out;
}

// Whether one of the messages said is the text.
inline bool SaidAmong(const std::vector<std::string>& said, const std::string& text) {
  return std::find(said.begin(), said.end(), text) != said.end();
}

}  // namespace qztest
