#pragma once
// TQzBJobIt: the four user actions on one record of a record file (add, edit,
// delete, unlock) in the order of steps that keeps several users and program
// instances from spoiling each other's work: a record open on a card carries
// the edit lock И; a record that other data refers to (В) or that is in use
// (З) is not deleted; a new record gets a code no record of the file has; every
// change keeps the file's index current. The job knows no record layout: it
// works through its record-use object (Use) and leaves the card to hooks.
//
// Each hook pairs a virtual operation with an event: the event replaces the
// operation when assigned (the Do... dispatchers).
//
// The file error of the actions receives the record file's error bits when the
// file was worked on, and -1 when the action stopped before that. An action's
// result is true only when the change was written and the file reports no error.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TQzBase;
class TQzBCnt;
class TQzBUseIt;
class TQzForm;
class TQzIndx;

class TQzBJobIt {
 public:
  using CardCaptionEvent = std::function<void(int kind, TQzForm* card, const std::string& text)>;
  using CardShowEvent = std::function<int(int kind, TQzForm* card, bool isAdd)>;
  using RecordCardEvent = std::function<void(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet)>;
  using CounterMakeEvent = std::function<void(int kind, std::unique_ptr<TQzBCnt>& collector)>;
  using DeleteEvent = std::function<void(int kind, TQzBase& record, TQzBCnt* collector)>;
  using DeletingEvent = std::function<bool(int kind, TQzBase& record, TQzBCnt* collector)>;
  using CountersBeforeEvent = std::function<void(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet,
                                                 TQzBCnt& now, TQzBCnt& later)>;
  using CountersAfterEvent = std::function<void(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet,
                                                TQzBCnt& later, int modalResult)>;

  TQzBJobIt();
  virtual ~TQzBJobIt();
  TQzBJobIt(const TQzBJobIt&) = delete;
  TQzBJobIt& operator=(const TQzBJobIt&) = delete;

  CardCaptionEvent OnCardCaption;
  CardShowEvent OnCardShow;
  CardShowEvent OnCardQuiet;
  RecordCardEvent OnRecordNew;
  RecordCardEvent OnCardLoad;
  RecordCardEvent OnCardStore;
  CounterMakeEvent OnCounterCreate;
  DeletingEvent OnRecordDeleting;
  DeleteEvent OnDeleteFinish;
  CounterMakeEvent OnCounterFree;
  // The record-use object the job works on; set by the creator, not owned.
  TQzBUseIt* Use = nullptr;
  CountersBeforeEvent OnCountersBefore;
  CountersAfterEvent OnCountersAfter;

  // ---- Hooks ----
  // The card's caption := text.
  virtual void CardCaption(int kind, TQzForm* card, const std::string& text);
  // Shows the card modally; its modal result.
  virtual int CardShow(int kind, TQzForm* card, bool isAdd);
  // The answer of a card that is not shown: 0, so a quiet add does nothing
  // unless a module says otherwise.
  virtual int CardQuiet(int kind, TQzForm* card, bool isAdd);
  // Use's blank record.
  virtual void RecordNew(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet);
  // The card notes the kind (RowIndex) and the record's code (RowKey).
  virtual void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet);
  // Card into record: nothing here.
  virtual void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet);
  // The collector of a delete: a new TQzBCnt; freed by CounterFree.
  virtual void CounterCreate(int kind, std::unique_ptr<TQzBCnt>& collector);
  virtual void CounterFree(int kind, std::unique_ptr<TQzBCnt>& collector);
  // Just before the record is removed: modules remove dependent data and
  // register the counter releases of the records it referred to. False keeps
  // the record (the module has told why): the delete answers false.
  virtual bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector);
  // After the delete's second look at the file, removed or not: modules apply
  // the collector here (the library never does).
  virtual void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector);
  // After the card's store, once the record's append or rewrite was tried:
  // whether it reached the file. A module that wrote data of its own in the
  // store takes it back when not (no event replaces it).
  virtual void RecordWritten(int kind, TQzBase& record, bool written);

  // ---- Actions ----
  virtual bool AddRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet);
  virtual bool Add(int kind, std::string& code, std::int32_t& fileError, TQzForm* card);
  virtual bool AddQuiet(int kind, std::string& code, std::int32_t& fileError, TQzForm* card);
  virtual bool EditRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet);
  virtual bool Delete(int kind, const std::string& code, std::int32_t& fileError);
  // The manual release of a lock left behind by a crash: one count of И and
  // one of З per call, after a warning and a question.
  virtual bool Unlock(int kind, const std::string& code, std::int32_t& fileError);
  // Counter changes around the card: the now-collector is applied before the
  // card is shown, the later-collector after it closed.
  virtual void CountersBefore(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& now,
                              TQzBCnt& later);
  virtual void CountersAfter(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later,
                             int modalResult);

  bool Edit(int kind, std::string& code, std::int32_t& fileError, TQzForm* card);
  bool RecordFind(TQzBase& record, TQzIndx& index, std::string_view code, std::string_view codeField);

  // ---- Dispatchers ----
  void DoCardCaption(int kind, TQzForm* card, const std::string& text);
  int DoCardShow(int kind, TQzForm* card, bool isAdd);
  int DoCardQuiet(int kind, TQzForm* card, bool isAdd);
  void DoRecordNew(int kind, TQzBase& record, TQzForm* card, bool quiet);
  void DoCardLoad(int kind, TQzBase& record, TQzForm* card, bool quiet);
  void DoCardStore(int kind, TQzBase& record, TQzForm* card, bool quiet);
  void DoCounterCreate(int kind, std::unique_ptr<TQzBCnt>& collector);
  void DoCounterFree(int kind, std::unique_ptr<TQzBCnt>& collector);
  bool DoRecordDeleting(int kind, TQzBase& record, TQzBCnt* collector);
  void DoDeleteFinish(int kind, TQzBase& record, TQzBCnt* collector);
  void DoCountersBefore(int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& now, TQzBCnt& later);
  void DoCountersAfter(int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later, int modalResult);

 private:
  // The counters and the card of an add or an edit; the card's result.
  int CardRun(int kind, TQzForm* card, bool isAdd, bool quiet);
  std::string Remedies(int kind) const;
};
