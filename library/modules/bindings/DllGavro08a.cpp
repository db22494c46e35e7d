/*
 * Asks the organisation directory about one card at a time, passing a selector text as the query
 * key. Methods that take an organisation code send it unchanged, while those that take a key first
 * wrap it with KeyForm. Most text queries run through CardText and differ only in the export they
 * name. The display names are put together in CardName, which asks the card's type first and then
 * picks the name fields that fit it.
 */
#include "library/modules/bindings/DllGavro08a.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

// The selector of a card by its key.
std::string KeyForm(const std::string& key) { return "\\ \\" + key; }

}  // namespace

TDllGavro08a::~TDllGavro08a() = default;

// The file name is set before MainQzBCreate opens the file, and MainQzBFree closes it after the
// last use.
void TDllGavro08a::FileMainQzBSet(const std::string& file) { CallCloneText("FileMainQzBSet", file); }
void TDllGavro08a::MainQzBCreate() { CallClone("MainQzBCreate"); }
void TDllGavro08a::MainQzBFree() { CallClone("MainQzBFree"); }

bool TDllGavro08a::ExecuteCard(std::string& orgCode) {
  // An empty code becomes backslash, blank, backslash, the selector with no key behind it. The
  // module writes its choice into this copy, so orgCode keeps its value when the window is left
  // without one.
  std::string selector = orgCode.empty() ? std::string("\\ \\") : orgCode;
  const std::string title("УЛМАР-Справочник организаций"_cp);
  if (!FindClone("ExecuteCard", title, selector, kDllTextKiB)) return false;
  orgCode = selector;
  return true;
}

bool TDllGavro08a::FindNamesOfCard(const std::string& orgCode, std::string& text1, std::string& text2) {
  return FindTextsOut("FindNamesOfCard", orgCode, TOut{text1, kDllTextKiB}, TOut{text2, kDllTextKiB});
}

// Sends the code as it is, because it already begins with its separator; wrapping it again would
// name a different card.
std::string TDllGavro08a::FindTypeOfCard(const std::string& orgCode) {
  return Query("FindTypeOfCard", orgCode, "", kDllTextKiB);
}

// Same export as FindTypeOfCard, but for a bare key: 125 is sent as backslash, blank, backslash,
// 125.
std::string TDllGavro08a::FindCardType(const std::string& key) {
  return Query("FindTypeOfCard", KeyForm(key), "", kDllTextKiB);
}

// The default is empty, so a caller cannot tell a blank field from a directory that gave no
// answer. Where that difference matters, CardType is used.
std::string TDllGavro08a::CardText(const char* name, const std::string& key) {
  return Query(name, KeyForm(key), "", kDllTextKiB);
}

