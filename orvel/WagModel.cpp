#include "orvel/WagModel.h"

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/dbase/QvBase.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/SpravkaModel.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kNotCounted = "Не посчитал"_cp;

void StepBack(int& month, int& year) {
  if (--month < 1) {
    month = 12;
    --year;
  }
}

bool FileExists(const std::string& path) {
  TQzFile f;
  f.Assign(path);
  return f.Exists();
}

}  // namespace

std::optional<TWagCheck> TWagModel::Check() const {
  using F = TWagField;
  const auto Failed = [](std::string_view message, std::string_view button, F field, bool clear = false) {
    return TWagCheck{std::string(message), std::string(button), field, clear};
  };
  if (StrTrim(Fio).empty()) return Failed("Не выбран человек, кому нужна справка."_cp, "Укажите"_cp, F::Fio);
  if (StrTrim(Kol).empty()) return Failed("Не указано количество месяцев."_cp, "Указать"_cp, F::Kol);
  if (StrTrim(Year).empty()) return Failed("Не указан год."_cp, "Указать"_cp, F::Year);
  if (StrTrim(Ms).empty() || StrTrim(Ms) == "0")
    return Failed("Не указано с какого месяца предоставляется справка."_cp, "Указать"_cp, F::Ms);
  if (TextToInt(StrTrim(Kol)) > 12)
    return Failed("Количество должно быть не более 12."_cp, "Исправить"_cp, F::Kol, true);
  if (TextToInt(StrTrim(Year)) > 2100)
    return Failed("Хорошо бы дожить до этого года!!!."_cp, "Исправить"_cp, F::Year, true);
  if (TextToInt(StrTrim(Ms)) > 12) return Failed("Количество должно быть не более 12."_cp, "Исправить"_cp, F::Ms, true);
  return std::nullopt;
}

void TWagModel::RowsClear() { Rows.fill(TWagRow{}); }

void TWagModel::Fill(const std::string& dataFolder, const std::string& oldBase) {
  int n = TextToInt(StrTrim(Kol)), month = TextToInt(StrTrim(Ms)), year = TextToInt(StrTrim(Year));
  for (TWagRow& row : Rows) {
    if (n < 1) {
      row = TWagRow{};
      continue;
    }
    row.Year = year;
    row.Month = month;
    const std::string key = TwoDigits(month) + "." + std::to_string(year);
    // an amount read for another month would be printed under this one
    const bool stale = !row.FetchedFor.empty() && row.FetchedFor != key;
    if (!Old) {
      row.Caption = zap_fileN(month, year);
      const std::string file = zap_fileNew(dataFolder, row.Caption);
      if (FileExists(file)) {
        if (stale || NumToText(2, TextToNum(row.Amount)) == NumToText(2, 0)) {
          row.Amount = open_fileNew(file, Tn);
          row.FetchedFor = key;
        }
      } else if (stale) {
        row.Amount.clear();
        row.FetchedFor.clear();
      }
    } else {
      row.Path = oldBase + "..\\orvel" + zap_file(month, year);
      row.Caption = std::string(FileExists(row.Path) ? "Посмотреть"_cp : "Не найден"_cp);
      row.Amount = open_file(row.Path, Tn);
      row.FetchedFor = key;
    }
    row.Enabled = true;
    --n;
  }
  Sr = Choose_Sr();
}

std::string TWagModel::Choose_Sr() const {
  long double sum = 0;
  for (const TWagRow& row : Rows) sum += TextToNum(row.Amount);
  const int count = TextToInt(StrTrim(Kol));
  return count == 0 ? std::string() : NumToText(2, sum / count);
}

std::string zap_fileN(int& month, int& year) {
  std::string text = TwoDigits(month) + "." + std::to_string(year);
  StepBack(month, year);
  return text;
}

