#pragma once
// The import of a month from the payroll's record files into the cards of
// the 2010 to 2015 builds. One run for every build; what the builds differ
// in is a rule set: the 2010 variant (up to 2011), the 2012 variant (the
// accident fund, the non-resident code, an unreadable totals record ends
// the run) and the 2014 and 2015 builds on the 2012 one.
//
// Unlike the older program, every input is opened and every budget key is
// checked before a card base is touched, a card base whose month cannot be
// emptied ends the run before the walk, and a card base that does not open
// for a line ends the run: a run that says "завершен" has lost no line.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TOlderPersonnel;
class TQzKey;

namespace tiral::older {

struct TOlderImportRules {
  bool Variant2012 = false;     // five funds, residency, texts of the 2012 variant
  bool Ask = true;              // the question before the run
  int SkipAbove = 5;            // a code whose first character reads above this is a deduction
  bool ShortBudgetLog = false;  // the 2014 and 2015 budget log lines
  // The dBase import: the full base's month cells added unrounded, a
  // budget's with two decimals.
  bool Unrounded = false;
  std::string BookTitle;    // "Main 3076" / "Main (7487)"
  std::string BudgetTitle;  // "Main 3076" / "Main (7653)"
};
// 2010 to 2013: the variant by the working year.
TOlderImportRules ImportRules2010(int year);
TOlderImportRules ImportRules2014();
TOlderImportRules ImportRules2015();
// The import from the old dBase payroll: four funds, its texts.
TOlderImportRules ImportRulesDbase();

// What a run takes from the window and the year parameters.
struct TOlderImportInput {
  std::string PathOrvelData;  // the payroll's data folder (with its separator)
  std::string PathYear;       // the card bases' year folder (with its separator)
  std::string Year;           // YYYY
  std::int32_t Month = 1;
  std::string TariffCode, DisabledTariffCode, NonResidentCode;  // КОД, КОДИНВ, КОДнер
};

// The older personnel module's answers.
class TOlderImportPersonnel {
 public:
  virtual ~TOlderImportPersonnel() = default;
  struct TPeriod {
    std::string Start, End;  // YYYYMMDD
  };
  // The disability periods of the year; false when the module says so.
  virtual bool Disability(const std::string& key, const std::string& year, std::vector<TPeriod>& out) = 0;
  virtual std::string Residency(const std::string& key, const std::string& def) = 0;  // ФС
  virtual std::string KeyOfTab(const std::string& tab) = 0;
  // "(tab) surname name patronymic" for the month's emptying
  virtual std::string Caption(const std::string& key) = 0;
};

class TDramin08aPersonnel : public TOlderImportPersonnel {
 public:
  explicit TDramin08aPersonnel(TOlderPersonnel* dramin) : dramin_(dramin) {}
  bool Disability(const std::string& key, const std::string& year, std::vector<TPeriod>& out) override;
  std::string Residency(const std::string& key, const std::string& def) override;
  std::string KeyOfTab(const std::string& tab) override;
  std::string Caption(const std::string& key) override;

 private:
  TOlderPersonnel* dramin_;
};

// What the run shows and asks while it goes.
struct TOlderImportProgress {
  std::function<void(const std::string&)> Show;  // LabelProcess
  std::function<void()> Messages;                // the window's messages
  std::function<bool()> Stop;                    // "Стоп" pressed
};

// The month emptied in a card base made when missing: true only when
// every card was emptied.
bool PrepareMonthBase(const std::string& file, std::int32_t month, std::int32_t clone, TOlderImportPersonnel& personnel,
                      const TOlderImportProgress& progress);

// The month of a disability period (YYYYMMDD texts) counts: clipped to the year.
bool DisabledInMonth(const std::string& year, std::int32_t month, const std::string& start, const std::string& end);
// A person's tariff by disability: `disabled` when a period covers the
// month (each such period logs its line), else `plain` with its own line.
std::string DisabilityTariff(TOlderImportPersonnel& personnel, const std::string& key, const std::string& year,
                             std::int32_t month, const std::string& disabled, const std::string& plain);

enum class TOlderImportEnd {
  Declined,   // the question answered "Отменить": nothing done
  Completed,  // "Процесс загрузки данных завершен."
  Stopped,    // the stop flag set
};

// The question before the run of the record files: true for "Выполнить".
bool OlderImportAsk(const TOlderImportRules& rules);
// The run of "Запись новая" / "Запись данных" without the window; the
// closing message is shown by OlderImportClosing.
TOlderImportEnd OlderImportMonth(const TOlderImportRules& rules, const TOlderImportInput& in,
                                 TOlderImportPersonnel& personnel, std::int32_t clone,
                                 const TOlderImportProgress& progress);
void OlderImportClosing(const TOlderImportRules& rules, TOlderImportEnd end);

// One card base updated for one line (Card update): the part each fund
// received in the full base is filled into parts for the budget's base.
struct TCardLine {
  std::string Person, Tariff, Amount;
  std::vector<std::string> Exempt;  // one per fund in the build's order, empty: none
};
enum class TCardWrite { Written, NotOpened, NotEdited, Failed };
// What a run keeps of a card base between its lines: the cards' places and
// keys, trusted only while the file's stamp is the one its last write left.
struct TCardBaseCache {
  TCardBaseCache();
  ~TCardBaseCache();
  std::string Stamp;
  std::unordered_map<std::string, std::int32_t> At;  // КФ TAB ТРФ: the first such card
  std::unique_ptr<TQzKey> Keys;
};
TCardWrite CardLineWrite(const std::string& file, std::int32_t month, const TCardLine& line, bool budget,
                         const TOlderImportRules& rules, std::vector<std::string>& parts,
                         TCardBaseCache* cache = nullptr);

}  // namespace tiral::older