std::string TDllGavro08a::FindUNameOfCard(const std::string& key) { return CardText("FindUNameOfCard", key); }
std::string TDllGavro08a::FindFNameOfCard(const std::string& key) { return CardText("FindFNameOfCard", key); }
std::string TDllGavro08a::FindFName1OfCard(const std::string& key) { return CardText("FindFName1OfCard", key); }
std::string TDllGavro08a::FindFName2OfCard(const std::string& key) { return CardText("FindFName2OfCard", key); }
std::string TDllGavro08a::FindINNOfCard(const std::string& key) { return CardText("FindINNOfCard", key); }
std::string TDllGavro08a::FindKPPOfCard(const std::string& key) { return CardText("FindKPPOfCard", key); }
std::string TDllGavro08a::FindFNSCodeOfCard(const std::string& key) { return CardText("FindFNSCodeOfCard", key); }
std::string TDllGavro08a::FindSenderTelOfCard(const std::string& key) { return CardText("FindSenderTelOfCard", key); }
std::string TDllGavro08a::FindSenderJobOfCard(const std::string& key) { return CardText("FindSenderJobOfCard", key); }
std::string TDllGavro08a::FindSenderNameOfCard(const std::string& key) { return CardText("FindSenderNameOfCard", key); }
std::string TDllGavro08a::FindSenderName1OfCard(const std::string& key) {
  return CardText("FindSenderName1OfCard", key);
}
std::string TDllGavro08a::FindSenderName2OfCard(const std::string& key) {
  return CardText("FindSenderName2OfCard", key);
}
std::string TDllGavro08a::FindBossJobOfCard(const std::string& key) { return CardText("FindBossJobOfCard", key); }
std::string TDllGavro08a::FindBossNameOfCard(const std::string& key) { return CardText("FindBossNameOfCard", key); }
std::string TDllGavro08a::FindBossName1OfCard(const std::string& key) { return CardText("FindBossName1OfCard", key); }
std::string TDllGavro08a::FindBossName2OfCard(const std::string& key) { return CardText("FindBossName2OfCard", key); }
std::string TDllGavro08a::FindAgentTypeOfCard(const std::string& key) { return CardText("FindAgentTypeOfCard", key); }
std::string TDllGavro08a::FindAgentFirmOfCard(const std::string& key) { return CardText("FindAgentFirmOfCard", key); }
std::string TDllGavro08a::FindAgentNameOfCard(const std::string& key) { return CardText("FindAgentNameOfCard", key); }
std::string TDllGavro08a::FindAgentName1OfCard(const std::string& key) { return CardText("FindAgentName1OfCard", key); }
std::string TDllGavro08a::FindAgentName2OfCard(const std::string& key) { return CardText("FindAgentName2OfCard", key); }
std::string TDllGavro08a::FindAgentDocOfCard(const std::string& key) { return CardText("FindAgentDocOfCard", key); }
std::string TDllGavro08a::FindAgentINNforFileOfCard(const std::string& key) {
  return CardText("FindAgentINNforFileOfCard", key);
}
std::string TDllGavro08a::FindAgentINNOfCard(const std::string& key) { return CardText("FindAgentINNOfCard", key); }
std::string TDllGavro08a::FindAgentKPPOfCard(const std::string& key) { return CardText("FindAgentKPPOfCard", key); }
std::string TDllGavro08a::FindOKTMOOfCard(const std::string& key) { return CardText("FindOKTMOOfCard", key); }
std::string TDllGavro08a::FindRNROfCard(const std::string& key) { return CardText("FindRNROfCard", key); }

// Reports failure apart from an empty type, which FindCardType cannot do. The type is cleared
// first, so no earlier value is left on false.
bool TDllGavro08a::CardType(const std::string& key, std::string& type) {
  type.clear();
  return FindClone("FindTypeOfCard", KeyForm(key), type, kDllTextKiB);
}

// Without an answer about the type no name is guessed and the result is empty. Any type other than
// 1 takes the legal entity's full name, which is returned as the directory gives it, whatever
// capitalise says.
std::string TDllGavro08a::CardName(const std::string& key, bool capitalise) {
  std::string type;
  if (!CardType(key, type)) return {};
  if (TextToInt(type) != 1) return FindUNameOfCard(key);
  std::string name;
  for (const char* part : {"FindFNameOfCard", "FindFName1OfCard", "FindFName2OfCard"}) {
    std::string text = StrTrim(CardText(part, key));
    // Lower-casing comes first because only the first letter is raised afterwards: IVAN becomes
    // ivan, then Ivan. The trim before it makes sure that this first character is a letter of the
    // name and not a blank.
    if (capitalise) text = StrFirstUpper(plat::AnsiLower(text));
    // Blank parts are skipped before the separator is added, so a missing middle part leaves no
    // double blank: "ONE", "" and "THREE" give "One Three" when capitalised.
    if (text.empty()) continue;
    if (!name.empty()) name += ' ';
    name += text;
  }
  return name;
}

// Keeps the letter case of the directory; FindNameKOfCard differs from it only in the flag.
std::string TDllGavro08a::FindOrgNameOfCard(const std::string& key) { return CardName(key, false); }
std::string TDllGavro08a::FindNameKOfCard(const std::string& key) { return CardName(key, true); }
