// A card's rows read from its record stream are the rows its record gives,
// and a record made from the stream is the record a read makes.
#include "modules/common/CardQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace {

using TFields = std::vector<std::pair<std::string, std::string>>;

struct TRowsCase {
  const char* name;
  TFields fields;                       // in file order
  std::vector<std::string_view> codes;  // the group's columns
};

std::vector<TRowsCase> RowsCases() {
  const std::string k = S("К"_cp), code = S("ДНУ"_cp), debit = S("ДЕБ"_cp), credit = S("КРД"_cp);
  return {
      {"NoRows", {{k, "1"}, {S("ФИО"_cp), "A"}}, {code, debit}},
      {"EvenColumns", {{k, "1"}, {code, "100"}, {code, "110"}, {debit, "20"}, {debit, "26"}}, {code, debit}},
      // a shorter column leaves its last cells empty
      {"UnevenColumns", {{k, "1"}, {code, "100"}, {code, "110"}, {code, "120"}, {debit, "20"}}, {code, debit, credit}},
      // a code met again after other fields goes on with its column
      {"CodeAgainLater", {{code, "100"}, {k, "1"}, {code, "110"}, {debit, "20"}, {code, "120"}}, {code, debit}},
      // a column listed twice reads as its first
      {"ColumnListedTwice", {{code, "100"}, {debit, "20"}, {code, "110"}}, {code, debit, code}},
      {"EmptyColumnCode", {{code, "100"}, {debit, "20"}}, {code, "", debit}},
  };
}

TEST(CardQueries, RowsFromTheStreamAreTheRecordsRows) {
  for (const TRowsCase& c : RowsCases()) {
    SCOPED_TRACE(c.name);
    TQzBase record;
    qzb::TStreamWriter writer;
    for (const auto& [code, value] : c.fields) {
      record.FieldAdd(code, value);
      writer.Add(code, value);
    }
    const std::string stream = writer.Finish();
    EXPECT_EQ(CardRowsOfStream(stream, c.codes), CardRowsOf(record, c.codes));

    // the record made from the stream: the same fields, the cursor on the last
    TQzBase made;
    made.FieldAdd("X", "stale");
    made.FieldsFromStream(stream);
    EXPECT_EQ(std::pair(made.FieldCodeGet(), made.FieldValueGet()),
              std::pair(record.FieldCodeGet(), record.FieldValueGet()));
    TFields got;
    for (bool more = made.FieldFirst(); more; more = made.FieldNext())
      got.emplace_back(made.FieldCodeGet(), made.FieldValueGet());
    EXPECT_EQ(got, c.fields);
  }
}

}  // namespace
