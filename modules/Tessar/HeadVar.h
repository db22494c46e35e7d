#pragma once
// The code-book module: its clones and what they keep, the first Alarm and
// the last Retreat, the window exports and the look-ups and data sets other
// modules ask for. One class serves every year build; a build is the table
// it is made with (TessarBook.h), and TessarExports.h defines the exports.
//
// A clone (TTessarItem) holds, from its first Alarm to its last Retreat, the
// record class of its year's code book and the binding of the reference
// module QzBs10a (its sister for the code card's pickers, loaded quietly: a
// clone works without it); and, until it is freed, the payroll account
// default and the three data sets last calculated.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "library/modules/QzModule.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/TessarBook.h"
#include "modules/common/QzSisters.h"
#include "platform/stringlist.h"
#include "platform/ui/lists.h"

class TDllQzBs10a;

namespace tessar {

// The three data sets of the income-tax calculation and reports.
enum class TDataset {
  Ndfl6,    // "\r", then per record "\tК\tКОД\tНУД\tНДФЛ", rows joined by "\r"
  Ndfl2,    // the same with К, КОД, НУД, НУС, НУСЪ, НУУ, НДФЛ
  Soval16,  // "\r", then per income-tax deduction "\tКОД\tНДФЛ\tТип1\t\r"; empty when none
};

struct TTessarItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TQzSisterSet> Sisters;
  std::string BuhUch;  // BuhUchSet: the payroll account where a record has none
  std::array<std::string, 3> Datasets;
  const TQzModule* Module = nullptr;  // the module that opened the clone

  // The reference module's binding; nullptr while the clone is closed.
  TDllQzBs10a* QzBs() const;
};

class TTessarModule : public TQzModule {
 public:
  explicit TTessarModule(const TTessarBuild& build);

  const TTessarBuild& Build() const { return build_; }

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  // The record class with the clone's file (not opened here: the window
  // prepares it) and the reference module, loaded quietly and set up.
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The window in browse mode: false (browse mode offers no OK).
  bool Execute(TQzHeadVarItem& c) override;
  // The window in choose mode, started on the record of key `key`; true with
  // the chosen record's key.
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override;

  // ExecuteNU: choose mode started on the record of the code in the buffer;
  // the chosen record's КОД comes back.
  QzBool ExecuteNUExport(std::int32_t clone, char* buffer, std::int32_t* length);
  // A field of the record with key `key` (FindNUOf, FindNameOf), or of the
  // record of code `code` (FindKOfNU with the field К, FindNameOfNU). Empty
  // argument, unknown record: false, nothing touched; a missing field: the
  // buffer's own text.
  QzBool FieldOfKeyExport(std::int32_t clone, const char* key, std::string_view field, char* buffer,
                          std::int32_t* length);
  QzBool FieldOfNUExport(std::int32_t clone, const char* code, std::string_view field, char* buffer,
                         std::int32_t* length);
  // FindDataset1OfNU: НУД, НУС, НУСЪ, НУУ, НДФЛ of the code, each defaulting
  // to its buffer's text; logged at level 1.
  QzBool Dataset1Export(std::int32_t clone, const char* code, std::array<TBuf, 5> bufs);
  // FindDebKrd_NU: debit and credit account of the code by ДБКР ("0": БуЗП is
  // the debit); logged at level 0.
  QzBool DebKrdExport(std::int32_t clone, const char* code, TBuf debit, TBuf credit);
  // Taxrates: every distinct НДФЛ of the file, in order of first appearance,
  // each followed by the separator.
  QzBool TaxratesExport(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length);
  // The data sets: Calculate keeps a new text only when the whole file was read.
  QzBool DatasetCalculate(std::int32_t clone, TDataset which);
  std::int32_t DatasetMemory(std::int32_t clone, TDataset which);
  QzBool DatasetGet(std::int32_t clone, TDataset which, char* buffer, std::int32_t* length);

 private:
  // The window over the clone's code book; false when the file cannot be
  // prepared or the window was not closed with OK.
  bool Choose(TTessarItem& c, std::string& key);

  const TTessarBuild& build_;
};

// The data set of that kind of a code-book file; false when the file is
// missing or could not be read whole.
bool DatasetBuild(const std::string& file, TDataset which, std::string& text);

// Choice lists (the code card's combo boxes): an item is a code, "-" and a
// caption; its code is the text before the first "-", blanks trimmed.
std::string ChoiceCode(std::string_view item);
// The code of the item at `index`; `def` for -1 (and any index outside the list).
std::string ChoiceCodeAt(const plat::StringList& items, int index, std::string_view def);
std::string ChoiceCodeSelected(const plat::ui::ComboBox& box, std::string_view def);
// The index of the first item whose code is `code`, -1 when none.
int ChoiceIndexOf(const plat::StringList& items, std::string_view code);

}  // namespace tessar
