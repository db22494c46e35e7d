// The card-file queries of both builds. Each answers from the clone's record
// class object, so only an open clone answers. The newer build hands every
// text back through the checked buffer; the older one cuts it to the
// capacity, writing the buffer's own text back when the look-up failed,
// except where it writes only on true.
#include <cstring>
#include <utility>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/Karsen.h"

namespace karsen {

using std::int32_t;

namespace {

std::string Text(const char* text) { return text ? text : ""; }

// The text a caller put in its buffer (at most its capacity).
std::string Entry(const char* buffer, const int32_t* length) {
  if (buffer == nullptr || length == nullptr || *length <= 0) return {};
  return std::string(buffer, strnlen(buffer, std::size_t(*length)));
}

// The entry line of a logged query at level 10 ("Name(K=...)...") and its
// exit line at level 1 ("Name(K=...)=True Result=..."). The head and the
// tail are given as makers, so a query whose lines the log does not want
// builds no text.
class TQueryLog {
 public:
  template <class HeadOf>
  TQueryLog(HeadOf&& headOf, bool entry) {
    if (!LogWanted(1)) return;
    head_ = headOf();
    if (entry && LogWanted(10)) LogWrite(10, head_ + ")...");
  }
  template <class TailOf>
  void Exit(bool result, TailOf&& tailOf) const {
    if (LogWanted(1)) LogWrite(1, head_ + ")=" + (result ? "True" : "False") + std::string(tailOf()));
  }

 private:
  std::string head_;
};

std::string Head(const char* name, const char* key) { return std::string(name) + "(K=" + Text(key); }

// The rows of a group of a card as stored, each a value per code of the group.
std::vector<std::vector<std::string>> RowsOf(TQzBase& card, const TRowGroup& group) {
  std::string codes;
  for (std::string_view c : group.Codes) (codes += c) += '\0';
  std::vector<std::vector<std::string>> rows;
  card.TabDefine(codes);
  for (bool row = card.TabBind(); row; row = card.TabBindNext()) {
    std::vector<std::string>& r = rows.emplace_back();
    for (std::string_view c : group.Codes) r.push_back(card.TabGet(c, ""));
  }
  card.TabClear();
  return rows;
}

// The index of a code in its group.
std::size_t At(const TRowGroup& group, std::string_view code) {
  std::size_t i = 0;
  while (i < group.Codes.size() && group.Codes[i] != code) ++i;
  return i;
}

// The text after the selector's last backslash: the personnel card's key.
std::string LastField(const std::string& selector) { return selector.substr(selector.rfind('\\') + 1); }

// A text with its tabs and carriage returns written as "<9>" and "<13>".
std::string Shown(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\t') out += "<9>";
    else if (ch == '\r') out += "<13>";
    else out += ch;
  }
  return out;
}

}  // namespace

bool TKarsenModule::Put(TPut put, char* buffer, int32_t* length, const std::string& text, bool found) {
  const TQzResultKind kind = Settings().QueryKind;
  if (kind != TQzResultKind::Checked && put == TPut::OnTrue && !found) return false;
  return QzResultPut(kind, buffer, length, text, found);
}

template <class Body>
QzBool TKarsenModule::Reply(int32_t clone, char* buffer, int32_t* length, TPut put, Body&& body) {
  if (buffer == nullptr || length == nullptr) return 0;
  return QzBool(Guard(0, [&] {
    std::string text = Entry(buffer, length);
    TKarsenItem* c = HeadVarItemOf(clone);
    const bool found = c != nullptr && c->Opened() && body(*c, text);
    return Put(put, buffer, length, text, found);
  }));
}

// ---- One field of a card ----

QzBool TKarsenModule::FieldOfK(int32_t clone, const char* key, std::string_view field, char* buffer,
                               int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TKarsenItem& c, std::string& text) {
    // the buffer's own text stands for a field the card lacks
    return c.Use->FieldOfCode(0, Text(key), field, text);
  });
}

QzBool TKarsenModule::FindKOfTN(int32_t clone, const char* number, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TKarsenItem& c, std::string& text) {
    // an empty number is no question: the file is not read
    return !Text(number).empty() && c.Use->FieldOfField(0, kTabNumber, Text(number), text);
  });
}

QzBool TKarsenModule::FindGBestorOfTN(int32_t clone, const char* number, char* buffer, int32_t* length) {
  return FindKOfTN(clone, number, buffer, length);
}

