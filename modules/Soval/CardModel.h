#pragma once
// The totals line's card without its widgets: the texts it shows, the person
// and code-book keys it keeps, what its buttons do through the card module,
// the code book and the tariff codes, and the line's fields into the card and
// back. The card form (MainCard.h) shows it; tests drive it alone.
#include <cstdint>
#include <string>

class TQzBase;

namespace soval {

// What the card asks of the modules the totals build binds (the 2016 and
// 2008 builds bind other builds of them).
class TLinePickers {
 public:
  virtual ~TLinePickers() = default;
  // The card module: its choice of a card (starting at the key; true with
  // the chosen key), the key of a personnel number, a card's number and name.
  virtual bool PersonChoose(std::string& key) = 0;
  virtual std::string PersonKeyOf(const std::string& number) = 0;
  virtual std::string NumberOf(const std::string& key) = 0;
  virtual std::string NameOf(const std::string& key) = 0;
  // The code book: its choice by record key, the key of a code, a key's code and name.
  virtual bool CodeChoose(std::string& key) = 0;
  virtual std::string CodeKeyOf(const std::string& code) = 0;
  virtual std::string CodeOf(const std::string& key) = 0;
  virtual std::string CodeNameOf(const std::string& key) = 0;
  // The tariff codes' choice, starting at the code; true with the chosen code.
  virtual bool TariffChoose(std::string& code) = 0;
};

// The texts of the card, trimmed as they came from the line.
struct TLineTexts {
  std::string PersonKey, Tn, Fio;         // КОД (kept and shown), ТНМ, ФИО
  std::string CodeKey, Code, Name;        // НУК (kept and shown), НАЧ, НАЗ
  std::string Sum, Deb, Krd, Sskd, Kskd;  // СУМ, ДЕБ, КРД, ССКД, КСКД
  int Fixed = 0;                          // РСКД: 0 "Нет", 1 "Да" (-1 none chosen)
  std::string Svych, Kvych, PrVych;       // СВЫЧ, КВЫЧ, ПрВЫЧ
  std::string Kved, Otd, Bud, KNbf;       // КВЕД, ОТД, БЮД, кНБФ
};

class TLineCard {
 public:
  explicit TLineCard(TLinePickers* pickers) : Pickers(pickers) {}

  TLinePickers* Pickers;  // none: no person or code is looked up
  TLineTexts Texts;
  // The 2008 build's card never writes ФИО: an edited line keeps its own,
  // a line added on the card has none.
  bool StoresName = true;

  // "&1. Табельный номер": the card module's choice from the person key;
  // true when a person was chosen (key, number and name then theirs).
  bool PersonChoose();
  // ">" by the number: the key of the number typed (empty when unknown),
  // then its number and name (all three empty for an unknown number).
  void PersonByNumber();
  // "&2. Начисление/Удержание": the code book's choice from the code-book
  // key; true when a code was chosen (key, code and name then its).
  bool CodeChoose();
  // ">" by the code: the key of the code typed, then its code and name.
  void CodeByNumber();
  // "&3. Код взносов": true when a tariff code was chosen.
  bool TariffChoose();
  // "Очистить поле итог".
  void TariffClear() { Texts.KNbf.clear(); }
  // The deduction copied into "Учтено при расчете".
  void DeductionCopy() { Texts.PrVych = Texts.Svych; }

  // The line into the card, every value trimmed; the name is the card
  // module's for the person key, not the stored one.
  void Load(TQzBase& record);
  // The card into the line, every value trimmed; an empty value removes its
  // field, "Нет" removes РСКД; КЗР and ПРМ are left as they are, ФИО too
  // unless the card stores the name.
  void Store(TQzBase& record) const;

 private:
  void PersonShow(const std::string& key);
  void CodeShow(const std::string& key);
};

}  // namespace soval
