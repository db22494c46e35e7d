/*
 * Carries out the commands of a card editor: writing or deleting a dismissal date in the personnel
 * file, resetting it on the card alone, and copying the card's lists to memory and back.
 * CardCommandsSet hooks them onto the editor, and they work on its Model. The dismissal command
 * takes its direction from DismissalRecorded and flips that flag after a successful change, so
 * repeated calls alternate between writing and deleting. Remember fills the memory held by
 * Context.Item, and Restore refuses until that is done. Both walk the groups in the same order,
 * because the memory is one flat run of columns.
 */
#include "modules/Karsen/CardCommands.h"

#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/CardEditor.h"
#include "modules/Karsen/Karsen.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace karsen {

namespace {

// Builds the code list for TabDefine, with a zero character after each code, the last one
// included.
std::string ServiceCodes() {
  std::string codes;
  for (std::string_view c : vantor::rows::kService) (codes += c) += '\0';
  return codes;
}
constexpr std::string_view kStart = vantor::rows::kService[0], kEnd = vantor::rows::kService[1];

void Continue(std::string_view title, std::string_view text) { MsgTextOK(title, text, "Продолжить"_cp); }

// The row codes a list remembers: every cell but the empty lead column.
int FirstRemembered(TGroupIndex g) { return kGroups[g].Lead == TLead::Empty ? 1 : 0; }

}  // namespace

// Nothing is put between the folder and the first "..", so dataFolder has to end with a separator.
// The path climbs two levels and then goes down to the given year's Main.QzB.
std::string PersonnelFileOf(const std::string& dataFolder, const std::string& year) {
  return dataFolder + "..\\..\\Bestor\\Data\\" + year + "\\Main.QzB";
}

// Goes through all records with the card's key, not just the first. A given post replaces
// RecordPost as the saving step, and its result decides whether the card is updated.
void DismissalWrite(TCardEditor& e, const std::function<bool(TQzBase&)>& post) {
  TCardModel& m = e.Model;
  const std::string typed = StrTrim(m.Dismissal);
  const std::string d = DateDMYToYMD(typed, "");
  if (d.empty()) {
    LogWrite(0, "   Дата увольнения заполнена неправильно!"_cp);
    Continue("Ошибка!"_cp, "\rДата увольнения заполнена неправильно!\r"_cp);
    return;
  }
  if (!e.Context.Item) return;
  // The typed text has the year last, so its final four characters name the year folder, while d
  // has the year first and can be compared as text.
  const std::string year = typed.substr(typed.size() - 4);
  // Fixed before the loop, since the loop changes DismissalRecorded; later records with the same
  // key are still handled in the same direction.
  const bool writing = !m.DismissalRecorded;
  const std::string head = S("   ") + S("Дата увольнения=\""_cp) + d + "\":";
  const std::string file = PersonnelFileOf(e.Context.Item->PathData, year);
  TQzBase base;
  base.Assign(file);
  if (!base.Exists() || !base.BaseOpen()) return;
  // Adds up open periods over the matching records, while mine counts those of the current one.
  // Both must be 1: a record with no open period is refused just like one with two, and a second
  // record with one open period brings the sum to 2.
  int open = 0;
  for (bool more = base.RecordGo(1) && base.RecordNext(); more; more = base.RecordNext()) {
    if (!base.RecordRead() || base.FieldGet(kKey, "") != m.Key) continue;
    // the personnel module marks a card it is editing; its save would overwrite the period
    if (TextToInt(StrTrim(base.FieldGet(kQzFieldEdit, ""))) != 0) {
      LogWrite(0, S("   ") + S(" ОШИБКА! Карточка в Драмине ИСПРАВЛЯЕТСЯ!"_cp));
      Continue("Внимание! Ошибка!"_cp,
               S("\rКарточка ИСПРАВЛЯЕТСЯ в программе \"Драмин\"!\r\rЗавершите исправление карточки\rв программе "_cp
                 "\"Драмин\"\rи повторите команду (нажмите \""_cp) +
                   S(writing ? "Запись"_cp : "Удалить"_cp) + S("\" еще раз).\r"_cp));
      continue;
    }
    if (!base.RecordEdit()) continue;
    LogWrite(0, head + S(writing ? " Запись в стаж..."_cp : " Удаление из стажа..."_cp));
    LogWrite(0, S("    vYear=") + year + S(" БД=\""_cp) + file + "\"");
    base.TabDefine(ServiceCodes());
    bool changed = false;
    if (writing) {
      int mine = 0;
      // A period is open when its end is blank and its start is earlier than d. One that starts on
      // the dismissal day itself does not count, but one with a blank start does, as empty text
      // sorts first.
      for (bool row = base.TabBind(); row; row = base.TabBindNext())
        if (StrTrim(base.TabGet(kStart, "")) < d && StrTrim(base.TabGet(kEnd, "")).empty()) ++mine;
      open += mine;
      if (open != 1 || mine != 1) {
        LogWrite(0, head + S(" ОШИБКА! Несколько открытых стажей!"_cp));
        Continue("Ошибка ЗАПИСЕЙ В ДРАМИНЕ!!!"_cp, m.Fields == TCardFields::Newer
                                                       ? "\rОткройте ПО Драмин и исправьте записи!\r"_cp
                                                       : "\rОткройте ПО Драмин и исправьте записи!!\r"_cp);
        base.TabClear();
        continue;
      }
      for (bool row = base.TabBind(); row; row = base.TabBindNext())
        if (StrTrim(base.TabGet(kStart, "")) < d && StrTrim(base.TabGet(kEnd, "")).empty()) {
          base.TabSet(kEnd, d);
          break;
        }
      changed = true;
    } else {
      // Deleting reopens the first period that ends exactly on d. If there is none, changed stays
      // false and the card keeps its recorded date.
      for (bool row = base.TabBind(); row; row = base.TabBindNext())
        if (StrTrim(base.TabGet(kEnd, "")) == d) {
          base.TabSet(kEnd, "");
          changed = true;
          break;
        }
    }
    base.TabClear();
    base.FieldsGroup();
    const bool written = post ? post(base) : base.RecordPost();
    LogWrite(0, head + S(writing ? " Запись в стаж"_cp : " Удаление из стажа"_cp) + (written ? "" : S(" НЕ"_cp)) +
                    S(writing ? " выполнена"_cp : " выполнено"_cp));
    if (!written) {
      // the card would be saved as recorded with the personnel file unchanged
      Continue("Ошибка!"_cp, writing ? "\rДата увольнения НЕ записана в ПО \"Драмин\"!\r"_cp
                                     : "\rДата увольнения НЕ удалена из ПО \"Драмин\"!\r"_cp);
      continue;
    }
    if (!changed) continue;
    m.DismissalRecorded = writing;
    if (!writing) m.Dismissal.clear();
    // Set only once the personnel file has really been changed, so a refused or failed command
    // leaves it as it was.
    e.CancelLocked = true;
  }
  base.BaseClose();
}

