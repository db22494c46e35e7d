#pragma once
// What the code-book window decides, apart from its widgets: which command is
// enabled when, the caption of the hide command, the current record, and the
// work behind the commands that read or write files: the usage check before a
// delete, hiding and showing a code, and the check of the income-tax rates.
// The window applies the results to its controls and shows the messages;
// tests drive all of it without the window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "modules/Tessar/MainUse.h"
#include "platform/ui/types.h"

namespace tessar {

struct TCommand {
  bool Enabled = false;
  plat::ui::ShortCut Key = 0;  // 0: none
};

// What the list allows on a row kind.
struct TRights {
  bool Choose = false, Add = false, Edit = false, Delete = false, Unlock = false;
};

class TMainModel {
 public:
  // The current (or chosen) record: every activation reselects it.
  int CurrentKind = -1;
  std::string CurrentKey;
  // "Разрешить удаление": off each time the window opens.
  bool DeleteEnabled = false;
  // The window's own state and the list's, asked at every update; unset: the
  // window enabled, nothing allowed, keeping mode, no row hidden.
  std::function<bool()> WindowEnabled;
  std::function<TRights(int kind)> Rights;
  std::function<bool()> ChooseMode;
  std::function<bool(int kind, const std::string& key)> RowHidden;
  bool HideChoosing = false;  // hiding also in choose mode
  bool HideAndPrint = true;   // the build hides codes and prints its list at all

  TCommand Cancel, Print, Add, OK, Edit, Delete, Unlock, Hide;
  // "Показ&ывать" for a hidden row, else "Скр&ывать"; the menu item adds " карточку".
  std::string HideCaption;

  // kind -1: no row. With shortcuts Enter chooses and Space edits while they
  // are enabled.
  void CommandsUpdate(int kind, const std::string& key, bool shortcuts);
  void Note(int kind, const std::string& key);
};

// ---- The usage check before a delete ----

struct TUsage {
  enum class TWhere { None, Totals, Budgets, Unreadable };
  TWhere Where = TWhere::None;
  int Month = 0;
  std::string File;  // Unreadable: the file that could not be read
};

// Where the year's month files use the code (or its key), from `month` down to
// January: the totals file Soval<MM> (НУК the key or НАЧ the code), then the
// budgets file Yolan<MM> (any value of НЧС, УДЖ, БДЖ the code); the first month
// that uses it. A missing file uses nothing; one that exists but cannot be
// opened or read stops the check (TWhere::Unreadable): a code it may hold must
// not be deleted unseen.
TUsage CodeUsage(const std::string& dataFolder, int year, int month, const std::string& extension,
                 const std::string& code, const std::string& key);
// The refusal shown for a used code or an unreadable file ("Внимание", "Отмена").
std::string UsageMessage(const TUsage& usage, int year);

// ---- Hiding ----

// Writes ЪЫ of the record of `key` as "1" when it was empty, else removes it;
// false when the record is not there.
bool HideToggle(TMainUse& use, int kind, const std::string& key);
// The row selected after hiding the row at `index` of `count` rows: the next,
// or the one before when it was the last and hidden codes are not shown.
int RowAfterHiding(int index, int count, bool showHidden);

// ---- Checks ----

struct TMessage {
  std::string Title, Text;
};

// The type warning when the list counts deductions without a type.
std::optional<TMessage> TypeWarningMessage(std::int32_t typeErrors);
// The check of the income-tax rates of a code-book file: every accrual rate
// needs an income-tax deduction of the calculation at that rate. None when
// the file cannot be walked.
std::optional<TMessage> RatesCheckMessage(const std::string& file);

}  // namespace tessar
