#include "modules/Soval08a/TaxRead.h"

#include <algorithm>
#include <map>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllDataset.h"
#include "library/records/QzBase.h"
#include "modules/common/totals/Totals.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

std::string S(std::string_view t) { return std::string(t); }
const std::string kError(S("Внимание! Ошибка!"_cp));
const std::string kOrvel(S("программы \"Орвел\""_cp));

void Log(int level, const std::string& text) { LogWrite(level, text); }

// A stop: the message with its facts, the same facts in the log.
void Stop(const std::string& text) {
  std::string rest = text;
  while (!rest.empty()) {
    std::string line;
    StrNextToken(line, rest, "\r");
    if (!line.empty()) Log(0, "   " + line);
  }
  MsgTextCancel(kError, text, "Отмена"_cp);
}

std::string YearMonth(int year, int month) {
  return std::to_string(year) + S("; месяц: "_cp) + std::to_string(month);
}

// The departments data set as the log shows it: without its leading CR,
// tabs as ";", rows by tabs.
std::string DepartmentsShown(const std::string& text) {
  std::string shown = !text.empty() && text[0] == '\r' ? text.substr(1) : text;
  for (char& ch : shown)
    if (ch == '\t') ch = ';';
    else if (ch == '\r') ch = '\t';
  return shown;
}

// A progress window shown for the scope, without a stop button.
class TWaitScope {
 public:
  TWaitScope(TOlderRun& run, const std::string& remark) : run_(run) {
    if (run_.Wait) return;
    form_ = FormWaitCreate<TFormWait>(nullptr);
    if (!form_) return;
    form_->Show();
    form_->RemarkSet(remark);
    form_->GaugeSet(0, 12, 0);  // also under a month limit
    run_.Wait = form_;
  }
  ~TWaitScope() {
    if (!form_) return;
    run_.Wait = nullptr;
    form_->Hide();
    delete form_;
  }

 private:
  TOlderRun& run_;
  TFormWait* form_ = nullptr;
};

class TYearWalk {
 public:
  TYearWalk(TOlderRun& run, const std::function<bool(const std::string&)>& requested, const TOlderBook& book)
      : r_(run), requested_(requested), book_(book) {}

  bool Run() {
    const std::string remark = S("Расчет сведений для "_cp) + r_.Form + ": ";
    bool ok = true;
    for (int month = 1; month <= r_.LastMonth && !stopped_; ++month) {
      if (r_.Wait) {
        r_.Wait->RemarkSet(remark + std::to_string(month) + " / " + std::to_string(r_.LastMonth));
        r_.Wait->GaugeStep(1);
      }
      warned_ = false;
      departments_.clear();
      if (r_.Departments) {
        departments_ = r_.S.Departments(r_.Year, month);
        Log(1, S("    Месяц="_cp) + std::to_string(month) + " qParvis=\"" + DepartmentsShown(departments_) + "\"");
      }
      if (!r_.S.CardsMonth(r_.Year, month)) continue;
      ok = Month(month) && ok;
      r_.S.CardsDone();
      plat::ui::App().ProcessMessages();
    }
    return ok && !stopped_;
  }

 private:
  TOlderRun& r_;
  const std::function<bool(const std::string&)>& requested_;
  const TOlderBook& book_;
  std::string departments_;
  bool warned_ = false, stopped_ = false;

  // False after a file error; a missing file is logged and passed over.
  bool Month(int month) {
    const std::string path = soval::TaxMonthFile(r_.PathData, r_.Stem, r_.Year, month);
    TQzBase b;
    b.Assign(path);
    if (!b.Exists()) {
      Log(0, S("    Файл: \""_cp) + path + S("\" НЕ существует"_cp));
      return true;
    }
    Log(0, S("    Файл: \""_cp) + path + "\"");
    if (!b.BaseOpen()) return false;
    bool ok = b.RecordGo(1);
    while (ok && !stopped_ && b.RecordNext()) {
      if (!b.RecordRead()) {
        ok = false;
        break;
      }
      auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
      const TOlderLine l{v(kKod),  v(kTnm),  v(kFio),   v(kNuk),   v(kNach),   v(kNaz),  v(kSum), v(kKskd),
                         v(kSskd), v(kRskd), v(kKvych), v(kSvych), v(kPrVych), v(kKved), v(kOtd)};
      Record(l, month);
      plat::ui::App().ProcessMessages();
    }
    b.BaseClose();
    return ok;
  }

