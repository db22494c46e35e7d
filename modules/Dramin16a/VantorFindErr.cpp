/*
 * Checks the cards of a list for missing, malformed or contradictory data and reports the findings
 * both in the log and in Memo. Run drives the pass: Begin clears the state, CardCheck examines
 * each card that could be read, End closes the report. CardCheck gathers nine fields into one
 * array, applies the checks switched on in Options and hands the same array to DuplicatesCheck.
 * Findings go through MessageAdd, which puts the card's header before its first one. seen_ and
 * first_ carry earlier cards forward, so Begin must precede the first card. FindErrPrint turns the
 * collected lines into a text document.
 */
#include "modules/Dramin16a/VantorFindErr.h"

#include <cstdint>

#include "library/base/QzFile.h"
#include "library/base/QzINN.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/Dramin16a/VantorCheck.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/QzPrint.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace vantor {

namespace {

// The rows of a period group as the checks read them: start, end, code.
std::vector<TPeriodRow> PeriodRowsOf(TQzBase& card, const TRowGroup& group) {
  std::vector<TPeriodRow> rows;
  // A code is taken from column 0 only when the period starts further right: with First 1 and Last
  // 2 the code is r[0], with First 0 the row has no code column in front and Code stays empty.
  for (const std::vector<std::string>& r : GroupRows(card, group))
    rows.push_back({r[std::size_t(group.First)], r[std::size_t(group.Last)], group.First > 0 ? r[0] : std::string()});
  return rows;
}

// Every overlapping pair j < b, j ascending, then b.
void ForOverlaps(const std::vector<TPeriodRow>& rows,
                 const std::function<void(const TPeriodRow&, const TPeriodRow&)>& pair) {
  for (std::size_t j = 0; j < rows.size(); ++j)
    for (std::size_t b = j + 1; b < rows.size(); ++b)
      if (PeriodsOverlap(rows[j], rows[b])) pair(rows[j], rows[b]);
}

std::string Quoted(const TPeriodRow& r) { return "\"" + r.Code + "\" (" + PeriodShown(r.Start, r.End) + ")"; }

// Positions in the nine-value array of CardCheck. The order carries meaning: DuplicatesCheck
// compares ranges, so the three name parts and the three document parts must stay adjacent, and
// kNumber must stay outside kSurname_..kDocNumber because the tab number is no sign of a
// duplicate.
enum : std::size_t { kNumber, kSurname_, kName_, kPatronymic_, kInn_, kPfn_, kDoc, kSeries, kDocNumber };
// Positions shared by the keys array of DuplicatesCheck and by first_; both must keep this order.
enum : std::size_t { kKeyAll, kKeyFio, kKeyInn, kKeyPfn, kKeyDoc };

// Every card of the file in the record class's cache before a run reads
// them by key: one walk through the file, so that each look-up is answered
// from memory (the cache keeps itself current by the file's stamp) rather
// than by a search of the file from its start.
void CardsCached(TVantorUse& use) {
  // Leaving early here or on a failed open only loses the speed-up; Run still asks for each card
  // by its key.
  if (!use.CacheEnabled() || use.FileName.empty()) return;
  use.CacheCheck();
  TQzBase base;
  base.Assign(use.FileName);
  if (!base.BaseOpen()) return;
  if (base.RecordGo(use.HeaderCount))
    while (base.RecordNext() && base.RecordRead()) {
      const std::string key = base.FieldGet(kCardKey, "");
      TQzBCache::Entry* hit = nullptr;
      // Records without a key cannot be looked up and are passed over. An entry is added only when
      // the search worked and found nothing, so a key already cached is not added again.
      if (!key.empty() && use.Cache.KeyFind(kCardKey, key, hit) && hit == nullptr) use.Cache.Add(1, base, false);
    }
  base.BaseClose();
}

}  // namespace

