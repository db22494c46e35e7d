/*
 * Builds the XML lines of a 2-NDFL return and decides which certificates may go into it. The walk
 * tests the agent's data, writes the head, then for each record key reads a card, checks it, tests
 * its values and writes its element, and finally writes the tail. The writers share one
 * TEFFileLines and depend on call order: the head leaves two elements open, certificates go inside
 * them, and the tail closes them. The fault functions only collect messages, so a caller must
 * consult them before writing. Records are found through an index of start positions built when
 * the file is opened.
 */
#include "modules/Gorva218a/P050File.h"

#include <cctype>
#include <set>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/efiles/EFFile.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Gorva218a/I050Use.h"
#include "platform/codepage.h"

namespace {

// A chain over the line routines. Open leaves the start tag unfinished, so attributes must follow
// at once, and then exactly one of Empty or Children. Children needs a later Close with the same
// indent and name.
class Writer {
 public:
  explicit Writer(TEFFileLines& out) : out_(out) {}
  Writer& Open(int indent, std::string_view name) {
    out_.TagOpen(indent, name);
    return *this;
  }
  Writer& Attr(std::string_view name, std::string_view value) {
    out_.TagAttr(0, name, value);
    return *this;
  }
  // Leaves the attribute out when the value is empty, while Attr writes it even then.
  Writer& Optional(std::string_view name, std::string_view value) {
    if (!value.empty()) Attr(name, value);
    return *this;
  }
  void Empty() { out_.TagClose(0, "/"); }
  void Children() { out_.TagClose(0, ""); }
  void Close(int indent, std::string_view name) { out_.WriteTag(indent, name, true); }

