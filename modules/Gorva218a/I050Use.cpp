/*
 * Moves the report's parameters between the members of TI050Use and the fields of one settings
 * record. ReadFields and WriteFields mirror each other under the same codes, with small helpers
 * that trim text and carry integers as decimal text. The single-valued members are simply
 * overwritten on reading, but the two lists are appended to, so Clear has to come before
 * ReadFields. Writing stores the whole object, so it has to be loaded before a save, or the
 * defaults replace what was stored.
 */
#include "modules/Gorva218a/I050Use.h"

#include <algorithm>
#include <utility>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "platform/system.h"

using namespace i050;

namespace {

// The dictionary of header record 1 after К, in its order: up to the
// address, the address, then the rest.
const std::pair<std::string_view, std::string_view> kDictionary[] = {
    {kYear, "Год отчета"_cp},
    {"ФО"_cp, "Формат отчета"_cp},
    {"ФНС"_cp, "Код инспекции ФНС"_cp},
    {kStart, "Начальный номер справок"_cp},
    {kSign, "Признак справок"_cp},
    {kPayerType, "Тип плательщика"_cp},
    {kFirmName, "Наименование организации"_cp},
    {kPerson[0], "Фамилия предпринимателя"_cp},
    {kPerson[1], "Имя предпринимателя"_cp},
    {kPerson[2], "Отчество предпринимателя"_cp},
    {kInn, "ИНН"_cp},
    {kKpp, "КПП"_cp},
    {kTel, "Телефон"_cp},
    {"ПОКАТО"_cp, "ОКАТО"_cp},
    {kOktmo, "ОКТМО"_cp},
    {"ПОД"_cp, "Должность отправителя"_cp},
    {"ПОФ"_cp, "Фамилия отправителя"_cp},
    {"ПОИ"_cp, "Имя отправителя"_cp},
    {"ПОО"_cp, "Отчество отправителя"_cp},
    {"ПБФ"_cp, "Фамилия бухгалтера"_cp},
    {"ПБИ"_cp, "Имя бухгалтера"_cp},
    {"ПБО"_cp, "Отчество бухгалтера"_cp},
    {kRememberedPerson[0], "Фамилия"_cp},
    {kRememberedPerson[1], "Имя"_cp},
    {kRememberedPerson[2], "Отчество"_cp},
    {kRememberedPerson[4], "ИНН"_cp},
    {kRememberedPerson[8], "Статус"_cp},
    {kRememberedPerson[3], "Признак"_cp},
    {kRememberedPerson[6], "Документ"_cp},
    {kRememberedPerson[7], "Серия, Номер"_cp},
    {kRememberedPerson[5], "Дата рождения"_cp},
    {kRememberedPerson[9], "Гражданство"_cp},
    {kRememberedPerson[10], "Страна проживания (код)"_cp},
    {kRememberedPerson[11], "Адрес вне России"_cp},
    {kRememberedMonth, "Месяц дохода"_cp},
    {kRememberedLine[0], "Код дохода"_cp},
    {kRememberedLine[1], "Сумма дохода"_cp},
    {kRememberedLine[2], "Код вычета"_cp},
    {kRememberedLine[3], "Сумма вычета"_cp},
    {kLines, "Доходы/Вычеты (список)"_cp},
    {kTables, "Доходы/Вычеты по месяцам (список)"_cp},
};
const std::pair<std::string_view, std::string_view> kDictionaryAfter[] = {
    {kAddressCheck, "Контроль адресов (при импорте)"_cp},
    {kScanFont, "Штрих-код (шрифт)"_cp},
};

std::string Text(TQzBase& base, std::string_view code, std::string_view def = {}) {
  return StrTrim(base.FieldGet(code, def));
}

int Int(TQzBase& base, std::string_view code, std::string_view def) {
  return TextToInt(StrTrim(base.FieldGet(code, def)));
}

// The codes and the values are paired by position, and the shared N makes arrays of different
// lengths a compile error.
template <std::size_t N>
void Texts(TQzBase& base, const std::array<std::string_view, N>& codes, std::array<std::string, N>& values) {
  for (std::size_t i = 0; i < N; ++i) values[i] = Text(base, codes[i]);
}

// Trims on writing as Text does on reading, so a value comes back from the record the same as it
// was saved.
void Set(TQzBase& base, std::string_view code, std::string_view value) { base.FieldSet(code, StrTrim(value)); }

template <std::size_t N>
void Sets(TQzBase& base, const std::array<std::string_view, N>& codes, const std::array<std::string, N>& values) {
  for (std::size_t i = 0; i < N; ++i) Set(base, codes[i], values[i]);
}

// Every value of a repeated field, in stored order.
std::vector<std::string> Values(TQzBase& base, std::string_view code) {
  // The values are returned untrimmed: I050LineRead trims its own argument, and ReadFields trims
  // the tables.
  std::vector<std::string> values;
  for (bool at = base.FieldFind(code); at; at = base.FieldFindNext(code)) values.push_back(base.FieldValueGet());
  return values;
}

// One filled name is enough to count as a signatory, so a partly filled name is never completed
// from the old fields.
bool AllEmpty(const std::array<std::string, 3>& names) {
  return std::all_of(names.begin(), names.end(), [](const std::string& s) { return s.empty(); });
}

}  // namespace

