#pragma once
// The organisation directory's cards, in the record file the host names
// (FileMainQzBSet; the summary-reports host's Ulmar\Data\Firm.QzB): one
// record per organisation with its key К, the counters В, И and З, and one
// field per value the report modules ask for, listed below in the card's
// order. A card is named by a selector whose first character separates its
// fields; its key is the text after the last occurrence of that character,
// so "\ \17" and "\ \\ \17" both name the card 17, and the directory answers
// "\ \" followed by the key.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "outside/common/QzBook.h"
#include "platform/codepage.h"

// The card's fields (empty representative's type: the agent signs itself);
// the comments name the query export that answers each.
inline constexpr std::string_view kGavroType = "ТИП"_cp;       // FindTypeOfCard: 0 legal entity, 1 entrepreneur
inline constexpr std::string_view kGavroName = "НАЗ"_cp;       // FindUNameOfCard
inline constexpr std::string_view kGavroSurname = "ФФ"_cp;     // FindFNameOfCard
inline constexpr std::string_view kGavroFirstName = "ФИ"_cp;   // FindFName1OfCard
inline constexpr std::string_view kGavroPatronymic = "ФО"_cp;  // FindFName2OfCard
inline constexpr std::string_view kGavroInn = "ИНН"_cp;        // FindINNOfCard
inline constexpr std::string_view kGavroKpp = "КПП"_cp;        // FindKPPOfCard

inline constexpr TQzBookField kGavroLayout[] = {
    {kGavroType, "Тип: 0 - ЮЛ, 1 - ИП"_cp},
    {kGavroName, "Полное наименование"_cp},
    {kGavroSurname, "Фамилия предпринимателя"_cp},
    {kGavroFirstName, "Имя предпринимателя"_cp},
    {kGavroPatronymic, "Отчество предпринимателя"_cp},
    {kGavroInn, "ИНН"_cp},
    {kGavroKpp, "КПП"_cp},
    {"ИФНС"_cp, "Код налогового органа"_cp},        // FindFNSCodeOfCard
    {"ОКТМО"_cp, "ОКТМО"_cp},                       // FindOKTMOOfCard
    {"РНР"_cp, "Рег. номер в ПФР"_cp},              // FindRNROfCard
    {"ТЕЛ"_cp, "Телефон"_cp},                       // FindSenderTelOfCard
    {"РДЛ"_cp, "Должность руководителя"_cp},        // FindBossJobOfCard
    {"РФ"_cp, "Фамилия руководителя"_cp},           // FindBossNameOfCard
    {"РИ"_cp, "Имя руководителя"_cp},               // FindBossName1OfCard
    {"РО"_cp, "Отчество руководителя"_cp},          // FindBossName2OfCard
    {"ПДЛ"_cp, "Должность подписанта ИП"_cp},       // FindSenderJobOfCard
    {"ПФ"_cp, "Фамилия подписанта"_cp},             // FindSenderNameOfCard
    {"ПИ"_cp, "Имя подписанта"_cp},                 // FindSenderName1OfCard
    {"ПО"_cp, "Отчество подписанта"_cp},            // FindSenderName2OfCard
    {"АТ"_cp, "Представитель: 0 - ЮЛ, 1 - ФЛ"_cp},  // FindAgentTypeOfCard
    {"АОРГ"_cp, "Организация-представитель"_cp},    // FindAgentFirmOfCard
    {"АФ"_cp, "Фамилия представителя"_cp},          // FindAgentNameOfCard
    {"АИ"_cp, "Имя представителя"_cp},              // FindAgentName1OfCard
    {"АО"_cp, "Отчество представителя"_cp},         // FindAgentName2OfCard
    {"АДОК"_cp, "Документ представителя"_cp},       // FindAgentDocOfCard
    {"АИФ"_cp, "Имя файла с ИНН/КПП предст."_cp},   // FindAgentINNforFileOfCard
    {"АИНН"_cp, "ИНН представителя"_cp},            // FindAgentINNOfCard
    {"АКПП"_cp, "КПП представителя"_cp},            // FindAgentKPPOfCard
};

// "\ \": the selector of the directory's root, followed by a key.
inline constexpr std::string_view kGavroRoot = "\\ \\";

// The key a selector names.
std::string GavroKeyOf(std::string_view selector);

// The cards of the file, read again only when it changed, never held open.
class TGavroCards {
 public:
  explicit TGavroCards(std::string fileName) : file_(std::move(fileName)) {}
  const std::string& FileName() const { return file_.FileName(); }
  // The first value of a field of the card the selector names (empty when
  // the card lacks it); false for no such card or a file that does not open.
  bool Field(std::string_view selector, std::string_view field, std::string& value);
  // The card's display name: an entrepreneur's surname, first name and
  // patronymic joined by single blanks, else the full name.
  bool DisplayName(std::string_view selector, std::string& name);

 private:
  using TCard = std::unordered_map<std::string, std::string>;
  const TCard* Card(std::string_view selector);
  TQzFreshRead file_;
  std::unordered_map<std::string, TCard> cards_;
};
