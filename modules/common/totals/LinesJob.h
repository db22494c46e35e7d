#pragma once
// The edit job of a document whose lines go into the month's totals file
// (sick leave, average earnings): the record into the card's model and back,
// the lines written at every save (a failure told, the record saved all the
// same; a record that does not reach its file takes them back) and removed
// before a delete (false keeps the document). A module gives its clone and
// its model; its SovalUpdate and SovalRemove are found beside them. It is
// the card-file window's job, so a list window takes it as its own.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "library/base/QzSys.h"
#include "library/lists/QzBVisIt.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval {

// A card job whose document writes its lines into the month's totals file
// while it is saved, before the library appends or rewrites its record (in
// the card's store, or at the card's own OK): when the record does not
// reach its file, or the card closes without it, the month's lines are put
// back as they were (TTotalsSave), so that none is paid without its
// document; a line that cannot be put back is told. A write the file
// refused after the record was already whole in it counts as reached.
template <class Base>
class TLinesUndone : public Base {
 public:
  using Base::Base;
  bool AddRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet) override {
    return Saved([&] { return Base::AddRecord(kind, code, fileError, card, quiet); });
  }
  bool EditRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet) override {
    return Saved([&] { return Base::EditRecord(kind, code, fileError, card, quiet); });
  }
  void RecordWritten(int kind, TQzBase& record, bool written) override {
    Base::RecordWritten(kind, record, written);
    written_ = written;
    kind_ = kind;
    stored_ = FieldsOf(record);
  }

 private:
  using TFields = std::vector<std::pair<std::string, std::string>>;
  // The fields, values trimmed: an empty value reaches the file as a blank.
  static TFields FieldsOf(TQzBase& record) {
    TFields out;
    for (bool more = record.FieldFirst(); more; more = record.FieldNext())
      out.emplace_back(record.FieldCodeGet(), StrTrim(record.FieldValueGet()));
    return out;
  }
  // The file holds the record as the card stored it.
  bool ReachedFile() {
    if (stored_.empty() || this->Use == nullptr) return false;
    const std::string codeField = this->Use->CodeField(kind_);
    std::string code;
    for (const auto& [c, v] : stored_)
      if (c == codeField) code = v;
    TQzBase b;
    b.Assign(this->Use->FileName);
    if (code.empty() || !b.Exists() || !b.BaseOpen()) return false;
    const bool same = b.RecordGo(this->Use->HeaderCount) && b.RecordFind(codeField, code) && b.RecordRead() &&
                      FieldsOf(b) == stored_;
    b.Error.Clear();
    b.BaseClose();
    return same;
  }
  template <class Action>
  bool Saved(Action&& action) {
    TTotalsSave save;
    written_ = false;
    stored_.clear();
    const bool ok = action();
    if (written_ || ReachedFile()) {
      save.Keep();
    } else if (!save.Undo()) {
      TotalsFailureMessage();
    }
    return ok;
  }
  bool written_ = false;
  int kind_ = 0;
  TFields stored_;
};

template <class Item, class Model>
class TLinesJob : public TLinesUndone<mainwindow::TMainRob> {
 public:
  explicit TLinesJob(Item& clone) : Clone(clone) {}

  Item& Clone;
  // The model a card shows; none: the card has no document to take.
  std::function<Model*(TQzForm* card)> ModelOf;

  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TLinesUndone::CardLoad(sender, kind, record, card, quiet);
    if (Model* m = ModelOf ? ModelOf(card) : nullptr) Load(*m, record);
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TLinesUndone::CardStore(sender, kind, record, card, quiet);
    if (Model* m = ModelOf ? ModelOf(card) : nullptr) Store(*m, record);
  }
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override {
    if (!TLinesUndone::RecordDeleting(kind, record, collector)) return false;
    return SovalRemove(Clone, record.FieldGet(kQzFieldCode, ""), record.FieldGet(kKod, ""));
  }

  static void Load(Model& m, TQzBase& record) { m.Load(record); }
  // The model into the record, the key back into the model, the lines into
  // the totals file.
  void Store(Model& m, TQzBase& record) {
    m.Store(record);
    m.LabelCod = StrTrim(record.FieldGet(kQzFieldCode, ""));
    if (!SovalUpdate(Clone, m)) TotalsFailureMessage();
  }
};

}  // namespace soval