 private:
  TEFFileLines& out_;
};

std::string Money(const std::string& t) { return NumToText(2, TextToNum(t)); }
std::string Whole(const std::string& t) { return NumToText(0, TextToNum(t)); }
// A stored YYYYMMDD as DD.MM.YYYY (rearranged by position when no date).
std::string DateForm(const std::string& ymd) {
  // "20190116" gives "16.01.2019". Text that is no date but has eight characters is still
  // rearranged, so "20191399" gives "99.13.2019", and shorter text comes back unchanged.
  TQzDate d;
  if (d.SetTextYMD(ymd)) return d.TextDMY();
  return ymd.size() >= 8 ? ymd.substr(6, 2) + "." + ymd.substr(4, 2) + "." + ymd.substr(0, 4) : ymd;
}
bool ValidYMD(const std::string& ymd) {
  TQzDate d;
  return d.SetTextYMD(ymd);
}
// Exactly n digits; an empty text passes for n = 0, so callers that take n from the text must test
// for empty themselves. The unsigned char matters because isdigit is undefined for the negative
// values Cyrillic letters can have in a signed char.
bool Digits(const std::string& t, std::size_t n) {
  if (t.size() != n) return false;
  for (unsigned char c : t)
    if (!std::isdigit(c)) return false;
  return true;
}
// Four digits, two digits or capital Latin letters, then three digits, not starting with "00":
// "7701AB001" passes, "0012AB001" does not. The length is tested first, which keeps the substr
// calls in range.
bool Kpp(const std::string& t) {
  if (t.size() != 9 || !Digits(t.substr(0, 4), 4) || !Digits(t.substr(6), 3)) return false;
  if (t[0] == '0' && t[1] == '0') return false;
  for (unsigned char c : t.substr(4, 2))
    if (!std::isdigit(c) && !(c >= 'A' && c <= 'Z')) return false;
  return true;
}
bool Negative(const std::string& t) { return TextToNum(t) < 0; }
// A DD.MM.YYYY date of the schema's years.
bool SchemaDate(const std::string& dmy) {
  // The year test looks at the first two digits only, so 1900 to 2099 pass.
  const std::string ymd = P050BornStored(dmy);
  return ValidYMD(ymd) && (ymd.compare(0, 2, "19") == 0 || ymd.compare(0, 2, "20") == 0);
}
// The result refers to keep, so it holds only until keep is assigned again; each use must be
// written out before the next call with the same buffer.
const std::string& Trimmed(std::string& keep, const std::string& t) { return keep = StrTrim(t); }

// The section's notifications and month-13 deductions (the schema allows
// notifications alone).
void YearDeductions(const TP050Section& s, Writer& w, TEFFileLines& out) {
  // The pointers lead into s.Lines and are used only within this call. A month-13 line counts when
  // it has a code or a non-zero sum; with no such line and no notification the element is left out
  // altogether.
  std::vector<const TP050Line*> year;
  for (const TP050Line& l : s.Lines)
    if (StrTrim(l.Month) == "13" && (!StrTrim(l.DeductionCode).empty() || NumStrIsNonZero(StrTrim(l.Deduction))))
      year.push_back(&l);
  if (year.empty() && s.Notices.empty()) return;
  out.WriteTag(6, S("НалВычССИ"_cp), false);
  for (const TP050Line* l : year)
    w.Open(8, S("ПредВычССИ"_cp))
        .Attr(S("КодВычет"_cp), StrTrim(l->DeductionCode))
        .Attr(S("СумВычет"_cp), Money(l->Deduction))
        .Empty();
  for (const TP050Notice& n : s.Notices)
    w.Open(8, S("УведВыч"_cp))
        .Attr(S("КодВидУвед"_cp), n.Type)
        .Attr(S("НомерУвед"_cp), n.Number)
        .Attr(S("ДатаУвед"_cp), DateForm(n.Date))
        .Attr(S("НОУвед"_cp), n.Office)
        .Empty();
  w.Close(6, S("НалВычССИ"_cp));
}

// Sums go out with two decimals and taxes with none. Lines are split by month: "13" goes to
// YearDeductions, the others become income elements.
void Section(const TP050Section& s, Writer& w, TEFFileLines& out) {
  w.Open(4, S("СведДох"_cp)).Attr(S("Ставка"_cp), StrTrim(s.RateText)).Children();
  w.Open(6, S("СумИтНалПер"_cp))
      .Attr(S("СумДохОбщ"_cp), Money(s.Sums[kP050SumFull]))
      .Attr(S("НалБаза"_cp), Money(s.Sums[kP050SumTaxable]))
      .Attr(S("НалИсчисл"_cp), Whole(s.Taxes[kP050TaxCount]))
      .Attr(S("НалУдерж"_cp), Whole(s.Taxes[kP050TaxWithheld]))
      .Attr(S("АвансПлатФикс"_cp), Whole(s.Taxes[kP050TaxAdvance]))
      .Attr(S("НалПеречисл"_cp), Whole(s.Taxes[kP050TaxTransferred]))
      .Attr(S("НалУдержЛиш"_cp), Whole(s.Taxes[kP050TaxExcess]))
      .Attr(S("НалНеУдерж"_cp), Whole(s.Taxes[kP050TaxDebt]))
      .Empty();
  YearDeductions(s, w, out);
  out.WriteTag(6, S("ДохВыч"_cp), false);
  for (const TP050Line& l : s.Lines) {
    const std::string month = StrTrim(l.Month);
    // Already written by YearDeductions; without this skip the deduction would appear twice, once
    // under a month that is not one.
    if (month == "13") continue;
    // A one-digit month gets a leading zero: "9" becomes "09". The start tag stays open here,
    // since the deduction code below decides how it ends.
    w.Open(8, S("СвСумДох"_cp))
        .Attr(S("Месяц"_cp), month.size() < 2 ? "0" + month : month)
        .Attr(S("КодДоход"_cp), StrTrim(l.IncomeCode))
        .Attr(S("СумДоход"_cp), Money(l.Income));
    if (StrTrim(l.DeductionCode).empty()) {
      w.Empty();
      continue;
    }
    w.Children();
    // A pair with neither a code nor a non-zero sum is an unused place and gets no element.
    for (const auto& [code, sum] : P050Deductions(l))
      if (!StrTrim(code).empty() || NumStrIsNonZero(StrTrim(sum)))
        w.Open(10, S("СвСумВыч"_cp)).Attr(S("КодВычет"_cp), StrTrim(code)).Attr(S("СумВычет"_cp), Money(sum)).Empty();
    w.Close(8, S("СвСумДох"_cp));
  }
  w.Close(6, S("ДохВыч"_cp));
  w.Close(4, S("СведДох"_cp));
}

}  // namespace

