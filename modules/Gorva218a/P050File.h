#pragma once
// The 2-NDFL return (KND 1151078, format 5.06) written from the parameter
// record and the certificate cards: one element per line, two blanks per
// level, code page 1251; the line routines escape the values. Where the
// official schema and the old layout part, the schema holds: a section's
// НалВычССИ is written when it has month-13 deductions or notifications,
// and a certificate holding a value the schema rejects is never written.
//
// The walk over the list's rows takes each certificate once, at its first
// row; a certificate that cannot be read is an error in the messages.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "modules/Gorva218a/P050Card.h"
#include "modules/Gorva218a/P050Check.h"

class TEFFileLines;
class TI050Use;
class TQzBase;

// The declaration, Файл, Документ, СвНА and Подписант (the lines of the
// head). today (YYYYMMDD) stands in for a date of the document that is no date.
void P050FileHead(const TI050Use& p, const std::string& fileId, const std::string& dateYMD, const std::string& today,
                  TEFFileLines& out);
// The closing tags of Документ and Файл.
void P050FileTail(TEFFileLines& out);
// One НДФЛ-2 element.
void P050FileCertificate(const TP050Card& card, TEFFileLines& out);

// The values of the agent's data the schema rejects, one error line each.
std::vector<std::string> P050FileAgentFaults(const TI050Use& p);
// The values of a certificate the schema rejects, one error line each.
std::vector<std::string> P050FileCardFaults(const TP050Card& card);

// The run over the rows: the questions and the reading are the form's.
class TP050FileWalk {
 public:
  // The card of a record key; null when the record cannot be read.
  std::function<std::unique_ptr<TP050Card>(const std::string& key)> Read;
  // The card's checks, appending to the result (none: no checks).
  std::function<void(TP050Card&, TP050CheckResult&)> Check;
  // The intermediate list ("Продолжить"/"Прервать"): true goes on.
  std::function<bool(const std::vector<std::string>& lines)> GoOn;
  // A pending stop request asked: true when the walk ends.
  std::function<bool()> Stop;
  std::function<void(const std::string&)> Progress, Log;
  // The walk is over, however it ended: what Read holds is let go, so the
  // list's window finds its file free when it comes back.
  std::function<void()> Done;

  std::vector<std::string> Messages;
  int Errors = 0, Warnings = 0, Written = 0;
  bool Stopped = false, Broken = false;

  // The certificates of the rows (record keys in list order) after the head,
  // then the tail; the agent's faults stop it before any certificate. False
  // when no certificate was written: the lines are then not a return.
  bool Run(const TI050Use& p, const std::string& fileId, const std::string& dateYMD, const std::string& today,
           const std::vector<std::string>& rowKeys, TEFFileLines& out);
};

// The certificate file opened once for a walk: where each record starts is
// read once, so a certificate is found without searching from the start.
class TP050FileRecords {
 public:
  TP050FileRecords(const std::string& file, TP050Books& books, TP050Job& job);
  ~TP050FileRecords();
  // The card of the record with the code; null when it cannot be read.
  std::unique_ptr<TP050Card> Read(const std::string& key);
  // The file closed before its time; nothing is read after.
  void Close();

 private:
  TP050Books& books_;
  TP050Job& job_;
  std::unique_ptr<TQzBase> base_;
  bool opened_ = false;
  std::unordered_map<std::string, std::int32_t> starts_;
};