// For example, "\13\1\2000\500\\" gives rate 13, month 1, income code 2000, income 500 and two
// empty deduction fields. Trimming comes first because a leading space would otherwise be taken
// for the separator.
TI050Line I050LineRead(std::string_view value) {
  const std::string trimmed = StrTrim(value);
  TI050Line line;
  // An empty value has no first character to serve as separator, so the line comes back with six
  // empty fields.
  if (trimmed.empty()) return line;
  std::string rest = trimmed.substr(1);
  const char separator = trimmed[0];
  // This order is the stored format and has to match the array in I050LineWrite.
  for (std::string* field :
       {&line.Rate, &line.Month, &line.IncomeCode, &line.Income, &line.DeductionCode, &line.Deduction})
    *field = StrNextToken(rest, std::string_view(&separator, 1));
  return line;
}

// A line with rate 13, month 1, no income, deduction codes "114\115" and sum 2800 holds a
// backslash, so "/" is taken and the value is "/13/1///114\115/2800". Empty fields still get their
// separator, which keeps the later ones in their places.
std::string I050LineWrite(const TI050Line& line) {
  const std::string* fields[] = {&line.Rate,   &line.Month,         &line.IncomeCode,
                                 &line.Income, &line.DeductionCode, &line.Deduction};
  char separator = '\\';
  for (char candidate : {'\\', '/', '|', '#', '~'}) {
    separator = candidate;
    if (std::none_of(std::begin(fields), std::end(fields),
                     [&](const std::string* f) { return f->find(candidate) != std::string::npos; }))
      break;
  }
  std::string value;
  for (const std::string* f : fields) value += separator + *f;
  return value;
}

// Starts from Defaults and not Clear, so FileGuid stays empty until Clear is called.
TI050Use::TI050Use(std::string_view fileName) {
  Name = std::string(kRecord);
  SetFileName(fileName);
  Defaults();
}

// The integer and bool members have no initialisers of their own, so the constructor depends on
// this list being complete: a new member needs a line here as well as in ReadFields and
// WriteFields.
void TI050Use::Defaults() {
  Year = 2006;
  FnsA.clear();
  FnsK.clear();
  StartNumber = 1;
  FileGuid.clear();
  Sign = 1;
  Reestr.assign(1, '1');
  PayerType = 0;
  FirmName.clear();
  Person = {};
  Inn.clear();
  Kpp.clear();
  Tel.clear();
  Oktmo.clear();
  Reorg.clear();
  ReorgInn.clear();
  ReorgKpp.clear();
  Signatory.clear();
  Head = {};
  Agent = {};
  AgentDoc.clear();
  AgentFirm.clear();
  AgentType.clear();
  AgentInFile.clear();
  AgentInn.clear();
  AgentKpp.clear();
  RememberedPerson = {};
  RememberedMonth = 0;
  RememberedLine = {};
  Lines.clear();
  Tables.clear();
  Address = {};
  AddressCheck = true;
  ScanFont = 0;
}

void TI050Use::HeaderDescribe(TQzBase& base) {
  for (const auto& [code, caption] : kDictionary) base.FieldSet(code, caption);
  // The address captions are matched to the codes by index, so both p050 arrays have to keep the
  // same order.
  for (std::size_t i = 0; i < kAddress.size(); ++i) base.FieldSet(kAddress[i], p050::kAddressCaptions[i]);
  for (const auto& [code, caption] : kDictionaryAfter) base.FieldSet(code, caption);
}

// The identifier is made after Defaults, which empties it.
void TI050Use::Clear() {
  Defaults();
  FileGuid = plat::NewGuidText();
}

