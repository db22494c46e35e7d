/*
 * Builds the XML register as a list of lines and drives the window that saves them.
 * RegisterGenerate loads the employer settings, fixes the file name, collects the matching sheets,
 * then looks up only the persons those sheets name. A TRowWriter turns each sheet, its person if
 * found and the settings into one ROW. The sheet and personnel maps hold trimmed text, and a
 * missing field reads as blank, so the row code tests for empty strings throughout. In the window,
 * Generate must run before the save methods, because it sets the FileNameXml they use.
 */
#include "modules/Brenik16a/MainXml.h"

#include <map>
#include <set>
#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/Brenik16a/MainUse.h"
#include "modules/common/settings/IniDUse.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace brenik16 {

namespace ui = plat::ui;

namespace {

// An empty text passes, so a caller for whom blank is not a number tests for that first, as Write
// does with the reason.
bool Digits(std::string_view t) {
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Returns the three parts joined unchanged, or empty if they form no calendar date. February gains
// a day in leap years: 29.02.2024 gives 2024-02-29, while 29.02.2023 fails because 29 exceeds 28.
// Of the century years only those divisible by 400 are leap.
std::string IsoDate(std::string_view y, std::string_view m, std::string_view d) {
  if (!Digits(y) || !Digits(m) || !Digits(d)) return "";
  const int year = TextToInt(y), month = TextToInt(m), day = TextToInt(d);
  if (year <= 0 || month < 1 || month > 12 || day < 1) return "";
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return "";
  return std::string(y) + "-" + std::string(m) + "-" + std::string(d);
}

// Characters from..to (1-based) of a text, as far as it reaches.
std::string Cut(std::string_view t, std::size_t from, std::size_t to) {
  // Without this test substr would throw when the start lies beyond the end. Cut("20240315", 5, 6)
  // takes two characters from offset 4 and gives "03"; a text that ends inside the range gives
  // what it has.
  if (t.size() < from) return "";
  return std::string(t.substr(from - 1, to - from + 1));
}

// The person's fields the register writes.
constexpr std::string_view kPersonCodes[] = {
    "ФПФН"_cp, "ФИНН"_cp, "ФФ"_cp,  "ФИ"_cp,  "ФО"_cp, "ФС"_cp,  "ФМ"_cp,  "ФМс"_cp, "ФМн"_cp, "ФМд"_cp, "ФМв"_cp,
    "РР"_cp,   "РЙ"_cp,   "РГ"_cp,  "РП"_cp,  "РУ"_cp, "РРН"_cp, "РРС"_cp, "РЙН"_cp, "РЙС"_cp, "РГН"_cp, "РГС"_cp,
    "РПН"_cp,  "РПС"_cp,  "РУН"_cp, "РУС"_cp, "РД"_cp, "РО"_cp,  "РК"_cp,  "РИ"_cp,  "РСН"_cp, "ФДр"_cp, "ФП"_cp};

using TFields = std::map<std::string, std::string, std::less<>>;

// The cards of the wanted persons, each the first of its key, read in one
// pass over the personnel file.
std::map<std::string, TFields> PersonsRead(const std::string& path, const std::set<std::string>& wanted) {
  std::map<std::string, TFields> persons;
  // With no keys to look for, the personnel file is not opened at all.
  if (wanted.empty()) return persons;
  TQzBase b;
  b.Assign(path);
  // a missing file is no question: the cases go without their persons
  if (!b.Exists() || !b.BaseOpen()) return persons;
  const std::string key("К"_cp);
  if (b.RecordGo(1))
    while (b.RecordNext()) {
      if (!b.RecordRead()) continue;
      const std::string k = StrTrim(b.FieldGet(key, ""));
      // The second test lets the first card of a key win; later cards with the same key are passed
      // over.
      if (!wanted.count(k) || persons.count(k)) continue;
      TFields& f = persons[k];
      // Every listed code gets an entry, blank if the card lacks it. A code that TRowWriter asks
      // for through P must stand in kPersonCodes, or it reads as blank for everyone.
      for (std::string_view code : kPersonCodes) f[std::string(code)] = StrTrim(b.FieldGet(code, ""));
    }
  b.BaseClose();
  return persons;
}

// The sheets of the register number, every field trimmed, in file order.
std::vector<TFields> CasesRead(const std::string& path, const std::string& number, bool& opened) {
  std::vector<TFields> cases;
  TQzBase b;
  b.Assign(path);
  // Lets the caller tell a base that did not open from one that opened but held no matching sheet;
  // both return an empty list.
  opened = b.Exists() && b.BaseOpen();
  if (!opened) return cases;
  const std::string nom("РеНМ"_cp);
  if (b.RecordGo(1))
    while (b.RecordNext()) {
      if (!b.RecordRead()) continue;
      // The compare is on trimmed text, not on numeric value, so "07" does not match "7". An empty
      // number selects the sheets whose own number is blank, which is how a register not yet
      // numbered gets its cases.
      if (StrTrim(b.FieldGet(nom, "")) != number) continue;
      TFields f;
      // the first value of each field
      for (bool more = b.FieldFirst(); more; more = b.FieldNext())
        f.try_emplace(b.FieldCodeGet(), StrTrim(b.FieldValueGet()));
      cases.push_back(std::move(f));
    }
  b.BaseClose();
  return cases;
}

// Returns a reference into the map, or to one static empty string when the code is absent, so the
// result stays valid as long as the map does.
const std::string& Of(const TFields& f, std::string_view code) {
  static const std::string empty;
  auto it = f.find(code);
  return it == f.end() ? empty : it->second;
}

// Writes the elements of one ROW. It keeps references to the output, the sheet and the settings
// and a pointer to the person, so these must outlive it; RegisterGenerate uses it as a temporary
// within one statement. A null person means no card was found, and P then yields blanks.
class TRowWriter {
 public:
  TRowWriter(TEFFileLines& out, const TFields& sheet, const TFields* person, const TDatabaseIni& ini)
      : out_(out), s_(sheet), p_(person), ini_(ini) {}

  void Write(const std::string& batch);

 private:
  std::string S(std::string_view code) const { return Of(s_, code); }
  std::string P(std::string_view code) const { return p_ ? Of(*p_, code) : std::string(); }
  std::string I(std::string_view code) const { return ini_.Text(code); }
  // For sheet dates only, which are DD.MM.YYYY. Personnel dates are YYYYMMDD and go through
  // RegisterYmd instead; swapping the two gives blanks, since each accepts only its own length.
  std::string D(std::string_view code) const { return RegisterDmy(S(code)); }
  // Writes the element even when the value is blank. Use Set where a blank value should leave the
  // element out.
  void E(std::string_view name, std::string_view value) { out_.WriteElement(4, name, value); }
  void Set(std::string_view name, std::string_view value) {
    if (!value.empty()) E(name, value);
  }
  // The address part of region, district, city, settlement or street.
  std::string Part(std::string_view name, std::string_view abbrev) const {
    // A found person with both fields blank gives a single space, which the callers compare with
    // to skip the part. With no person the result is an empty string, which that comparison does
    // not skip.
    return p_ ? P(name) + " " + P(abbrev) : std::string();
  }

  TEFFileLines& out_;
  const TFields& s_;
  const TFields* p_;
  const TDatabaseIni& ini_;
};

// Writes the elements in a fixed order, with the blocks chosen by the document type, so a new
// element belongs at its place in the sequence. `batch` is the file name and row number that
// identify the row.
void TRowWriter::Write(const std::string& batch) {
  const std::string reason = S("ПРЧ"_cp);
  // A blank or non-numeric reason becomes -1, for which RegisterType returns 0. DOC_TYPE is then
  // empty and the blocks tied to a type are left out.
  const int type = RegisterType(!reason.empty() && Digits(reason) ? TextToInt(reason) : -1);
  const bool t12 = type == 1 || type == 2, t5 = type == 5, t45 = type == 4 || type == 5;
  // Stays 0 outside types 1 and 2, which also keeps `care` false there, so the SERV elements
  // cannot appear for other types.
  const int incapacity = t12 ? TextToInt(S("БЛКДнз"_cp)) : 0;
  const bool care = incapacity == 9 || (incapacity >= 12 && incapacity <= 15);
  const int other = TextToInt(S("ИНОЕнз"_cp));
  const bool found = p_ != nullptr;

  const std::string parts[5] = {Part("РРН"_cp, "РРС"_cp), Part("РЙН"_cp, "РЙС"_cp), Part("РГН"_cp, "РГС"_cp),
                                Part("РПН"_cp, "РПС"_cp), Part("РУН"_cp, "РУС"_cp)};
  // The five codes are joined as they stand, without padding, so a blank or short code shortens
  // the result.
  const std::string kladr = found ? "#" + P("РР"_cp) + P("РЙ"_cp) + P("РГ"_cp) + P("РП"_cp) + P("РУ"_cp) + "00"
                                  : std::string();
  std::string address;
  if (found) {
    // The first two fields go in even when blank; the rest only when filled. With "643", "101000",
    // a part "Москва г" and house "5" the line reads "643, 101000, Москва г, дом 5".
    address = P("РСН"_cp) + ", " + P("РИ"_cp);
    for (const std::string& part : parts)
      if (part != " ") address += ", " + part;
    if (!P("РД"_cp).empty()) address += std::string(", дом "_cp) + P("РД"_cp);
    if (!P("РО"_cp).empty()) address += std::string(", корпус "_cp) + P("РО"_cp);
    if (!P("РК"_cp).empty()) address += std::string(", квартира "_cp) + P("РК"_cp);
  }

  E("BATCH_NO", batch);
  E("TYPE_INFO", "0");
  E("DOC_TYPE", type ? IntToText(type) : "");
  E("DOC_DT1", D("ДСРХ"_cp));
  if (found) {
    std::string snils = P("ФПФН"_cp);
    // Strips the separators so that only the number remains: "112-233-445 95" becomes
    // "11223344595".
    std::erase_if(snils, [](char c) { return c == '-' || c == ' '; });
    E("SNILS", snils);
    E("INN_PERSON", P("ФИНН"_cp));
    E("SURNAME", P("ФФ"_cp));
    E("NAME", P("ФИ"_cp));
    E("PATRONIMIC", P("ФО"_cp));
    E("RESIDENT_FLAG", P("ФС"_cp));
    E("ID_TYPE", P("ФМ"_cp));
    E("ID_NO", P("ФМс"_cp) + " " + P("ФМн"_cp));
    E("ID_DT", RegisterYmd(P("ФМд"_cp)));
    E("ID_DEPT", P("ФМв"_cp));
    E("ADDR_KLADR", kladr);
    for (int i = 0; i < 5; ++i)
      if (parts[i] != " ") E("ADDR_A" + std::to_string(i + 1), parts[i]);
    Set("ADDR_HOUSE", P("РД"_cp));
    Set("ADDR_BUILDING", P("РО"_cp));
    Set("ADDR_FLAT", P("РК"_cp));
    E("POST_INDEX", P("РИ"_cp));
  }
  E("OWNER_FLAG", "1");
  E("PAYMENT_TYPE", "1");
  E("ACCOUNT_BIC", S("РеБИК"_cp));
  E("ACCOUNT_NAME", S("РеБНК"_cp));
  E("ACCOUNT", S("РеСЧТ"_cp));
  // From here the address is written again outside the `found` block. Without a person the ADDR2
  // elements still appear, but empty, including all five ADDR2_A parts; house, building and flat
  // are dropped by Set.
  E("ADDR2", address);
  E("ADDR2_KLADR", kladr);
  for (int i = 0; i < 5; ++i)
    if (parts[i] != " ") E("ADDR2_A" + std::to_string(i + 1), parts[i]);
  Set("ADDR2_HOUSE", P("РД"_cp));
  Set("ADDR2_BUILDING", P("РО"_cp));
  Set("ADDR2_FLAT", P("РК"_cp));
  E("POST_INDEX2", P("РИ"_cp));
  E("EMPLOYER", I("ПРД"_cp));
  E("EMPL_FLAG", "1");
  E("EMPL_OGRN", I("ОГРН"_cp));
  E("EMPL_REG_NO", I("РНСХ"_cp));
  E("EMPL_PARENT_NO", I("ПОД"_cp));
  E("EMPL_KPP", I("КПП"_cp));
  E("EMPL_INN", I("ИНН"_cp));
  E("APPROVE1", I("ФДР"_cp));
  E("APPROVE1_ROLE", I("ДДР"_cp));
  E("APPROVE2", I("ФЗП"_cp));
  E("BASE_CALC_DAYS", S("ТБ1"_cp));
  long double base = 0;
  // Adds all four amounts, although only the first two are also written singly below.
  for (std::string_view code : {"СУМ1"_cp, "СУМ2"_cp, "СУМ3"_cp, "СУМ4"_cp}) base += TextToNum(S(code));
  E("BASE_AVG_SAL", NumToText(2, base));
  if (t5) {
    E("AVG_SAL", "0");
    E("MULTPATR", "0");
  }
  E("BASE_AVG_DAILY_SAL", S("СрДн"_cp));
  E("YEAR_CHANGE_FLAG", "0");
  // Takes the year straight from the DD.MM.YYYY text: "15.03.2024" gives 2024, so YEAR1 is 2022
  // and YEAR2 is 2023.
  const int year = TextToInt(Cut(S("ДНБ"_cp), 7, 10));
  E("YEAR1", IntToText(year - 2));
  E("YEAR2", IntToText(year - 1));
  // The pair is crossed: СУМ2 fills BASE_SUM1 and СУМ1 fills BASE_SUM2.
  E("BASE_SUM1", S("СУМ2"_cp));
  E("BASE_SUM2", S("СУМ1"_cp));
  E("KF_REG", S("РРП"_cp));
  E("KF_SHORT_DAY", "1.00");
  if (t5) {
    E("CALC_MH_PERIOD_START", D("ДНБ"_cp));
    E("CALC_MH_PERIOD_FINISH", D("ДКБ"_cp));
  }
  if (t12) {
    E("INSUR_YY", S("РеСТР"_cp));
    E("INSUR_MM", S("РеСММ"_cp));
  }
  Set("NOT_INSUR_YY", S("РеНЕСТР"_cp));
  Set("NOT_INSUR_MM", S("РеНЕСММ"_cp));
  if (t12) {
    E("LN_CODE", S("РеНБЛ"_cp));
    E("PRIMARY_FLAG", "1");
    E("DUPLICATE_FLAG", "0");
    E("LN_DATE", D("РеДБЛ"_cp));
    E("LPU_NAME", S("БЛИ"_cp));
    E("LPU_OGRN", S("БЛОГРН"_cp));
  }
  E("BIRTHDAY", RegisterYmd(P("ФДр"_cp)));
  // The code is turned round: "1" becomes "0" and any other value, a blank one included, becomes
  // "1". Only a missing person leaves the element empty.
  E("GENDER", found ? (P("ФП"_cp) == "1" ? "0" : "1") : "");
  if (t12) {
    E("REASON1", S("БЛКДнз"_cp));
    Set("REASON2", S("БЛДДнз"_cp));
    Set("REASON3", S("БЛКИнз"_cp));
    Set("PARENT_CODE", S("БЛСВМ"_cp));
    Set("DATE1", D("БЛДТ1"_cp));
    Set("DATE2", D("БЛДТ2"_cp));
    Set("VOUCHER_NO", S("БЛПУТ"_cp));
    Set("VOUCHER_OGRN", S("БЛНИИ"_cp));
  }
  if (care) {
    E("SERV1_AGE", S("УЛТ1"_cp));
    E("SERV1_MM", S("УМС1"_cp));
    E("SERV1_RELATION_CODE", S("УКД1нз"_cp));
    E("SERV1_FIO", S("УФИО1"_cp));
    // The second carer's age decides whether the whole second group is written.
    if (!S("УЛТ2"_cp).empty()) {
      E("SERV2_AGE", S("УЛТ2"_cp));
      E("SERV2_MM", S("УМС2"_cp));
      E("SERV2_RELATION_CODE", S("УКД2нз"_cp));
      E("SERV2_FIO", S("УФИО2"_cp));
    }
  }
  if (type == 2) E("PREGN12W_FLAG", S("ПНУЧ"_cp));
  // the hospital pair once: always for a care code, else for an illness with a start
  if (care || (type == 1 && !D("ХСП1"_cp).empty())) {
    E("HOSPITAL_DT1", D("ХСП1"_cp));
    E("HOSPITAL_DT2", D("ХСП2"_cp));
  }
  if (!S("НЗШБ"_cp).empty()) {
    E("HOSPITAL_BREACH_CODE", S("НЗШБ"_cp));
    E("HOSPITAL_BREACH_DT", D("ДТШБ"_cp));
  }
  if (t12 && S("ВЫХРБ"_cp).empty()) E("MSE_RESULT", IntToText(other));
  if (t12)
    for (int n = 1; n <= 3; ++n) {
      // The field and element names are built from the number: for 2, ДНГП2 feeds TREAT2_DT1 and
      // ДКТР2Д feeds TREAT2_DOCTOR2_ROLE. A period without a valid start date is skipped, but the
      // following ones are still tried.
      const std::string k = std::to_string(n), prefix = "TREAT" + k + "_";
      const std::string from = D(std::string("ДНГП"_cp) + k);
      if (from.empty()) continue;
      E(prefix + "DT1", from);
      E(prefix + "DT2", D(std::string("ДКГП"_cp) + k));
      E(prefix + "DOCTOR_ROLE", S(std::string("ДКТР"_cp) + k));
      E(prefix + "DOCTOR", S(std::string("ДКФИ"_cp) + k));
      const std::string second = S(std::string("ДКТР"_cp) + k + std::string("Д"_cp));
      if (second.empty()) continue;
      E(prefix + "DOCTOR2_ROLE", second);
      E(prefix + "CHAIRMAN_VK", S(std::string("ДКФИ"_cp) + k + std::string("Д"_cp)));
    }
  // One code steers several elements: 32, 33, 34 and 36 add this date, and 31 adds NEXT_LN_CODE
  // below.
  if (t12 && (other == 32 || other == 33 || other == 34 || other == 36)) E("OTHER_STATE_DT", D("ИНДТ"_cp));
  if (t12) Set("RETURN_DATE_LPU", D("ВЫХРБ"_cp));
  if (t12 && other == 31) E("NEXT_LN_CODE", S("НВБЛ"_cp));
  E("CALC_METHOD", "1");
  Set("RETURN_DATE_EMPL", D("РеРБТ"_cp));
  if (type == 1) E("FSS_PAYMENT_FLAG", "1");
  if (t12) {
    E("DT1", D("ФСНБ"_cp));
    E("DT2", D("ФСКБ"_cp));
  }
  Set("EMPL_PAYMENT", S("СМ2"_cp));
  E("FSS_PAYMENT", S("СМФ"_cp));
  E("PAYMENT", S("НЧСВСЕ"_cp));
  if (t5) {
    E("CERT_NO", S("ССРЖ"_cp) + " " + S("НСРЖ"_cp));
    E("CERT_DT", D("ДСРЖ"_cp));
  }
  if (t45) {
    E("CERT_BR", D("ПСДр"_cp));
    E("CERT_SURNAME", S("ФМЛШ"_cp));
    E("CERT_NAME", S("ИМЛШ"_cp));
    E("CERT_PATRONIMIC", S("ОМЛШ"_cp));
  }
  if (t5) {
    E("CHILD_SER", S("ОЧРД"_cp));
    E("MH_OUT", S("ЛИШМ"_cp));
    E("HOLID_ORD_NO", S("ПРКЗ"_cp));
    E("HOLID_ORD_DT", D("ПРКЗД"_cp));
    E("HOLID_DT_ST", D("ДНБ"_cp));
    E("HOLID_DT_FN", D("ДКБ"_cp));
    if (TextToInt(S("ОЧРД"_cp)) > 1) {
      E("OTHER_CHILD_FLAG_BR", "1");
      E("OTHER_CHILD_FLAG_DT", "0");
    }
    // The same two fields hold the reference for either parent; ПАМА decides whether they go out
    // as the father's (1) or the mother's (2).
    if (S("ПАМА"_cp) == "1") {
      E("REF_NPAY_FATHER_NO", S("ПАМАНМ"_cp));
      E("REF_NPAY_FATHER_DT", D("ПАМАДТ"_cp));
    }
    if (S("ПАМА"_cp) == "2") {
      E("REF_NPAY_MOTHER_NO", S("ПАМАНМ"_cp));
      E("REF_NPAY_MOTHER_DT", D("ПАМАДТ"_cp));
    }
  }
  // Type 3 writes the reference in every case, type 2 only when ПНУЧ, also written as
  // PREGN12W_FLAG, equals 1.
  if (type == 3 || (type == 2 && TextToInt(S("ПНУЧ"_cp)) == 1)) {
    E("REF_12WEEK_NO", S("РеБЕР"_cp));
    E("REF_12WEEK_DT", D("РеДБЕР"_cp));
  }
}

}  // namespace

// Cuts by position and does not look at the separators: "05.03.2024" gives "2024-03-05".
std::string RegisterDmy(std::string_view d) {
  if (d.size() != 10) return "";
  return IsoDate(d.substr(6, 4), d.substr(3, 2), d.substr(0, 2));
}

std::string RegisterYmd(std::string_view d) {
  if (d.size() != 8) return "";
  return IsoDate(d.substr(0, 4), d.substr(4, 2), d.substr(6, 2));
}

// The table is indexed by the reason: 0 to 2 share type 1, 3 gives 2, 4 gives 5, 5 gives 4 and 6
// gives 3. If kReasonCount grows, extend the table too, since entries left out become 0.
int RegisterType(int reason) {
  static constexpr int kTypes[kReasonCount] = {1, 1, 1, 2, 5, 4, 3};
  return reason >= 0 && reason < kReasonCount ? kTypes[reason] : 0;
}

// A chosen register keeps its own number and date: "12" of "05.03.2024" ends in "2024_03_05_12".
// With a blank number the next one after NomMax is taken with today's date, so a NomMax of "12"
// ends in "_13".
std::string RegisterFileName(const TRegisterRun& run, std::string_view regNo) {
  std::string number, date;
  if (!run.NomR.empty()) {
    number = run.NomR;
    date = Cut(run.DateR, 7, 10) + "_" + Cut(run.DateR, 4, 5) + "_" + Cut(run.DateR, 1, 2);
  } else {
    number = IntToText(TextToInt(run.NomMax) + 1);
    date = run.Today;
  }
  return "E_" + std::string(regNo) + "_" + date + "_" + number;
}

void RegisterGenerate(const TRegisterRun& run, TEFFileLines& out, std::string& fileName) {
  TDatabaseIni ini;
  ini.SetFileName(run.FileIni);
  // A missing or unreadable settings file does not stop the register; the settings are cleared and
  // the employer fields come out blank.
  if (run.FileIni.empty() || !ini.LoadExisting() || ini.Unreadable()) ini.Clear();
  // Must come before the rows, because each BATCH_NO starts with this name.
  fileName = RegisterFileName(run, ini.Text("РНСХ"_cp));
  out.WriteLine("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
  out.TagOpen(0, "ROWSET");
  out.TagAttr(0, "version", "1.7.3");
  out.TagAttr(0, "software", "Orvel_QzBase");
  out.TagAttr(0, "version_software", "1.0");
  out.TagAttr(0, "author", ini.Text("ФДР"_cp));
  out.TagAttr(0, "phone", "(" + ini.Text("КТЛ"_cp) + ") " + ini.Text("ТЛФ"_cp));
  out.TagAttr(0, "email", "");
  out.TagAttr(0, "EMPL_KPP", ini.Text("КПП"_cp));
  out.TagAttr(0, "EMPL_INN", ini.Text("ИНН"_cp));
  out.TagAttr(0, "EMPL_OGRN", ini.Text("ОГРН"_cp));
  out.TagAttr(0, "EMPL_REG_NO", ini.Text("РНСХ"_cp));
  out.TagClose(0, "");
  bool opened = false;
  const std::vector<TFields> cases = CasesRead(run.FileBase, run.NomR, opened);
  std::set<std::string> wanted;
  // The sheets have to be read first, as they supply the keys. The set merges repeats, so a person
  // with several sheets is looked up once.
  for (const TFields& c : cases) wanted.insert(Of(c, kKod));
  const std::map<std::string, TFields> persons = PersonsRead(run.FilePers, wanted);
  int row = 1;
  for (const TFields& c : cases) {
    out.WriteTag(2, "ROW", false);
    auto person = persons.find(Of(c, kKod));
    // The pointer leads into `persons`, which is not changed during the loop. Rows count from 1,
    // so the first batch is the file name followed by ":1".
    TRowWriter(out, c, person == persons.end() ? nullptr : &person->second, ini).Write(fileName + ":" + IntToText(row));
    out.WriteTag(2, "ROW", true);
    ++row;
  }
  out.WriteTag(0, "ROWSET", true);
}

// ---- The window ----

TMainXmlFile::TMainXmlFile(ui::Component* owner) : TFormEFFile(owner) {
  SetName("MainXmlFile");
  MemoFile->SetReadOnly(true);
}

void TMainXmlFile::ProgressReset() {
  TFormEFFile::ProgressReset();
  GaugeProgress->SetMaxValue(7);
}

void TMainXmlFile::Generate() {
  LabelProgress->SetCaption("Общие сведения служебной части"_cp);
  // The values are matched to the struct by position and are all strings, so reordering the
  // members of TRegisterRun would swap them without a compile error.
  TRegisterRun run{NomR, DateR, NomMax, FileBase, FilePers, FileIni, ""};
  const std::string today = DateTodayYMD();
  run.Today = Cut(today, 1, 4) + "_" + Cut(today, 5, 6) + "_" + Cut(today, 7, 8);
  RegisterGenerate(run, *this, FileNameXml);
}

// The dialog settings follow the base call so that they have the last word over it.
void TMainXmlFile::SaveFolderReset() {
  TFormEFFile::SaveFolderReset();
  SaveDialog1->Filter = "(*.xml) Файлы отчетности|*.xml|(*.*) Все файлы|*.*"_cp;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->InitialDir.clear();
  SaveDialog1->FileName = FileNameXml + ".xml";
}

void TMainXmlFile::SaveAsAsk() {
  // The name contains the registration number from the settings and the chosen register number, so
  // it may hold characters that do not fit a file name.
  if (!QzNameFromDataPlain(FileNameXml + ".xml")) {
    MsgCancel("Внимание!"_cp, "Закрыть"_cp,
              std::string("\rПроизошла ошибка записи файла:\r\""_cp) + EFNameShown(FileNameXml + ".xml") +
                  std::string("\"!\r\rПовторите попытку после устранения причин.\r"_cp));
    return;
  }
  TFormEFFile::SaveAsAsk();
}

void TMainXmlFile::DoSavePrepare(plat::StringList& list) {
  list.Clear();
  for (int i = 0; i < Lines.Count(); ++i)
    list.Add((i == 0 ? std::string("\xEF\xBB\xBF") : std::string()) + plat::Cp1251ToUtf8(Lines[i]));
}

void TMainXmlFile::BitBtnSaveClick(ui::Object* sender) {
  BitBtnSave->SetEnabled(false);
  // Runs when the method is left, by an exception too, so the button cannot stay disabled. It is
  // enabled before it takes the focus, which a disabled control cannot hold.
  plat::Finally restore([this] {
    BitBtnSave->SetEnabled(true);
    BitBtnSave->SetFocus();
  });
  TFormEFFile::BitBtnSaveClick(sender);
}

void TMainXmlFile::BitBtnSaveAClick(ui::Object* sender) {
  BitBtnSaveA->SetEnabled(false);
  plat::Finally restore([this] {
    BitBtnSaveA->SetEnabled(true);
    BitBtnSaveA->SetFocus();
  });
  TFormEFFile::BitBtnSaveAClick(sender);
}

void TMainXmlFile::BitBtnFNTaxDocClick(ui::Object*) {
  // Renews the name and folder settings before saving, so that they reflect the current
  // FileNameXml.
  SaveFolderReset();
  SaveToFolder();
}

}  // namespace brenik16
