#pragma once
// The exports every stand-in of an outside module answers: clones, Alarm and
// Retreat, the log, the icon, and ParamSet, whose text none of them needs;
// and the shape of their queries of one field.

#include <cstdint>
#include <memory>

#include "library/modules/QzModule.h"

// A stand-in whose clone keeps what its first Alarm makes from the clone's
// set-up (its files, read when they change) until its last Retreat.
template <class Data>
class TQzOutsideModule : public TQzModule {
 public:
  using TQzModule::TQzModule;
  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TItem>(); }
  bool Open(TQzHeadVarItem& c) override {
    static_cast<TItem&>(c).Made = Make(c);
    return true;
  }
  void Close(TQzHeadVarItem& c) override { static_cast<TItem&>(c).Made.reset(); }
  // What the clone keeps; nullptr while it is not raised.
  static Data* Of(TQzHeadVarItem& c) { return static_cast<TItem&>(c).Made.get(); }

 protected:
  virtual std::unique_ptr<Data> Make(const TQzHeadVarItem& c) = 0;

 private:
  struct TItem : TQzHeadVarItem {
    std::unique_ptr<Data> Made;
  };
};

#define QZ_OUTSIDE(Type)            \
  QZ_MODULE(Type)                   \
  QZ_EXPORT_CLONES()                \
  QZ_EXPORT_ALARM()                 \
  QZ_EXPORT_LOG(LogPathSet)         \
  QZ_EXPORT_APP_ICON(AppIconDefine) \
  QZ_EXPORT void ParamSet(std::int32_t, const char*) {}

// A query export of one field: Name(clone, key, buffer, var length),
// answered by Answer(clone, key, field, buffer, length).
#define QZ_OUTSIDE_FIELD_QUERY(Name, Answer, Field)                                                \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) { \
    return Answer(clone, key, Field, buffer, length);                                              \
  }
