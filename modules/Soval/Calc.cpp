#include "modules/Soval/Calc.h"

#include <algorithm>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/KarsenFields.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace soval {

namespace {
std::string S(std::string_view t) { return std::string(t); }
}  // namespace

TIncomeRow& TPersonSums::RowOf(const std::string& income, const std::string& discount, bool united) {
  for (TIncomeRow& row : Rows)
    if (united ? (StrTrim(row.DK).empty() && row.SK == discount) : (row.DK == income)) return row;
  Rows.push_back({united ? std::string() : income, {}, {}, discount, {}, {}});
  return Rows.back();
}

std::string AllowanceLeft(const std::string& limit, const TIncomeRow& row) {
  std::string left = NumStrSub3(limit, row.SU, row.Su);
  if (NumStrCompare(left, "0") < 0) left = "0";  // an allowance overdrawn gives nothing, never less
  return left;
}

bool RateFileCleared(const std::string& rate, const std::string& path) {
  // the rate names a file: one plain name component or nothing at all
  if (!QzNameFromDataPlain(rate, S("ставка налога \""_cp) + rate + S("\" в книге кодов"_cp))) {
    LogWrite(0, S("Ставка \""_cp) + rate + S("\" НЕ годится для имени файла"_cp));
    return false;
  }
  if (plat::FileExists(path) && !plat::DeleteFile(path)) {
    MsgTextCancel("Внимание!"_cp,
                  S("\rНе удален временный файл:\r\""_cp) + path + "\"\r" +
                      S("\rРасчет будет прерван.\rПопробуйте повторить расчет.\r\rЕсли ошибка повторяется,"_cp
                        "\rсообщите обслуживающему персоналу.\r"_cp),
                  "Прервать"_cp);
    LogWrite(0, S("Удаление \""_cp) + path + S("\" НЕ выполнено"_cp));
    return false;
  }
  return true;
}

void PreviousEmployersRead(const std::string& path, const TPreviousEmployers& with) {
  auto Log = [](int level, const std::string& text) { LogWrite(level, text); };
  Log(0, S("Учет данных с предыдущих мест работы..."_cp));
  Log(0, S(" БД=\""_cp) + path + "\"");
  TQzBase b;
  b.Assign(path);
  if (b.Exists() && b.BaseOpen()) {
    std::string codes;
    for (std::string_view c : karsen::kIncomeRowCodes) (codes += c) += '\0';
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) {
        const std::string k = StrTrim(b.FieldGet(karsen::kKey, ""));
        if (!with.Listed(k)) {
          Log(0, " \"" + k + S("\" пропущен"_cp));
          continue;
        }
        Log(0, " \"" + k + "\"=(" + StrTrim(b.FieldGet(karsen::kTabNumber, "")) + "): " +
                   StrTrim(b.FieldGet(karsen::kName, "")));
        b.TabDefine(codes);
        for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
          auto v = [&](std::string_view c) { return StrTrim(b.TabGet(c, "")); };
          const std::string kd = v("ЦКД"_cp), sd = v("ЦСД"_cp), ks = v("ЦКС"_cp), ss = v("ЦСС"_cp),
                            kv = v("ЦКВ"_cp), sv = v("ЦСВ"_cp), fl = v("ЦФЛ"_cp);
          std::string pr = v("ЦПР"_cp);
          if (pr.empty()) pr = "13";
          Log(0, S("  Доход("_cp) + kd + ")=" + sd + S(" Скидка("_cp) + ks + ")=" + ss + S(" Вычет("_cp) + kv +
                     ")=" + sv + S(" НДФЛ("_cp) + pr + "%)=" + fl);
          TRateSums* sums = with.RateOf(pr);
          if (!fl.empty() && sums) {
            // an adjustment the accountant keyed: credited when positive, still due when negative
            std::string& nu = sums->Of(k).NU;
            const std::string old = nu.empty() ? "0" : nu;
            nu = NumStrAdd(nu, fl);
            Log(0, S("   НДФЛ("_cp) + pr + "%) " + old + "+" + fl + "=" + nu);
          }
          if (!kv.empty() || !sv.empty()) Log(0, S("   ВычетИное("_cp) + kv + ")=" + with.Deduction(k, kv, sv));
          if ((!kd.empty() || !sd.empty() || !ks.empty() || !ss.empty()) && sums) {
            TIncomeRow& row = with.Row(sums->Of(k), kd, ks);
            row.Du = NumStrAdd(row.Du, sd);
            row.Su = NumStrAdd(row.Su, ss);
            Log(0, S("   ДоходИное("_cp) + kd + ")=" + row.Du + S(" СкидкаИное("_cp) + ks + ")=" + row.Su);
          }
        }
        b.TabClear();
      }
    b.BaseClose();
  }
  Log(0, S("Учет данных с предыдущих мест работы завершен"_cp));
}

std::string MulDiv(const std::string& a, const std::string& b, const std::string& c, int n) {
  const long double den = TextToNum(c);
  if (den == 0) return NumToText(n, 0);
  return NumToText(n, TextToNum(a) * TextToNum(b) / den);
}

int DecimalsOf(const std::string& a, const std::string& b, int at_least) {
  return std::max({at_least, NumStrDecimals(a), NumStrDecimals(b)});
}

TTexts ShareByParts(const std::string& amount, const TTexts& parts, const std::string& base, int decimals) {
  TTexts out;
  std::string so_far = NumToText(decimals, 0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i + 1 == parts.size()) {
      out.push_back(NumToText(decimals, TextToNum(NumStrSub(amount, so_far))));
    } else {
      out.push_back(MulDiv(amount, parts[i], base, decimals));
      so_far = NumStrAdd(so_far, out.back());
    }
  }
  return out;
}

std::string TaxOfBase(const std::string& base, const std::string& rate) {
  return NumToText(0, TextToNum(base) * TextToNum(rate) / 100);
}

}  // namespace soval