  void Record(const TOlderLine& l, int month) {
    const std::string key = !l.Kod.empty() ? l.Kod : r_.S.KOfTN(l.Tnm);
    if (key.empty()) {
      stopped_ = true;
      Stop(S("\rНет такого человека\rв карточках людей "_cp) + kOrvel + S("!\r\rГод: "_cp) + YearMonth(r_.Year, month) +
           S("\rТабельный номер: "_cp) + l.Tnm + S("\rФИО (из итогового файла): "_cp) + l.Fio + "\r");
      return;
    }
    const std::string card = StrLastField(r_.S.GBestorOf(key));
    if (card.empty()) {
      stopped_ = true;
      Stop(S("\rВ карточках людей "_cp) + kOrvel + S("\rГод: "_cp) + YearMonth(r_.Year, month) +
           S("\rТабельный номер: "_cp) + l.Tnm + S("\rФИО (из карточек людей): "_cp) + r_.S.FIOOf(key) +
           S("\rкарточка набрана вручную,\rбез выбора из картотеки отдела кадров!\r"_cp));
      return;
    }
    if (!requested_(card)) return;
    Log(0, S("    ТНМ=\""_cp) + l.Tnm + "\" K=\"" + key + S("\" НУК=\""_cp) + l.Nuk + S("\" НАЧ=\""_cp) + l.Nach +
               S("\" СУМ=\""_cp) + l.Sum + S("\" КСКД=\""_cp) + l.Kskd + S("\" ССКД=\""_cp) + l.Sskd + "\"" +
               (l.Rskd.empty() ? "" : "!!!") + S(" КВЫЧ=\""_cp) + l.Kvych + S("\" СВЫЧ=\""_cp) + l.Svych +
               S("\" ПрВЫЧ=\""_cp) + l.PrVych + S("\" КВЕД=\""_cp) + l.Kved + S("\" ОТД=\""_cp) + l.Otd + "\"");
    std::string oktmo, kpp;
    if (r_.Departments && !OKTMO_KPPOfK(departments_, l.Otd, oktmo, kpp)) {
      Log(0, S("ОШИБКА! Отдел: Код=\""_cp) + l.Otd + S("\" ОКТМО=\"\" КПП=\"\""_cp));
      if (!warned_ && month >= 7) {
        warned_ = true;
        MsgTextOK(kError,
                  S("\rОшибка в справочнике Отделов!\rНет информации об ОТДЕЛЕ!\r\rМесяц=\""_cp) +
                      std::to_string(month) + S("\"\rКод=\""_cp) + l.Otd + S("\" ОКТМО=\"\" КПП=\"\"\r"_cp) +
                      S("\rСообщите обслуживающему персоналу!\r"_cp),
                  "Продолжить"_cp);
      }
    }
    if (!book_(l, month, card, oktmo, kpp)) stopped_ = true;
  }
};

}  // namespace

TOlderClass OlderLineClass(const TOlderLine& l, std::string& rate) {
  rate.clear();
  if (l.Nuk.empty() && l.Nach.empty()) return TOlderClass::Deduction;
  const std::string& code = l.Nach;
  if (code.empty()) return TOlderClass::None;
  if (code[0] == '5') {
    rate = TotalsAdvanceRate(code);
    return rate.empty() ? TOlderClass::None : TOlderClass::Advance;
  }
  if (code[0] >= '5' && code[0] <= '9') {
    // a withheld code reads its rate as the advance of the same code
    rate = TotalsAdvanceRate("5" + code);
    return rate.empty() ? TOlderClass::None : TOlderClass::Withheld;
  }
  return TOlderClass::Income;  // a first character that is no digit reads as 0
}

void OlderUnknownCode(const TOlderRun& run, int month, const TOlderLine& l) {
  Stop(S("\rВ справочнике начислений/удержаний\r"_cp) + kOrvel + S("\rнет такого начисления/удержания\rГод: "_cp) +
       YearMonth(run.Year, month) + S("\rНачисление/Удержание: "_cp) + l.Nach +
       S("\rНаименование (из итогового файла): "_cp) + l.Naz + "\r");
}