QzBool TKarsenModule::FindVyslYMDOfK(int32_t clone, const char* key, char* buffer, int32_t* length) {
  const TQueryLog log([&] { return Head("FindVyslYMDOfK", key); }, false);
  const int32_t capacity = length ? *length : 0;
  const QzBool result = FieldOfK(clone, key, kVysl, buffer, length);
  log.Exit(result != 0, [&] { return " Result=" + Entry(buffer, &capacity); });
  return result;
}

// ---- The sex from the personnel file ----

QzBool TKarsenModule::FindSexOfK(int32_t clone, const char* key, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::OnTrue, [&](TKarsenItem& c, std::string& text) {
    std::string selector;
    if (!c.Use->FieldOfCode(0, Text(key), kSelector, selector) || selector.empty()) return false;
    TQzDllFrm* personnel = c.Sisters->Find(build_.Personnel);
    if (personnel == nullptr) return false;
    if (personnel->Unloaded()) {
      personnel->MissingMessage();
      return false;
    }
    if (personnel->Alarm() == 0) return false;
    std::string sex;
    personnel->FindTextsOut("FindValueOfKField", LastField(selector), std::string("ФП"_cp),
                            TQzDll::TOut{sex, kDllTextKiB});
    personnel->Retreat();
    if (sex.empty()) return false;
    text = sex;
    return true;
  });
}

// ---- Years of service ----

QzBool TKarsenModule::FindVyslOfK(int32_t clone, const char* key, char* buffer, int32_t* length) {
  const TQueryLog log([&] { return Head("FindVyslOfK", key); }, true);
  std::string text;
  bool result = false;
  if (buffer != nullptr && length != nullptr) {
    result = Guard(0, [&] {
      text = Entry(buffer, length);
      TKarsenItem* c = HeadVarItemOf(clone);
      const bool found = c != nullptr && c->Opened() && c->Use->FieldOfCode(0, Text(key), kVysl, text);
      if (!Put(TPut::Always, buffer, length, text, found)) return false;
      const std::string first = DateYMDMonthFirst(text, "");
      const std::string current = DateMonthFirstYMD(c->Year, c->Month, "");
      if (LogWanted(10))
        LogWrite(10, std::string(" \"ВЫС\"="_cp) + text + std::string(" YYYYMM01_YYYYMMDD(\"ВЫС\")="_cp) + first +
                         std::string(" YYYYMM01_YYYYMMDD(Текущ)="_cp) + current);
      int years = 0, months = 0, days = 0;
      if (first.empty() || !DateSpan(first, current, years, months, days)) return false;
      // against the capacity the date left
      text = std::to_string(years);
      return Put(TPut::Always, buffer, length, text, true);
    }) != 0;
  }
  log.Exit(result, [&] { return " Result=" + text; });
  return result ? 1 : 0;
}

// ---- Rows of a card ----

QzBool TKarsenModule::FindDebKred_K_NU(int32_t clone, const char* key, const char* code, char* debit,
                                       int32_t* debitLength, char* credit, int32_t* creditLength) {
  const TQueryLog log([&] { return Head("FindDebKred_K_NU", key) + " NU=" + Text(code); }, true);
  std::string deb = Entry(debit, debitLength), kred = Entry(credit, creditLength);
  bool found = false;
  if (debit != nullptr && debitLength != nullptr && credit != nullptr && creditLength != nullptr) {
    Guard(0, [&] {
      TKarsenItem* c = HeadVarItemOf(clone);
      TQzBase card;
      if (c == nullptr || !c->Opened() || Text(code).empty() || !c->Use->RecordOfCode(0, Text(key), card))
        return false;
      found = true;
      const TRowGroup& accounts = kGroups[kAccounts];
      for (const auto& row : RowsOf(card, accounts))
        if (row[0] == Text(code)) {
          deb = row[At(accounts, "ДНУ"_cp)];
          kred = row[At(accounts, "КНУ"_cp)];
          break;
        }
      return true;
    });
    // both buffers are always written, cut to their capacities
    QzResultPut(TQzResultKind::TruncMin, debit, debitLength, deb, true);
    QzResultPut(TQzResultKind::TruncMin, credit, creditLength, kred, true);
  }
  log.Exit(found, [&] { return " ResD=" + deb + " ResK=" + kred; });
  return found ? 1 : 0;
}

const TParameterQuery kValueWislo{"FindValue_K_Wislo", " KWislo=", "ДПК"_cp, "СДП"_cp, true};
const TParameterQuery kValueKDP{"FindValue_K_KDP", " KKDP=", "КДП"_cp, "СДП"_cp, true};
const TParameterQuery kAValueKDP{"FindAValue_K_KDP", " KKDP=", "КДП"_cp, "АПЛДП"_cp, false};
const TParameterQuery kBValueKDP{"FindBValue_K_KDP", " KKDP=", "КДП"_cp, "БПЛДП"_cp, false};

