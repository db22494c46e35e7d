#pragma once
// A reference-book module over the frame: the clone's record class made at
// the first Alarm from the module's table (new keys behind the clone's prefix
// where the table says so) and freed at the last Retreat, the list window in
// browse mode (Execute) and in choose mode (ExecuteCard, ExecuteTarlo or a
// module's own name for it), the name look-up FindNameOfTarlo (or its own
// name), look-ups of a field by key and of the key by a field. Texts come
// back as the module's settings say: the choice by CardKind, the look-ups by
// QueryKind.
//
// A module library:
//   class TMyModule : public TRefModule {
//    public:
//     TMyModule() : TRefModule({.Name = "Tarlo08a", ...}, TarloBook()) {}
//   };
//   QZ_FRAME(TMyModule, REFERENCE)
//   QZ_REF_EXECUTE_TARLO()
//   QZ_REF_FIND_NAME_OF_TARLO()
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "library/modules/QzModule.h"
#include "modules/common/Main.h"
#include "modules/common/MainUse.h"
#include "modules/common/QzFrame.h"
#include "modules/common/RefBook.h"

// How a module shows its list window over a record class.
struct TRefShow {
  std::string Caption;
  std::int32_t Clone = -1;  // noted in the window (and, browsing, in its list for the card)
  std::string Owner{};      // the owner whose rows are listed, where the table keeps rows of an owner
  // The module's own controls on the window before it is shown.
  std::function<void(TFormMain&)> Prepare{};
  // The module's own card job for the list; none: the pattern's.
  std::function<std::unique_ptr<mainwindow::TMainRob>()> Job{};
};
// The list in browse mode; true only when it closed with OK, which browse
// mode does not offer.
bool RefBrowse(const TRefBook& book, TMainUse& use, const TRefShow& show);
// The list in choose mode, started on the record whose key is `key`; true
// with the chosen record's key in `key`.
bool RefChoose(const TRefBook& book, TMainUse& use, const TRefShow& show, std::string& key);

// A clone of a reference module: the frame's record and the record class.
struct TRefItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;  // from the first Alarm to the last Retreat
};

class TRefModule : public TQzModule {
 public:
  TRefModule(TQzModuleSettings settings, const TRefBook& book);

  const TRefBook& Book() const { return book_; }

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  // Makes the record class with the clone's file name; the file itself is
  // first opened when a window or a look-up needs it.
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The list in browse mode; in practice false (browse mode offers no OK).
  bool Execute(TQzHeadVarItem& c) override;
  // A module's own controls on the list window before it is shown.
  virtual void FormPrepare(TFormMain& form, TRefItem& c) {}
  // The list in choose mode, started on the first record whose match field
  // is `value`; on a choice true with that record's match field in `value`.
  bool ExecuteCard(TQzHeadVarItem& c, std::string& value) override;

  // FindNameOfTarlo: НАЗ of the first record whose name field (else the
  // match field) is `code`; the buffer's own text when the record has no НАЗ.
  QzBool FindNameExport(std::int32_t clone, const char* code, char* buffer, std::int32_t* length);
  // A field of the record whose key is `key` (false for an empty or unknown
  // key); the buffer's own text when the record lacks the field.
  QzBool FieldOfKeyExport(std::int32_t clone, const char* key, std::string_view field, char* buffer,
                          std::int32_t* length);
  // The key of the first record, in file order, whose field is `value`
  // (false for an empty or unknown value), written as `kind` says.
  QzBool KeyOfFieldExport(std::int32_t clone, const char* value, std::string_view field, char* buffer,
                          std::int32_t* length, TQzResultKind kind);

 private:
  std::string Caption(TRefCaption kind) const;
  const TRefBook& book_;
};

// A query export's two log lines at level 10: `call` followed by "...", and
// `call` followed by "=True" or "=False" and " Result=" with `result`.
void RefLogCall(const std::string& call);
void RefLogAnswer(const std::string& call, bool found, const std::string& result);

// Name (clone, buffer, var length): the choice by the match field, with the
// settings' CardKind.
#define QZ_REF_EXECUTE_CHOOSE(Name)                                                                     \
  QZ_EXPORT QzBool Name(std::int32_t clone, char* buffer, std::int32_t* length) {                       \
    return QzThisModule().ExecuteCardExport(clone, buffer, length, QzThisModule().Settings().CardKind); \
  }
#define QZ_REF_EXECUTE_TARLO() QZ_REF_EXECUTE_CHOOSE(ExecuteTarlo)
// Name (clone, code, buffer, var length): НАЗ by the match field, with the
// settings' QueryKind.
#define QZ_REF_FIND_NAME(Name)                                                                      \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) { \
    return QzThisModuleAs<TRefModule>().FindNameExport(clone, code, buffer, length);                \
  }
#define QZ_REF_FIND_NAME_OF_TARLO() QZ_REF_FIND_NAME(FindNameOfTarlo)
// Name (clone, key, buffer, var length): the field of the record with that key.
#define QZ_REF_FIELD_OF_KEY(Name, Field)                                                           \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) { \
    return QzThisModuleAs<TRefModule>().FieldOfKeyExport(clone, key, Field, buffer, length);       \
  }
// Name (clone, value, buffer, var length): the key of the first record whose
// Field is the value, written as Kind says.
#define QZ_REF_KEY_OF_FIELD(Name, Field, Kind)                                                       \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* value, char* buffer, std::int32_t* length) { \
    return QzThisModuleAs<TRefModule>().KeyOfFieldExport(clone, value, Field, buffer, length, Kind); \
  }
