#pragma once
// The record class of the contribution card files (format in SocProf.h)
// and the row-group access that every reader and writer of a card uses.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/QzBUseIt.h"
#include "modules/common/formats/SocProf.h"

#include "library/modules/bindings/DllTable.h"

class TDllDramin16a;
class TQzBFieldList;
class TQzFileAmounts;

namespace tiral {

class TMainUse : public TQzBUseIt {
 public:
  TMainUse() = default;
  ~TMainUse() override;

  std::int32_t Clone = -1;             // the clone the object serves
  TDllDramin16a* Dramin = nullptr;     // the clone's personnel binding, for CardCaption
  TDllDramin08a* DllDramin = nullptr;  // the older builds' one, asked instead when set

  // Header record 1: К and the library's counters, then КФ, ТРФ, ИТ01..ИТ12
  // and the groups ПФРФ, ФО, ТО, ФСС with their fourteen codes each.
  void HeaderFill(TQzBase& record, int n) override;
  // карточка, карточки, карточке, карточку, карточкой, карточке; nothing
  // for any other case.
  std::string Noun(int kind, int wordCase) override;
  // The card named in messages by its person (CardCaption), not its key.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};
using TTiralCardRecord = TMainUse;

// The social-insurance payments of a year (FileFss, "Fss_.QzB"): the older
// builds point one at the file with each card base and read or write
// nothing through it yet.
class TFss_Use : public TQzBUse {
 public:
  TFss_Use();
  ~TFss_Use() override;

  std::array<std::string, kMonths> Months;  // one text per month, empty when made and freed

  // Header record 1: К "Код" and ФСС* "ФСС возмещение".
  void HeaderFill(TQzBase& record, int n) override;
};

// "<tab number>: <surname> <first name> <patronymic>" of the person, each
// part asked from the personnel module (empty when unknown or when the
// module is not there).
std::string CardCaption(TDllDramin16a* dramin, std::string_view person);
std::string CardCaption(TDllDramin08a* dramin, std::string_view person);

// The rows of a group in file order, values as stored.
std::vector<TExemptRow> GroupRows(TQzBFieldList& record, TCardGroup group);
// The group's fourteen fields emptied, then each row's fourteen values
// appended in field order (an empty one stored as one blank); every other
// field of the record stays as it was.
void GroupRowsWrite(TQzBFieldList& record, TCardGroup group, const std::vector<TExemptRow>& rows);
// An amount of a card: an empty value and a blank count as zero.
long double CardAmount(std::string_view value);

// A card whose person (КФ) is blank: nobody can tell whose payments it
// holds, so a reader that counts a person's cards stops at it.
bool CardWithoutPerson(TQzBFieldList& card);
// Its message ("Внимание!", "Отменить"), with the file.
void CardNoPersonMessage(const std::string& file);
// Every amount of a card (ИТ01..ИТ12, each group row's months and its cap)
// read by the rule of QzAmounts.h: false when one stops the job (told).
bool CardAmountsHeld(TQzBFieldList& card, const std::string& file, const std::string& record, TQzFileAmounts& amounts);

}  // namespace tiral
