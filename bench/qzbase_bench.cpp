// Record files beside SQLite doing the same work on one table, in one run:
// append N records of ten fields, find one by a field value, read all, rewrite
// one, delete one, for N = 1,000, 10,000 and 100,000. Prints Google
// Benchmark's lines, then a table of both and their ratio.
//
// Same work: every operation of either side reaches the operating system
// before the next one starts and neither forces it to the disk (record files
// never sync; SQLite runs with synchronous=OFF, a write-ahead log and one
// transaction per operation). Both hold their file alone and keep it in
// memory: SQLite takes an exclusive lock and a page cache that holds the
// whole file, as the engine keeps the pages of a file it holds. Neither pays
// for what the other does not do: SQLite runs without its connection mutex
// (one thread) and leaves freed space as it is (secure_delete off), as the
// engine leaves a freed block's bytes. The search is
// a scan on both sides (no SQLite index on the searched column); rewrite and
// delete address a record by where it is (block position, row id). The rows
// are made before the timing starts. A plain read() of the record file is the
// floor that reading all records is measured against; the sizes of both
// files close the table. On a shared machine run it with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true:
// the table then shows the medians of runs spread over the same minutes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFields = 10;
const std::string kCodes[kFields] = {
    std::string("К"_cp),   std::string("ТНОМ"_cp), std::string("Ф"_cp),   std::string("И"_cp),   std::string("О"_cp),
    std::string("ОТД"_cp), std::string("ДОЛ"_cp),  std::string("ОКЛ"_cp), std::string("ДАТ"_cp), std::string("СЧ"_cp)};
constexpr int kSearched = 5;  // ОТД

using Row = std::vector<std::string>;

// Unique to each record: what the search looks for.
std::string Searched(int i, int version) {
  std::string s = "D";
  s += std::to_string(i);
  s += '-';
  s += std::to_string(version);
  return s;
}

Row MakeRow(int i, int version = 0) {
  return {std::to_string(i),
          std::to_string(1000 + i),
          std::string("Иванов"_cp) + std::to_string(i % 977),
          std::string("Петр"_cp),
          std::string("Сергеевич"_cp),
          Searched(i, version),
          std::string("инженер"_cp),
          std::to_string(20000 + i % 5000) + ".00",
          "20190307",
          std::string("70.1.").append(std::to_string(i % 90))};
}

// The rows 0..n-1, made once per n, outside every timing.
const std::vector<Row>& Rows(int n) {
  static std::map<int, std::vector<Row>> made;
  std::vector<Row>& rows = made[n];
  if (rows.empty())
    for (int i = 0; i < n; ++i) rows.push_back(MakeRow(i));
  return rows;
}

// The file sizes of both sides once filled with N records: "QzBase/N", "SQLite/N".
std::map<std::string, std::uintmax_t>& Sizes() {
  static std::map<std::string, std::uintmax_t> sizes;
  return sizes;
}

