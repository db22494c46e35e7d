#include "modules/Dramin16a/VantorPrn.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "library/modules/bindings/DllPemba08a.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/QzPrint.h"
#include "modules/common/QzRtfFrame.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace vantor {

namespace {

constexpr int kTwipsPerCm = 567;

std::string Date(TQzBFieldList& card, std::string_view code) { return DateYMDToDMY(card.FieldGet(code, ""), ""); }

// Fonts, colours, styles, then A4 in either orientation with its margins.
std::string Prolog(bool landscape) {
  std::string s = RtfThreeFontsHead();
  s += landscape ? "\r\n\\paperw16840\\paperh11907\\margl567\\margr567\\margt1134\\margb1134\\landscape "
                 : "\r\n\\paperw11907\\paperh16840\\margl1134\\margr1134\\margt567\\margb567 ";
  s += RtfPageWords() + "\\sectd " + (landscape ? "\\lndscpsxn" : "") +
       "\\linex0\\headery709\\footery709\\colsx708\\endnhere\\sectlinegrid360\\sectdefaultcl ";
  return s;
}

std::string RowDef(const std::vector<TPrnColumn>& columns) {
  std::vector<TRtfCell> cells;
  for (const TPrnColumn& c : columns) cells.push_back({.Width = TextToInt(NumToText(0, c.Width * kTwipsPerCm))});
  RtfEdgesFromWidths(cells, -28);
  return RtfRowDefinition({}, cells);
}

// The empty 7 pt paragraph that closes every row.
std::string RowEnd() {
  return RtfParaDef(true, 0, 0, 0, true) + RtfFontDef(false, false, true, 0, true, 14) + "\\row }";
}

void Line(TQzFile& f, const std::string& text) { f.WriteStr(text + "\r\n"); }

}  // namespace

const std::array<TPrnListRow, kPrnListRows>& PrnListRows() {
  static const std::array<TPrnListRow, kPrnListRows> rows{{
      {"Npp", "Номер п/п"_cp, "Номер по порядку"_cp, "N п/п"_cp, 1, 8},
      {"TN", "Табельный номер"_cp, "Табельный номер работника"_cp, "Таб. номер"_cp, 1, 8},
      {"Name0", "Фамилия"_cp, "Фамилия работника"_cp, "Фамилия"_cp, 3, 8},
      {"Name1", "Имя"_cp, "Имя работника"_cp, "Имя"_cp, 3, 8},
      {"Name2", "Отчество"_cp, "Отчество работника"_cp, "Отчество"_cp, 3, 8},
      {"Sex", "Пол"_cp, "Пол работника"_cp, "Пол"_cp, 1, 8},
      {"INN", "ИНН"_cp, "ИНН работника"_cp, "ИНН"_cp, 2, 8},
      {"PFN", "Номер свид. ПФ"_cp, "Номер свидетельства"_cp, "N ПФР"_cp, 2, 8},
      {"DateBorn", "Дата рождения"_cp, "Дата рождения работника"_cp, "Дата рождения"_cp, 2, 8},
      {"Doc", "Документ"_cp, "Документ"_cp, "Документ"_cp, 5, 6},
      {"SpecialPFCategory", "Категория ПФ"_cp, "Подразделение"_cp, "Категория"_cp, 2, 7},
      {"Job", "Должность"_cp, "Должность работника"_cp, "Должность"_cp, 2, 7},
  }};
  return rows;
}

std::vector<TPrnColumn> MirColumns() {
  struct Mir {
    const char* Key;
    std::string_view Caption;
    long double Width;
    int CaptionSize = 0;
  };
  // "документа" in 5.5 points: at 6 it is wider than a column of 1 cm less
  // its padding
  constexpr int kNarrow = 11;
  static const Mir mir[] = {
      {"Npp", "N п/п"_cp, 1},
      {"Name0", "Фамилия"_cp, 2},
      {"Name1", "Имя"_cp, 2},
      {"Name2", "Отчество"_cp, 2},
      {"DateBorn", "Дата рождения"_cp, 1.5L},
      {"PlaceBorn", "Место рождения"_cp, 2.5L},
      {"Citizen", "Гражданство"_cp, 1.5L},
      {"KimsaPostind", "Индекс"_cp, 1},
      {"KimsaReg", "Регион название"_cp, 2},
      {"KimsaGorod", "Город название"_cp, 2},
      {"KimsaStreet", "Улица название"_cp, 2},
      {"KimsaHouse", "Дом"_cp, 1},
      {"KimsaKvartira", "Квартира"_cp, 1},
      {"DocSer", "Серия документа"_cp, 1, kNarrow},
      {"DocNum", "Номер документа"_cp, 1, kNarrow},
      {"DocDMY", "Дата выдачи"_cp, 1.5L},
      {"DocKem", "Кем выдан, код подразделения"_cp, 2.5L},
  };
  std::vector<TPrnColumn> columns;
  int n = 0;
  for (const Mir& m : mir)
    columns.push_back({StrPadLeft(std::to_string(++n), '0', 2), m.Width, 7, m.Key, S(m.Caption), m.CaptionSize});
  return columns;
}

