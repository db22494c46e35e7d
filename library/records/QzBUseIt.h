#pragma once
// TQzBUseIt: the record-use class of a file of coded records, the base of
// every module's record class. Over TQzBUse it adds the code field К and the
// three counter fields in header record 1, the bounds of record codes and the
// access code (a prefix every code of the user must begin with), new free
// codes through TQzKey, look-ups by code or field value through the record
// cache, a write of one field by code through the index, the record noun of
// the edit jobs' messages, and the refusal of an action outside the access code.
//
// Most operations take a record kind chosen by the module (0 for ordinary
// records); classes whose file holds several kinds override CodeField and Noun.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/records/QzBUse.h"
#include "platform/codepage.h"

class TQzBase;
class TQzIndx;
class TQzKey;

// Actions named by the refusal message.
enum TQzBUseItAction : int {
  kQzActionAny = 0,
  kQzActionAdd = 1,
  kQzActionEdit = 2,
  kQzActionDelete = 3,
  kQzActionUnlock = 4,
};

inline constexpr std::string_view kQzFieldCode = "К"_cp;
inline constexpr std::string_view kQzCaptionCode = "Код"_cp;

class TQzBUseIt : public TQzBUse {
 public:
  using ActionRefusedEvent = std::function<void(TQzBUseIt& sender, int kind, const std::string& code, int action)>;

  TQzBUseIt();
  ~TQzBUseIt() override;

  std::uint8_t CodeMinLength = 1;
  std::uint8_t CodeMaxLength = 32;
  char CodeMinChar = '0';
  char CodeMaxChar = '9';
  // The access code; its length and emptiness are set with it by CodePrefixSet.
  std::string CodePrefix;
  std::int32_t CodePrefixLength = 0;
  // Codes outside the prefix are accepted. Set by CodePrefixSet for an empty
  // prefix; a class that keeps records of other prefixes switches it on after
  // setting a prefix, and its new codes still begin with the prefix.
  bool CodePrefixEmpty = false;
  ActionRefusedEvent OnActionRefused;

  // Header record 1 gets К "Код" and then В, И, З with their captions.
  void HeaderFill(TQzBase& record, int n) override;
  // The refusal message of an action on a code outside the access code.
  virtual void ActionRefused(TQzBUseIt& sender, int kind, const std::string& code, int action);
  virtual void CodeFieldDefine(TQzBase& record, int n);
  // The record noun: cases 0..5 singular nominative, genitive, dative,
  // accusative, instrumental, prepositional; 256 + case the plural; any other
  // case the empty text.
  virtual std::string Noun(int kind, int wordCase);
  virtual std::string CodeField(int kind);
  // A new free code for the record file the caller has open; empty when the
  // file reports an error or no code is free.
  virtual void CodeNew(int kind, TQzBase& record, std::string& code);
  // Adds to set the kind's codes of the open file's records that begin with
  // the access code, the access code cut off; false when the file reports an
  // error.
  bool CodesRead(int kind, TQzBase& record, TQzKey& set);
  virtual void RecordBlank(int kind, TQzBase& record);
  // The text that names the record in messages: its code.
  virtual void CodeOf(int kind, TQzBase& record, std::string& code);
  virtual bool CodeExists(int kind, std::string_view code);
  // value := the first value of the field of the record with this code (kept
  // when the record lacks the field); true when the record exists.
  virtual bool FieldOfCode(int kind, std::string_view code, std::string_view field, std::string& value);
  virtual bool FieldOfCodeDef(int kind, std::string_view code, std::string_view field, std::string_view def,
                              std::string& value);
  virtual bool RecordOfCode(int kind, std::string_view code, TQzBase& record);
  // For a look-up of a group's rows (each a value per column, as the
  // record's columns give them): those of the record with the code from an
  // image of the file the class keeps up to date, true, or false when there
  // is none. A class without such an image answers nullopt, and
  // RecordOfCode serves.
  virtual std::optional<bool> RowsOfCode(int kind, std::string_view code, std::span<const std::string_view> columns,
                                         std::vector<std::vector<std::string>>& rows);
  // Appends every value of the field, each followed by the separator.
  virtual bool FieldListOfCode(int kind, std::string_view code, std::string_view field, std::string_view separator,
                               std::string& list);
  // code := the code of the first coded record whose field's first value is value.
  virtual bool FieldOfField(int kind, std::string_view field, std::string_view value, std::string& code);
  virtual bool FieldOfFieldDef(int kind, std::string_view field, std::string_view value, std::string_view def,
                               std::string& code);
  // pairs: separator-led "field value field value ..."; code := the first coded
  // record having, for every pair, some value of the field equal to the value.
  virtual bool RecordOfFields(int kind, std::string_view pairs, std::string& code);
  // Writes one field (an empty value removes it) of the record with this code.
  virtual bool FieldSetOfCode(int kind, std::string_view code, std::string_view field, std::string_view value);
  // Lets a class mark further codes as used before a new code is chosen.
  virtual void CodesExtra(TQzBUseIt& sender, int kind, TQzKey& set);

  // Sets the access code; returns whether it is empty.
  bool CodePrefixSet(std::string_view prefix);
  // The code lies outside the access code (never while CodePrefixEmpty is on).
  bool CodeRefused(std::string_view code) const;
  void DoActionRefused(int kind, const std::string& code, int action);
  // The record with this code in an open record file: through the index when
  // the class keeps one and it is current (the record reached must carry the
  // code), by a scan after the header records otherwise.
  bool RecordFind(TQzBase& record, TQzIndx& index, std::string_view code, std::string_view codeField);
  // Records after the header records that have the kind's code field; -1 when
  // there is no file name or the file cannot be opened.
  int ItemCount(int kind);
  // CodeOf as a result.
  std::string CodeOfText(int kind, TQzBase& record);
  // Noun with its first letter in upper case.
  std::string NounCapital(int kind, int wordCase);

  static constexpr std::string_view kCodeOfNone = "Ну, в общем, вот эта вот :-)"_cp;

 private:
  struct TIndexImage;
  // A look-up by code through the file's index (read once for each stamp of
  // the file): the open record file on the first record whose entry the
  // index gives for the code, checked to carry exactly that code; false
  // when the index is missing, held or stale, or has no such record.
  bool IndexGo(TQzBase& base, std::string_view field, std::string_view code);
  // The look-up through the cache: match() decides on a record, take() answers
  // from it. Returns whether a record answered.
  bool Lookup(int kind, bool byCode, std::string_view code, const std::function<bool(TQzBase&)>& match,
              const std::function<void(TQzBase&)>& take, bool stampAfter);
  void CacheStore(TQzBase& record, std::string_view codeField, std::string_view code);
  std::unique_ptr<TIndexImage> indexImage_;
};
