#pragma once
// TVantorRob: the edit job of the card list, over the library's job. It fills
// the library's add, edit and delete in for the personnel file: the defaults
// of a new record, the record into its editor and back (the card's fields
// through the card editor's exchanges), the change log of saved and deleted
// cards, the claim and busy counters of the groups in a record's membership
// list, and, when a card is deleted, asking the HR-document modules to delete
// the person's documents: 21 before the card goes, 3 after. Their answers are
// only logged; the card goes either way.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "library/lists/QzBVisIt.h"

class TGrpPanel;
class TQzSisterSet;
class TVantorUse;

class TVantorRob : public TQzBVisItJobIt {
 public:
  TVantorRob();
  ~TVantorRob() override;

  // "\ \" + К of the card whose deletion passed the point of no return.
  std::string PendingDelete;
  // The group the list shows: a new record's first group.
  std::string CurrentGroup;
  // A card of another year being taken over; not owned.
  TQzBase* Second = nullptr;
  // The clone's HR-document modules; none: nobody is asked.
  TQzSisterSet* Documents = nullptr;
  // What the status bar of the list's window shows; unset: the window's own.
  std::function<void(std::string_view)> OnStatus;

  void RecordNew(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  void CounterCreate(int kind, std::unique_ptr<TQzBCnt>& collector) override;
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override;
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override;
  void CountersBefore(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& now,
                      TQzBCnt& later) override;
  void CountersAfter(TQzBJobIt& sender, int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later,
                     int modalResult) override;

  // The HR-document modules asked before a card goes, and after.
  static const std::string_view kDeleteBefore[21];
  static const std::string_view kDeleteAfter[3];

 private:
  TVantorUse* VantorUse() const;
  // Every named module asked to delete the pending card's documents, the
  // status bar showing each; emptied at the end, also after an error.
  void DocumentsDelete(std::span<const std::string_view> modules);
  void Status(std::string_view text);
  // The group claims (claim) and busy marks (busy) of every row of the card's panel.
  void RowsCount(TGrpPanel* panel, TQzBCnt& counters, std::int32_t claim, std::int32_t busy) const;
};