QzBool TKarsenModule::ParameterOf(const TParameterQuery& query, int32_t clone, const char* key, const char* value,
                                  char* buffer, int32_t* length) {
  const TQueryLog log([&] { return Head(query.Name, key) + query.Head + Text(value); }, true);
  std::string result;
  const TPut put = query.OlderOnTrue ? TPut::OnTrue : TPut::Always;
  const QzBool answer = Reply(clone, buffer, length, put, [&](TKarsenItem& c, std::string& text) {
    TQzBase card;
    if (Text(value).empty() || !c.Use->RecordOfCode(0, Text(key), card)) return false;
    const TRowGroup& parameters = kGroups[kParameters];
    for (const auto& row : RowsOf(card, parameters))
      if (row[At(parameters, query.Match)] == Text(value)) {
        text = row[At(parameters, query.Take)];
        break;
      }
    result = text;
    return true;
  });
  log.Exit(answer != 0, [&] { return " Result=" + result; });
  return answer;
}

QzBool TKarsenModule::FindDedListOf(int32_t clone, const char* key, const char* pairSeparator,
                                    const char* itemSeparator, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TKarsenItem& c, std::string& text) {
    TQzBase card;
    if (!c.Use->RecordOfCode(0, Text(key), card)) return false;
    // a card without the not-counted flag (an older one) counts every row
    for (const auto& row : RowsOf(card, kGroups[kTaxDeductions])) {
      const std::string code = StrTrim(row[1]), amount = StrTrim(row[2]), flag = StrTrim(row[3]);
      if (code.empty() || amount.empty() || !flag.empty()) continue;
      if (!text.empty()) text += Text(itemSeparator);
      text += code + Text(pairSeparator) + amount;
    }
    return true;
  });
}

// ---- Every card ----

QzBool TKarsenModule::FindNumberListOfOtdel(int32_t clone, const char* otdel, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TKarsenItem& c, std::string& text) {
    return !Text(otdel).empty() && c.Use->NumberListOfOtdel(Text(otdel), text);
  });
}

QzBool TKarsenModule::FindNumberList(int32_t clone, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always,
               [&](TKarsenItem& c, std::string& text) { return c.Use->NumberList(text); });
}

QzBool TKarsenModule::FindKList(int32_t clone, const char* separator, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always,
               [&](TKarsenItem& c, std::string& text) { return c.Use->KList(Text(separator), text); });
}

// ---- Data sets ----

const TDatasetQuery kNachDataset1{"FindNachDataset1Of", kAccruals, {"ПНН"_cp, "НТК"_cp, "ОПНК"_cp, "ИПН"_cp}, true};
const TDatasetQuery kNachDataset2{
    "FindNachDataset2Of",
    kAccruals,
    {"ПНН"_cp, "НТК"_cp, "ОПНК"_cp, "ИПН"_cp, "НСТП"_cp, "ФРНЧ"_cp, "ФРКЦ"_cp, "ТРР"_cp},
    false};
const TDatasetQuery kUderDataset1{"FindUderDataset1Of", kDeductions, {"ПУН"_cp, "УТК"_cp, "ОПУК"_cp, "ИПУ"_cp}, false};
const TDatasetQuery kUderDataset2{"FindUderDataset2Of",
                                  kDeductions,
                                  {"ПУН"_cp, "УТК"_cp, "ОПУК"_cp, "ИПУ"_cp, "УСТП"_cp, "УНЧ"_cp, "УКЦ"_cp},
                                  false};

QzBool TKarsenModule::Dataset(const TDatasetQuery& set, int32_t clone, const char* key, const char* rowSeparator,
                              const char* fieldSeparator, char* buffer, int32_t* length) {
  const TQueryLog log([&] { return Head(set.Name, key); }, true);
  std::string result;
  const QzBool answer = Reply(clone, buffer, length, TPut::OnTrue, [&](TKarsenItem& c, std::string& text) {
    TQzBase card;
    if (!c.Use->RecordOfCode(0, Text(key), card)) return false;
    const TRowGroup& group = kGroups[set.Group];
    text.clear();
    for (const auto& row : RowsOf(card, group)) {
      text += Text(rowSeparator);
      for (std::string_view field : set.Fields) (text += Text(fieldSeparator)) += row[At(group, field)];
    }
    result = text;
    return true;
  });
  log.Exit(answer != 0, [&] { return " Result=" + (set.Shown ? Shown(result) : result); });
  return answer;
}

}  // namespace karsen
