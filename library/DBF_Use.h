#pragma once
// Look-ups over one dBase file (the older data): scans of the live records with
// hooks, values by key or by another field, deleting by value, and whether the
// file changed since the last scan. A live record is one that is not marked
// deleted and can be read; values compare exactly, in 1251.

#include <cstdint>
#include <string>
#include <string_view>

#include "library/QvBase.h"

class TDBF_Use {
 public:
  TDBF_Use();
  virtual ~TDBF_Use();

  std::string FileName;
  std::string KeyField = "CODE";
  bool Break = false;      // set to stop the running scan
  std::string Choice;      // key chosen in a chooser, also the one preselected
  std::string FileDate;    // stamp of the file's modification time after the last scan

  // Hooks of a scan; "file" is the open file of the scan.
  virtual void BeforeOpen(TQvBase& file) {}
  virtual void ScanBegin(TQvBase& file) {}
  virtual void ScanRecord(TQvBase& file) {}
  virtual void ScanEnd(TQvBase& file) {}
  // Remembers the file's date (as the scan found it) for Changed.
  virtual void AfterClose(TQvBase& file);

  virtual void SetFileName(std::string_view name);
  void SetKeyField(std::string_view name) { KeyField = std::string(name); }

  // Hands every live record to ScanRecord, until the end or Break.
  virtual void Scan();
  // The named field of the first live record whose key field equals value;
  // result := default (and false) when there is none or the file cannot be opened.
  virtual bool Lookup(std::string_view value, std::string_view fieldName, std::string_view def,
                      std::string& result);
  // The key of the first live record whose named field equals value; else the default.
  virtual bool KeyOf(std::string_view fieldName, std::string_view value, std::string_view def,
                     std::string& result);
  // Opens file on FileName and reads into it the first live record whose key
  // field equals value; closes it again, the values stay. True when found.
  virtual bool Locate(TQvBase& file, std::string_view value);
  // Marks deleted every live record whose named field equals value; true when no error.
  virtual bool DeleteWhere(std::string_view fieldName, std::string_view value);

  // The file can be opened and its modification time differs from the one of the last scan.
  bool Changed();

  // A walk of the live records that the caller drives: FindFirst opens file on
  // FileName and reads its first live record; FindNext reads the next one after
  // n; FindClose closes. n is the record number found.
  bool FindFirst(TQvBase& file, std::int32_t& n);
  bool FindNext(TQvBase& file, std::int32_t& n);
  void FindClose(TQvBase& file);

 protected:
  // Opens file on FileName; false (the file's own message shown) when it cannot be.
  bool OpenFile(TQvBase& file);
  // Reads record n into file when it is live.
  static bool ReadLive(TQvBase& file, std::int32_t n);
  // Moves to the first live record after n whose named field equals value (in 1251).
  static bool NextMatch(TQvBase& file, std::int32_t& n, std::string_view fieldName,
                        std::string_view value);
};

// Users of the main program's two choosers, over the older data's people file
// (paths relative to the current folder); the accruals user is given its month's
// file by the caller.
class TDFioUse : public TDBF_Use {
 public:
  TDFioUse() { SetFileName("..\\PEOPLE\\PEOPLE.DBF"); }
};

class TDItgUse : public TDBF_Use {
 public:
  TDItgUse() { SetFileName("..\\PEOPLE\\PEOPLE.DBF"); }
};
