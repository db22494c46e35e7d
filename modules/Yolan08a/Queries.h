#pragma once
// The budget queries over the files themselves, apart from the exports'
// buffers: each opens its file exclusively for its walk alone (the library's
// retries and question when another holds it) and never writes. A walk
// starts after the header record and reads every record before using it; a
// record that cannot be read is skipped (the first pass of
// FindDataset1OfUder fails on it instead).
//
// Lists: "\" + value + "\" + value ... (the separator first, none at the
// end, empty without values); the budget tables: "\r" + key + "\r" +
// deduction line, one pair a budget, the deduction line "\t" + values
// joined by "\t" (empty without rows).
#include <cstdint>
#include <string>

namespace yolan {

// The number of records after the header; false without a file name, for a
// missing file or one that cannot be opened (count untouched), or when the
// walk left a file error.
bool CountGet(const std::string& file, std::int32_t& count);

// The key of the last budget in file order one of whose НЧС, trimmed,
// equals the code (not trimmed); false for an empty code, a missing file or
// one that cannot be opened, or when no budget lists it.
bool FindKOfNach(const std::string& file, const std::string& code, std::string& key);

// The rows of the split deduction the code belongs to, in every budget:
// budget keys, general codes УДЖ, budget codes БДЖ. A budget's own code is
// first turned into its general code. True with three empty lists when the
// code belongs to no split deduction; false for an empty code, a missing or
// unopened file, an unreadable budget in the first pass or a file error.
bool FindDataset1OfUder(const std::string& file, const std::string& code, std::string& keys, std::string& general,
                        std::string& budget);

// The general deductions split in the budget of that key; false for an empty
// key, a missing or unopened file, or a budget without deduction rows.
bool FindQUderOfK(const std::string& file, const std::string& key, std::string& list);

// The out-of-calculation list: the separator, then each record's НАЧ
// followed by the separator. A missing file gives the separator alone; false
// for an empty separator or a file that cannot be opened.
bool FindUnusableList(const std::string& file, const std::string& separator, std::string& list);

// Every budget's key and its general deductions ("\r1\r\t7001\t7002\r2\r");
// with excluded, each deduction followed by its ИНЧ as stored. A missing
// file gives an empty text; false for a file that cannot be opened.
bool FindQKQUder(const std::string& file, bool excluded, std::string& text);

}  // namespace yolan
