/*
 * Serves the code book to its own window and to other modules: it opens and closes a clone, runs
 * the window for browsing or choosing, and answers look-ups, tax rates and data sets through the
 * caller's buffers. Open must come first, since it makes the clone's TMainUse; the methods that
 * need it test for it and return false while it is missing. Look-ups by code first turn the code
 * into a record key and then read the record. A data set goes in steps: DatasetCalculate builds
 * and keeps the text, DatasetMemory gives its size and DatasetGet hands it out.
 */
#include "modules/Tessar/HeadVar.h"

#include <algorithm>
#include <cstring>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/records/QzBase.h"
#include "modules/Tessar/Main.h"
#include "modules/common/MainUse.h"

namespace tessar {

namespace {

// The buffer's text as the caller handed it in.
std::string EntryText(const char* buffer, const std::int32_t* length) {
  // The length bounds the scan, so a buffer without a terminating zero is not read past its end:
  // length 10 with "abc" and a zero gives 3 characters. A negative length counts as 0; a null
  // buffer or length gives an empty text.
  if (buffer == nullptr || length == nullptr) return {};
  return std::string(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
}

// A std::string may not be built from a null pointer, so null becomes an empty text here.
std::string Text(const char* text) { return text ? text : ""; }

std::string Said(bool ok) { return ok ? "True" : "False"; }

// The reference module beside the SysDll folder the clone derived, then in
// the SysDll folder below the installation base as given.
// The reference module in the SysDll folder, then in the SysDll folder below
// the installation base (the older builds: beside the System and program folders).
std::vector<TQzSisterRow> Sisters(const TTessarBuild& build) {
  using C = TQzHeadVarItem;
  // These name members of the clone's item, not their values: no clone is at hand here, so the
  // paths can only be read later.
  const TQzCloneFolder sysDll{&C::PathSysDll}, baseSysDll{&C::PathQzBase, "SysDll\\"};
  const TQzCloneFolder systemSysDll{&C::PathSystem, "..\\SysDll\\"}, appSysDll{&C::PathApp, "..\\SysDll\\"};
  // Each folder adds two masks, and the clone's own SysDll folder stands first: OlderQzBs gives
  // six candidates in all, other builds four.
  std::vector<TQzCandidate> candidates = {{sysDll, "*"}, {sysDll, "*\\*"}};
  for (const TQzCloneFolder& f : build.OlderQzBs ? std::vector{systemSysDll, appSysDll} : std::vector{baseSysDll})
    candidates.insert(candidates.end(), {{f, "*"}, {f, "*\\*"}});
  return {QzSister<TDllQzBs10a>(candidates, TQzSetUpKind::SysDll, QzSysDllFoldersOfClone())};
}

}  // namespace

TDllQzBs10a* TTessarItem::QzBs() const { return Sisters ? Sisters->As<TDllQzBs10a>() : nullptr; }

// build_ is a reference, not a copy, so the build table must live at least as long as the module.
TTessarModule::TTessarModule(const TTessarBuild& build) : TQzModule(build.Module), build_(build) {}

// The static_casts to TTessarItem in this class rely on the items being made here.
std::unique_ptr<TQzHeadVarItem> TTessarModule::NewItem() { return std::make_unique<TTessarItem>(); }

bool TTessarModule::Open(TQzHeadVarItem& c) {
  auto& item = static_cast<TTessarItem&>(c);
  item.Use = std::make_unique<TMainUse>(build_, TessarFileName(c), c.Clone);
  item.Module = this;
  // The candidates depend on the build alone; the clone's folders come in with Open on the next
  // line, whose outcome does not change this method's result.
  item.Sisters = std::make_unique<TQzSisterSet>(Sisters(build_), TQzSisterOrder::OneByOne);
  item.Sisters->Open(c, *this);
  return true;
}

void TTessarModule::Close(TQzHeadVarItem& c) {
  auto& item = static_cast<TTessarItem&>(c);
  item.Use.reset();
  item.Sisters.reset();  // LogDisable, released, freed
}

bool TTessarModule::Execute(TQzHeadVarItem& c) {
  auto& item = static_cast<TTessarItem&>(c);
  // The form's constructor dereferences Use, so a closed clone has to be turned away before the
  // form is made.
  if (!item.Use) return false;
  TFormMain form(nullptr, build_, item);
  return form.Execute(true, true, true);
}

// The start key goes into the model before the window runs, because FormActivate passes the
// model's current key to the list. The caller's key is overwritten only after OK; a cancelled
// window or a file that cannot be prepared leaves it alone.
bool TTessarModule::Choose(TTessarItem& c, std::string& key) {
  if (!c.Use) return false;
  TFormMain form(nullptr, build_, c);
  form.Model.Note(0, key);
  if (!form.ExecuteChoose(true, true, true)) return false;
  key = form.Model.CurrentKey;
  return true;
}

bool TTessarModule::ExecuteCard(TQzHeadVarItem& c, std::string& key) {
  return Choose(static_cast<TTessarItem&>(c), key);
}

QzBool TTessarModule::ExecuteNUExport(std::int32_t clone, char* buffer, std::int32_t* length) {
  const std::string code = EntryText(buffer, length);
  return Answer<TTessarItem>(clone, buffer, length, build_.ChooseKind, [&](TTessarItem& c, std::string& out) {
    if (!c.Use) return false;
    std::string key;
    // The result is not tested: a code without a record still opens the window, and the user picks
    // from the list.
    c.Use->KeyOfNU(code, key);
    if (!Choose(c, key)) return false;
    c.Use->FieldOfCodeDef(0, key, kKod, "", out);
    return true;
  });
}

QzBool TTessarModule::FieldOfKeyExport(std::int32_t clone, const char* key, std::string_view field, char* buffer,
                                       std::int32_t* length) {
  // Both texts are copied before Answer gets the buffer, because the same memory supplies the
  // default and takes the result.
  const std::string k = Text(key), entry = EntryText(buffer, length);
  return Answer<TTessarItem>(clone, buffer, length, Settings().QueryKind, [&](TTessarItem& c, std::string& out) {
    out = entry;
    return c.Use && c.Use->FieldOfCode(0, k, field, out);
  });
}

QzBool TTessarModule::FieldOfNUExport(std::int32_t clone, const char* code, std::string_view field, char* buffer,
                                      std::int32_t* length) {
  const std::string nu = Text(code), entry = EntryText(buffer, length);
  return Answer<TTessarItem>(clone, buffer, length, Settings().QueryKind, [&](TTessarItem& c, std::string& out) {
    out = entry;
    std::string key;
    if (!c.Use || !c.Use->KeyOfNU(nu, key)) return false;
    // KeyOfNU has already delivered the key, so this field needs no look-up of the record.
    if (field == kQzFieldCode) {
      out = key;
      return true;
    }
    return c.Use->FieldOfCode(0, key, field, out);
  });
}

QzBool TTessarModule::Dataset1Export(std::int32_t clone, const char* code, std::array<TBuf, 5> bufs) {
  // The order matters: field i fills buffer i, and the log line below labels out[0] to out[4] in
  // the same order.
  static constexpr std::string_view kFields[5] = {kNud, kNus, kNusJoin, kNuu, kNdfl};
  const std::string nu = Text(code);
  std::array<std::string, 5> entry;
  for (std::size_t i = 0; i < bufs.size(); ++i) entry[i] = EntryText(bufs[i].Buffer, bufs[i].Length);
  return AnswerN<TTessarItem>(
      clone, build_.Dataset1Kind, {bufs.begin(), bufs.end()}, [&](TTessarItem& c, std::vector<std::string>& out) {
        std::string key;
        if (!c.Use || !c.Use->KeyOfNU(nu, key)) return false;
        TQzBase record;
        const bool ok = c.Use->RecordOfCode(0, key, record);
        // When the record cannot be read, each slot gets its buffer's own text back and the result
        // is false.
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = ok ? record.FieldGet(kFields[i], entry[i]) : entry[i];
        // Asked first so that the long line is put together only when it is wanted.
        if (LogWanted(1))
          LogWrite(1, "FindDataset1OfNU:=" + Said(ok) + ": sNU=" + nu + " sK=" + key + "  sPro=" + out[0] +
                          " sRed=" + out[1] + " sJoin=" + out[2] + " sSum=" + out[3] + " sTax=" + out[4]);
        return ok;
      });
}

QzBool TTessarModule::DebKrdExport(std::int32_t clone, const char* code, TBuf debit, TBuf credit) {
  const std::string nu = Text(code);
  return AnswerN<TTessarItem>(
      clone, build_.Dataset1Kind, {debit, credit}, [&](TTessarItem& c, std::vector<std::string>& out) {
        std::string key;
        if (!c.Use || !c.Use->KeyOfNU(nu, key)) return false;
        TQzBase record;
        const bool ok = c.Use->RecordOfCode(0, key, record);
        const std::string payroll = record.FieldGet(kBuZp, ""), other = record.FieldGet(kBuUch, "");
        // "0": the payroll account on the debit side; anything else, none included, the credit
        const bool payrollDebit = record.FieldGet(kDbKr, "") == "0";
        // With 70 in kBuZp and 20 in kBuUch, a kDbKr of "0" gives debit 70 and credit 20; an empty
        // kDbKr gives debit 20 and credit 70.
        out[0] = payrollDebit ? payroll : other;
        out[1] = payrollDebit ? other : payroll;
        LogWrite(0,
                 "FindDebKrd_NU:=" + Said(ok) + ": sNU=" + nu + " sK=" + key + "  sDeb=" + out[0] + " sKrd=" + out[1]);
        return ok;
      });
}

QzBool TTessarModule::TaxratesExport(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length) {
  const std::string sep = Text(separator);
  return Answer<TTessarItem>(clone, buffer, length, build_.TaxratesKind, [&](TTessarItem& c, std::string& out) {
    if (!c.Use) return false;
    auto keep = [&](TQzBase& r) {
      const std::string rate = r.FieldGet(kNdfl, "");
      // The separators keep a rate from matching inside another: with ";" and "13;30;" collected,
      // "3" is found neither as "3;" at the start nor as ";3;" and is appended, while "30" matches
      // ";30;" and is skipped. The first rate has no separator before it, hence the separate test
      // at the start.
      if (rate.empty() || out.starts_with(rate + sep) || out.find(sep + rate + sep) != std::string::npos) return;
      out += rate + sep;
    };
    return RefWalk(c.Use->FileName, c.Use->HeaderCount, keep, TessarFields({kNdfl}));
  });
}

QzBool TTessarModule::DatasetCalculate(std::int32_t clone, TDataset which) {
  return Func<TTessarItem>(clone, [&](TTessarItem& c) {
    std::string text;
    if (!c.Use || !DatasetBuild(c.Use->FileName, which, text)) return false;
    c.Datasets[std::size_t(which)] = std::move(text);
    return true;
  });
}

std::int32_t TTessarModule::DatasetMemory(std::int32_t clone, TDataset which) {
  // Bytes without a terminating zero; 0 as long as nothing has been calculated.
  return Func<TTessarItem>(clone, [&](TTessarItem& c) { return std::int32_t(c.Datasets[std::size_t(which)].size()); });
}

QzBool TTessarModule::DatasetGet(std::int32_t clone, TDataset which, char* buffer, std::int32_t* length) {
  return Answer<TTessarItem>(clone, buffer, length, TQzResultKind::Checked, [&](TTessarItem& c, std::string& out) {
    // Nothing is built here: without an earlier DatasetCalculate the answer is an empty text,
    // still with true.
    out = c.Datasets[std::size_t(which)];
    return true;
  });
}

bool DatasetBuild(const std::string& file, TDataset which, std::string& text) {
  std::string out = "\r";
  bool any = false;
  auto field = [](TQzBase& r, std::string_view code) { return StrTrim(r.FieldGet(code, "")); };
  bool ok = false;
  switch (which) {
    case TDataset::Ndfl6:
    case TDataset::Ndfl2: {
      const std::vector<std::string_view> row = which == TDataset::Ndfl6
                                                    ? std::vector<std::string_view>{kQzFieldCode, kKod, kNud, kNdfl}
                                                    : std::vector<std::string_view>{kQzFieldCode, kKod, kNud, kNus,
                                                                                    kNusJoin,     kNuu, kNdfl};
      std::string fields;
      // One list drives both the fields asked of the walk and the columns written, so the two
      // cannot drift apart.
      for (std::string_view f : row) fields += TessarFields({f});
      auto rowOf = [&](TQzBase& r) {
        for (std::string_view f : row) out += "\t" + field(r, f);
        out += "\r";
      };
      ok = RefWalk(file, 1, rowOf, fields);
      out.pop_back();  // no row end after the last row, and "" for a book without records
      break;
    }
    case TDataset::Soval16:
      auto rowOf = [&](TQzBase& r) {
        // income tax of the calculation or of the budgets: Тип "1" with Тип1 a number but 0
        if (field(r, kQzFieldCode).empty() || field(r, kType) != "1" || TextToInt(field(r, kType1)) == 0) return;
        out += "\t" + field(r, kKod) + "\t" + field(r, kNdfl) + "\t" + field(r, kType1) + "\t\r";
        // out holds the leading "\r" from the start, so its not being empty would not show that a
        // row was added.
        any = true;
      };
      ok = RefWalk(file, 1, rowOf, TessarFields({kQzFieldCode, kKod, kNdfl, kType, kType1}));
      if (!any) out.clear();
      break;
  }
  // Written only after a complete walk; on failure the caller's string, and so the clone's earlier
  // data set, stays as it was.
  if (ok) text = std::move(out);
  return ok;
}

// An item "01 - text" gives "01". A code cannot contain "-" itself, since the text is cut at the
// first one.
std::string ChoiceCode(std::string_view item) { return StrTrim(StrBeforeChar(item, '-')); }

std::string ChoiceCodeAt(const plat::StringList& items, int index, std::string_view def) {
  if (index < 0 || index >= items.Count()) return std::string(def);
  return ChoiceCode(items[index]);
}

std::string ChoiceCodeSelected(const plat::ui::ComboBox& box, std::string_view def) {
  return ChoiceCodeAt(box.Items(), box.ItemIndex(), def);
}

// Only the item's side is trimmed and codes compare as text: for an item "1 - text" the code "1"
// matches, while " 1" and "01" do not.
int ChoiceIndexOf(const plat::StringList& items, std::string_view code) {
  for (int i = 0; i < items.Count(); ++i)
    if (ChoiceCode(items[i]) == code) return i;
  return -1;
}

}  // namespace tessar
