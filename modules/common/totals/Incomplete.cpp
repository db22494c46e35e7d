/*
 * Keeps a text mark beside a month's totals file and turns it into messages for the user. Set,
 * clear and read all take the path from TotalsIncompleteMark, so they meet at the same file. The
 * mark's existence alone decides whether the month is incomplete; its contents only add the
 * reserve copy's path and the people's keys.
 */
#include "modules/common/totals/Incomplete.h"

#include "library/base/QzFile.h"
#include "library/dialogs/QzMsg.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace soval {

namespace {

// "\r\"<path>\"" of the copy, or a line that none is known.
std::string CopyLine(const std::string& reserve) {
  return reserve.empty() ? S("\rРезервная копия итогового файла не найдена."_cp)
                         : S("\rРезервная копия итогового файла:\r\""_cp) + reserve + "\"";
}

}  // namespace

std::string TotalsIncompleteMark(const std::string& totalsFile) {
  const std::size_t slash = totalsFile.find_last_of("\\/");
  const std::size_t dot = totalsFile.rfind('.');
  // A dot counts as an extension only after the last slash: "2024.old\Soval03" has its dot at 4
  // and its slash at 8, so the name is kept whole before the suffix.
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (extension ? totalsFile.substr(0, dot) : totalsFile) + "._Incomplete";
}

bool TotalsIncompleteSet(const std::string& totalsFile, const TTotalsIncomplete& mark) {
  // An empty Reserve still writes its blank line, otherwise the first person's key would be read
  // back as the path.
  std::string text = mark.Reserve + "\r\n";
  for (const std::string& p : mark.People) text += p + "\r\n";
  return plat::WriteFileWhole(TotalsIncompleteMark(totalsFile), text, true) == plat::WriteWholeResult::Written;
}

bool TotalsIncompleteClear(const std::string& totalsFile) {
  const std::string mark = TotalsIncompleteMark(totalsFile);
  return !plat::FileExists(mark) || plat::DeleteFile(mark);
}

bool TotalsIncomplete(const std::string& totalsFile, TTotalsIncomplete& mark) {
  mark = {};
  const std::string path = TotalsIncompleteMark(totalsFile);
  if (!plat::FileExists(path)) return false;
  TQzFile f;
  f.Assign(path);
  f.OpenRead();
  std::string text;
  // A failed open or read ends the loop with whatever text was gathered, and the function still
  // answers true.
  for (std::string piece; f.Error.Ok();) {
    f.ReadStr(4096, piece);
    if (piece.empty()) break;
    text += piece;
  }
  f.Close();
  bool first = true;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    // A last line without a line feed ends at the text's end; at then passes the size and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first line is taken even when blank, later blank ones are skipped.
    if (first) mark.Reserve = line;
    else if (!line.empty()) mark.People.push_back(line);
    first = false;
    at = end + 1;
  }
  return true;
}

void TotalsNotRestoredMessage(const std::string& reserve) {
  MsgTextCancel("Внимание!"_cp,
                S("\rИтоговый файл НЕ восстановлен из резерва!\r\rИтоги месяца НЕПОЛНЫ: расчет не завершен,\r"_cp
                  "а вернуть прежние итоги не удалось.\r"_cp) +
                    CopyLine(reserve) +
                    S("\r\rКорешки и ведомости месяца будут неполными\rдо повторного расчета месяца."_cp
                      "\rОБЯЗАТЕЛЬНО сообщите об этом обслуживающему персоналу!\r"_cp),
                "Отмена"_cp);
}

bool TotalsIncompleteWarn(const std::string& totalsFile) {
  TTotalsIncomplete mark;
  if (!TotalsIncomplete(totalsFile, mark)) return false;
  MsgTextOK("Внимание!"_cp,
            S("\rИтоги месяца НЕПОЛНЫ!\r\rРасчет месяца не был завершен, а итоговый файл\r"_cp
              "НЕ восстановлен из резерва.\r"_cp) +
                CopyLine(mark.Reserve) +
                S("\r\rДокумент строится по неполным итогам.\rВыполните расчет месяца повторно.\r"_cp),
            "Продолжить"_cp);
  // The answer tells that the month is marked, not which button was pressed.
  return true;
}

}  // namespace soval