// The row order must match the kFind... indices, because the constructor takes the default of
// Options[i] from row i and CardCheck reads Options by those indices. A row with an empty log text
// is left out of the list that Begin writes.
const std::array<TFindErrOptionText, kFindOptions>& FindErrOptions() {
  static const std::array<TFindErrOptionText, kFindOptions> options = {{
      {"CheckBoxINN", "Отсутствие ИНН"_cp, "  - Отсутствие ИНН"_cp, true},
      {"CheckBoxINNBad", "Неправильный ИНН"_cp, "  - Неправильный ИНН"_cp, true},
      {"CheckBoxPFN", "Отсутствие СНИЛС"_cp, "  - Отсутствие ПФН"_cp, true},
      {"CheckBoxPFNBad", "Неправильный СНИЛС"_cp, "  - Неправильный ПФН"_cp, true},
      {"CheckBoxFIOBad", "Недопустимые символы в ФИО"_cp, "  - Недопустимые символы в ФИО"_cp, true},
      {"CheckBoxColviNull", "Нет записи о стаже"_cp, "  - Нет записи о стаже"_cp, true},
      {"CheckBoxColvi", "Ошибки в стаже"_cp, "  - Ошибки в стаже"_cp, true},
      {"CheckBoxDoc", "Ошибки в документе"_cp, "  - Ошибки в документе"_cp, true},
      {"CheckBoxAddr", "Ошибки в адресе"_cp, "  - Ошибки в адресе"_cp, true},
      {"CheckBoxDouble", "Дубликаты"_cp, "  - Дубликаты"_cp, true},
      {"CheckBoxStatus", "Ошибки в статусе"_cp, "  - Ошибки в статусе"_cp, true},
      {"CheckBoxTiralv", "Коды взносов внеб.фондов"_cp, "  - Коды взносов внеб.фондов"_cp, true},
      {"CheckBoxPemba", "Отсутствие категории"_cp, {}, false},
      {"CheckBoxPembaBad", "Несуществующая категория"_cp, {}, false},
      {"CheckBoxCategory", "Ошибки в ПФР \"Категории\""_cp, {}, false},
  }};
  return options;
}

TFindErr::TFindErr() {
  for (int i = 0; i < kFindOptions; ++i) Options[std::size_t(i)] = FindErrOptions()[std::size_t(i)].On;
}

// The row callback returns the kind of row i and fills its key; rows of another kind, without a
// key or without a readable record are skipped. step is called after every row, skipped ones
// included, and true from it ends the loop. End still runs then, so a stopped pass leaves a
// complete report of the cards seen so far.
void TFindErr::Run(int count, const std::function<int(int, std::string&)>& row, TVantorUse& use,
                   const std::function<bool()>& step) {
  Begin();
  CardsCached(use);
  TQzBase card;
  for (int i = 0; i < count; ++i) {
    std::string key;
    if (row(i, key) == kKindCard && !key.empty() && use.RecordOfCode(kKindCard, key, card)) CardCheck(card);
    if (step()) break;
  }
  End();
}

void TFindErr::Begin() {
  Memo.clear();
  seen_.clear();
  // first_ holds indices into seen_, so the two are cleared together; a leftover index would point
  // at a card of the previous run.
  for (auto& keys : first_) keys.clear();
  LogWrite(0, "  Разрешенные сообщения:"_cp);
  for (int i = 0; i < kFindOptions; ++i)
    if (Options[std::size_t(i)] && !FindErrOptions()[std::size_t(i)].Log.empty())
      LogWrite(0, FindErrOptions()[std::size_t(i)].Log);
  LogWrite(0, "  ......................");
}

void TFindErr::End() {
  // Headers enter Memo only along with a finding, so an empty Memo means that nothing was found.
  if (Memo.empty()) {
    LogWrite(0, "  Нет сообщений!"_cp);
    Memo.push_back(S("Нет сообщений!"_cp));
  }
  LogWrite(0, "  ::::::::::::::::::::::");
}

// Writes the header at most once per card and only on demand, which keeps cards without findings
// out of both the log and Memo.
void TFindErr::CardHeaderFlush() {
  if (headerWritten_) return;
  LogWrite(0, "  " + header_);
  Memo.push_back(header_);
  headerWritten_ = true;
}

// Messages bring their own mark, "?" or "-", and the log adds another dash: "- X" becomes "  - -
// X" in the log and "  - X" in Memo.
void TFindErr::MessageAdd(const std::string& message) {
  CardHeaderFlush();
  LogWrite(0, "  - " + message);
  Memo.push_back("  " + message);
}

// Passes the hyphen and every byte from 128 up, and refuses the rest of ASCII, so Latin letters,
// digits, dots and inner spaces are reported. Only the first bad character is named, with its
// position counted from 1: a Latin "A" at the start gives code 65, position 1.
void TFindErr::NameCharsCheck(const std::string& value, std::string_view caseWord) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Plain char may be signed; without the cast bytes from 128 up could turn negative and fail
    // the comparison below.
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c == '-' || c >= 128) continue;
    MessageAdd(S("- Недопустимый символ в "_cp) + S(caseWord) + " (" + value + "): \"" + value.substr(i, 1) +
               S("\" (Код: "_cp) + IntToText(int(c)) + S(") в позиции "_cp) + IntToText(int(i + 1)));
    return;
  }
}

