#pragma once
// TQzIni: settings kept as one record of a record file, told apart from other
// settings records of the same file by its key К (Name). Header record 1
// describes К as "Код" and the descendant's fields; Load reads the record
// into the descendant's values, Save rewrites it in place or appends it.

#include <functional>
#include <string>

#include "library/records/QzBUse.h"

class TQzIni : public TQzBUse {
 public:
  TQzIni();
  ~TQzIni() override;

  std::string Name;  // the value of К that identifies the settings record
  // When assigned they replace the virtual operation of the same name.
  std::function<void(TQzIni& ini, TQzBase& base)> OnHeaderDescribe;
  std::function<void(TQzIni& ini)> OnClear;
  std::function<void(TQzIni& ini, TQzBase& base)> OnReadFields;
  std::function<void(TQzIni& ini, TQzBase& base)> OnWriteFields;

  // Resets the values (Clear), then reads the settings record. True when it
  // was found and read; a missing file is created with its header record.
  virtual bool Load();
  // The last Load could not read the file (it could not be made ready or
  // opened, or it is damaged), as against a file read without the record:
  // the values are the defaults, not what the file holds.
  bool Unreadable() const { return unreadable_; }
  // Writes the settings record: rewritten in place when found, else appended.
  virtual bool Save();
  // Hooks of the descendants; nothing here.
  virtual void HeaderDescribe(TQzBase& base);
  virtual void Clear();
  virtual void ReadFields(TQzBase& base);
  virtual void WriteFields(TQzBase& base);

  void HeaderFill(TQzBase& base, int n) override;

  void DoHeaderDescribe(TQzBase& base);
  void DoClear();
  void DoReadFields(TQzBase& base);
  void DoWriteFields(TQzBase& base);

 private:
  bool unreadable_ = false;
};
