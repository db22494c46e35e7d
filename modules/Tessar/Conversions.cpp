/*
 * Brings an existing code book up to date by two one-time conversions: one adds four fixed codes,
 * the other gives each deduction a type. ConvertCodeBook starts them in order, and all dialogs go
 * through TConversionTalk. Each conversion reads its completion field in header record 1, changes
 * the records, writes that field last and then makes sure a marker file lies beside the book. The
 * header field alone decides whether the work is done; a run that broke off is taken up again by
 * the next one.
 */
#include "modules/Tessar/Conversions.h"

#include <array>
#include <vector>

#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Tessar/MainUse.h"
#include "platform/codepage.h"
#include "platform/ui/types.h"

namespace tessar {

namespace {

// Header fields that record a finished conversion. Changing a name makes books already converted
// count as unconverted.
constexpr std::string_view kDone160314 = "+20160314!", kDone161227 = "+20161227!";

struct TReserved {
  std::string_view Key, Code, Name;
};
// Key and name together are how Convert160314 recognises its own earlier records. If either is
// altered here, a code left by an interrupted run looks like one entered by hand and stops the
// conversion.
constexpr std::array<TReserved, 4> kReserved = {{{"16=582", "582", "НДФЛ 13% Фикс. аванс"_cp},
                                                 {"16=583", "583", "НДФЛ 9% Фикс. аванс"_cp},
                                                 {"16=593", "593", "НДФЛ 30% Фикс. аванс"_cp},
                                                 {"16=595", "595", "НДФЛ 35% Фикс. аванс"_cp}}};

// Unreadable is kept apart from No so that a book that cannot be opened or read is left alone and
// not converted.
enum class TDone { Yes, No, Unreadable };

// The completion field of header record 1.
TDone DoneOf(const std::string& file, std::string_view field) {
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return TDone::Unreadable;
  // Stays Unreadable if any step to header record 1 fails; only a record really read can say Yes
  // or No.
  TDone done = TDone::Unreadable;
  if (b.GoSystem() && b.RecordNext() && b.RecordRead()) done = b.FieldGet(field, "").empty() ? TDone::No : TDone::Yes;
  b.BaseClose();
  return done;
}

// Adds the completion field to header record 1 of an open file.
bool DoneWrite(TQzBase& b, std::string_view field) {
  // Moves the open file from its data records to the header, so it has to come after the last
  // change to the data.
  if (!b.GoSystem() || !b.RecordNext() || !b.RecordEdit()) return false;
  b.FieldAdd(field, "1");
  return b.RecordPost() && b.Error.Ok();
}

// The book's folder, with its separator.
std::string FolderOf(const std::string& file) {
  // Accepts both separators: "data\Tiral.QzB" gives "data\". A bare file name gives an empty
  // folder, and the marker's name is then relative too.
  const std::size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// The marker of a conversion found done, when it is missing: the library's
// date-time text and " Выполнено".
bool MarkerWrite(const std::string& file, std::string_view name) {
  TQzFile f;
  f.Assign(FolderOf(file) + std::string(name));
  // An existing marker is left untouched, so it keeps its first date, and counts as success.
  if (f.Exists()) return true;
  TD_Class now;
  now.SetNow();
  f.CreateNew();
  if (!f.Error.Ok()) return false;
  f.OpenReadWrite();
  f.WriteStr(now.ToTextStd() + S(" Выполнено"_cp) + "\r\n");
  // Taken before Close so that the result speaks of the writing.
  const bool ok = f.Error.Ok();
  f.Close();
  return ok;
}

// ", " joined codes.
struct TCodeList {
  std::vector<std::string> Codes;
  std::string Text() const {
    std::string t;
    for (const std::string& c : Codes) t += (t.empty() ? "" : ", ") + c;
    return t;
  }
};

}  // namespace

bool TWindowTalk::Ask(std::string_view title, std::string_view text, std::string_view first, std::string_view second) {
  // Any result other than mrYes is returned as false, which the conversions treat as skipping or
  // as "no".
  return MsgTextYesNo(title, text, first, second) == plat::ui::mrYes;
}

void TWindowTalk::Tell(std::string_view title, std::string_view text, std::string_view button) {
  MsgTextCancel(title, text, button);
}

void TWindowTalk::Inform(std::string_view title, std::string_view text, std::string_view button, int width,
                         int height) {
  // A width of 0 selects the plain window and the height is then ignored. Convert161227 asks for
  // 560 by 300 for its announcement and passes zeros for its report.
  if (width > 0) InfoShowTextEx(title, button, width, height, {}, text);
  else InfoShowText(title, button, text);
}

// Returns true only when the completion field is set, by this run or an earlier one. All four
// codes are checked before the book is opened for adding, so a clash leaves it unchanged.
bool Convert160314(TMainUse& use, bool blank, TConversionTalk& talk) {
  const std::string file = use.FileName;
  const TDone was = DoneOf(file, kDone160314);
  if (was == TDone::Unreadable) return false;
  bool done = was == TDone::Yes;
  if (!done) {
    const std::string text =
        S("\rНеобходимо обновить записи справочника!\r\rБудут добавлены специфические коды для учета"_cp) +
        (blank ? " " : "") +
        std::string("\rфиксированных авансовых платежей НДФЛ:\r\"582\" - \"НДФЛ 13% Фикс. аванс\";\r"_cp
                    "\"583\" - \"НДФЛ 9% Фикс. аванс\";\r\"593\" - \"НДФЛ 30% Фикс. аванс\";\r"_cp
                    "\"595\" - \"НДФЛ 35% Фикс. аванс\".\r\rРекомендуется выполнить обновление!\r"_cp);
    // Declining writes nothing, so the question comes up again on the next run.
    if (!talk.Ask("Внимание"_cp, text, "Выполнить"_cp, "Пропустить"_cp)) return false;
    // A code of its own fixed key and name is this conversion's earlier work
    // (an interrupted run); only a code entered by hand refuses it.
    std::string present;
    std::vector<const TReserved*> missing;
    for (const TReserved& r : kReserved) {
      std::string key, name;
      // Only codes absent from the book are added; one already there is either this conversion's
      // own or a clash.
      if (!use.KeyOfNU(r.Code, key)) {
        missing.push_back(&r);
        continue;
      }
      use.FieldOfCode(0, key, kNaz, name);
      if (key == r.Key && name == r.Name) continue;
      present += (present.empty() ? "\"" : ", \"") + std::string(r.Code) + "\"";
    }
    // One clash refuses the whole conversion, even if the other codes are free.
    if (!present.empty()) {
      talk.Tell("Внимание! Ошибка!"_cp,
                S("\rВ справочнике уже присутствуют коды:\r"_cp) + present +
                    S("!\r\rОбновление не может быть выполнено!\rОбратитесь к обслуживающему персоналу.\r"_cp),
                "Отмена"_cp);
      return false;
    }
    TQzBase b;
    b.Assign(file);
    if (!b.BaseOpen()) return false;
    bool ok = b.RecordGo(1);
    // The list may be empty when an earlier run added every code but did not reach the header; the
    // loop then does nothing and only the completion field is written.
    for (const TReserved* r : missing) {
      if (!ok) break;
      // Cleared for each record, so that fields of the one before are not carried into the next.
      b.FieldsClear();
      b.FieldAdd(kQzFieldCode, r->Key);
      b.FieldAdd(kKod, r->Code);
      b.FieldAdd(kNaz, r->Name);
      ok = b.RecordAppend();
    }
    // Written only after every append has succeeded. After a failure the codes already added are
    // recognised by key and name next time and only the rest follow.
    done = ok && DoneWrite(b, kDone160314);
    b.BaseClose();
  }
  // A marker that cannot be saved is logged but does not undo the result, because the header field
  // is already in place.
  if (done && !MarkerWrite(file, kMarker160314))
    LogWrite(0, S("ОШИБКА! \""_cp) + FolderOf(file) + std::string(kMarker160314) + S("\" НЕ сохранен"_cp));
  return done;
}

// The user is told of this conversion but cannot decline it; the questions asked later concern
// single deductions. Each record is posted as the walk goes on, so after a break the typed ones
// are simply listed and the walk resumes with the others.
bool Convert161227(TMainUse& use, TConversionTalk& talk) {
  const std::string file = use.FileName;
  const TDone was = DoneOf(file, kDone161227);
  if (was == TDone::Unreadable) return false;
  bool done = was == TDone::Yes;
  if (!done) {
    LogWrite(0, "Требуется обновление \"MODIFY_161227\""_cp);
    talk.Inform("Внимание"_cp,
                "\rБудут обновлены карточки справочника Начислений / Удержаний!\r\r"_cp
                "Удержания теперь будут различаться по \"Типу\",\rкоторый может принимать значения: "_cp
                "\"Удержание\" или \"Выплата\".\r\rДля карточек с типом \"Удержание\" добавляется\r"_cp
                "атрибут \"Тип удержания\", который может быть:\r\"Не является НДФЛ\", \"НДФЛ для расчета\", "_cp
                "\"НДФЛ для бюджетов финансирования\".\r\rВАЖНО!\rДля всех существующих в справочнике удержаний "_cp
                "\"Тип\" станет \"Удержание\".\r\"Тип\" \"Выплата\" задается пользователем вручную,\r"_cp
                "в автоматическом режиме сделать это не представляется возможным.\r"_cp,
                "Выполнить"_cp, 560, 300);
    TQzBase b;
    b.Assign(file);
    if (!b.BaseOpen()) return false;
    TCodeList accruals, reserved, deductions, taxes, payments, taxesNow, othersNow;
    bool written = true;
    for (bool more = b.RecordGo(1) && b.RecordNext(); more && written; more = b.RecordNext()) {
      // The continue still runs RecordNext in the loop header, so a record without a key is passed
      // over and does not end the walk.
      if (!b.RecordEdit() || b.FieldGet(kQzFieldCode, "").empty()) continue;
      const std::string code = StrTrim(b.FieldGet(kKod, ""));
      const char first = StrCharAt(code, 1, ' ');
      // Accruals and codes beginning with "5" get no type; they are collected for the log and the
      // report.
      if (first >= '0' && first <= '4') accruals.Codes.push_back(code);
      else if (first == '5') reserved.Codes.push_back(code);
      if (first < '6' || first > '9') continue;
      // A type already present is never overwritten, whether the user or an earlier run set it.
      const int type = TextToInt(StrRemoveChars(b.FieldGet(kType, ""), " "));
      if (type == 1) {
        const int kind = TextToInt(StrRemoveChars(b.FieldGet(kType1, ""), " "));
        (kind == 1 || kind == 2 ? taxes : deductions).Codes.push_back(code);
        continue;
      }
      if (type == 2) {
        payments.Codes.push_back(code);
        continue;
      }
      // Two digits suggest the tax and its rate: "82" and "8201" both give 13. The user has to
      // confirm it, since the prefix alone does not prove that the deduction is income tax.
      const int two = TextToInt(StrLeft(code, 2));
      const char* rate = two == 82 ? "13" : two == 83 ? "9" : two == 93 ? "30" : two == 95 ? "35" : nullptr;
      if (rate &&
          talk.Ask("Внимание!"_cp,
                   S("\rЭто удержание является НДФЛ?\r("_cp) + code + ")\r\"" + StrTrim(b.FieldGet(kNaz, "")) + "\"\r",
                   "Да, НДФЛ"_cp, "Нет"_cp)) {
        taxesNow.Codes.push_back(code);
        b.FieldSet(kType, "1");
        // A code of two characters such as "82" becomes tax for the calculation, a longer one such
        // as "8201" tax for the budgets.
        b.FieldSet(kType1, code.size() <= 2 ? "1" : "2");
        b.FieldSet(kNdfl, rate);
      } else {
        othersNow.Codes.push_back(code);
        // Only the type is set here; kind and rate are left as the record has them.
        b.FieldSet(kType, "1");
      }
      // A failed post ends the loop and, through walked, keeps the completion field from being
      // written.
      written = b.RecordPost();
    }
    const bool walked = written && b.Error.Ok();
    const std::pair<std::string_view, const TCodeList*> lines[] = {
        {"\"Тип\" уже определен:"_cp, nullptr}, {" Начисления: "_cp, &accruals},
        {" Зарезервированные: "_cp, &reserved}, {" Удержания: "_cp, &deductions},
        {" Удержания НДФЛ: "_cp, &taxes},       {" Выплаты: "_cp, &payments},
        {"\"Тип\" установлен:"_cp, nullptr},    {" Удержания НДФЛ: "_cp, &taxesNow},
        {" Удержания прочие: "_cp, &othersNow}};
    // The lists are logged even after a broken walk, showing how far it came. An entry without a
    // list is a heading.
    for (const auto& [head, list] : lines) LogWrite(0, std::string(head) + (list ? list->Text() : ""));
    if (walked) {
      // Builds one section of the report: empty lists are left out, and a section with no codes
      // loses its title as well.
      auto part = [](std::string_view title, std::initializer_list<std::pair<std::string_view, const TCodeList*>> ls) {
        std::string t;
        for (const auto& [head, list] : ls)
          if (!list->Codes.empty()) t += std::string(head) + list->Text();
        return t.empty() ? t : std::string(title) + t;
      };
      const std::string text = part("\r\"Тип\" уже определен (или определять не нужно)..."_cp,
                                    {{"\rНачисления: "_cp, &accruals},
                                     {"\rЗарезервированные: "_cp, &reserved},
                                     {"\rУдержания: "_cp, &deductions},
                                     {"\rУдержания НДФЛ: "_cp, &taxes},
                                     {"\rВыплаты: "_cp, &payments}}) +
                               part("\rУстановлен \"Тип\"..."_cp,
                                    {{"\rУдержания НДФЛ: "_cp, &taxesNow}, {"\rУдержания прочие: "_cp, &othersNow}});
      talk.Inform("Внимание"_cp, text, "Продолжить"_cp, 0, 0);
      // Comes after the whole walk, so the field vouches for every record.
      done = DoneWrite(b, kDone161227);
    }
    b.BaseClose();
  }
  // Also reached when the book was found converted, so a lost marker is made again and the log
  // gets its line on each run.
  if (done) {
    const std::string marker = "\"" + FolderOf(file) + std::string(kMarker161227) + "\" ";
    if (MarkerWrite(file, kMarker161227)) LogWrite(0, marker + S("сохранен"_cp));
    else LogWrite(0, S("ОШИБКА! "_cp) + marker + S("НЕ сохранен"_cp));
  }
  return done;
}

void ConvertCodeBook(TMainUse& use, int year, const TConversionSet& set, TConversionTalk& talk) {
  // The result is not used: declining or failing here does not hold back the second conversion,
  // which has its own condition and applies from 2016 on.
  if (set.Run160314) Convert160314(use, set.Blank160314, talk);
  if (set.Run161227 && year > 2015) Convert161227(use, talk);
}

}  // namespace tessar