void TFindErr::CardCheck(TQzBase& card) {
  auto get = [&](std::string_view code) { return StrTrim(card.FieldGet(code, "")); };
  // The initialisers follow the order of the enum above. Values are trimmed, so a field of blanks
  // counts as empty in all checks on the array.
  const std::array<std::string, 9> v = {get(kTabNumber),     get(kSurname), get(kFirstName), get(kPatronymic),
                                        get(kInn),           get(kPfn),     get(kDocument),  get(kDocumentSeries),
                                        get(kDocumentNumber)};
  header_ = "(" + v[kNumber] + ") " + v[kSurname_] + " " + v[kName_] + " " + v[kPatronymic_];
  // The header is only prepared here; resetting the flag lets the first finding of this card write
  // it.
  headerWritten_ = false;
  const auto& on = Options;
  if (on[kFindFio]) {
    NameCharsCheck(v[kSurname_], "Фамилии"_cp);
    NameCharsCheck(v[kName_], "Имени"_cp);
    NameCharsCheck(v[kPatronymic_], "Отчестве"_cp);
  }
  const std::string& inn = v[kInn_];
  if (on[kFindInn] && inn.empty()) MessageAdd(S("- ИНН не указан"_cp));
  // An empty number is the business of the separate "missing" option, so the format check never
  // sees one and a card gets one of the two messages at most. The same split holds for the ПФН
  // below.
  if (on[kFindInnBad] && !inn.empty())
    if (const int r = InnCheck12(inn); r != 0)
      MessageAdd(S("? Неправильный ИНН ("_cp) + inn + "): " + InnErrorTextAt(inn, r));
  const std::string& pfn = v[kPfn_];
  if (on[kFindPfn] && pfn.empty()) MessageAdd(S("- ПФН не указан"_cp));
  if (on[kFindPfnBad] && !pfn.empty())
    if (const int r = SnilsCheck(pfn); r != 0)
      MessageAdd(S("? Неправильный ПФН ("_cp) + pfn + "): " + InnErrorTextAt(pfn, r));
  if (on[kFindDoc]) {
    if (v[kDoc].empty()) {
      MessageAdd(S("? Документ не выбран из справочника (нет кода документа)"_cp));
    } else if (v[kDoc] == "21") {
      if (!PassportNumberValid(v[kSeries], v[kDocNumber]))
        MessageAdd(S("? Серия и номер указаны неверно (Формат записи: серия \"99 99\" номер \"999999\")"_cp));
    } else {
      if (v[kSeries].empty()) MessageAdd(S("- Серия документа не указана"_cp));
      if (v[kDocNumber].empty()) MessageAdd(S("? Номер документа не указан"_cp));
    }
  }
  // Without the address module or its Verify procedure the address goes unchecked and no message
  // says so.
  if (on[kFindAddr] && Kimsa != nullptr && Kimsa->ProcExists("Verify")) {
    TAddressTexts address;
    for (std::size_t i = 0; i < address.size(); ++i) address[i] = card.FieldGet(kAddressFields[i], "");
    StrList remarks;
    // A refusal counts only together with remarks; without them there would be nothing to list
    // under the heading.
    if (!Kimsa->Verify(remarks, "\r", address) && !remarks.empty()) {
      MessageAdd(S("- Недочеты в Адресе:"_cp));
      for (const std::string& r : remarks) MessageAdd("  - " + r);
    }
  }
  if (on[kFindColviNull] && card.FieldCount(rows::kService[0]) == 0) MessageAdd(S("- Нет записи о стаже"_cp));
  if (on[kFindColvi]) ServicePeriodsCheck(card);
  if (on[kFindStatus]) StatusPeriodsCheck(card);
  if (on[kFindTiralv]) ContributionCodesCheck(card);
  // Called whatever the options say: the method tests kFindDouble itself and records the card in
  // either case.
  DuplicatesCheck(v);
}

void TFindErr::ServicePeriodsCheck(TQzBase& card) {
  const std::vector<TPeriodRow> rows = PeriodRowsOf(card, kServiceRows);
  // Having no rows is not reported here, since kFindColviNull covers it as an option of its own.
  if (rows.empty()) return;
  if (const int open = OpenRows(rows).Count; open > 1)
    MessageAdd(S("? Открытых стажей (у которых не указан конец периода): "_cp) + IntToText(open));
  ForOverlaps(rows, [this](const TPeriodRow& j, const TPeriodRow& b) {
    MessageAdd(S("? Пересекающиеся стажи: ("_cp) + PeriodShown(j.Start, j.End) + S(") и ("_cp) +
               PeriodShown(b.Start, b.End) + ")");
  });
}