// On return Файл and Документ are still open, so certificates can follow as their children;
// P050FileTail must be called to close them. Подписант is complete on both ways out.
void P050FileHead(const TI050Use& p, const std::string& fileId, const std::string& dateYMD, const std::string& today,
                  TEFFileLines& out) {
  Writer w(out);
  out.WriteLine("<?xml version =\"1.0\" encoding =\"windows-1251\"?>");
  w.Open(0, S("Файл"_cp))
      .Attr(S("ИдФайл"_cp), fileId)
      .Attr(S("ВерсПрог"_cp), S("УЛМАР: Gorva218A (2019.01.16)"_cp))
      .Attr(S("ВерсФорм"_cp), "5.06")
      .Children();
  const std::string fns = StrTrim(p.FnsK);
  w.Open(2, S("Документ"_cp))
      .Attr(S("КНД"_cp), "1151078")
      .Attr(S("ДатаДок"_cp), DateForm(ValidYMD(dateYMD) ? dateYMD : today))
      .Attr(S("ОтчетГод"_cp), std::to_string(p.Year))
      .Attr(S("Признак"_cp), std::to_string(p.Sign))
      .Attr(S("КодНО"_cp), fns.empty() ? std::string("0000") : fns)
      .Children();
  w.Open(4, S("СвНА"_cp)).Attr(S("ОКТМО"_cp), p.Oktmo).Optional(S("Тлф"_cp), p.Tel).Children();
  // A non-zero payer type is written as a person with a full name, zero as an organisation with a
  // name and КПП.
  const bool person = p.PayerType != 0;
  if (person) {
    w.Open(6, S("СвНАФЛ"_cp)).Attr(S("ИННФЛ"_cp), p.Inn).Children();
    w.Open(8, S("ФИО"_cp))
        .Attr(S("Фамилия"_cp), p.Person[0])
        .Attr(S("Имя"_cp), p.Person[1])
        .Optional(S("Отчество"_cp), p.Person[2])
        .Empty();
    w.Close(6, S("СвНАФЛ"_cp));
  } else {
    w.Open(6, S("СвНАЮЛ"_cp)).Attr(S("НаимОрг"_cp), p.FirmName).Attr(S("ИННЮЛ"_cp), p.Inn).Attr(S("КПП"_cp), p.Kpp);
    // Signs 3 and 4 call for the reorganisation element even when the form is empty;
    // P050FileAgentFaults reports that case, so the walk never gets here with it. Form "0" is
    // written without the successor's ИНН and КПП, and the fault check skips them for "0" as well.
    if (!p.Reorg.empty() || p.Sign == 3 || p.Sign == 4) {
      w.Children();
      w.Open(8, S("СвРеоргЮЛ"_cp)).Attr(S("ФормРеорг"_cp), p.Reorg);
      if (p.Reorg != "0") w.Attr(S("ИННЮЛ"_cp), p.ReorgInn).Attr(S("КПП"_cp), p.ReorgKpp);
      w.Empty();
      w.Close(6, S("СвНАЮЛ"_cp));
    } else {
      w.Empty();
    }
  }
  w.Close(4, S("СвНА"_cp));
  w.Open(4, S("Подписант"_cp)).Attr(S("ПрПодп"_cp), p.Signatory);
  const bool agent = p.Signatory == "2";
  // A person signing for himself is already named in СвНА, so the element ends without children.
  // Otherwise the name comes from Agent for signatory "2" and from Head for an organisation's own
  // signatory.
  if (!agent && person) {
    w.Empty();
    return;
  }
  w.Children();
  const auto& name = agent ? p.Agent : p.Head;
  w.Open(6, S("ФИО"_cp))
      .Attr(S("Фамилия"_cp), name[0])
      .Attr(S("Имя"_cp), name[1])
      .Optional(S("Отчество"_cp), name[2])
      .Empty();
  if (agent) {
    w.Open(6, S("СвПред"_cp)).Attr(S("НаимДок"_cp), p.AgentDoc);
    if (p.AgentType == "1") w.Optional(S("НаимОрг"_cp), p.AgentFirm);
    w.Empty();
  }
  w.Close(4, S("Подписант"_cp));
}