std::string zap_fileNew(const std::string& dataFolder, const std::string& text) {
  return dataFolder + StrLeft(StrDropLeft(text, 3), 4) + "\\Soval" + StrPadLeft(StrTrim(StrLeft(text, 2)), '0', 2) +
         ".qzb";
}

std::string zap_file(int& month, int& year) {
  std::string text = "\\it" + std::to_string(year) + TwoDigits(month) + ".dbf";
  StepBack(month, year);
  return text;
}

std::string open_fileNew(const std::string& path, const std::string& tn) {
  long double sum = 0;
  const std::string person = StrTrim(tn);
  if (!QzFileRecordsEach(path, 1, [&](TQzBase& b) {
        const std::string code = StrTrim(b.FieldGet(soval::kNach, ""));
        if (code.empty() || StrTrim(b.FieldGet(soval::kTnm, "")) != person) return;
        if (TextToInt(code.substr(0, 1)) <= 4) sum += TextToNum(b.FieldGet(soval::kSum, ""));
      }))
    return std::string(kNotCounted);
  return NumToText(2, sum);
}

std::string open_file(const std::string& path, const std::string& tn) {
  std::string result(kNotCounted);
  TQvBase f;
  f.Assign(path);
  if (!f.Open()) return result;
  for (std::int32_t n = 1; n <= f.RecordCount; ++n) {
    // a deleted line is no accrual of the month
    if (!f.RecordGo(n) || !f.RecordRead() || f.RecordDeleted()) continue;
    const int code = TextToInt(f.FieldByName("NACH"));
    if (f.FieldByName("NOM") != tn || code == 0 || code >= 50) continue;
    result = NumToText(2, TextToNum(f.FieldByName("SYM")) + TextToNum(result));
  }
  f.Close();
  return result;
}

void Mesyc(int month, std::string& text) {
  if (month >= 1 && month <= 12) text = MonthName(month);
}

std::string OldTn(const std::string& code) {
  const int value = TextToInt(code);
  if (value >= 10 && value <= 99) return "0" + code;
  if (value <= 9) return "00" + code;
  return code;
}

TWagSigners Org_file(const std::string& path) {
  TWagSigners s;
  TQvBase f;
  f.Assign(path);
  if (!f.Open()) return s;
  const auto name = [&](const char* sur, const char* first, const char* second) {
    return f.FieldByName(sur) + " " + StrLeft(f.FieldByName(first), 1) + "." + " " + StrLeft(f.FieldByName(second), 1) +
           ".";
  };
  for (std::int32_t n = 1; n <= f.RecordCount; ++n) {
    if (!f.RecordGo(n) || !f.RecordRead() || f.RecordDeleted()) continue;
    s.DirectorPost = f.FieldByName("BOSSJOB");
    s.DirectorName = name("BOSSSUR", "BOSSNAME", "BOSSNAME2");
    s.AccountantPost = f.FieldByName("BOOKJOB");
    s.AccountantName = name("BOOKSUR", "BOOKNAME", "BOOKNAME2");
    s.Org = f.FieldByName("NAME");
  }
  f.Close();
  return s;
}

std::string WagPeriod(const std::string& kol, const std::string& year) {
  const int n = TextToInt(StrTrim(kol));
  std::string text("последни"_cp);
  if (n < 2) text += "й месяц"_cp;
  else text += std::string("е "_cp) + StrTrim(kol) + std::string(n < 5 ? " месяца"_cp : " месяцев"_cp);
  return text + " " + StrTrim(year) + std::string(" года"_cp);
}

namespace {

std::string Cells() {
  static constexpr TRtfCellSpelling kCells{"bx", false, false, false, false, "", "", ""};
  return RtfRowDefinition({.Short = true, .Left = 1080, .Gap = 108}, {{.Edge = 3528}, {.Edge = 5688}}, kCells) + "\r\n";
}

std::string Row(const std::string& month, const std::string& amount, const char* monthAlign = "\\qc") {
  return Cells() + "\\pard\\plain\\intbl" + monthAlign + "\\fs24 " + RtfEscape(month) +
         "\r\n\\cell\\pard\\plain\\intbl\\qr\\fs24 " + RtfEscape(amount) + "\r\n\\cell\\row\r\n";
}

}  // namespace