bool OlderYearRead(TOlderRun& run, const std::function<bool(const std::string&)>& requested,
                   const TOlderBook& book) {
  const std::string title = S("Расчет сведений для "_cp) + run.Form;
  Log(0, "   " + title + "...");
  bool ok;
  {
    TWaitScope wait(run, title + "...");
    ok = TYearWalk(run, requested, book).Run();
  }
  Log(0, "   " + title + S(" завершен="_cp) + (ok ? S("Успешно"_cp) : S("НЕУДАЧНО"_cp)));
  return ok;
}

bool OlderRegisterBuild(TOlderRun& run, soval::TRegisterStore& store) {
  return OlderYearRead(
      run, [&](const std::string& card) { return store.IsRequested(card); },
      [&](const TOlderLine& l, int month, const std::string& card, const std::string& oktmo,
          const std::string& kpp) {
        const std::vector<int> entries = store.Entries.OfDepartment(card, oktmo, kpp);
        std::string rate;
        const TOlderClass kind = OlderLineClass(l, rate);
        if (kind == TOlderClass::Deduction) {
          if (!l.Kvych.empty() || !l.Svych.empty() || !l.PrVych.empty())
            store.BookDeduction(entries, month, l.Kvych, l.Svych, l.PrVych.empty() ? l.Svych : l.PrVych);
          return true;
        }
        if (l.Nuk.empty() && run.S.KOfNU(l.Nach).empty()) {
          OlderUnknownCode(run, month, l);
          return false;
        }
        if (kind == TOlderClass::Withheld) {
          store.BookTax(entries, month, rate, l.Sum);
        } else if (kind == TOlderClass::Advance) {
          store.BookAdvance(entries, month, rate, l.Sum);
        } else if (kind == TOlderClass::Income) {
          std::string income, discount, bookRate;
          if (run.S.Dataset1OfNU(l.Nach, income, discount, bookRate))
            store.BookIncome(entries, month, bookRate, income, discount, l.Sum, l.Sskd);
        }
        return true;
      });
}

bool OlderAnnualBuild(TOlderRun& run, soval::TAnnualStore& store) {
  // key -> row of the code book's data set, code -> row
  const auto codes = DatasetColumns(run.Ndfl2Codes, 7, false);
  std::map<std::string, std::size_t> byKey, byCode;
  for (std::size_t i = 0; i < codes[0].size(); ++i) {
    byKey.emplace(codes[0][i], i);
    byCode.emplace(codes[1][i], i);
  }
  const bool fetched = !codes[0].empty();
  run.LastMonth = store.LastMonth;
  return OlderYearRead(
      run, [&](const std::string& card) { return store.IsRequested(card); },
      [&](const TOlderLine& l, int month, const std::string& card, const std::string& oktmo,
          const std::string& kpp) {
        const std::vector<int> entries = store.Entries.OfDepartment(card, oktmo, kpp);
        std::string code = l.Nach;
        if (!l.Nuk.empty()) {
          if (!fetched) code = run.S.NUOf(l.Nuk);
          else if (const auto it = byKey.find(l.Nuk); it != byKey.end()) code = codes[1][it->second];
          else code.clear();
        }
        if (code.empty()) {
          const std::string& amount = l.PrVych.empty() ? l.Svych : l.PrVych;
          if (!l.Kvych.empty() || !amount.empty()) store.BookDeduction(entries, l.Kvych, amount);
        } else if (code[0] <= '4' && static_cast<unsigned char>(code[0]) < 0x80) {
          std::string income, discount, rate;
          if (fetched) {
            const auto it = byCode.find(code);
            if (it == byCode.end()) return true;
            income = codes[2][it->second], discount = codes[3][it->second], rate = codes[6][it->second];
          } else if (!run.S.Dataset1OfNU(code, income, discount, rate)) {
            return true;
          }
          store.BookIncome(entries, month, rate, income, discount, l.Sum, l.Sskd);
        } else if (code[0] == '5') {
          const std::string rate = TotalsAdvanceRate(code);
          if (!rate.empty()) store.BookAdvance(entries, rate, l.Sum);
        } else if (const std::string rate = TotalsAdvanceRate("5" + code); !rate.empty()) {
          store.BookTax(entries, rate, l.Sum);
        }
        return true;
      });
}

// ---- the older annual data ----

void TOlderAnnualStore::Clear() {
  Requested.clear();
  rows_.clear();
  index_.clear();
  byCard_.clear();
}