// Closes what P050FileHead left open, the inner element first.
void P050FileTail(TEFFileLines& out) {
  out.WriteTag(2, S("Документ"_cp), true);
  out.WriteTag(0, S("Файл"_cp), true);
}

// An empty correction is written as "00" and an empty status as "1".
void P050FileCertificate(const TP050Card& c, TEFFileLines& out) {
  Writer w(out);
  std::string t;
  const std::string correction = StrTrim(c.Correction);
  w.Open(2, S("НДФЛ-2"_cp))
      .Attr(S("НомСпр"_cp), StrTrim(c.Number))
      .Attr(S("НомКорр"_cp), correction.empty() ? std::string("00") : correction)
      .Children();
  w.Open(4, S("ПолучДох"_cp))
      .Optional(S("ИННФЛ"_cp), Trimmed(t, c.Inn))
      .Attr(S("Статус"_cp), c.Status.empty() ? std::string("1") : c.Status)
      .Attr(S("ДатаРожд"_cp), StrTrim(c.Born))
      .Attr(S("Гражд"_cp), StrTrim(c.Citizen))
      .Children();
  w.Open(6, S("ФИО"_cp))
      .Attr(S("Фамилия"_cp), StrTrim(c.Surname))
      .Attr(S("Имя"_cp), StrTrim(c.Name))
      .Optional(S("Отчество"_cp), Trimmed(t, c.Patronymic))
      .Empty();
  w.Open(6, S("УдЛичнФЛ"_cp))
      .Attr(S("КодУдЛичн"_cp), StrTrim(c.DocCode))
      .Attr(S("СерНомДок"_cp), StrTrim(c.DocNumber))
      .Empty();
  w.Close(4, S("ПолучДох"_cp));
  // Correction "99" carries no income sections; P050FileCardFaults stops before the sections for
  // the same value, and the two tests must stay alike.
  if (correction != "99")
    for (const auto& s : c.Sections) Section(*s, w, out);
  w.Close(2, S("НДФЛ-2"_cp));
}

// Collects every fault instead of stopping at the first; an empty result means the head may be
// written.
std::vector<std::string> P050FileAgentFaults(const TI050Use& p) {
  std::vector<std::string> f;
  const auto say = [&](std::string_view text) { f.push_back(S("  Ошибка! "_cp) + S(text)); };
  const std::string oktmo = StrTrim(p.Oktmo);
  if (!Digits(oktmo, 8) && !Digits(oktmo, 11)) say(S("Неверно указан ОКТМО ("_cp) + oktmo + ")");
  if (p.PayerType != 0) {
    if (!Digits(StrTrim(p.Inn), 12)) say(S("Неверно указан ИНН налогового агента ("_cp) + p.Inn + ")");
  } else {
    if (!Digits(StrTrim(p.Inn), 10)) say(S("Неверно указан ИНН налогового агента ("_cp) + p.Inn + ")");
    if (!Kpp(StrTrim(p.Kpp))) say(S("Неверно указан КПП налогового агента ("_cp) + p.Kpp + ")");
    if (!p.Reorg.empty() && p.Reorg != "0") {
      if (!Digits(StrTrim(p.ReorgInn), 10))
        say(S("Неверно указан ИНН реорганизованной организации ("_cp) + p.ReorgInn + ")");
      if (!Kpp(StrTrim(p.ReorgKpp))) say(S("Неверно указан КПП реорганизованной организации ("_cp) + p.ReorgKpp + ")");
    }
    if ((p.Sign == 3 || p.Sign == 4) && p.Reorg.empty()) say("Не указана форма реорганизации"_cp);
  }
  return f;
}