std::string Rtf_file(const TWagPrint& p) {
  const bool woman = p.Sex == "Ж"_cp;
  std::string r = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl";
  int font = 0;
  for (int charset : {204, 0, 238, 161, 162, 177, 178, 186, 163})
    r += "{\\f" + std::to_string(font++) + "\\froman\\fcharset" + std::to_string(charset) + "\\fprq2 Times New Roman;}";
  r += "}\r\n" + CertificateColours() +
       "{\\stylesheet{\\fs24\\lang1049\\snext0 Normal;}{\\*\\cs10\\additive Default Paragraph Font;}"
       "{\\*\\ts11\\tsrowd\\snext11 Normal Table;}{\\s15\\qc\\b\\fs24\\sbasedon0\\snext15 Title;}}\r\n"
       "\\paperw11906\\paperh16838\\margl1701\\margr850\\margt540\\margb1134\\sectd\r\n";
  r += "\\pard\\plain\\s15\\qc\\b\\fs24 " + RtfEscape("С П Р А В К А"_cp) + "\r\n\\par\r\n";
  r += "\\pard\\plain\\li4680\\b\\fs24\r\n\\par\r\n";
  r += "\\pard\\plain\\qj\\li1800\\fs24 " + RtfEscape("Дана "_cp) + "{\\b\\ul " + RtfEscape(p.Fio) + "\r\n}\\par\r\n";
  r += "\\pard\\plain\\qj\\li1800\\fs24 " +
       RtfEscape(std::string("В том, что "_cp) + std::string(woman ? "она"_cp : "он"_cp) +
                 std::string(" действительно работает в "_cp)) +
       "\r\n\\par\r\n";
  r += "\\pard\\plain\\qc\\b\\ul\\fs28 " + RtfEscape(p.Signers.Org) + "\r\n\\par\r\n";
  r += "\\pard\\plain\\qj\\fs24 " +
       RtfEscape(std::string("И "_cp) + std::string(woman ? "ее"_cp : "его"_cp) +
                 std::string(" заработная плата за "_cp) + p.Period + std::string(" составляет:"_cp)) +
       "\r\n\\par\r\n";
  r += Row(std::string("Месяц и год"_cp), std::string("Сумма"_cp));
  std::string first;
  if (p.Rows[0].Enabled) {
    Mesyc(p.Rows[0].Month, first);
    first += " " + std::to_string(p.Rows[0].Year);
  }
  r += Row(first, p.Rows[0].Amount);
  for (std::size_t k = 1; k < p.Rows.size(); ++k) {
    if (!p.Rows[k].Enabled) continue;
    std::string month;
    Mesyc(p.Rows[k].Month, month);
    r += Row(month + " " + std::to_string(p.Rows[k].Year), p.Rows[k].Amount, "");
  }
  r += "\\pard\\plain\\qj\\fs24 " + RtfEscape(std::string("среднемесячная заработная плата  "_cp) + p.Sr) +
       "\r\n\\par\r\n";
  r += "\\pard\\plain\\qj\\fs24 " + RtfEscape("основание: лицевые счета"_cp) + "\r\n\\par\r\n";
  r += "\\pard\\plain\\qj\\fs24 " + RtfEscape("Справка дана для предоставления по месту требования."_cp) +
       "\r\n\\par\r\n";
  for (const auto& [post, name] : {std::pair{p.Signers.DirectorPost, p.Signers.DirectorName},
                                   std::pair{p.Signers.AccountantPost, p.Signers.AccountantName}})
    r += "\\pard\\plain\\qr\\fs24 " + RtfEscape(post + " ___________________ " + name) + "\r\n\\par\r\n";
  return r + "\\pard\\plain\\fs16\r\n\\par}";
}