std::vector<TPrnColumn> PrnListColumns(const std::vector<TPrnListPick>& picks) {
  struct Read {
    int N, Width, FontSize;
    const TPrnListRow* Row;
  };
  std::vector<Read> read;
  int nmax = 0;
  for (const TPrnListPick& p : picks) {
    const int n = std::max(0, TextToInt(NumToText(0, TextToNum(p.N))));
    read.push_back({n, TextToInt(NumToText(0, TextToNum(p.Width))), TextToInt(NumToText(0, TextToNum(p.FontSize))),
                    &PrnListRows()[std::size_t(p.Row)]});
    nmax = std::max(nmax, n);
  }
  const int digits = int(std::to_string(nmax).size());
  // the descriptor as a text: number, width, font size, key
  std::vector<std::pair<std::string, TPrnColumn>> sorted;
  for (const Read& r : read) {
    TPrnColumn c{StrPadLeft(std::to_string(r.N), '0', digits), (long double)r.Width, (long double)r.FontSize,
                 S(r.Row->Key), S(r.Row->Caption)};
    sorted.emplace_back(c.N + ";" + std::to_string(r.Width) + ";" + std::to_string(r.FontSize) + ";" + c.Key, c);
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TPrnColumn> columns;
  for (auto& s : sorted) columns.push_back(std::move(s.second));
  return columns;
}

// ---- The dialog's rules ----

int TPrnListModel::FirstFreeN() const {
  for (int n = 1; n <= 99; ++n) {
    const std::string text = std::to_string(n);
    if (std::none_of(Rows.begin(), Rows.end(), [&](const TPrnListRowState& r) { return r.N == text; })) return n;
  }
  return 0;
}

void TPrnListModel::RowSetUp(int row) {
  TPrnListRowState& r = Rows[std::size_t(row)];
  if (r.Ticked) {
    const TPrnListRow& d = PrnListRows()[std::size_t(row)];
    const int n = FirstFreeN();
    r.N = n == 0 ? std::string() : std::to_string(n);
    r.Width = std::to_string(d.Width);
    r.FontSize = std::to_string(d.FontSize);
  } else {
    r.N.clear();
    r.Width.clear();
    r.FontSize.clear();
  }
}

void TPrnListModel::Activate() {
  for (int i = 0; i < kPrnListRows; ++i) RowSetUp(i);
}

int TPrnListModel::TotalWidth() const {
  int total = 0;
  for (const TPrnListRowState& r : Rows) total += TextToInt(r.Width);
  return total;
}

bool TPrnListModel::PrintEnabled() const {
  return std::any_of(Rows.begin(), Rows.end(), [](const TPrnListRowState& r) { return r.Ticked; });
}

std::vector<TPrnListPick> TPrnListModel::Picks() const {
  std::vector<TPrnListPick> picks;
  for (int i = 0; i < kPrnListRows; ++i) {
    const TPrnListRowState& r = Rows[std::size_t(i)];
    if (r.Ticked) picks.push_back({i, r.N, r.Width, r.FontSize});
  }
  return picks;
}

// ---- Cells ----

std::string MirJoin(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    const std::string t = StrTrim(p);
    if (t.empty()) continue;
    if (!out.empty()) out += ", ";
    out += t;
  }
  return out;
}

std::string MirFieldPairText(TQzBFieldList& card, std::string_view name, std::string_view kind) {
  return StrTrim(StrTrim(card.FieldGet(name, "")) + " " + StrTrim(card.FieldGet(kind, "")));
}

