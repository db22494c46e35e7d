// The older window's two join commands: the selected card joined with one
// of the own card file ("Объединить с...") or of the joined database's
// ("Из другой БД..."), chosen in TFormJoin.
#include "library/base/QzLog.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/Tiral/OlderJoin.h"
#include "modules/Tiral/OlderMain.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace tiral::older {

using plat::Finally;

namespace {

// The first card's person through the personnel module, every query with an
// empty default.
TJoinPerson ModulePersonOf(TDllDramin08a* dramin, const std::string& key) {
  TJoinPerson p;
  if (dramin == nullptr || dramin->Unloaded()) return p;
  p.Tab = dramin->FindTNOfK(key, "");
  p.Name = dramin->FindNameOfK(key, "") + " " + dramin->FindName1OfK(key, "") + " " + dramin->FindName2OfK(key, "");
  return p;
}

// The card of key `key` in an open card file, found forward from the last
// header record and prepared for rewriting.
bool CardEdit(TQzBase& b, std::int32_t headers, const std::string& key) {
  return b.RecordGo(headers) && b.RecordFind(kCardKey, key) && b.RecordEdit();
}

void Zeroing(const std::string& file, std::int32_t headers, const std::string& key, const TJoinPerson& second) {
  if (MsgOKCancel("Внимание!"_cp, "Обнулить"_cp, "Отменить"_cp, JoinZeroQuestion(second)) != 1) return;
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return;
  bool ok = CardEdit(b, headers, key);
  if (ok) {
    JoinZero(b);
    ok = b.RecordPost();
  }
  b.BaseClose();
  const std::string r = S("Карточка ("_cp) + second.Tab + ") \"" + second.Name + "\"" +
                        (ok ? std::string() : S(" НЕ"_cp)) + S(" обнулена!"_cp);
  MsgOK("Сообщение"_cp, "OK", "\r" + r + "\r");
  LogWrite(0, "- " + r + " \"" + file + "\"");
}

}  // namespace

void JoinCommandsWire(TFormMain& w) {
  w.OnJoin = [&w] { JoinCards(w, w.Clone.FileCards, w.Clone.FileBestor); };
  w.OnJoinBD = [&w] { JoinCards(w, w.Clone.FileJoinCards, w.Clone.FileJoinBestor); };
}

void JoinCards(TFormMain& w, const std::string& cards, const std::string& personnel) {
  // a card is changed only in whole bases: an unfinished import is dealt with first
  if (!ImportBasesWhole(w.Clone.PathYear)) return;
  TMainView& list = *w.View;
  list.SearchHide();
  list.TimerLock();
  w.SetEnabled(false);
  Finally back([&] {
    w.SetEnabled(true);
    list.TimerUnlock();
    list.TimerTimer();  // the list shows the changes at once
  });
  if (!w.Clone.CardSuffix.empty()) {
    MsgOK("Сообщение"_cp, "OK", JoinBudgetRefusal());
    LogWrite(0, "Объединение карточек не действует для бюджетов"_cp);
    return;
  }
  int kind1 = -1;
  std::string key1;
  if (!list.ItemCodes->ItemGet(list.SelectedRow(), kind1, key1)) return;

  TFormJoin dialog(nullptr);
  dialog.CloneNo = w.Clone.Clone;
  dialog.View->Use->Clone = w.Clone.Clone;
  dialog.View->Use->SetFileName(cards);
  dialog.View->Use->IndexUse = true;
  dialog.View->PersonFile = personnel;
  dialog.MonthIndex = w.Records.Year.Month;
  dialog.WorkYear = w.Records.WorkYear.Year;
  if (cards.empty() || !dialog.ChooseCard(false, true)) return;
  const int kind2 = dialog.ChosenKind();
  const std::string key2 = dialog.ChosenKey();

  std::string person1, person2;
  list.Use->FieldOfCode(kind1, key1, kCardPerson, person1);
  const TJoinPerson first = ModulePersonOf(w.Clone.DllDramin, person1);
  dialog.View->Use->FieldOfCode(kind2, key2, kCardPerson, person2);
  const TJoinPerson second = JoinPersonOfFile(personnel, person2);
  const bool own = cards == w.Clone.FileCards;
  if (kind1 == kind2 && key1 == key2 && own) {
    MsgCancel("Ошибка!"_cp, "Отменить"_cp, JoinSameCardText(first));
    return;
  }
  if (MsgOKCancel("Внимание!"_cp, "Объединить"_cp, "Отменить"_cp,
                  JoinQuestionText(first, second, own ? std::string() : cards)) != 1)
    return;

  const std::string title = JoinTitle(first, second);
  LogWrite(0, title + "...");
  Finally ended([&] { LogWrite(0, title + S(" завершено"_cp)); });
  // the second card held before the first is rewritten: both may lie in one file
  TQzBase added;
  if (!dialog.View->Use->RecordOfCode(kind2, key2, added)) return;
  TQzBase b;
  b.Assign(w.Clone.FileCards);
  if (!b.BaseOpen()) return;
  bool joined = CardEdit(b, list.Use->HeaderCount, key1);
  if (joined) {
    JoinMerge(b, added, [&](const std::string& code) { MsgOK("Сообщение"_cp, "OK", JoinLimitText(code, first)); });
    b.FieldsGroup();
    joined = b.RecordPost();
  }
  const std::string r = S("Карточки "_cp) + (joined ? std::string() : S("НЕ "_cp)) + S("объединены!"_cp);
  MsgOK("Сообщение"_cp, "OK", "\r" + r + "\r");
  LogWrite(0, "- " + r + " \"" + w.Clone.FileCards + "\"");
  b.BaseClose();
  if (joined) Zeroing(cards, dialog.View->Use->HeaderCount, key2, second);
}

}  // namespace tiral::older
