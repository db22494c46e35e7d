#include "modules/Gorva617a/D060Import.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/Gorva617a/D060Model.h"
#include "platform/codepage.h"

namespace {

std::string S(std::string_view s) { return std::string(s); }
std::string At(const StrList& list, std::size_t i) { return i < list.size() ? list[i] : std::string(); }
std::string Round(const std::string& t, int decimals) { return NumToText(decimals, TextToNum(t)); }

// "Очистить" (true) or "Добавить".
bool AskClear(std::string_view section) {
  return AskTextOKCancel("Внимание!"_cp,
                         S("\r"_cp) + std::string(section) +
                             S(" ОЧИСТИТЬ перед импортом\rили ДОБАВИТЬ сведения к уже существующим?\r"_cp),
                         "Очистить"_cp, "Добавить"_cp) == kQzAskOK;
}

}  // namespace

int D060ImportDialogue(TD060Model& m, const Ndfl616Data& data, const TD060PairChoice& choose) {
  for (;;) {
    if (AskTextOKCancel("Внимание!"_cp,
                        "\rCведения из пакета программ \"ОРВЕЛ\" подготовлены.\r\rВыполнить Импорт?\r"_cp,
                        "Выполнить"_cp, "Отменить"_cp) != kQzAskOK)
      return -1;
    std::string oktmo = m.EditOKTMO.Text, kpp = m.EditKPP.Text;
    if (choose && choose(oktmo, kpp) == 0) continue;
    for (std::size_t i = 0; i < data.oktmo.size(); ++i)
      if (data.oktmo[i] == oktmo && At(data.kpp, i) == kpp) return int(i);
    if (AskTextOKCancel("Внимание!"_cp,
                        S("\rНЕТ ИНФОРМАЦИИ\rпо указанным ОКТМО=\""_cp) + oktmo + S("\" и КПП=\""_cp) + kpp +
                            "\"!\r",
                        "Вернуться"_cp, "Отменить"_cp) != kQzAskOK)
      return -1;
  }
}

void D060ImportGroup(TD060Model& m, const Ndfl616Data& data, int group) {
  const std::size_t g = std::size_t(group);
  const std::string number = IntToText(group);
  const bool clear1 = AskClear("Раздел 1"_cp);
  TD060Edit* const totals[] = {&m.Edit060, &m.Edit070, &m.Edit080, &m.Edit090};
  const StrList* const lines[] = {&data.line060, &data.line070, &data.line080, &data.line090};
  for (int i = 0; i < 4; ++i) {
    m.SetText(*totals[i], At(*lines[i], g));
    m.Edit060Exit(*totals[i]);
  }
  if (clear1) m.Razd1.Clear();
  bool merged13 = false;
  for (std::size_t r = 0; r < data.s1Group.size(); ++r) {
    if (data.s1Group[r] != number) continue;
    const auto line = [&](std::size_t k) {
      return TD060Line1{Round(At(data.s1Rate, k), 0),      Round(At(data.s1Line020, k), 2),
                        Round(At(data.s1Line025, k), 2),   Round(At(data.s1Line030, k), 2),
                        Round(At(data.s1Line040, k), 0),   Round(At(data.s1Line045, k), 0),
                        Round(At(data.s1Line050, k), 0)};
    };
    TD060Line1 l = line(r);
    if (l.Rate == "13") {
      // every rate-13 row of the group in the first one's line
      if (merged13) continue;
      merged13 = true;
      for (std::size_t k = r + 1; k < data.s1Group.size(); ++k) {
        if (data.s1Group[k] != number || TextToInt(At(data.s1Rate, k)) != 13) continue;
        const TD060Line1 more = line(k);
        l.Income = NumStrAdd(l.Income, more.Income);
        l.Dividends = NumStrAdd(l.Dividends, more.Dividends);
        l.Deductions = NumStrAdd(l.Deductions, more.Deductions);
        l.Tax = NumStrAdd(l.Tax, more.Tax);
        l.TaxDividends = NumStrAdd(l.TaxDividends, more.TaxDividends);
        l.Advance = NumStrAdd(l.Advance, more.Advance);
      }
    }
    m.Razd1.Add(l);
  }
  m.Sort(1);
  if (AskClear("Раздел 2"_cp)) m.Razd2.Clear();
  const TD060Quarter q = m.Quarter();
  for (std::size_t r = 0; r < data.s2Group.size(); ++r) {
    if (data.s2Group[r] != number) continue;
    const std::string d100 = At(data.s2Line100, r), d110 = At(data.s2Line110, r), d120 = At(data.s2Line120, r);
    m.Razd2.Add({d100, d110, d120, Round(At(data.s2Line130, r), 2), Round(At(data.s2Line140, r), 0),
                 At(data.s2Remark, r), Razd2MarkOfDates(q.Start, q.End, d100, d110, d120)});
  }
  m.Sort(2);
  // both sections changed: the document must ask before its changes are lost
  m.SetModified();
}
