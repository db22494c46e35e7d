// The person's row offered on its card to the sick-leave, vacation and
// average-earnings calculations (the ShowTable exports).
#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/Rindo08a/DayLists.h"
#include "modules/Rindo08a/MainCard.h"
#include "modules/Rindo08a/MainRob.h"
#include "modules/Rindo08a/Rindo.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/types.h"

namespace rindo {

// False means there is no such row. Once the question has been put, the early exits return true
// with edited still 0, so edited alone tells a dismissed card from a saved one.
bool TRindoModule::ShowTable(TRindoItem& c, TShowKind kind, const std::string& key, const std::string& tabNumber,
                             std::uint8_t& edited, std::string& count) {
  edited = 0;
  const timesheet::TRindoRows* rows = Rows(c);
  const timesheet::TRindoRow* row = rows ? rows->Person(key, tabNumber) : nullptr;
  if (!row) return false;
  // Copied out because the row belongs to the shared table of Rows, while the edit further down
  // finds the record by its code.
  std::string code = row->Value(kQzFieldCode);

  const std::string question = S("\rОбнаружена запись в табеле: \""_cp) + c.Name + S("\"\r(Норма: "_cp) + c.NormDays +
                               S(" дн., "_cp) + c.NormHours + S(" час.)\r\rОткрыть запись в табеле?\r"_cp);
  if (AskTextOKCancel("Внимание"_cp, question, "Открыть"_cp, "Отмена"_cp) != kQzAskOK) return true;

  TDllFerrin08a* ferrin = c.Ferrin();
  TDllKarsen08a* karsen = c.Karsen();
  // Both sisters are checked before either is alarmed, so these exits have nothing to release.
  for (TQzDll* sister : {static_cast<TQzDll*>(ferrin), static_cast<TQzDll*>(karsen)})
    if (!sister || sister->Unloaded()) {
      if (sister) AskCancel("Сообщение"_cp, "Отмена"_cp, sister->MissingText);
      return true;
    }
  ferrin->Alarm();
  karsen->Alarm();
  // Runs on each return below. Being declared before persons and card, it runs after they are
  // destroyed, while the sisters are still open for them.
  plat::Finally release([&] {
    karsen->Retreat();
    ferrin->Retreat();
  });

  TKarsenPersons persons(karsen);
  TFormMainCard card(nullptr, ParametersRead(c), c.Year, c.Month, &persons);
  card.CloneNo = c.Clone;
  TDayLists lists(timesheet::RindoIni(c.PathData, c.Year, c.FileName, c.Suffix));
  // Average lands on the vacation key too, but makes no use of it: its day list is neither read
  // nor written.
  const std::string_view purpose = kind == TShowKind::SickLeave ? kSickLeaveKey : kVacationKey;
  if (kind != TShowKind::Average) card.Model.Texts.DayList = lists.ListOf(purpose, kDayListDefault);
  const std::string caption(kind == TShowKind::SickLeave ? " Дней для расчета больничного листа "_cp
                                                         : " Дней для расчета отпуска "_cp);
  card.GroupShow(kind != TShowKind::Average, caption);
  if (kind == TShowKind::Average) card.WorkedReadOnly();

  // a file that cannot be made ready shows no card
  if (!c.Use->BasePrepare(true, true, true)) return true;
  TMainRob job;
  job.Use = c.Use.get();
  std::int32_t fileError = 0;
  if (!job.EditRecord(0, code, fileError, &card, false)) return true;
  // Reached only after EditRecord succeeded, so the list and the count below come from a stored
  // card.
  edited = 1;
  if (kind == TShowKind::Average) {
    count = card.Model.Texts.Days;
  } else {
    lists.Write(purpose, StrTrim(card.Model.Texts.DayList));  // a list that cannot be kept is no failure
    count = card.Model.Texts.DayCount;
  }
  return true;
}

}  // namespace rindo