std::vector<std::string> P050FileCardFaults(const TP050Card& c) {
  std::vector<std::string> f;
  const auto say = [&](std::string_view text) { f.push_back(S("  Ошибка! "_cp) + S(text)); };
  const std::string inn = StrTrim(c.Inn), number = StrTrim(c.Number);
  if (!inn.empty() && !Digits(inn, 12)) say(S("ИНН не из 12 цифр ("_cp) + inn + ")");
  // The length is limited to 1 to 10 separately, because Digits called with the text's own size
  // tests only the characters.
  if (number.empty() || number.size() > 10 || !Digits(number, number.size()))
    say(S("Неверен номер справки ("_cp) + number + ")");
  if (!SchemaDate(StrTrim(c.Born))) say(S("Неверна дата рождения ("_cp) + c.Born + ")");
  if (!Digits(StrTrim(c.DocCode), 2)) say("Не указан код документа"_cp);
  if (StrTrim(c.DocNumber).empty()) say("Не указаны серия и номер документа"_cp);
  if (!Digits(StrTrim(c.Citizen), 3)) say("Не указано гражданство"_cp);
  if (StrTrim(c.Correction) == "99") return f;
  for (std::size_t i = 0; i < c.Sections.size(); ++i) {
    const TP050Section& s = *c.Sections[i];
    const std::string head = S("Раздел "_cp) + std::to_string(i + 1) + ": ";
    // The flags gather over all lines of the section, so each message appears at most once per
    // section however many lines share the fault.
    bool income = false, negative = false, empty = false, codes = false, notices = false;
    for (const TP050Line& l : s.Lines) {
      const bool year = StrTrim(l.Month) == "13";
      income = income || !year;
      negative = negative || Negative(l.Income);
      codes = codes || (!year && StrTrim(l.IncomeCode).size() != 4);
      for (const auto& [code, sum] : P050Deductions(l)) {
        // This c is the deduction code and hides the card c inside the loop.
        const std::string c = StrTrim(code);
        negative = negative || Negative(sum);
        empty = empty || (c.empty() && NumStrIsNonZero(StrTrim(sum)));
        codes = codes || (!c.empty() && c.size() != 3);
      }
    }
    // The size test comes first, so Type[0] is read only when there is exactly one character.
    for (const TP050Notice& n : s.Notices)
      notices = notices || n.Type.size() != 1 || n.Type[0] < '1' || n.Type[0] > '3' || n.Number.empty() ||
                n.Number.size() > 20 || !Digits(n.Office, 4) || !SchemaDate(DateForm(n.Date));
    const std::string rate = StrTrim(s.RateText);
    if (!Digits(rate, 1) && !Digits(rate, 2)) say(head + S("Не указана ставка"_cp));
    if (codes) say(head + S("Неверный код дохода или вычета"_cp));
    if (notices) say(head + S("Неверно заполнено уведомление"_cp));
    // The section's totals feed the same flag as its lines, so both loops must run before negative
    // is reported.
    for (const std::string& v : s.Sums) negative = negative || Negative(v);
    for (const std::string& v : s.Taxes) negative = negative || Negative(v);
    if (!income) say(head + S("Нет ни одной строки дохода за месяц"_cp));
    if (negative) say(head + S("Обнаружена отрицательная сумма"_cp));
    if (empty) say(head + S("Вычет без кода с ненулевой суммой"_cp));
  }
  return f;
}