void TI050Use::ReadFields(TQzBase& base) {
  Year = Int(base, kYear, "2006");
  FnsA = Text(base, kFnsA);
  FnsK = Text(base, kFnsK);
  StartNumber = Int(base, kStart, "1");
  // Stored 0 becomes 1 in memory, and an absent field also gives 1, the same as Defaults.
  // WriteFields takes the one off again.
  Sign = Int(base, kSign, "0") + 1;
  Reestr = Text(base, kReestr, "1");
  PayerType = Int(base, kPayerType, "0");
  FirmName = Text(base, kFirmName);
  Texts(base, kPerson, Person);
  Inn = Text(base, kInn);
  Kpp = Text(base, kKpp);
  Tel = Text(base, kTel);
  Oktmo = Text(base, kOktmo);
  Reorg = Text(base, kReorg);
  ReorgInn = Text(base, kReorgInn);
  ReorgKpp = Text(base, kReorgKpp);
  Signatory = Text(base, kSignatory);
  // an older record names one signatory for both
  std::array<std::string, 3> old;
  Texts(base, kSignatoryOld, old);
  Texts(base, kHead, Head);
  // The head and the agent fall back separately: with a head stored and no agent, only the agent
  // takes the old name.
  if (AllEmpty(Head)) Head = old;
  Texts(base, kAgent, Agent);
  if (AllEmpty(Agent)) Agent = old;
  AgentDoc = Text(base, kAgentDoc);
  AgentFirm = Text(base, kAgentFirm);
  AgentType = Text(base, kAgentType);
  AgentInFile = Text(base, kAgentInFile);
  AgentInn = Text(base, kAgentInn);
  AgentKpp = Text(base, kAgentKpp);
  Texts(base, kRememberedPerson, RememberedPerson);
  RememberedMonth = Int(base, kRememberedMonth, "0");
  Texts(base, kRememberedLine, RememberedLine);
  // Appends to whatever the list holds, so reading twice without Clear would double the lines.
  for (const std::string& v : Values(base, kLines)) Lines.push_back(I050LineRead(v));
  for (const std::string& v : Values(base, kTables)) Tables.push_back(StrTrim(v));
  for (std::size_t i = 0; i < Address.size(); ++i) Address[i] = base.FieldGet(kAddress[i], "");
  // Any text that is not empty counts as on, even "0".
  AddressCheck = !base.FieldGet(kAddressCheck, "").empty();
  ScanFont = Int(base, kScanFont, "0");
}

// Writes every member except FileGuid, whether changed or not.
void TI050Use::WriteFields(TQzBase& base) {
  Set(base, kYear, IntToText(Year));
  Set(base, kFnsA, FnsA);
  Set(base, kFnsK, FnsK);
  Set(base, kStart, IntToText(StartNumber));
  Set(base, kSign, IntToText(Sign - 1));
  Set(base, kReestr, Reestr);
  Set(base, kPayerType, IntToText(PayerType));
  Set(base, kFirmName, FirmName);
  Sets(base, kPerson, Person);
  Set(base, kInn, Inn);
  Set(base, kKpp, Kpp);
  Set(base, kTel, Tel);
  Set(base, kOktmo, Oktmo);
  Set(base, kReorg, Reorg);
  Set(base, kReorgInn, ReorgInn);
  Set(base, kReorgKpp, ReorgKpp);
  Set(base, kSignatory, Signatory);
  Sets(base, kHead, Head);
  Sets(base, kAgent, Agent);
  // Head and Agent have taken over these names by now. If they stayed, a name the user empties
  // would be filled from them again at the next read.
  for (std::string_view code : kSignatoryOld) base.FieldSet(code, "");
  Set(base, kAgentDoc, AgentDoc);
  Set(base, kAgentFirm, AgentFirm);
  Set(base, kAgentType, AgentType);
  Set(base, kAgentInFile, AgentInFile);
  Set(base, kAgentInn, AgentInn);
  Set(base, kAgentKpp, AgentKpp);
  Sets(base, kRememberedPerson, RememberedPerson);
  Set(base, kRememberedMonth, IntToText(RememberedMonth));
  Sets(base, kRememberedLine, RememberedLine);
  // The stored repeats are dropped before the current ones are added; otherwise each save would
  // add the list once more.
  base.FieldLimit(kLines, 0);
  for (const TI050Line& line : Lines) base.FieldAdd(kLines, I050LineWrite(line));
  base.FieldLimit(kTables, 0);
  for (const std::string& table : Tables) base.FieldAdd(kTables, table);
  Sets(base, kAddress, Address);
  // Off is stored as an empty text because ReadFields tests only for emptiness.
  base.FieldSet(kAddressCheck, AddressCheck ? "1" : "");
  Set(base, kScanFont, IntToText(ScanFont));
}