void TFindErr::StatusPeriodsCheck(TQzBase& card) {
  const std::vector<TPeriodRow> rows = PeriodRowsOf(card, kStatusRows);
  if (rows.empty()) {
    MessageAdd(S("? \"Статус НДФЛ\" НЕ указан"_cp));
    return;
  }
  const TOpenRows open = OpenRows(rows);
  // Only a single open row can be set against the card's status field; with several it would be
  // unclear which one is current, so their number is reported instead.
  if (open.Count == 1) {
    const std::string field = StrTrim(card.FieldGet(kStatus, ""));
    const std::string tail = S(" \"Статус НДФЛ\" (Открытый) не совпадает с полем \"Статус\": "_cp) + open.LastCode +
                             S(" и "_cp) + field;
    // Both codes are compared as numbers, not as text. The outcome also picks the mark in front of
    // the shared tail: "?" for a mismatch, "-" for the milder remark.
    switch (StatusFit(TextToInt(open.LastCode), TextToInt(field))) {
      case TStatusFit::Fits: break;
      case TStatusFit::Mismatch: MessageAdd("?" + tail); break;
      case TStatusFit::MismatchRemark: MessageAdd("-" + tail); break;
      case TStatusFit::NotGiven: MessageAdd(S("- \"Статус НДФЛ\" (Открытый) НЕ указан"_cp)); break;
    }
  } else if (open.Count > 1) {
    MessageAdd(S("? \"Статусов НДФЛ\" (Открытых, у которых не указан конец периода): "_cp) + IntToText(open.Count));
  }
  // Start and end are compared as text, which is date order for YYYYMMDD: 20240301 to 20240215 is
  // reported, while a period of one day passes. OpenEnd supplies the value to compare when the end
  // is empty.
  for (const TPeriodRow& r : rows)
    if (r.Start > OpenEnd(r.End)) MessageAdd(S("? Неверный период \"Статуса НДФЛ\": "_cp) + Quoted(r));
  ForOverlaps(rows, [this](const TPeriodRow& j, const TPeriodRow& b) {
    MessageAdd(S("? Пересекающиеся периоды \"Статуса НДФЛ\": "_cp) + Quoted(j) + S(" и "_cp) + Quoted(b));
  });
}

void TFindErr::ContributionCodesCheck(TQzBase& card) {
  const std::vector<TPeriodRow> rows = PeriodRowsOf(card, kTiralvRows);
  if (rows.empty()) {
    MessageAdd(S("? \"Код взносов внебюджетных фондов\" НЕ указан"_cp));
    return;
  }
  const TOpenRows open = OpenRows(rows);
  // An open row without a code is treated like no open row. This test comes first, so several open
  // rows whose last code is empty give this message and not the count.
  if (open.Count == 0 || open.LastCode.empty())
    MessageAdd(S("- \"Код взносов внебюджетных фондов\" (Открытый) НЕ указан"_cp));
  else if (open.Count > 1)
    MessageAdd(S("- \"Кодов взносов внебюджетных фондов\" (Открытых, у которых не указан конец периода): "_cp) +
               IntToText(open.Count));
  for (const TPeriodRow& r : rows)
    if (r.Start > OpenEnd(r.End))
      MessageAdd(S("? Неверный период \"Кода взносов внебюджетных фондов\": "_cp) + Quoted(r));
  ForOverlaps(rows, [this](const TPeriodRow& j, const TPeriodRow& b) {
    MessageAdd(S("- Пересекающиеся периоды \"Кода взносов внебюджетных фондов\": "_cp) + Quoted(j) + S(" и "_cp) +
               Quoted(b));
  });
  for (const TPeriodRow& r : rows) {
    // Result 1 means the code holds for the whole period, 2 to 4 for a part of it, 5 and 6 for
    // none. Any other result is shown with its number as not checked, so a failed look-up is not
    // mistaken for a valid code.
    const int result = CodeValidity(QzBs, r.Code, r.Start, r.End);
    const std::string head = S("- \"Код взносов во внебюджетные фонды\"=\""_cp) + r.Code + "\"";
    const std::string period = "(" + PeriodShown(r.Start, r.End) + ")";
    if (result == 1) continue;
    if (result >= 2 && result <= 4) MessageAdd(head + S(" действует НЕ ВО ВСЕМ периоде "_cp) + period);
    else if (result == 5 || result == 6) MessageAdd(head + S(" НЕ ДЕЙСТВУЕТ в периоде "_cp) + period);
    else MessageAdd(head + " " + period + S(" НЕ ПРОВЕРЕН ("_cp) + IntToText(result) + ")");
  }
}

