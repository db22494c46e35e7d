#include "modules/Karsen/MainUse.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "library/records/QzKey.h"
#include "modules/common/CardQueries.h"
#include "platform/file.h"

namespace karsen {

namespace {

using TImageRows = std::vector<std::vector<std::string>>;

// value := the first value of the field in a record stream; false when it has none.
bool StreamValue(std::string_view stream, std::string_view field, std::string& value) {
  bool found = false;
  // the first group of the field holds its first value: nothing after it is read
  qzb::StreamReadGroups(
      stream, [&](std::string_view code) { return code == field ? qzb::kKeepLast : qzb::kSkip; },
      [&](std::string_view, std::string_view v) {
        if (!found) value = v;
        found = true;
      });
  return found;
}

}  // namespace

// ---- The image of the file ----

// Every card that has a key, as its record stream, in file order; valid while
// the file's stamp is the one it was read under.
class TCardImage {
 public:
  // Up to date with the file; false when it is missing or cannot be read.
  bool Fresh(const std::string& file, int headerCount) {
    if (file.empty()) {
      Forget();
      return false;
    }
    if (!read_ || read_->FileName() != file) {
      Forget();
      read_ = std::make_unique<TQzFreshRead>(file);
    }
    if (!read_->Exists()) {
      Forget();
      return false;
    }
    const bool fresh = read_->Fresh([&](TQzBase& base) {
      Clear();
      bool ok = true;
      if (base.RecordGo(headerCount)) {
        while (ok && base.RecordNext()) {
          ok = base.RecordRead();
          if (ok) Keep(base);
        }
      }
      return ok;
    });
    if (!fresh) Forget();
    return fresh;
  }

  // The record stream of the first card with the key, or nullptr.
  const std::string* Card(std::string_view key) const {
    const std::size_t* at = IndexOf(key);
    return at ? &cards_[*at].second : nullptr;
  }

  // The rows of the columns of the first card with the key, worked out from
  // its stream once while the image stands; nullptr without the card.
  const TImageRows* Rows(std::string_view key, std::span<const std::string_view> columns) {
    const std::size_t* at = IndexOf(key);
    if (!at) return nullptr;
    // a card is asked for a few column lists only: compared by their texts
    std::vector<TRowsOf>& known = known_[*at].Rows;
    for (const TRowsOf& r : known)
      if (std::equal(r.Columns.begin(), r.Columns.end(), columns.begin(), columns.end())) return &r.Rows;
    known.push_back({{columns.begin(), columns.end()}, CardRowsOfStream(cards_[*at].second, columns)});
    return &known.back().Rows;
  }

  // value := the field's first value in the first card with the key, found
  // in its stream once while the image stands (left alone when the card has
  // none); false without the card.
  bool Field(std::string_view key, std::string_view field, std::string& value) {
    const std::size_t* at = IndexOf(key);
    if (!at) return false;
    std::vector<TFieldOf>& known = known_[*at].Fields;
    auto f = std::find_if(known.begin(), known.end(), [&](const TFieldOf& x) { return x.Field == field; });
    if (f == known.end()) {
      TFieldOf x{std::string(field), false, {}};
      x.Found = StreamValue(cards_[*at].second, field, x.Value);
      f = known.insert(known.end(), std::move(x));
    }
    if (f->Found) value = f->Value;
    return true;
  }

  // The key of the first card whose field's first value is the value.
  const std::string* KeyOf(std::string_view field, std::string_view value) {
    auto [values, made] = byField_.try_emplace(std::string(field));
    if (made) {
      std::string v;
      for (std::size_t i = 0; i < cards_.size(); ++i)
        if (StreamValue(cards_[i].second, field, v)) values->second.try_emplace(v, i);
    }
    auto it = values->second.find(std::string(value));
    return it == values->second.end() ? nullptr : &cards_[it->second].first;
  }

 private:
  // No image, and the next look reads the file whatever its stamp.
  void Forget() {
    read_.reset();
    Clear();
  }
  void Clear() {
    cards_.clear();
    byKey_.clear();
    byField_.clear();
    known_.clear();
  }

  void Keep(TQzBase& record) {
    std::string key = record.FieldGet(kKey, "");
    if (key.empty()) return;
    qzb::TStreamWriter stream;
    for (const TQzBInfoList* f = record.FieldsHead(); f; f = f->Next) stream.Add(f->Code, f->Value);
    // a later card of a key seen is found by its fields only
    byKey_.try_emplace(key, cards_.size());
    cards_.emplace_back(std::move(key), stream.Finish());
    known_.emplace_back();
  }

  // The index of the first card with the key, or nullptr.
  const std::size_t* IndexOf(std::string_view key) const {
    auto it = byKey_.find(std::string(key));
    return it == byKey_.end() ? nullptr : &it->second;
  }

  std::unique_ptr<TQzFreshRead> read_;                      // the file's stamp watch
  std::vector<std::pair<std::string, std::string>> cards_;  // key, record stream
  std::unordered_map<std::string, std::size_t> byKey_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> byField_;
  // per card (by index): the column lists and the fields asked, with their answers
  struct TRowsOf {
    std::vector<std::string> Columns;
    TImageRows Rows;
  };
  struct TFieldOf {
    std::string Field;
    bool Found = false;
    std::string Value;
  };
  struct TKnown {
    std::vector<TRowsOf> Rows;
    std::vector<TFieldOf> Fields;
  };
  std::vector<TKnown> known_;
};

// ---- The record class ----

TMainUse::TMainUse(TCardFields fields) : Fields(fields), image_(std::make_unique<TCardImage>()) {
  HeaderCount = 1;
  InitCount = 0;
}

TMainUse::~TMainUse() = default;

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  const bool older = Fields == TCardFields::Older;
  for (const TQzFieldCaption& f : kSingleCaptions)
    if (!(older && f.Code == kDedOrder)) record.FieldSet(f.Code, f.Caption);
  for (const TQzFieldCaption& f : kRowCaptions)
    if (!(older && f.Code == kGroups[kTaxDeductions].Codes.back())) record.FieldSet(f.Code, f.Caption);
}

void TMainUse::CodeOf(int /*kind*/, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet(kTabNumber, "") + "\": " + record.FieldGet(kName, "");
}

bool TMainUse::FieldOfCode(int /*kind*/, std::string_view code, std::string_view field, std::string& value) {
  return !code.empty() && image_->Fresh(FileName, HeaderCount) && image_->Field(code, field, value);
}

bool TMainUse::RecordOfCode(int /*kind*/, std::string_view code, TQzBase& record) {
  if (code.empty() || !image_->Fresh(FileName, HeaderCount)) return false;
  const std::string* card = image_->Card(code);
  if (!card) return false;
  record.FieldsFromStream(*card);
  return true;
}

std::optional<bool> TMainUse::RowsOfCode(int /*kind*/, std::string_view code, std::span<const std::string_view> columns,
                                         std::vector<std::vector<std::string>>& rows) {
  if (code.empty() || !image_->Fresh(FileName, HeaderCount)) return false;
  const TImageRows* found = image_->Rows(code, columns);
  if (!found) return false;
  rows = *found;
  return true;
}

bool TMainUse::FieldOfField(int /*kind*/, std::string_view field, std::string_view value, std::string& code) {
  if (value.empty() || !image_->Fresh(FileName, HeaderCount)) return false;
  const std::string* key = image_->KeyOf(field, value);
  if (!key) return false;
  code = *key;
  return true;
}

}  // namespace karsen
