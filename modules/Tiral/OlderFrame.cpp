/*
 * Keeps the folders, file names and year of each clone for the older builds. An Alarm finds the
 * clone's record and runs DeriveFolders, which forms the folders and resets the file names to
 * those without a year. SetYearPaths then puts in the names of a given year, so it has to follow
 * the Alarm and be repeated after each new derivation. The build's rules decide whether Alarm and
 * Retreat count their calls in the record.
 */
#include "modules/Tiral/OlderFrame.h"

#include <vector>

#include "library/base/QzLog.h"
#include "modules/Tiral/Frame.h"
#include "modules/common/formats/SocProf.h"

namespace tiral {

namespace {

using C = TQzHeadVarItem;
using K = TQzFolderStep::Kind;

// A field of the older record as a step's target or base: the kit runs the
// steps on THeadVarItem objects only.
std::string C::*Own(std::string THeadVarItem::*field) { return static_cast<std::string C::*>(field); }

// The sixteen folders in the order they are formed.
const std::vector<TQzFolderStep>& OlderFolders() {
  static const std::vector<TQzFolderStep> steps = [] {
    std::vector<TQzFolderStep> s = TiralProgramFolders();
    // PathRtf copies PrnPath, so the step that forms PrnPath has to stand before it.
    s.insert(s.end(), {{K::Into, Own(&THeadVarItem::PathLog), &C::PathLocal, "Log"},
                       {K::Into, &C::PrnPath, &C::PathLocal, "Rtf"},
                       {K::Into, Own(&THeadVarItem::PathBestorData), &C::PathBD, "Bestor\\Data"},
                       {K::Copy, Own(&THeadVarItem::PathRtf), &C::PrnPath, ""},
                       {K::Into, Own(&THeadVarItem::PathPeople), &C::PathQzBase, "People"},
                       {K::Into, Own(&THeadVarItem::PathOrvel), &C::PathQzBase, "Orvel"},
                       {K::Into, Own(&THeadVarItem::PathWinOrvel), &C::PathQzBase, "WinOrvel"},
                       {K::Into, Own(&THeadVarItem::PathWinOrvelData), &C::PathBD, "WinOrvel\\Data"}});
    return s;
  }();
  return steps;
}

}  // namespace

std::int32_t YearNumber(std::string_view year) {
  std::int32_t n = 0;
  for (char ch : year) {
    if (ch < '0' || ch > '9') break;
    n = n * 10 + (ch - '0');
    // The test after each digit keeps n at 999999999 at most, within 32 bits. "2016a" gives 2016
    // and "a2016" gives 0.
    if (n > 99999999) break;
  }
  return n;
}

// The base is built first and reads the name and version from rules; the move into Rules comes
// after it, so nothing is read from a moved-from text.
TTiralFrameOlder::TTiralFrameOlder(TTiralFrameOlderRules rules)
    : TQzModule({.Name = rules.Name,
                 .Version = rules.Version,
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::Uncounted,
                 .VersionLine = rules.VersionLine,
                 .Folders = OlderFolders()}),
      Rules(std::move(rules)) {}

std::unique_ptr<TQzHeadVarItem> TTiralFrameOlder::NewItem() { return std::make_unique<THeadVarItem>(); }

bool TTiralFrameOlder::DeriveFolders(TQzHeadVarItem& item) {
  auto& c = static_cast<THeadVarItem&>(item);
  // A failed folder does not stop the rest: the names below are still set and the failure is told
  // by the result.
  const bool ok = TQzModule::DeriveFolders(c);
  // The host's folder is already the log's (LogDefine); this one is only
  // what the sisters are given.
  LogFolder = c.PathLog;
  // From here on a year or budget chosen before is dropped: the card, payment and personnel files
  // go back to names without a year.
  c.FileIniM = c.FileInit = c.PathData + "Init.QzB";
  c.CardSuffix.clear();
  c.CardStem = std::string(kCardStem);
  c.FileCards = c.PathData + c.CardStem;
  c.FileFss = c.PathData + "Fss_.QzB";
  c.WorkYear.clear();
  c.BestorFileName = "Main.QzB";
  c.FileBestor = c.PathBestorData + c.BestorFileName;
  c.FileJoinCards.clear();
  c.FileJoinBestor.clear();
  c.PathJoin = JoinedDatabase(c.PathApp);
  return ok;
}

QzBool TTiralFrameOlder::AlarmCounted(std::int32_t clone) {
  const std::string tag = "Alarm(" + std::to_string(clone) + ")";
  if (LogWanted(11)) LogWrite(11, tag + "...");
  const bool result = Guard(0, [&] {
                        THeadVarItem* c = HeadVarItemOf(clone);
                        if (c == nullptr) return false;
                        const std::int32_t before = c->AlarmCount;
                        if (before != -1) ++c->AlarmCount;
                        // On a second call the count goes from 1 to 2, and 2 > 1 answers true. A
                        // count of -1 stays and answers false.
                        bool ok = c->AlarmCount > 1;
                        // The first call cannot use that test, since 1 > 1 is false, so its answer
                        // is that of the forming.
                        if (before == 0) {
                          ok = DeriveFolders(*c);
                          // a failed forming is not counted, so the next Alarm forms again
                          if (!ok) --c->AlarmCount;
                        }
                        if (LogWanted(10)) LogWrite(10, tag + ": AlarmCount=" + std::to_string(c->AlarmCount));
                        return ok;
                      }) != 0;
  if (LogWanted(10)) LogWrite(10, tag + "=" + (result ? "True" : "False"));
  return result ? 1 : 0;
}

// Two Alarms and two Retreats bring the count back to 0, and the next Alarm derives the folders
// again, which drops the year's names. Guard's result is not used, so an unknown clone gets the
// same answer as a known one.
QzBool TTiralFrameOlder::RetreatCounted(std::int32_t clone) {
  const std::string tag = "Retreat(" + std::to_string(clone) + ")";
  if (LogWanted(11)) LogWrite(11, tag + "...");
  Guard(0, [&] {
    THeadVarItem* c = HeadVarItemOf(clone);
    if (c == nullptr) return false;
    if (c->AlarmCount != 0) --c->AlarmCount;
    if (LogWanted(10)) LogWrite(10, tag + ": AlarmCount=" + std::to_string(c->AlarmCount));
    return true;
  });
  if (LogWanted(10)) LogWrite(10, tag + "=True");
  return 1;
}

QzBool TTiralFrameOlder::AlarmOlder(std::int32_t clone) {
  if (Rules.Counted) return AlarmCounted(clone);
  const std::string tag = "Alarm(" + std::to_string(clone) + ")";
  return QzBool(Guard(0, [&] {
    THeadVarItem* c = HeadVarItemOf(clone);
    if (c == nullptr) return false;
    if (LogWanted(10)) LogWrite(10, tag + "...");
    const bool ok = DeriveFolders(*c);
    if (LogWanted(10)) LogWrite(10, tag + " Done");
    return ok;
  }));
}

QzBool TTiralFrameOlder::RetreatOlder(std::int32_t clone) {
  if (Rules.Counted) return RetreatCounted(clone);
  const std::string tag = "Retreat(" + std::to_string(clone) + ")";
  return QzBool(Guard(0, [&] {
    if (HeadVarItemOf(clone) == nullptr) return false;
    if (LogWanted(10)) {
      LogWrite(10, tag + "...");
      LogWrite(10, tag + " Done");
    }
    return true;
  }));
}

void TTiralFrameOlder::YearSet(std::int32_t clone, std::string_view text) {
  Call<THeadVarItem>(clone, [&](THeadVarItem& c) {
    c.Year = TiralYear4(text);
    // The text Year hides the base's number of the same name, and the cast reaches the hidden one.
    // "0016" stays as text and gives the number 16.
    static_cast<TQzHeadVarItem&>(c).Year = YearNumber(c.Year);
  });
}

THeadVarItem* TTiralFrameOlder::HeadVarItemOf(std::int32_t clone) { return FindAs<THeadVarItem>(clone); }

bool TTiralFrameOlder::SetYearPaths(std::int32_t clone, std::string_view year) {
  THeadVarItem* c = HeadVarItemOf(clone);
  return c != nullptr && tiral::SetYearPaths(*c, year);
}

// The folders and CardSuffix are inputs here, so the Alarm and the choice of budget have to come
// before.
bool SetYearPaths(THeadVarItem& c, std::string_view year) {
  TYearNames n;
  const bool ok = YearNamesOf(c.PathData, c.PathBestorData, c.PathJoin, "", c.CardSuffix, year, n);
  // Copied whatever ok says, so a failure does not leave the former year's names in place.
  c.WorkYear = n.Year;
  c.PathYear = n.PathYear;
  c.FileCards = n.FileCard;
  c.FileFss = n.FileFss;
  c.FileBestor = n.FileBestor;
  c.FileJoinCards = n.FileJoinedCard;
  c.FileJoinBestor = n.FileJoinedBestor;
  return ok;
}

}  // namespace tiral
