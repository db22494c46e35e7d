#pragma once
// The record classes of the personnel module: TVantorUse over the personnel
// file of a working year (layout in formats/PersonnelMain.h) and the remembered main
// data of a card, a settings record of Init.QzB in the same year folder.

#include <array>
#include <cstdint>
#include <string>

#include "library/modules/bindings/DllKimsa08a.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzIni.h"

class TVantorUse : public TQzBUseIt {
 public:
  // One initial record (the root group), the index file on; the code bounds
  // stay the library's. The clone's opening sets the prefix.
  TVantorUse();
  ~TVantorUse() override;

  std::int32_t Clone = -1;

  // Header record 1: К Г Н П, the counters, then the 286 card fields.
  void HeaderFill(TQzBase& record, int n) override;
  // Initial record 1: the root group.
  void InitFill(TQzBase& record, int n) override;
  void CodeFieldDefine(TQzBase& record, int n) override;
  // Groups (kind 1) and cards (every other kind) in twelve cases.
  std::string Noun(int kind, int wordCase) override;
  std::string CodeField(int kind) override;
  // A group: its name. A card: "(" ФН ") " ФФ " " ФИ " " ФО.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;

  // The smallest positive number without leading zeros that no record has
  // as its ФН (trimmed); "1" when the file cannot be opened; empty when none
  // is free.
  std::string FreeNumber();
};

// The card editor's remembered main data: the record "Настройки базы данных"
// of the year folder's Init.QzB, 34 texts.
class TRememberedCardIni : public TQzIni {
 public:
  TRememberedCardIni();
  ~TRememberedCardIni() override;

  std::string Surname;           // ХФФ
  std::string FirstName;         // ХФИ
  std::string Patronymic;        // ХФО
  std::string Sex;               // ХФП, the item of the sex list from 0
  std::string Inn;               // ХФИНН
  std::string BirthDate;         // ХФДр, DD.MM.YYYY as typed
  std::string DocumentKind;      // ХФМ
  std::string DocumentSeries;    // ХФМс
  std::string DocumentNumber;    // ХФМн
  std::string Status;            // ХФС, the item of the status list from 0
  std::string Citizenship;       // ХФГ
  std::string ResidenceCountry;  // ХЖС
  std::string ForeignAddress;    // ХЖА
  TAddressTexts Address;         // РС .. РК, as on the card

  // Header record 1 after К: the Х fields in the order of the header list,
  // then the address.
  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  // The Х fields trimmed, the address as stored.
  void ReadFields(TQzBase& base) override;
  // Every text trimmed; an empty one removes its field.
  void WriteFields(TQzBase& base) override;
};