bool TP050FileWalk::Run(const TI050Use& p, const std::string& fileId, const std::string& dateYMD,
                        const std::string& today, const std::vector<std::string>& rowKeys, TEFFileLines& out) {
  // Calls Done on every way out of Run, the early return for agent faults included. It refers to
  // the member, so the walk must outlive the call.
  struct Over {
    const std::function<void()>& done;
    ~Over() {
      if (done) done();
    }
  } over{Done};
  // Tested before anything is written, so out is untouched when this fails. Errors rises by one
  // however many faults are listed.
  const auto agent = P050FileAgentFaults(p);
  if (!agent.empty()) {
    Messages.push_back(S("  Данные налогового агента:"_cp));
    Messages.insert(Messages.end(), agent.begin(), agent.end());
    ++Errors;
    return false;
  }
  P050FileHead(p, fileId, dateYMD, today, out);
  std::set<std::string> seen;
  const std::string rows = std::to_string(rowKeys.size());
  for (std::size_t row = 0; row < rowKeys.size(); ++row) {
    if (Progress)
      Progress(std::to_string(row + 1) + "/" + rows + S(" Ошибок:"_cp) + std::to_string(Errors) + S(" Сообщений:"_cp) +
               std::to_string(Warnings));
    if (Stop && Stop()) {
      Stopped = true;
      break;
    }
    const std::string& key = rowKeys[row];
    // Marked before reading, so a repeated key that cannot be read is also reported just once.
    // Skipped rows still count in the progress total.
    if (!seen.insert(key).second) continue;
    const std::unique_ptr<TP050Card> card = Read ? Read(key) : nullptr;
    if (!card) {
      Messages.push_back(S("  Ошибка! Справка (К="_cp) + key + S(") не прочитана"_cp));
      ++Errors;
      continue;
    }
    if (Log) Log("    (" + card->Number + ") " + card->Surname + " " + card->Name + " " + card->Patronymic);
    TP050CheckResult r;
    // Check takes the card by non-const reference, so it runs first, and the fault test and the
    // writer see the card as Check leaves it.
    if (Check) Check(*card, r);
    const auto faults = P050FileCardFaults(*card);
    // Errors from Check are counted but do not keep a certificate out; only schema faults do. A
    // card with a check error and no faults, when GoOn agrees, adds one to both Errors and
    // Written.
    const bool error = r.FirstError != 0 || !faults.empty(), warning = r.FirstWarning != 0;
    if (!faults.empty()) {
      // The heading is added only when Check left no lines, so the faults always stand under some
      // text.
      if (r.Lines.empty()) r.Lines.push_back(S("Справка ("_cp) + StrTrim(card->Number) + ") " + card->FullName());
      r.Lines.insert(r.Lines.end(), faults.begin(), faults.end());
    }
    Messages.insert(Messages.end(), r.Lines.begin(), r.Lines.end());
    // The bools add 0 or 1, so the totals count certificates, not messages.
    Errors += error;
    Warnings += warning;
    // A refusal ends the walk before this card is written, even if it has no schema faults.
    // Without GoOn the walk carries on.
    if (error && GoOn && !GoOn(Messages)) {
      Broken = true;
      break;
    }
    if (faults.empty()) {
      P050FileCertificate(*card, out);
      ++Written;
    }
    if (Stop && Stop()) {
      Stopped = true;
      break;
    }
  }
  // Written after a stop or a refusal too, so the elements are closed. The result can then still
  // be true; only Stopped and Broken tell that the walk was cut short.
  P050FileTail(out);
  return Written > 0;
}

// Reads just the code field of each record to map it to its block position; emplace keeps the
// first record when a code repeats. books and job are held by reference and must outlive this
// object.
TP050FileRecords::TP050FileRecords(const std::string& file, TP050Books& books, TP050Job& job)
    : books_(books), job_(job), base_(std::make_unique<TQzBase>()) {
  base_->Assign(file);
  opened_ = base_->BaseOpen();
  if (!opened_ || !base_->RecordGo(1)) return;
  while (base_->RecordNext())
    if (base_->RecordReadSome(kQzFieldCode, true))
      starts_.emplace(base_->FieldGet(kQzFieldCode, ""), base_->BlockPos());
}

TP050FileRecords::~TP050FileRecords() { Close(); }

// Can be called repeatedly: the flag lets the file be closed once, and the destructor comes
// through here again after an early Close.
void TP050FileRecords::Close() {
  if (opened_) base_->BaseClose();
  opened_ = false;
}

std::unique_ptr<TP050Card> TP050FileRecords::Read(const std::string& key) {
  const auto at = starts_.find(key);
  // The order matters: the position is used only after the key was found in an open file. The code
  // is compared again after reading, so a record that no longer carries the key gives null rather
  // than another person's card.
  if (!opened_ || at == starts_.end() || !base_->BlockGo(at->second) || !base_->RecordRead() ||
      base_->FieldGet(kQzFieldCode, "") != key)
    return nullptr;
  auto card = std::make_unique<TP050Card>(books_);
  job_.CardLoad(*base_, *card);
  return card;
}