// Finds the earliest previous card sharing the full data, the name, the ИНН, the ПФН or the
// document, and reports each way the two agree. Only that one card is compared: if the ИНН matches
// card 1 and the document card 3, only the ИНН match with card 1 is reported.
void TFindErr::DuplicatesCheck(const std::array<std::string, 9>& v) {
  auto join = [&](std::size_t from, std::size_t to) {
    std::string key;
    // The closing \x01 keeps field borders in the key; without it "ab" + "c" and "a" + "bc" would
    // look the same.
    for (std::size_t i = from; i <= to; ++i) key += v[i] + '\x01';
    return key;
  };
  // Guards the groups: without it all cards lacking a document would count as duplicates of each
  // other.
  auto any = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i <= to; ++i)
      if (!v[i].empty()) return true;
    return false;
  };
  // an earlier card matches in one of these ways; the earliest of them is the one compared
  const std::array<std::pair<bool, std::string>, 5> keys = {
      {{true, join(kSurname_, kDocNumber)},
       {any(kSurname_, kPatronymic_), join(kSurname_, kPatronymic_)},
       {!v[kInn_].empty(), v[kInn_]},
       {!v[kPfn_].empty(), v[kPfn_]},
       {any(kDoc, kDocNumber), join(kDoc, kDocNumber)}}};
  if (Options[kFindDouble]) {
    // seen_.size() is no valid index and stands for "no match"; any hit is smaller and replaces
    // it.
    std::size_t earliest = seen_.size();
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (keys[k].first)
        if (auto it = first_[k].find(keys[k].second); it != first_[k].end() && it->second < earliest)
          earliest = it->second;
    if (earliest < seen_.size()) {
      const std::array<std::string, 9>& e = seen_[earliest];
      const std::string ref = "(" + e[kNumber] + ") " + e[kSurname_] + " " + e[kName_] + " " + e[kPatronymic_];
      auto same = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i <= to; ++i)
          if (v[i] != e[i]) return false;
        return true;
      };
      if (same(kSurname_, kDocNumber)) {
        MessageAdd(S("- Дублирование с карточкой: "_cp) + ref);
        MessageAdd(S("  Совпадение по ФИО, ИНН, ПФН и Документу"_cp));
      } else {
        // The key's flag is tested again because two empty values are equal too, and the earlier
        // card may have been found through another key.
        if (keys[kKeyFio].first && same(kSurname_, kPatronymic_))
          MessageAdd(S("- Совпадение по ФИО с карточкой: "_cp) + ref);
        if (keys[kKeyInn].first && v[kInn_] == e[kInn_]) MessageAdd(S("- Совпадение по ИНН с карточкой: "_cp) + ref);
        if (keys[kKeyPfn].first && v[kPfn_] == e[kPfn_]) MessageAdd(S("- Совпадение по ПФН с карточкой: "_cp) + ref);
        if (keys[kKeyDoc].first && same(kDoc, kDocNumber))
          MessageAdd(S("- Совпадение по Документу с карточкой: "_cp) + ref);
      }
    }
  }
  // try_emplace keeps the index of the first card with a key. This must follow the search, or the
  // card would match itself, and precede push_back, while seen_.size() is still the index this
  // card will get.
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k].first) first_[k].try_emplace(keys[k].second, seen_.size());
  seen_.push_back(v);
}

bool FindErrPrint(const std::vector<std::string>& memo, const std::string& yearFolder, const std::string& program) {
  std::string viewer = program;
  // the fallback of a Windows desktop is looked up; here there is none, and
  // the desktop's opener takes the file
  if (viewer.empty() && plat::FileExists("c:\\windows\\explorer.exe")) viewer = "c:\\windows\\explorer.exe";
  // The file name is appended directly, so yearFolder must end with a path separator. The callback
  // writes each memo line with a CR LF ending.
  return QzDocumentPrint(yearFolder + "FindErr.txt", viewer, [&](TQzFile& f) {
    for (const std::string& line : memo) f.WriteStr(line + "\r\n");
  });
}

}  // namespace vantor