void TOlderAnnualStore::Request(const std::string& separator, const std::string& list) {
  if (separator.empty()) {
    if (!list.empty()) Requested.push_back(list);
    return;
  }
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t at = list.find(separator, from);
    const std::string piece = list.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!piece.empty()) Requested.push_back(piece);
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
}

bool TOlderAnnualStore::IsRequested(const std::string& card) const {
  return std::find(Requested.begin(), Requested.end(), card) != Requested.end();
}

TOlderAnnualStore::TRow& TOlderAnnualStore::RowOf(const TRow& key) {
  std::string k = std::to_string(key.Kind) + '\0' + key.Card + '\0' + key.Rate + '\0' + std::to_string(key.Month) +
                  '\0' + key.Code + '\0' + key.DiscountCode;
  const auto [it, added] = index_.emplace(std::move(k), rows_.size());
  if (added) {
    rows_.push_back(key);
    byCard_[key.Card].push_back(it->second);
  }
  return rows_[it->second];
}

void TOlderAnnualStore::BookIncome(const std::string& card, int month, const std::string& rate,
                                   const std::string& code, const std::string& discountCode, const std::string& sum,
                                   const std::string& discount) {
  TRow& r = RowOf(TRow{1, month, card, rate, code, discountCode, {}, {}});
  soval::TaxAmountAdd(r.A, sum);
  soval::TaxAmountAdd(r.B, discount);
}

void TOlderAnnualStore::BookDeduction(const std::string& card, const std::string& code, const std::string& amount) {
  soval::TaxAmountAdd(RowOf(TRow{2, 0, card, "13", code, {}, {}, {}}).A, amount);
}

void TOlderAnnualStore::BookTax(const std::string& card, const std::string& rate, const std::string& sum) {
  soval::TaxAmountAdd(RowOf(TRow{4, 0, card, rate, {}, {}, {}, {}}).A, sum);
}

std::string TOlderAnnualStore::RatesText(const std::string& card) const {
  const auto it = byCard_.find(card);
  if (it == byCard_.end()) return {};
  std::string text;
  for (int kind : {1, 2, 4})
    for (std::size_t i : it->second) {
      const TRow& r = rows_[i];
      if (r.Kind != kind || r.Rate.empty()) continue;
      if ((text + "\r").find("\r" + r.Rate + "\r") == std::string::npos) text += "\r" + r.Rate;
    }
  return text;
}

std::string TOlderAnnualStore::PersonText(const std::string& card, const std::string& rate) const {
  std::string text = "\r";
  const auto it = byCard_.find(card);
  if (it == byCard_.end()) return text;
  for (int kind : {1, 2, 4})
    for (std::size_t i : it->second) {
      const TRow& r = rows_[i];
      if (r.Kind != kind || r.Rate != rate) continue;
      if (kind == 1)
        text += "1\t" + std::to_string(r.Month) + "\t" + r.Code + "\t" + r.A + "\t" + r.DiscountCode + "\t" + r.B;
      else if (kind == 2)
        text += "2\t" + r.Code + "\t" + r.A;
      else
        text += "4\t\t" + r.A + "\t\t\t\t";
      text += "\r";
    }
  return text;
}

bool OlderFormBuild(TOlderRun& run, TOlderAnnualStore& store) {
  run.Departments = false;
  return OlderYearRead(
      run, [&](const std::string& card) { return store.IsRequested(card); },
      [&](const TOlderLine& l, int month, const std::string& card, const std::string&, const std::string&) {
        std::string rate;
        const TOlderClass kind = OlderLineClass(l, rate);
        if (kind == TOlderClass::Deduction) {
          if (!l.Kvych.empty() || !l.Svych.empty()) store.BookDeduction(card, l.Kvych, l.Svych);
          return true;
        }
        if (l.Nuk.empty() && run.S.KOfNU(l.Nach).empty()) {
          OlderUnknownCode(run, month, l);
          return false;
        }
        if (kind == TOlderClass::Withheld) {
          store.BookTax(card, rate == "9" ? "09" : rate, l.Sum);  // this form's own rate text
        } else if (kind == TOlderClass::Income) {
          std::string income, discount, bookRate;
          if (run.S.Dataset1OfNU(l.Nach, income, discount, bookRate))
            store.BookIncome(card, month, bookRate, income, discount, l.Sum, l.Sskd);
        }
        return true;  // no fixed advances here
      });
}

}  // namespace soval08