std::string PrnCellText(TPrnSources& s, const std::string& column, TQzBFieldList& card, int number) {
  auto f = [&](std::string_view code) { return card.FieldGet(code, ""); };
  if (column == "Npp") return std::to_string(number);
  if (column == "TN") return f(kTabNumber);
  if (column == "Name0") return f(kSurname);
  if (column == "Name1") return f(kFirstName);
  if (column == "Name2") return f(kPatronymic);
  if (column == "Sex") return f("ФП"_cp) == "1" ? S("Муж."_cp) : S("Жен."_cp);
  if (column == "INN") return f(kInn);
  if (column == "PFN") return f(kPfn);
  if (column == "DateBorn") return Date(card, kBirthDate);
  if (column == "Doc")
    return "(" + f(kDocument) + ") " + f(kDocumentSeries) + " " + f(kDocumentNumber) + S(" Выдан: "_cp) + f("ФМв"_cp) +
           " " + Date(card, "ФМд"_cp);
  if (column == "SpecialPFCategory") {
    const std::string code = f(kCategory);
    const std::string name = s.Pemba ? s.Pemba->FindNameOf(code, "") : std::string();
    return name.empty() ? code : name;
  }
  if (column == "Job") return f("ДН"_cp);
  if (column == "PlaceBorn") return MirJoin({f("ПМСН"_cp), f("ПМРН"_cp), f("ПМЙН"_cp), f("ПМПН"_cp)});
  if (column == "Citizen") return s.Kimsa ? s.Kimsa->CountryNameOfKod(f(kCitizenship), "") : std::string();
  if (column == "KimsaPostind") return f("РИ"_cp);
  if (column == "KimsaReg") return MirFieldPairText(card, "РРН"_cp, "РРС"_cp);
  if (column == "KimsaGorod")
    return MirJoin({MirFieldPairText(card, "РГН"_cp, "РГС"_cp), MirFieldPairText(card, "РПН"_cp, "РПС"_cp)});
  if (column == "KimsaStreet") return MirFieldPairText(card, "РУН"_cp, "РУС"_cp);
  if (column == "KimsaHouse") {
    const std::string block = StrTrim(f("РО"_cp));
    return MirJoin({f("РД"_cp), block.empty() ? std::string() : S("Корп. "_cp) + block});
  }
  if (column == "KimsaKvartira") return f("РК"_cp);
  if (column == "DocSer") return f(kDocumentSeries);
  if (column == "DocNum") return f(kDocumentNumber);
  if (column == "DocDMY") return Date(card, "ФМд"_cp);
  if (column == "DocKem") return f("ФМв"_cp);
  return {};
}

// ---- The documents ----

void HeaderWrite(TQzFile& f, const std::vector<TPrnColumn>& columns) {
  const std::string rowDef = RowDef(columns);
  Line(f, rowDef);
  std::string captions = RtfParaDef(true, 2, 0, 0, true) + RtfFontDef(false, false, true, 0, true, 12);
  for (const TPrnColumn& c : columns)
    captions += c.CaptionSize ? "{\\fs" + std::to_string(c.CaptionSize) + " " + RtfEscape(c.Caption) + "}\\cell "
                              : RtfEscape(c.Caption) + "\\cell ";
  Line(f, captions + "}");
  Line(f, RowEnd());
  Line(f, rowDef);
  std::string numbers = RtfParaDef(true, 2, 0, 0, true) + RtfFontDef(false, false, true, 0, true, 10);
  for (const TPrnColumn& c : columns) numbers += RtfEscape(c.N) + "\\cell ";
  Line(f, numbers + "}");
  Line(f, RowEnd());
}

void RowWrite(TQzFile& f, TPrnSources& s, const std::vector<TPrnColumn>& columns, TQzBFieldList& card, int number) {
  std::string row = RowDef(columns) + "\r\n";
  for (const TPrnColumn& c : columns)
    row += RtfParaDef(true, 0, 0, 0, true) +
           RtfFontDef(false, false, true, 0, true, TextToInt(NumToText(0, c.FontSize * 2))) +
           RtfEscape(PrnCellText(s, c.Key, card, number)) + "\\cell }";
  Line(f, row + "\r\n" + RowEnd());
}

void DocumentWrite(TQzFile& f, TPrnSources& s, const std::vector<TPrnColumn>& columns, bool landscape,
                   const TPrnRows& rows) {
  // every card read in one walk through the file, so that each row is a
  // look-up in memory
  std::unordered_map<std::string, std::unique_ptr<TQzBFieldList>> cards;
  {
    TQzBase base;
    base.Assign(s.Use.FileName);
    if (base.BaseOpen()) {
      if (base.RecordGo(s.Use.HeaderCount))
        while (base.RecordNext() && base.RecordRead()) {
          const std::string key = base.FieldGet(kCardKey, "");
          if (key.empty() || cards.contains(key)) continue;
          auto card = std::make_unique<TQzBFieldList>();
          card->FieldsCopyFrom(base);
          cards.emplace(key, std::move(card));
        }
      base.BaseClose();
    }
  }
  TQzBFieldList none;
  Line(f, Prolog(landscape));
  Line(f, RtfParaDef(true, 0, 0, 0, false) + RtfFontDef(false, false, false, 0, true, 16) + "\\par }");
  HeaderWrite(f, columns);
  int number = 0;
  for (int position = 0; position < rows.Count; ++position) {
    std::string key;
    if (rows.Row(position, key) == kKindCard) {
      // a card gone meanwhile prints empty fields, as a field read by its key would
      const auto it = cards.find(key);
      RowWrite(f, s, columns, it == cards.end() ? none : *it->second, ++number);
    }
    if (rows.Step) rows.Step(position + 1, rows.Count);
  }
  Line(f, "}");
}

bool PrnListPrint(const std::string& printFolder, const std::string& program, TPrnSources& s,
                  const std::vector<TPrnColumn>& columns, bool landscape, const TPrnRows& rows) {
  return QzDocumentPrint(printFolder + S(kPrnListFile), program,
                         [&](TQzFile& f) { DocumentWrite(f, s, columns, landscape, rows); });
}

}  // namespace vantor
