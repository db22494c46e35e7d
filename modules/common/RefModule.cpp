/*
 * Opens a reference book for a caller's item, shows its window for browsing or choosing, and
 * answers exported lookups between keys and fields. Open hangs a TMainUse on the item and Close
 * drops it; in between the windows and lookups work through it, and without it they answer false.
 * Inside, records are addressed by key: ExecuteCard turns a field's value into a key, lets
 * RefChoose change it and turns it back. In the exports a buffer carries the answer out and, for
 * some, the caller's text in.
 */
#include "modules/common/RefModule.h"

#include <algorithm>
#include <cstring>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "modules/common/Main.h"
#include "platform/codepage.h"

namespace {

// The buffer's text as the caller handed it in.
std::string EntryText(const char* buffer, const std::int32_t* length) {
  if (buffer == nullptr || length == nullptr) return {};
  // Stops at the first zero byte or at the given length, whichever comes first. A negative length
  // counts as 0; converted to size_t unclamped, it would become a huge limit.
  return std::string(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
}

}  // namespace

TRefModule::TRefModule(TQzModuleSettings settings, const TRefBook& book)
    : TQzModule(std::move(settings)), book_(book) {}

// Nouns needs at least seven entries, as the plural is read from index 6. A kind without a return
// of its own falls through to the window's own caption.
std::string TRefModule::Caption(TRefCaption kind) const {
  const std::string plural(book_.Nouns[6]);
  switch (kind) {
    case TRefCaption::Versioned: return QzListCaption(plural, Settings().Version);
    case TRefCaption::Plural: return StrFirstUpper(plural);
    case TRefCaption::Own: break;
  }
  return std::string(book_.Window.OwnCaption);
}

// The other methods cast their items to TRefItem unchecked, which relies on the items being made
// here.
std::unique_ptr<TQzHeadVarItem> TRefModule::NewItem() { return std::make_unique<TRefItem>(); }

bool TRefModule::Open(TQzHeadVarItem& c) {
  // Built aside and attached last, so if the opening throws, the item keeps the use it had.
  auto use = std::make_unique<TMainUse>(book_, RefFileName(book_, c), c.Clone);
  if (book_.KeyPrefix) use->CodePrefixSet(c.Prefix);
  static_cast<TRefItem&>(c).Use = std::move(use);
  return true;
}

void TRefModule::Close(TQzHeadVarItem& c) { static_cast<TRefItem&>(c).Use.reset(); }

bool RefBrowse(const TRefBook& book, TMainUse& use, const TRefShow& show) {
  TFormMain form(nullptr, book, use, show.Job ? show.Job() : nullptr);
  form.SetCaption(show.Caption);
  form.CloneNo = show.Clone;
  form.View->CloneNo = show.Clone;
  form.View->OwnerCode = show.Owner;
  // Runs after the settings above and before the window opens, so the caller's preparation can
  // override them.
  if (show.Prepare) show.Prepare(form);
  return form.Execute(true, true, book.Window.EditPanel);
}

bool RefChoose(const TRefBook& book, TMainUse& use, const TRefShow& show, std::string& key) {
  TFormMain form(nullptr, book, use, show.Job ? show.Job() : nullptr);
  form.SetCaption(show.Caption);
  form.Model.CurrentKind = 0;
  // The key goes in through the model and comes back the same way. When the choice is cancelled,
  // the caller's `key` stays untouched.
  form.Model.CurrentCode = key;
  form.CloneNo = show.Clone;
  form.View->OwnerCode = show.Owner;
  if (show.Prepare) show.Prepare(form);
  if (!form.ExecuteChoose(true, true, book.Window.EditPanel)) return false;
  key = form.Model.CurrentCode;
  return true;
}

bool TRefModule::Execute(TQzHeadVarItem& c) {
  TMainUse* use = static_cast<TRefItem&>(c).Use.get();
  if (use == nullptr) return false;
  return RefBrowse(book_, *use, {Caption(book_.Window.BrowseCaption), c.Clone, {}, [&](TFormMain& form) {
                                   FormPrepare(form, static_cast<TRefItem&>(c));
                                 }});
}

bool TRefModule::ExecuteCard(TQzHeadVarItem& c, std::string& value) {
  TMainUse* use = static_cast<TRefItem&>(c).Use.get();
  if (use == nullptr) return false;
  std::string key;
  use->FieldOfFieldDef(0, book_.MatchField, value, "", key);
  if (!RefChoose(book_, *use,
                 {Caption(book_.Window.ChooseCaption),
                  c.Clone,
                  {},
                  [&](TFormMain& form) { FormPrepare(form, static_cast<TRefItem&>(c)); }},
                 key))
    return false;
  // Reached only after a choice was made; a cancelled window leaves `value` as it came.
  use->FieldOfCodeDef(0, key, book_.MatchField, "", value);
  return true;
}

QzBool TRefModule::FindNameExport(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) {
  const std::string wanted = code ? code : "";
  // The buffer serves as input and output, so its text is copied before Answer gets hold of it.
  std::string name = EntryText(buffer, length);
  return Answer<TRefItem>(clone, buffer, length, Settings().QueryKind, [&](TRefItem& c, std::string& out) {
    // The caller's own text is the starting answer and stays in `out` when no record is found.
    out = name;
    std::string key;
    // A book without a NameField is searched by its MatchField.
    const std::string_view field = book_.NameField.empty() ? book_.MatchField : book_.NameField;
    if (!c.Use || wanted.empty() || !c.Use->FieldOfField(0, field, wanted, key)) return false;
    c.Use->FieldOfCode(0, key, "НАЗ"_cp, out);
    return true;
  });
}

QzBool TRefModule::FieldOfKeyExport(std::int32_t clone, const char* key, std::string_view field, char* buffer,
                                    std::int32_t* length) {
  const std::string wanted = key ? key : "";
  std::string value = EntryText(buffer, length);
  return Answer<TRefItem>(clone, buffer, length, Settings().QueryKind, [&](TRefItem& c, std::string& out) {
    out = value;
    return c.Use && c.Use->FieldOfCode(0, wanted, field, out);
  });
}

// Unlike the two exports above, the result kind comes from the caller, not from the settings, and
// the buffer's earlier text is not used as a starting answer.
QzBool TRefModule::KeyOfFieldExport(std::int32_t clone, const char* value, std::string_view field, char* buffer,
                                    std::int32_t* length, TQzResultKind kind) {
  const std::string wanted = value ? value : "";
  return Answer<TRefItem>(clone, buffer, length, kind, [&](TRefItem& c, std::string& out) {
    return c.Use && c.Use->FieldOfField(0, field, wanted, out);
  });
}

void RefLogCall(const std::string& call) {
  if (LogWanted(10)) LogWrite(10, call + "...");
}

void RefLogAnswer(const std::string& call, bool found, const std::string& result) {
  // A call text of "F(1)" that found "A" is logged as "F(1)=True Result=A". The line is put
  // together only when level 10 is wanted.
  if (LogWanted(10)) LogWrite(10, call + "=" + (found ? "True" : "False") + " Result=" + result);
}
