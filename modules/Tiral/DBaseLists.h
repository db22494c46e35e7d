#pragma once
// The old dBase payroll's budget list "6BUD.DBF" (key CODE, name NAME) and
// department list "OTDEL.DBF" (key N, name NAME, group IT) of a clone's old
// payroll folder: the readers, and the pickers over the library's dBase
// chooser (480 by 360, rows in file order).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dbase/DBF_Use.h"
#include "modules/Tiral/OlderFrame.h"

namespace tiral {

class TDBudUse : public TDBF_Use {
 public:
  std::int32_t Clone = -1;
  // "6BUD.DBF" of the clone's PathOrvel, key field CODE.
  static std::unique_ptr<TDBudUse> CreateFor(const THeadVarItem& c);
  static std::unique_ptr<TDBudUse> CreateFor(std::int32_t clone, const std::string& pathOrvel);
  // CODE of every live record, trimmed, in file order; none when the file is missing.
  std::vector<std::string> Codes();
};

class TDOtdUse : public TDBF_Use {
 public:
  std::int32_t Clone = -1;
  // "OTDEL.DBF" of the clone's PathOrvel, key field N.
  static std::unique_ptr<TDOtdUse> CreateFor(const THeadVarItem& c);
};

// The name of a budget key in "6BUD.DBF"; empty when none or unreadable.
std::string DBudNameOf(const THeadVarItem& c, std::string_view code);
// The group IT of a department N in "OTDEL.DBF"; empty when none.
std::string DOtdGroupOf(const THeadVarItem& c, std::string_view number);

class TDBudView : public TDBF_View {
 public:
  using TDBF_View::TDBF_View;
  void SetupColumns() override;  // image, "Код", "Наименование", end
  void AddRecord(TQvBase& file) override;
};

class TDOtdView : public TDBF_View {
 public:
  using TDBF_View::TDBF_View;
  void SetupColumns() override;  // image, "Код", "Наименование", "Группа", end
  void AddRecord(TQvBase& file) override;
};

// Every live record to the picker's list.
class TDBudList : public TDBudUse {
 public:
  TFormDBF_* Form = nullptr;
  void ScanRecord(TQvBase& file) override;
};
class TDOtdList : public TDOtdUse {
 public:
  TFormDBF_* Form = nullptr;
  void ScanRecord(TQvBase& file) override;
};

// The pickers: shown with `key` preselected; true on "Выбор", key then the
// chosen one.
class TFormDBud : public TFormDBF_ {
 public:
  explicit TFormDBud(const THeadVarItem& c);
  ~TFormDBud() override;
  TDBudList List;
  bool Execute(std::string& key);
};

class TFormDOtd : public TFormDBF_ {
 public:
  explicit TFormDOtd(const THeadVarItem& c);
  ~TFormDOtd() override;
  TDOtdList List;
  bool Execute(std::string& key);
};

}  // namespace tiral