fs::path Folder() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("qzbase_bench_" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// ---- record file side ----

void Load(TQzBase& b, const Row& r) {
  b.FieldsClear();
  for (int f = 0; f < kFields; ++f) b.FieldAdd(kCodes[f], r[f]);
}

// The record file made anew with records 0..n-1, left open; pos (when given)
// gets the block position of every record.
void Fill(TQzBase& b, const std::string& path, int n, std::vector<std::int32_t>* pos = nullptr) {
  b.Assign(path);
  b.BaseCreate();
  b.BaseOpen();
  const std::vector<Row>& rows = Rows(n);
  for (int i = 0; i < n; ++i) {
    Load(b, rows[std::size_t(i)]);
    b.RecordAppend();
    if (pos) pos->push_back(b.BlockPos());
  }
}

struct QzFile {
  std::string path = (Folder() / "bench.QzB").string();
  TQzBase b;
  std::vector<std::int32_t> pos;  // block position of every record

  explicit QzFile(int n) {
    Fill(b, path, n, &pos);
    if (n > 0) Sizes()["QzBase/" + std::to_string(n)] = fs::file_size(path);
  }
  ~QzFile() { b.BaseClose(); }
};

// Appends N records to an empty file of one side; making the file and closing
// it are not timed. add(side, row) answers whether the record was added.
template <class Side, class Add>
void Appending(benchmark::State& st, const char* failed, Add&& add) {
  const int n = int(st.range(0));
  const std::vector<Row>& rows = Rows(n);
  for (auto _ : st) {
    st.PauseTiming();
    auto side = std::make_unique<Side>(0);
    st.ResumeTiming();
    for (const Row& row : rows)
      if (!add(*side, row)) st.SkipWithError(failed);
    st.PauseTiming();
    side.reset();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void QzAppend(benchmark::State& st) {
  Appending<QzFile>(st, "append failed", [](QzFile& f, const Row& r) {
    Load(f.b, r);
    return f.b.RecordAppend();
  });
}

void QzFind(benchmark::State& st) {
  const int n = int(st.range(0));
  QzFile f(n);
  const std::string wanted = MakeRow(n - 1)[kSearched];
  for (auto _ : st) {
    f.b.GoSystem();
    if (!f.b.RecordFind(kCodes[kSearched], wanted)) st.SkipWithError("not found");
  }
}

void QzReadAll(benchmark::State& st) {
  const int n = int(st.range(0));
  QzFile f(n);
  for (auto _ : st) {
    int count = 0;
    f.b.GoSystem();
    while (f.b.RecordNext()) {
      f.b.RecordRead();
      count += !f.b.FieldGet(kCodes[kSearched], "").empty();
    }
    if (count != n) st.SkipWithError("records missing");
  }
}

// The two values a rewrite puts in turn into the searched field of record n / 2.
std::vector<std::string> Rewritten(int n) { return {MakeRow(n / 2, 0)[kSearched], MakeRow(n / 2, 1)[kSearched]}; }

// The same field given values of two lengths in turn: what follows it in the
// record moves, so the record's second block changes too (a rewrite whose
// values keep their lengths changes its first block only).
std::vector<std::string> Shifted(int n) {
  return {MakeRow(n / 2, 0)[kSearched], MakeRow(n / 2, 1)[kSearched] + "-0123456789"};
}

// The floor of reading all: the record file read whole with read(), from the
// page cache as the engine reads it.
void ReadFloor(benchmark::State& st) {
  const int n = int(st.range(0));
  QzFile f(n);
  const int fd = open(f.path.c_str(), O_RDONLY);
  std::vector<char> buf(fs::file_size(f.path));
  for (auto _ : st) {
    std::size_t got = 0;
    lseek(fd, 0, SEEK_SET);
    for (ssize_t r; got < buf.size() && (r = read(fd, buf.data() + got, buf.size() - got)) > 0;) got += std::size_t(r);
    if (got != buf.size()) st.SkipWithError("short read");
    benchmark::DoNotOptimize(buf.data());
  }
  close(fd);
}

void QzRewriteWith(benchmark::State& st, const std::vector<std::string>& values) {
  const int n = int(st.range(0));
  QzFile f(n);
  const std::int32_t at = f.pos[std::size_t(n / 2)];
  int version = 0;
  for (auto _ : st) {
    f.b.BlockGo(at);
    if (!f.b.RecordEdit()) st.SkipWithError("edit failed");
    f.b.FieldSet(kCodes[kSearched], values[std::size_t(++version % 2)]);
    if (!f.b.RecordPost()) st.SkipWithError("post failed");
  }
}
void QzRewrite(benchmark::State& st) { QzRewriteWith(st, Rewritten(int(st.range(0)))); }
void QzRewriteShifted(benchmark::State& st) { QzRewriteWith(st, Shifted(int(st.range(0)))); }

void QzDelete(benchmark::State& st) {
  const int n = int(st.range(0));
  QzFile f(n);
  std::size_t next = std::size_t(n / 2);
  for (auto _ : st) {
    f.b.BlockGo(f.pos[next]);
    if (!f.b.RecordDelete()) st.SkipWithError("delete failed");
    st.PauseTiming();  // put one back so that the file keeps N records
    Load(f.b, Rows(n)[next]);
    f.b.RecordAppend();
    f.pos[next] = f.b.BlockPos();
    next = (next + 1) % std::size_t(n);
    st.ResumeTiming();
  }
}

// The floor of a delete: its three write calls alone, with the sizes and
// places strace shows for QzDelete (the previous record's links, the next
// record's links joined with the record's blocks, the free chain's head in
// the system block), timed as QzDelete is, pauses included.
void QzDeleteWrites(benchmark::State& st) {
  const int n = int(st.range(0));
  QzFile f(n);
  const int fd = open(f.path.c_str(), O_RDWR);
  const std::string bytes(272, '\0');
  std::size_t next = std::size_t(n / 2);
  for (auto _ : st) {
    const std::int32_t at = f.pos[next], before = f.pos[(next + std::size_t(n) - 1) % std::size_t(n)];
    if (pwrite(fd, bytes.data(), 16, before) != 16 || pwrite(fd, bytes.data(), 272, at) != 272 ||
        pwrite(fd, bytes.data(), 16, 48) != 16)
      st.SkipWithError("write failed");
    st.PauseTiming();
    next = (next + 1) % std::size_t(n);
    st.ResumeTiming();
  }
  close(fd);
}

// The floor of an append: its two write calls alone, with the sizes and
// places strace shows for QzAppend of these records (the new record's two
// blocks at the file's end, then the previous record's links), timed as
// QzAppend is.
void QzAppendWrites(benchmark::State& st) {
  const int n = int(st.range(0));
  const std::string path = (Folder() / "writes.QzB").string();
  const std::string bytes(256, '\0');
  for (auto _ : st) {
    st.PauseTiming();
    {
      TQzBase b;
      b.Assign(path);
      b.BaseCreate();
    }
    const int fd = open(path.c_str(), O_RDWR);
    st.ResumeTiming();
    std::int64_t end = 176, before = 48;
    for (int i = 0; i < n; ++i) {
      if (pwrite(fd, bytes.data(), 256, end) != 256 || pwrite(fd, bytes.data(), 16, before) != 16)
        st.SkipWithError("write failed");
      before = end;
      end += 256;
    }
    st.PauseTiming();
    close(fd);
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * n);
}

// ---- SQLite side ----

// A prepared statement, finalised when it goes.
struct Stmt {
  sqlite3_stmt* q = nullptr;
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &q, nullptr); }
  ~Stmt() { sqlite3_finalize(q); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  operator sqlite3_stmt*() const { return q; }
};

struct Sql {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;

  explicit Sql(int n) {
    std::string path = (Folder() / "bench.db").string();
    for (const char* ext : {"", "-wal", "-shm"}) fs::remove(path + ext);
    // One thread, as the engine: no connection mutex.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Held alone, before the log starts (its index then lives in memory).
    Exec("PRAGMA locking_mode=EXCLUSIVE");
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=OFF");
    // Freed space keeps its old bytes, as a record file's free blocks do (some
    // builds zero it by default).
    Exec("PRAGMA secure_delete=OFF");
    // Room for every page of the largest file: 256 MiB, many times what 100,000 rows take.
    Exec("PRAGMA cache_size=-262144");
    Exec("CREATE TABLE r (id INTEGER PRIMARY KEY, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9)");
    sqlite3_prepare_v2(db, "INSERT INTO r (f0, f1, f2, f3, f4, f5, f6, f7, f8, f9) VALUES (?,?,?,?,?,?,?,?,?,?)", -1,
                       &insert, nullptr);
    Exec("BEGIN");  // the set-up itself in one go
    for (const Row& row : Rows(n)) Insert(row);
    Exec("COMMIT");
    Exec("PRAGMA wal_checkpoint(TRUNCATE)");  // the rows in the file itself, the log empty
    if (n > 0) Sizes()["SQLite/" + std::to_string(n)] = fs::file_size(path);
  }
  ~Sql() {
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  void Exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  bool Insert(const Row& r) {
    for (int f = 0; f < kFields; ++f) sqlite3_bind_text(insert, f + 1, r[f].data(), int(r[f].size()), SQLITE_STATIC);
    bool ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
    return ok;
  }
};

void SqlAppend(benchmark::State& st) {
  Appending<Sql>(st, "insert failed", [](Sql& s, const Row& r) { return s.Insert(r); });
}

void SqlFind(benchmark::State& st) {
  const int n = int(st.range(0));
  Sql s(n);
  const std::string wanted = MakeRow(n - 1)[kSearched];
  Stmt q(s.db, "SELECT * FROM r WHERE f5 = ? LIMIT 1");
  for (auto _ : st) {
    sqlite3_bind_text(q, 1, wanted.data(), int(wanted.size()), SQLITE_STATIC);
    if (sqlite3_step(q) != SQLITE_ROW) st.SkipWithError("not found");
    sqlite3_reset(q);
  }
}

void SqlReadAll(benchmark::State& st) {
  const int n = int(st.range(0));
  Sql s(n);
  Stmt q(s.db, "SELECT * FROM r");
  for (auto _ : st) {
    int count = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
      for (int c = 1; c <= kFields; ++c) benchmark::DoNotOptimize(sqlite3_column_text(q, c));
      ++count;
    }
    sqlite3_reset(q);
    if (count != n) st.SkipWithError("rows missing");
  }
}

void SqlRewriteWith(benchmark::State& st, const std::vector<std::string>& values) {
  const int n = int(st.range(0));
  Sql s(n);
  Stmt q(s.db, "UPDATE r SET f5 = ? WHERE id = ?");
  int version = 0;
  for (auto _ : st) {
    const std::string& v = values[std::size_t(++version % 2)];
    sqlite3_bind_text(q, 1, v.data(), int(v.size()), SQLITE_STATIC);
    sqlite3_bind_int(q, 2, n / 2 + 1);
    if (sqlite3_step(q) != SQLITE_DONE) st.SkipWithError("update failed");
    sqlite3_reset(q);
  }
}
void SqlRewrite(benchmark::State& st) { SqlRewriteWith(st, Rewritten(int(st.range(0)))); }
void SqlRewriteShifted(benchmark::State& st) { SqlRewriteWith(st, Shifted(int(st.range(0)))); }

void SqlDelete(benchmark::State& st) {
  const int n = int(st.range(0));
  Sql s(n);
  std::vector<sqlite3_int64> ids;
  for (int i = 0; i < n; ++i) ids.push_back(i + 1);
  Stmt q(s.db, "DELETE FROM r WHERE id = ?");
  std::size_t next = std::size_t(n / 2);
  for (auto _ : st) {
    sqlite3_bind_int64(q, 1, ids[next]);
    if (sqlite3_step(q) != SQLITE_DONE) st.SkipWithError("delete failed");
    sqlite3_reset(q);
    st.PauseTiming();
    s.Insert(Rows(n)[next]);
    ids[next] = sqlite3_last_insert_rowid(s.db);
    next = (next + 1) % std::size_t(n);
    st.ResumeTiming();
  }
}

// ---- the table ----

// Keeps each benchmark's time per iteration; with --benchmark_repetitions
// the median of the repetitions, which a shared machine's bursts move least.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;  // "op/engine/N" -> per iteration

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
        seconds[r.run_name.str()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

constexpr int kSizes[] = {1000, 10000, 100000};

void PrintHead(const char* what, const char* left, const char* right) {
  std::printf("\n%-28s %8s %14s %14s %8s\n", what, "N", left, right, "ratio");
}

// A line of a table: two benchmarks at n, in microseconds per iteration (divided
// by `per`), and their ratio; nothing when either did not run.
void PrintRow(const Collector& c, const char* what, int n, const std::string& left, const std::string& right,
              double per = 1) {
  auto l = c.seconds.find(left + "/" + std::to_string(n));
  auto r = c.seconds.find(right + "/" + std::to_string(n));
  if (l == c.seconds.end() || r == c.seconds.end()) return;
  std::printf("%-28s %8d %12.2f us %12.2f us %8.2f\n", what, n, l->second / per * 1e6, r->second / per * 1e6,
              l->second / r->second);
}

void PrintTable(const Collector& c) {
  PrintHead("operation", "record file", "SQLite");
  for (const char* op : {"Append", "Find", "ReadAll", "Rewrite", "RewriteShifted", "Delete"})
    for (int n : kSizes) {
      const bool append = std::string(op) == "Append";  // append: per record
      PrintRow(c, append ? "Append (per record)" : op, n, std::string(op) + "/QzBase", std::string(op) + "/SQLite",
               append ? n : 1);
    }
  PrintHead("an append's writes alone", "writes", "SQLite");
  for (int n : kSizes) PrintRow(c, "Append (per record)", n, "Append/writes", "Append/SQLite", n);
  PrintHead("a delete's writes alone", "writes", "SQLite");
  for (int n : kSizes) PrintRow(c, "Delete", n, "Delete/writes", "Delete/SQLite");
  PrintHead("reading all beside read()", "record file", "read()");
  for (int n : kSizes) PrintRow(c, "ReadAll", n, "ReadAll/QzBase", "ReadAll/read");
  std::printf("\n%-28s %8s %14s %14s\n", "file size", "N", "record file", "SQLite");
  for (int n : kSizes) {
    auto size = [&](const char* side) -> double {
      auto it = Sizes().find(side + ("/" + std::to_string(n)));
      return it == Sizes().end() ? 0 : double(it->second) / 1024;
    };
    std::printf("%-28s %8d %11.0f KiB %11.0f KiB\n", "after filling", n, size("QzBase"), size("SQLite"));
  }
}

// ---- key look-ups: a scan against the index ----
//
// A look-up by key as a record-type class makes it, each time from a closed
// file: open, find the record whose К is the last record's key, read it,
// close. The scan walks the records from the first (RecordFind); the index
// look-up opens and loads the .Qzi, finds the entry, goes to the block it
// names and checks the key in the record itself.

// A closed record file of n records and its current index, made once per n.
std::string KeyFile(int n) {
  static std::map<int, std::string> made;
  auto it = made.find(n);
  if (it != made.end()) return it->second;
  std::string path = (Folder() / ("keys" + std::to_string(n) + ".QzB")).string();
  TQzBase b;
  Fill(b, path, n);
  TQzIndUs x;
  x.SetBaseName(path);
  b.GoSystem();
  x.IndxBuild(&b);
  b.BaseClose();
  made[n] = path;
  return path;
}

void QzKeyScan(benchmark::State& st) {
  const int n = int(st.range(0));
  const std::string path = KeyFile(n);
  const std::string key = MakeRow(n - 1)[0];
  for (auto _ : st) {
    TQzBase b;
    b.Assign(path);
    bool found = b.BaseOpen() && b.GoSystem() && b.RecordFind(kCodes[0], key) && b.RecordRead();
    b.BaseClose();
    if (!found) st.SkipWithError("not found");
  }
}

void QzKeyIndex(benchmark::State& st) {
  const int n = int(st.range(0));
  const std::string path = KeyFile(n);
  const std::string key = MakeRow(n - 1)[0];
  for (auto _ : st) {
    TQzBase b;
    b.Assign(path);
    TQzIndUs x;
    x.SetBaseName(path);
    bool found = false;
    if (b.BaseOpen()) {
      x.BaseStamp = b.Stamp();
      if (x.IndxOpen()) {
        if (x.StampValid() && x.IndxLoad()) {
          int e = x.EntryFind(kCodes[0], key);
          std::string values;
          found = e >= 0 && b.BlockGo(x.Entry(e).Ints[0]) && b.RecordFieldRead(kCodes[0], values) && values == key;
        }
        x.IndxClose();
      }
      found = found && b.RecordRead();
      b.BaseClose();
    }
    if (!found) st.SkipWithError("not found through the index");
  }
}

void PrintKeyTable(const Collector& c) {
  PrintHead("key look-up", "scan", "index");
  for (int n : kSizes) PrintRow(c, "open, find, read, close", n, "KeyLookUp/Scan", "KeyLookUp/Index");
}

}  // namespace

int main(int argc, char** argv) {
  QzBuildSet({.generation = TQzGeneration::Newer});
  struct Bench {
    const char* name;
    void (*fn)(benchmark::State&);
  };
  const Bench all[] = {{"Append/QzBase", QzAppend},
                       {"Append/SQLite", SqlAppend},
                       {"Append/writes", QzAppendWrites},
                       {"Find/QzBase", QzFind},
                       {"Find/SQLite", SqlFind},
                       {"ReadAll/QzBase", QzReadAll},
                       {"ReadAll/SQLite", SqlReadAll},
                       {"ReadAll/read", ReadFloor},
                       {"Rewrite/QzBase", QzRewrite},
                       {"Rewrite/SQLite", SqlRewrite},
                       {"RewriteShifted/QzBase", QzRewriteShifted},
                       {"RewriteShifted/SQLite", SqlRewriteShifted},
                       {"Delete/QzBase", QzDelete},
                       {"Delete/SQLite", SqlDelete},
                       {"Delete/writes", QzDeleteWrites},
                       {"KeyLookUp/Scan", QzKeyScan},
                       {"KeyLookUp/Index", QzKeyIndex}};
  for (const auto& b : all) {
    auto* run = benchmark::RegisterBenchmark(b.name, b.fn);
    for (int n : kSizes) run->Arg(n);
    run->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  Collector rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  PrintTable(rep);
  PrintKeyTable(rep);
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return 0;
}