// Resets the card's fields only; the personnel file keeps any end date already written there.
void DismissalClear(TCardEditor& e) {
  e.Model.DismissalRecorded = false;
  e.Model.Dismissal.clear();
}

void Remember(TCardEditor& e) {
  TKarsenItem* c = e.Context.Item;
  if (!c) return;
  const TCardModel& m = e.Model;
  // With no line chosen the index is negative, and code "1" is remembered instead.
  c->MemoryDedOrder = m.DedOrder >= 0 ? DedOrderCode(kDedOrderLines[std::size_t(m.DedOrder)]) : "1";
  c->MemoryLists.clear();
  for (int g = 0; g < kGroupCount; ++g) {
    const TCardRows& rows = m.Rows[std::size_t(g)];
    const int first = FirstRemembered(TGroupIndex(g));
    const std::size_t base = c->MemoryLists.size();
    // Each group takes one list per remembered column. A group three columns wide with an empty
    // lead adds two lists, so the next group starts two places further on.
    c->MemoryLists.resize(base + std::size_t(rows.Width() - first));
    // in the order shown, so that the ordered lists come back in it
    for (std::size_t i : rows.Shown())
      for (int col = first; col < rows.Width(); ++col)
        c->MemoryLists[base + std::size_t(col - first)].push_back(rows.Lines[i][std::size_t(col)]);
  }
  c->MemoryFilled = true;
  Continue("Сообщение"_cp,
           "\rКоманда \"Запомнить\" выполнена для списков:\r\"Вычеты по НДФЛ\",\r\"Доп. параметры\",\r\"Пост. "_cp
           "начисления\",\r\"Пост. удержания\",\r\"Начисления-(Дт-Кт)\",\r\"Доходы\".\r"_cp);
}

void Restore(TCardEditor& e) {
  TKarsenItem* c = e.Context.Item;
  if (!c || !c->MemoryFilled) {
    MsgTextOK("Сообщение"_cp, "\rПрежде нужно ЗАПОМНИТЬ данные!\r"_cp, "Отмена"_cp);
    return;
  }
  TCardModel& m = e.Model;
  // Only newer cards take the order back; a remembered code that matches no line leaves it at -1.
  if (m.Fields == TCardFields::Newer) {
    m.DedOrder = -1;
    for (std::size_t i = 0; i < kDedOrderLines.size(); ++i)
      if (DedOrderCode(kDedOrderLines[i]) == c->MemoryDedOrder) m.DedOrder = int(i);
  }
  std::size_t base = 0;
  for (int g = 0; g < kGroupCount; ++g) {
    TCardRows& rows = m.Rows[std::size_t(g)];
    const int first = FirstRemembered(TGroupIndex(g));
    const int width = rows.Width() - first;
    rows.Lines.clear();
    // The last column's length gives the number of rows. If the memory has too few lists for this
    // group, the count is 0 and the group comes back empty.
    const std::size_t count = base + std::size_t(width) <= c->MemoryLists.size()
                                  ? c->MemoryLists[base + std::size_t(width - 1)].size()
                                  : 0;
    for (std::size_t r = 0; r < count; ++r) {
      TCardLine line = rows.NewLine();
      for (int col = first; col < rows.Width(); ++col) {
        const auto& list = c->MemoryLists[base + std::size_t(col - first)];
        line[std::size_t(col)] = r < list.size() ? list[r] : std::string();
      }
      // the rows come back numbered in the order they were remembered
      if (kGroups[std::size_t(g)].Ordered) line[0] = std::to_string(r);
      rows.Lines.push_back(std::move(line));
    }
    // Shown().front() needs at least one row, so an empty group gets -1 instead.
    rows.Selected = rows.Lines.empty() ? -1 : int(rows.Shown().front());
    base += std::size_t(width);
  }
  Continue("Сообщение"_cp,
           "\rКоманда \"Восстановить\" выполнена для списков:\r\"Вычеты по НДФЛ\",\r\"Доп. параметры\",\r\"Пост. "_cp
           "начисления\",\r\"Пост. удержания\",\r\"Начисления-(Дт-Кт)\",\r\"Доходы\".\r"_cp);
}

void CardCommandsSet(TCardEditor& e) {
  e.OnDismissalWrite = [](TCardEditor& x) { DismissalWrite(x); };
  e.OnDismissalClear = DismissalClear;
  e.OnRemember = Remember;
  e.OnRestore = Restore;
}

}  // namespace karsen
