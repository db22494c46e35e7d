#pragma once
// The calculation document's record, stated once: the settings record
// "Основные" of the working folder's "Main.QzB" (TQzIni), its header
// descriptions, the single fields with the control each belongs to, the
// repeated fields of the two sections (one value per list line, in the
// order the list shows its lines), and the items of the document window's
// choice lists ("code - name"; the record stores the code).
//
// Every value is a text. An empty single field is not stored (writing it
// removes the field); "Ф_ПЪ" is always stored, "1" or "0". Dates are
// YYYYMMDD ("00000000" or empty: no date); income amounts carry two
// decimals, taxes and the rate are whole.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

inline constexpr std::string_view kD060Record = "Основные"_cp;

// Header record 1 besides "К" = "Код": the three groups of fields.
struct TD060Group {
  std::string_view Code, Text;
};
inline constexpr std::array<TD060Group, 3> kD060Groups = {
    {{"Ф_*"_cp, "Информация об отправителе"_cp}, {"Д_*"_cp, "Документ"_cp}, {"R*", "Разделы"_cp}}};

// Two single fields the document treats apart: the box that is always
// stored, and the date stored as YYYYMMDD.
inline constexpr std::string_view kD060AgentInFileName = "Ф_ПЪ"_cp;
inline constexpr std::string_view kD060Date = "Д_Д"_cp;

// Single fields of the sender and the document (control in the window; in
// the order they are written).
struct TD060Single {
  std::string_view Code, Control;
};
inline constexpr TD060Single kD060Singles[] = {
    {"Ф_ФНСк"_cp, "EditFNSK"},                      // code of the receiving tax office
    {"Ф_ФНСа"_cp, "EditFNSA"},                      // code of the intermediate tax office
    {"Ф_Тип"_cp, "ComboBoxType"},                   // "1" legal entity, "2" individual
    {"Ф_ЮН"_cp, "EditNameUL"},                      // organisation name
    {"Ф_Ф"_cp, "EditName0"},                        // individual's surname
    {"Ф_И"_cp, "EditName1"},                        // first name
    {"Ф_О"_cp, "EditName2"},                        // patronymic
    {"Ф_ИНН"_cp, "EditINN"},                        // 10 digits (legal entity) or 12
    {"Ф_КПП"_cp, "EditKPP"},                        // 9 characters
    {"Ф_ОКТМО"_cp, "EditOKTMO"},                    // territory code
    {"Ф_Тел"_cp, "EditTel"},                        // telephone
    {"Ф_Ре"_cp, "ComboBoxReorg"},                   // absent, "1", "2", "3", "5", "6" or "0"
    {"Ф_РеИНН"_cp, "EditReorgINN"},                 // the reorganised organisation's INN
    {"Ф_РеКПП"_cp, "EditReorgKPP"},                 // and KPP
    {"Ф_П"_cp, "ComboBoxPodpisant"},                // "1" the tax agent signs, "2" its representative
    {"Ф_ПФ"_cp, "EditPodpisantName0"},              // signatory's surname
    {"Ф_ПИ"_cp, "EditPodpisantName1"},              // first name
    {"Ф_ПО"_cp, "EditPodpisantName2"},              // patronymic
    {"Ф_ПМ"_cp, "EditAgentDoc"},                    // the representative's authority document
    {"Ф_ПН"_cp, "EditAgentUL"},                     // the representing organisation
    {"Ф_Птип"_cp, "ComboBoxAgentType"},             // representative: "1" legal entity, "2" individual
    {kD060AgentInFileName, "CheckBoxAgentINNKPP"},  // "1": its INN and KPP go into the file name
    {"Ф_ПИНН"_cp, "EditAgentINN"},                  // the representative's INN
    {"Ф_ПКПП"_cp, "EditAgentKPP"},                  // and KPP
    {kD060Date, "EditDate"},                        // document date, YYYYMMDD
    {"Д_П"_cp, "ComboBoxPeriod"},                   // tax period code
    {"Д_Г"_cp, "EditYear"},                         // reporting year
    {"Д_Н"_cp, "EditNum"},                          // correction number, "0" for the primary
    {"Д_М"_cp, "ComboBoxKodPlace"},                 // place of submission
};
// Single fields of section 1's totals, written after its lines: persons who
// received income (060), tax withheld (070), not withheld (080), returned (090).
inline constexpr TD060Single kD060Totals[] = {
    {"R1_060", "Edit060"}, {"R1_070", "Edit070"}, {"R1_080", "Edit080"}, {"R1_090", "Edit090"}};

// Section 1, one value per line: rate in per cent (line 010), accrued income
// (020), of it dividends (025), deductions (030), calculated tax (040), of it
// on dividends (045), fixed advance payments (050).
inline constexpr std::array<std::string_view, 7> kD060Razd1Fields = {"R1_%", "R1_A", "R1_D", "R1_V",
                                                                     "R1_a", "R1_d", "R1_p"};
// Section 2, one value per line: dates income received (100), tax withheld
// (110), transfer deadline (120); income (130); tax withheld (140); the
// inclusion mark (empty: reflected in the calculation, "-1": not).
inline constexpr std::array<std::string_view, 6> kD060Razd2Fields = {"R2_1", "R2_2", "R2_3", "R2_S", "R2_T", "R2_V"};
inline constexpr std::string_view kD060NotReflected = "-1";

// Fixed texts of the form's description.
inline constexpr std::string_view kD060App = "УЛМАР: Gorva617a (2019.03.04)"_cp;
inline constexpr std::string_view kD060FormatVer = "5.02";
inline constexpr std::string_view kD060KND = "1151099";

// The items of the choice lists.
const std::vector<std::string>& D060TypeItems();  // "1 - Юридическое лицо", "2 - Физическое лицо"
const std::vector<std::string>& D060PodpisantItems();  // the tax agent, its representative
const std::vector<std::string>& D060AgentTypeItems();  // as the type
const std::vector<std::string>& D060ReorgItems();      // none (empty code), 1, 2, 3, 5, 6, 0
const std::vector<std::string>& D060PeriodItems();     // 21, 31, 33, 34, 51, 52, 53, 90
const std::vector<std::string>& D060KodPlaceItems();   // 120 ... 335
