#pragma once
// The personnel file Main.QzB of a working year, stated once for the module:
// its two kinds of record, the field dictionary of header record 1 (seven
// fields of the tree and the counters, then the 286 card fields, captions as
// they stand), the fields the module's own code reads, and the row groups of
// a card with their reading and writing orders.
//
// Kinds: 1 a group (key Г, name Н, one П per parent group), 0 a card (key К,
// one П per group it belongs to, and the card fields). Every value is text;
// dates are YYYYMMDD. A single field set empty is removed; a row member left
// empty is stored as one blank, so readers trim row values.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "library/records/QzFieldCaption.h"
#include "platform/codepage.h"

namespace vantor {

// ---- Kinds and the tree ----
inline constexpr int kKindCard = 0;
inline constexpr int kKindGroup = 1;
inline constexpr std::string_view kCardKey = "К"_cp;
inline constexpr std::string_view kGroupKey = "Г"_cp;
inline constexpr std::string_view kGroupName = "Н"_cp;
inline constexpr std::string_view kGroupsOf = "П"_cp;  // one value per group (parent)
// The root group every new file gets; its claim counter keeps it for good.
inline constexpr std::string_view kRootKey = " ";
inline constexpr std::string_view kRootName = "Картотека отдела кадров"_cp;

// The first seven fields of the dictionary: the tree and the library's counters.
inline constexpr std::array<TQzFieldCaption, 4> kTreeFields = {{
    {"К"_cp, "Код"_cp},
    {"Г"_cp, "Группа"_cp},
    {"Н"_cp, "Наименование"_cp},
    {"П"_cp, "Принадлежность группам"_cp},
}};

// The card fields in dictionary order. Fields 1 to 114 are the card editor's
// and the queries'; 115 to 286 are declared only.
inline constexpr std::array<TQzFieldCaption, 286> kCardFields = {{
    {"ФН"_cp, "Табельный номер"_cp},
    {"ФФ"_cp, "Фамилия"_cp},
    {"ФИ"_cp, "Имя"_cp},
    {"ФО"_cp, "Отчество"_cp},
    {"ФФф"_cp, "Фамилия (ФНС)"_cp},
    {"ФИф"_cp, "Имя (ФНС)"_cp},
    {"ФОф"_cp, "Отчество (ФНС)"_cp},
    {"ФФп"_cp, "Фамилия (ПФР)"_cp},
    {"ФИп"_cp, "Имя (ПФР)"_cp},
    {"ФОп"_cp, "Отчество (ПФР)"_cp},
    {"ФИНН"_cp, "ИНН"_cp},
    {"ФПФН"_cp, "Номер свидетельства ПФ РФ"_cp},
    {"ФС"_cp, "Статус"_cp},
    {"ФСм"_cp, "Статус (документ)"_cp},
    {"ФП"_cp, "Пол"_cp},
    {"ФМ"_cp, "Документ"_cp},
    {"ФМс"_cp, "Серия"_cp},
    {"ФМн"_cp, "Номер"_cp},
    {"ФМд"_cp, "Дата выдачи (ГМД)"_cp},
    {"ФМв"_cp, "Кем выдан"_cp},
    {"ФДр"_cp, "Дата рождения (ГМД)"_cp},
    {"ФГ"_cp, "Гражданство"_cp},
    {"ФСк"_cp, "Статус (код)"_cp},
    {"ФС1"_cp, "Статус (начало)(ГМД)"_cp},
    {"ФС2"_cp, "Статус (конец)(ГМД)"_cp},
    {"РС"_cp, "Страна (код)"_cp},
    {"РСН"_cp, "Страна (Наименование)"_cp},
    {"РИ"_cp, "Почтовый индекс"_cp},
    {"РР"_cp, "Регион (Код)"_cp},
    {"РРН"_cp, "Регион (Наименование)"_cp},
    {"РРС"_cp, "Регион (Сокращение)"_cp},
    {"РЙ"_cp, "Район (Код)"_cp},
    {"РЙН"_cp, "Район (Наименование)"_cp},
    {"РЙС"_cp, "Район (Сокращение)"_cp},
    {"РГ"_cp, "Город (Код)"_cp},
    {"РГН"_cp, "Город (Наименование)"_cp},
    {"РГС"_cp, "Город (Сокращение)"_cp},
    {"РП"_cp, "Населенный пункт (Код)"_cp},
    {"РПН"_cp, "Населенный пункт (Наименование)"_cp},
    {"РПС"_cp, "Населенный пункт (Сокращение)"_cp},
    {"РУ"_cp, "Улица (Код)"_cp},
    {"РУН"_cp, "Улица (Наименование)"_cp},
    {"РУС"_cp, "Улица (Сокращение)"_cp},
    {"РД"_cp, "Дом"_cp},
    {"РО"_cp, "Корпус"_cp},
    {"РК"_cp, "Квартира"_cp},
    {"ЖС"_cp, "Страна проживания (код)"_cp},
    {"ЖА"_cp, "Адрес в стране проживания"_cp},
    {"ИН"_cp, "Номер документа об инвалидности"_cp},
    {"ИД"_cp, "Дата документа об инвалидности (ГМД)"_cp},
    {"ИГ"_cp, "Группа инвалидности"_cp},
    {"ИДН"_cp, "Начало срока инвалидности (ГМД)"_cp},
    {"ИДК"_cp, "Окончание срока инвалидности (ГМД)"_cp},
    {"иН"_cp, "Номер документа об инвалидности"_cp},
    {"иД"_cp, "Дата документа об инвалидности (ГМД)"_cp},
    {"иГ"_cp, "Группа инвалидности"_cp},
    {"иДН"_cp, "Начало срока инвалидности (ГМД)"_cp},
    {"иДК"_cp, "Окончание срока инвалидности (ГМД)"_cp},
    {"ПТел"_cp, "Телефоны"_cp},
    {"ПКат"_cp, "Категория"_cp},
    {"ПКа"_cp, "Категория (код)"_cp},
    {"ПК1"_cp, "Категория (начало)(ГМД)"_cp},
    {"ПК2"_cp, "Категория (конец)(ГМД)"_cp},
    {"ПРС"_cp, "Страна (код)"_cp},
    {"ПРСН"_cp, "Страна (Наименование)"_cp},
    {"ПРИ"_cp, "Почтовый индекс"_cp},
    {"ПРР"_cp, "Регион (Код)"_cp},
    {"ПРРН"_cp, "Регион (Наименование)"_cp},
    {"ПРРС"_cp, "Регион (Сокращение)"_cp},
    {"ПРЙ"_cp, "Район (Код)"_cp},
    {"ПРЙН"_cp, "Район (Наименование)"_cp},
    {"ПРЙС"_cp, "Район (Сокращение)"_cp},
    {"ПРГ"_cp, "Город (Код)"_cp},
    {"ПРГН"_cp, "Город (Наименование)"_cp},
    {"ПРГС"_cp, "Город (Сокращение)"_cp},
    {"ПРП"_cp, "Населенный пункт (Код)"_cp},
    {"ПРПН"_cp, "Населенный пункт (Наименование)"_cp},
    {"ПРПС"_cp, "Населенный пункт (Сокращение)"_cp},
    {"ПРУ"_cp, "Улица (Код)"_cp},
    {"ПРУН"_cp, "Улица (Наименование)"_cp},
    {"ПРУС"_cp, "Улица (Сокращение)"_cp},
    {"ПРД"_cp, "Дом"_cp},
    {"ПРО"_cp, "Корпус"_cp},
    {"ПРК"_cp, "Квартира"_cp},
    {"ПМСН"_cp, "Место рождения (страна)"_cp},
    {"ПМРН"_cp, "Место рождения (регион)"_cp},
    {"ПМЙН"_cp, "Место рождения (район)"_cp},
    {"ПМПН"_cp, "Место рождения (населенный пункт)"_cp},
    {"фВк"_cp, "Взносы (код)"_cp},
    {"фВ1"_cp, "Взносы (начало)(ГМД)"_cp},
    {"фВ2"_cp, "Взносы (конец)(ГМД)"_cp},
    {"фВп"_cp, "Взносы (ОПС)"_cp},
    {"фВм"_cp, "Взносы (ОМС)"_cp},
    {"фВс"_cp, "Взносы (ОСС)"_cp},
    {"С1"_cp, "Стаж (начало)(ГМД)"_cp},
    {"С2"_cp, "Стаж (конец)(ГМД)"_cp},
    {"СТ"_cp, "Стаж (территориальные условия)"_cp},
    {"СО"_cp, "Стаж (особые условия)"_cp},
    {"СС"_cp, "Стаж (страховой)"_cp},
    {"СС1"_cp, "Стаж (страховой)(дополнительно 1)"_cp},
    {"СС2"_cp, "Стаж (страховой)(дополнительно 2)"_cp},
    {"ССп"_cp, "Стаж (страховой)(прочее)"_cp},
    {"СД"_cp, "Стаж (досрочный)"_cp},
    {"СД1"_cp, "Стаж (досрочный)(дополнительно 1)"_cp},
    {"СД2"_cp, "Стаж (досрочный)(дополнительно 2)"_cp},
    {"СДс"_cp, "Стаж (досрочный)(ставка)"_cp},
    {"СДк"_cp, "Стаж (досрочный)(код позиции списка)"_cp},
    {"ДН"_cp, "Должность"_cp},
    {"ДД"_cp, "Дата назначения на должность (ГМД)"_cp},
    {"ЫВУ"_cp, "Вмененка/упрощенка"_cp},
    {"УВЕт"_cp, "Уведомление (тип)"_cp},
    {"УВЕф"_cp, "Уведомление (ФНС)"_cp},
    {"УВЕн"_cp, "Уведомление (номер)"_cp},
    {"УВЕд"_cp, "Уведомление (дата)"_cp},
    {"Абс"_cp, "Алфавит"_cp},
    {"ТН"_cp, "Номер трудового договора"_cp},
    {"ТД"_cp, "Дата трудового договора"_cp},
    {"ДС"_cp, "Дополнительные сведения"_cp},
    {"СГ"_cp, "Стаж (дата)"_cp},
    {"СОД"_cp, "Стаж (общий)(дней)"_cp},
    {"СОМ"_cp, "Стаж (общий)(месяцев)"_cp},
    {"СОГ"_cp, "Стаж (общий)(лет)"_cp},
    {"СНД"_cp, "Стаж (непрерывный)(дней)"_cp},
    {"СНМ"_cp, "Стаж (непрерывный)(месяцев)"_cp},
    {"СНГ"_cp, "Стаж (непрерывный)(лет)"_cp},
    {"СПД"_cp, "Стаж (право на надбавку)(дней)"_cp},
    {"СПМ"_cp, "Стаж (право на надбавку)(месяцев)"_cp},
    {"СПГ"_cp, "Стаж (право на надбавку)(лет)"_cp},
    {"РХ"_cp, "Характер работы"_cp},
    {"РВ"_cp, "Вид работы"_cp},
    {"РСО"_cp, "Дата составления"_cp},
    {"ПФО"_cp, "Основная профессия"_cp},
    {"ПФД"_cp, "Другая профессия"_cp},
    {"ПФК1"_cp, "Код по ОКПДТР (основная)"_cp},
    {"ПФК2"_cp, "Код по ОКПДТР (другая)"_cp},
    {"ОГУ"_cp, "Наименование образования"_cp},
    {"ОУ"_cp, "Наименование образовательного учреждения"_cp},
    {"ОД"_cp, "Документ об образовании"_cp},
    {"ОДс"_cp, "Серия документа"_cp},
    {"ОДн"_cp, "№ документа"_cp},
    {"ОДд"_cp, "Дата документа"_cp},
    {"ОДк"_cp, "Квалификация по документу"_cp},
    {"ОДна"_cp, "Направление по документу"_cp},
    {"ОК"_cp, "Код по ОКСО"_cp},
    {"ОП"_cp, "Послевузовское образование"_cp},
    {"ОПК2"_cp, "Код по ОКИН"_cp},
    {"ОВУ"_cp, "Наименование образовательного учреждения"_cp},
    {"ОВД"_cp, "Документ о высшем образовании"_cp},
    {"ОВДс"_cp, "Серия документа"_cp},
    {"ОВДн"_cp, "№ документа"_cp},
    {"ОВДд"_cp, "Дата документа"_cp},
    {"ОВДВд"_cp, "Дата выдачи документа"_cp},
    {"ОВДк"_cp, "Квалификация по документу"_cp},
    {"ОВДна"_cp, "Направление по документу"_cp},
    {"ОВК1"_cp, "Код по ОКСО"_cp},
    {"ОПУ"_cp, "Наименование образовательного учреждения"_cp},
    {"ОПД"_cp, "Документ о высшем образовании"_cp},
    {"ОПДс"_cp, "Серия документа"_cp},
    {"ОПДн"_cp, "№ документа"_cp},
    {"ОПДд"_cp, "дата документа"_cp},
    {"ОПДВд"_cp, "дата документа"_cp},
    {"ОПДк"_cp, "Квалификация по документу"_cp},
    {"ОПДна"_cp, "Направление по документу"_cp},
    {"ОПК1"_cp, "Код по ОКСО"_cp},
    {"ДДД"_cp, "Дата выдачи документа"_cp},
    {"СБ"_cp, "Состояние в браке"_cp},
    {"СК3"_cp, "Код по ОКИН"_cp},
    {"СЕР"_cp, "Степень родства"_cp},
    {"СЕФ"_cp, "Фамилия"_cp},
    {"СЕИ"_cp, "Имя"_cp},
    {"СЕО"_cp, "Отчество"_cp},
    {"СЕД"_cp, "Год рождения"_cp},
    {"АД"_cp, "Дата аттестации"_cp},
    {"АК"_cp, "Решение комиссии"_cp},
    {"АДД"_cp, "Дата документа"_cp},
    {"АДН"_cp, "Номер документа"_cp},
    {"АО"_cp, "Основание"_cp},
    {"КДНо"_cp, "Дата начала обучения"_cp},
    {"КДОо"_cp, "Дата окончания обучения"_cp},
    {"КВП"_cp, "Вид повышения квалификации"_cp},
    {"КНУ"_cp, "Наименование образовательного учреждения"_cp},
    {"КМН"_cp, "Место нахождения учреждения"_cp},
    {"КДН"_cp, "Наименование документа"_cp},
    {"КСД"_cp, "Серия документа"_cp},
    {"КНД"_cp, "Номер документа"_cp},
    {"КД"_cp, "Дата документа"_cp},
    {"КО"_cp, "Основание"_cp},
    {"ПДНо"_cp, "Дата начала переподготовки"_cp},
    {"ПДОо"_cp, "Дата окончания переподготовки"_cp},
    {"ПС"_cp, "Специальность (работа)"_cp},
    {"ПДД"_cp, "Документ (диплом)"_cp},
    {"ПДС"_cp, "Серия документа"_cp},
    {"ПДН"_cp, "Номер документа"_cp},
    {"ПД"_cp, "Дата документа"_cp},
    {"ПО"_cp, "Основание"_cp},
    {"НН"_cp, "Наименование награды"_cp},
    {"НД"_cp, "Документ"_cp},
    {"НДН"_cp, "Номер документа"_cp},
    {"НДД"_cp, "Дата документа"_cp},
    {"ЛН"_cp, "Наименование льготы"_cp},
    {"ЛДН"_cp, "Номер документа"_cp},
    {"ЛДД"_cp, "Дата документа"_cp},
    {"ЛО"_cp, "Основание"_cp},
    {"ИДД"_cp, "Дата"_cp},
    {"ИСП"_cp, "Структурное подразделение"_cp},
    {"ИДЛ"_cp, "Должность"_cp},
    {"ИОК"_cp, "Оклад"_cp},
    {"ИНД"_cp, "Надбавка"_cp},
    {"ИОС"_cp, "Основание"_cp},
    {"ОТВ"_cp, "Вид отпуска"_cp},
    {"ОТПН"_cp, "Период работы (начало)"_cp},
    {"ОТПО"_cp, "Период работы (окончание)"_cp},
    {"ОТН"_cp, "Отпуск (начало)"_cp},
    {"ОТО"_cp, "Отпуск (окончание)"_cp},
    {"ОТЧ"_cp, "Число календарных дней"_cp},
    {"ОТОС"_cp, "Основание"_cp},
    {"УКз"_cp, "Категория запаса"_cp},
    {"УЗ"_cp, "Воинсоке звание"_cp},
    {"УП"_cp, "Состав (профиль)"_cp},
    {"УКо"_cp, "Полное кодовое обозначение"_cp},
    {"УГ"_cp, "Категория годности"_cp},
    {"УК"_cp, "Наименование комиссариата"_cp},
    {"УО"_cp, "Воинский учет (общий)"_cp},
    {"УС"_cp, "Воинский учет (специальный)"_cp},
    {"УОт"_cp, "Отметка о снятии с учета"_cp},
    {"КР"_cp, "G-код кадровика"_cp},
    {"КАР"_cp, "Должность кадровика"_cp},
    {"КАИ"_cp, "Имя кадровика"_cp},
    {"КАД"_cp, "Дата документа"_cp},
    {"ЯН"_cp, "Наименование языка"_cp},
    {"ЯЗ"_cp, "Степень знания"_cp},
    {"УВЛО"_cp, "Основание увольнения"_cp},
    {"УВЛЧ"_cp, "Дата увольнения"_cp},
    {"УВЛН"_cp, "Номер приказа об увольнении"_cp},
    {"УВЛД"_cp, "Дата приказа об увольнении"_cp},
    {"НАДД"_cp, "Стаж (для надбавки за выслугу лет)(дней)"_cp},
    {"НАДМ"_cp, "Стаж (для надбавки за выслугу лет)(месяцев)"_cp},
    {"НАДГ"_cp, "Стаж (для надбавки за выслугу лет)(лет)"_cp},
    {"ДОПД"_cp, "Стаж (для доплаты к пенсии)(дней)"_cp},
    {"ДОПМ"_cp, "Стаж (для доплаты к пенсии)(месяцев)"_cp},
    {"ДОПГ"_cp, "Стаж (для доплаты к пенсии)(лет)"_cp},
    {"ОУС"_cp, "Ученая степень"_cp},
    {"ЗД"_cp, "Дата присвоения"_cp},
    {"ЗН"_cp, "Наименование звания"_cp},
    {"ЗР"_cp, "Размер надбавки"_cp},
    {"ЗО"_cp, "Основание"_cp},
    {"ФСП"_cp, "Структурное подразделение"_cp},
    {"ФД"_cp, "Должность"_cp},
    {"ЗУ"_cp, "Ученое звание"_cp},
    {"ЗК1"_cp, "Код по ОКИН"_cp},
    {"ЗА"_cp, "Аттестат"_cp},
    {"ЗНА"_cp, "Номер аттестата"_cp},
    {"ЗДП"_cp, "Дата присвоения ученого звания"_cp},
    {"ЗИО"_cp, "Наименование организации, присвоевшей звание"_cp},
    {"ЗС"_cp, "Научная специальность"_cp},
    {"ЗК2"_cp, "Код по ОКСО"_cp},
    {"ВР"_cp, "Вид работы"_cp},
    {"СТО"_cp, "Общий научно-педагогический"_cp},
    {"СТП"_cp, "Педагогический"_cp},
    {"СТТ"_cp, "Научные труды"_cp},
    {"СТИ"_cp, "Изобретения"_cp},
    {"ПНУ"_cp, "Наименование образовательного учреждения"_cp},
    {"ПДО"_cp, "Дата окончания"_cp},
    {"ППНУ"_cp, "Наименование образовательного учреждения"_cp},
    {"ППК"_cp, "Код по ОКИН"_cp},
    {"ОНУ"_cp, "Наименование образовательного учреждения"_cp},
    {"ОДм"_cp, "Документ об образовании"_cp},
    {"ОДС"_cp, "Серия документа"_cp},
    {"ОДН"_cp, "№ документа"_cp},
    {"ОДО"_cp, "Дата окончания"_cp},
    {"ОС"_cp, "Специальность"_cp},
    {"ОК3"_cp, "Код по ОКСО"_cp},
    {"УСт"_cp, "Ученая степень"_cp},
    {"УСК"_cp, "Код по ОКИН"_cp},
    {"УСО"_cp, "Отрасль науки"_cp},
    {"УСД"_cp, "Дата присуждения учетной степени"_cp},
    {"УСС"_cp, "Диссертационный совет"_cp},
    {"УСДН"_cp, "Номер диплома"_cp},
    {"УСДС"_cp, "Серия диплома"_cp},
    {"УСДД"_cp, "Дата диплома"_cp},
    {"УСНО"_cp, "Наименование организации"_cp},
    {"УТД"_cp, "Дата"_cp},
    {"УТСД"_cp, "Серия документа"_cp},
    {"УТНД"_cp, "Номер документа"_cp},
    {"УТО"_cp, "Организация"_cp},
    {"УТС"_cp, "Ученая степень"_cp},
}};

// ---- Fields the module's code reads ----
inline constexpr std::string_view kTabNumber = "ФН"_cp;
inline constexpr std::string_view kSurname = "ФФ"_cp;
inline constexpr std::string_view kFirstName = "ФИ"_cp;
inline constexpr std::string_view kPatronymic = "ФО"_cp;
inline constexpr std::string_view kInn = "ФИНН"_cp;
inline constexpr std::string_view kBirthDate = "ФДр"_cp;
inline constexpr std::string_view kCitizenship = "ФГ"_cp;
inline constexpr std::string_view kStatus = "ФС"_cp;  // income-tax status: "1" resident
inline constexpr std::string_view kDocument = "ФМ"_cp;
inline constexpr std::string_view kDocumentSeries = "ФМс"_cp;
inline constexpr std::string_view kDocumentNumber = "ФМн"_cp;
inline constexpr std::string_view kDocumentIssuer = "ФМв"_cp;
inline constexpr std::string_view kDocumentDate = "ФМд"_cp;  // YYYYMMDD
inline constexpr std::string_view kPfn = "ФПФН"_cp;
inline constexpr std::string_view kCategory = "ПКат"_cp;  // pension-fund category of the older cards
// The tax-service and the pension-fund variants of the three names.
inline constexpr std::array<std::string_view, 3> kNamesFns = {"ФФф"_cp, "ФИф"_cp, "ФОф"_cp};
inline constexpr std::array<std::string_view, 3> kNamesPfr = {"ФФп"_cp, "ФИп"_cp, "ФОп"_cp};
inline constexpr std::string_view kRussia = "643";

// The 21 address parts in Russia, in the order the address editor takes them.
inline constexpr std::array<std::string_view, 21> kAddressFields = {
    "РС"_cp,  "РСН"_cp, "РИ"_cp,  "РР"_cp,  "РРН"_cp, "РРС"_cp, "РЙ"_cp,  "РЙН"_cp, "РЙС"_cp, "РГ"_cp, "РГН"_cp,
    "РГС"_cp, "РП"_cp,  "РПН"_cp, "РПС"_cp, "РУ"_cp,  "РУН"_cp, "РУС"_cp, "РД"_cp,  "РО"_cp,  "РК"_cp};

// ---- Row groups ----
// Row n of a group is the n-th value of each of its codes. Readers bind the
// codes in reading order; a stored card holds every row in writing order.
struct TRowGroup {
  std::span<const std::string_view> Read;
  std::span<const std::string_view> Write;
  int First = -1;  // the row's first and last day in reading order, -1: none
  int Last = -1;
};

namespace rows {
inline constexpr std::string_view kStatusRead[] = {"ФСк"_cp, "ФС1"_cp, "ФС2"_cp};
inline constexpr std::string_view kStatusWrite[] = {"ФС1"_cp, "ФС2"_cp, "ФСк"_cp};
inline constexpr std::string_view kDisability[] = {"иН"_cp, "иД"_cp, "иГ"_cp, "иДН"_cp, "иДК"_cp};
inline constexpr std::string_view kCategoryRead[] = {"ПКа"_cp, "ПК1"_cp, "ПК2"_cp};
inline constexpr std::string_view kCategoryWrite[] = {"ПК1"_cp, "ПК2"_cp, "ПКа"_cp};
inline constexpr std::string_view kTiralvRead[] = {"фВк"_cp, "фВ1"_cp, "фВ2"_cp, "фВп"_cp, "фВм"_cp, "фВс"_cp};
inline constexpr std::string_view kTiralvWrite[] = {"фВ1"_cp, "фВ2"_cp, "фВк"_cp, "фВп"_cp, "фВм"_cp, "фВс"_cp};
inline constexpr std::string_view kService[] = {"С1"_cp,  "С2"_cp, "СТ"_cp,  "СО"_cp,  "СС"_cp,  "СС1"_cp, "СС2"_cp,
                                                "ССп"_cp, "СД"_cp, "СД1"_cp, "СД2"_cp, "СДс"_cp, "СДк"_cp};
inline constexpr std::string_view kNotices[] = {"УВЕт"_cp, "УВЕф"_cp, "УВЕн"_cp, "УВЕд"_cp};
inline constexpr std::string_view kGroups[] = {"П"_cp};
}  // namespace rows

// Income-tax status code from ФС1 to ФС2.
inline constexpr TRowGroup kStatusRows{rows::kStatusRead, rows::kStatusWrite, 1, 2};
// Disability certificates: number, issue date, group, first and last day.
inline constexpr TRowGroup kDisabilityRows{rows::kDisability, rows::kDisability, 3, 4};
// Pension-fund category from ПК1 to ПК2.
inline constexpr TRowGroup kCategoryRows{rows::kCategoryRead, rows::kCategoryWrite, 1, 2};
// Contribution code from фВ1 to фВ2 with the pension, medical and social flags.
inline constexpr TRowGroup kTiralvRows{rows::kTiralvRead, rows::kTiralvWrite, 1, 2};
// Length of service from С1 to С2 with its conditions and codes.
inline constexpr TRowGroup kServiceRows{rows::kService, rows::kService, 0, 1};
// Notices of the tax office about a deduction.
inline constexpr TRowGroup kNoticeRows{rows::kNotices, rows::kNotices};
// The groups the record belongs to.
inline constexpr TRowGroup kGroupRows{rows::kGroups, rows::kGroups};

// The reading order as the column cursor takes it: codes joined by the zero character.
std::string TabCodes(const TRowGroup& group);

}  // namespace vantor
