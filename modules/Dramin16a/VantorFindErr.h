#pragma once
// The card-file check, apart from its window: it reads the cards the card
// list shows, one after the other, and writes per card its errors ("?") and
// remarks ("-") under a header naming the card, into the result lines and
// the module's log. The checks, in order: the name's characters, INN and
// SNILS, the identity document, the address (through the address module),
// the length of service, tax-status and contribution-code periods, and the
// cards that repeat an earlier one. It changes no card.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TDllKimsa08a;
class TDllQzBs10a;
class TQzBase;
class TVantorUse;

namespace vantor {

// The options in the dialog's order; the last three stand disabled.
enum TFindErrOption {
  kFindInn,
  kFindInnBad,
  kFindPfn,
  kFindPfnBad,
  kFindFio,
  kFindColviNull,
  kFindColvi,
  kFindDoc,
  kFindAddr,
  kFindDouble,
  kFindStatus,
  kFindTiralv,
  kFindPemba,
  kFindPembaBad,
  kFindCategory,
  kFindOptions
};
struct TFindErrOptionText {
  std::string_view Name, Caption, Log;  // the log line of a checked option; empty: none
  bool On;                              // checked and enabled when opened
};
const std::array<TFindErrOptionText, kFindOptions>& FindErrOptions();

class TFindErr {
 public:
  TFindErr();

  std::array<bool, kFindOptions> Options{};
  TDllKimsa08a* Kimsa = nullptr;  // the address module; none: no address lines
  TDllQzBs10a* QzBs = nullptr;    // the reference books; none: codes not checked
  std::vector<std::string> Memo;  // the result lines

  // One run: the rows at positions 0..count-1 given as kind and key, each
  // card read through use; after each row step is called and answers true
  // to stop there.
  void Run(int count, const std::function<int(int position, std::string& key)>& row, TVantorUse& use,
           const std::function<bool()>& step);

  // The steps of a run.
  void Begin();
  void CardCheck(TQzBase& card);
  void End();

  // The messages of the current card: the header once, then the message.
  void MessageAdd(const std::string& message);
  void CardHeaderFlush();
  void NameCharsCheck(const std::string& value, std::string_view caseWord);
  void ServicePeriodsCheck(TQzBase& card);
  void StatusPeriodsCheck(TQzBase& card);
  void ContributionCodesCheck(TQzBase& card);

 private:
  void DuplicatesCheck(const std::array<std::string, 9>& values);
  std::string header_;
  bool headerWritten_ = true;
  // The cards of this run so far, and the first card of every compared key.
  std::vector<std::array<std::string, 9>> seen_;
  std::array<std::unordered_map<std::string, std::size_t>, 5> first_;
};

// The result lines into "FindErr.txt" of the year folder (1251, CR LF after
// each), then the file opened with the print program, or without one with
// the desktop's opener; false when the file could not be written (told).
bool FindErrPrint(const std::vector<std::string>& memo, const std::string& yearFolder, const std::string& program);

}  // namespace vantor
