#pragma once
// The bank's card lists of a bank statement: the XML list (СчетаПК with a
// Сотрудник element per person and the control sums) and the CSV list (a
// line per person: account; surname; first name; the rest; amount;), each
// built by a writer window on the library's electronic-file writer. The
// generation is a routine over the list's keys and a reader of their lines,
// so tests drive it without the window.
#include <functional>
#include <string>
#include <vector>

#include "library/efiles/EFFile.h"
#include "modules/Vesto08a/Bank.h"

namespace vesto {

// What a card list takes of a statement line: ФИО, ПРМ and СУМ as stored.
struct TSpisLine {
  std::string Name, Account, Amount;
};

enum class TSpisFormat { Xml, Csv };

struct TSpisSource {
  TBankHeader Header;  // НОМ, ДВД and the settings (НД1, ПРД, ИНН, КПП, РСО, НМБК, НФБ)
  std::vector<std::string> Keys;  // the lines' keys in display order
  // The line of a key; false when it is no longer in the totals file.
  std::function<bool(const std::string& key, TSpisLine& line)> Read;
};

struct TSpisHooks {
  // After each row: its position from 1 and the number of rows. True asks to stop.
  std::function<bool(int done, int rows)> Step;
  std::function<void(const std::string& line)> Log;
};

enum class TSpisEnd {
  Done,
  Stopped,  // by the user, or by a CSV value that would shift the bank's fields
};

// The list's lines into out. Rows whose line is gone are passed over; the
// persons written are numbered from 1 and counted in КоличествоЗаписей.
TSpisEnd SpisGenerate(TSpisFormat format, const TSpisSource& source, TEFFileLines& out, const TSpisHooks& hooks);

// The writer window of either list.
class TSpisFile : public TFormEFFile {
 public:
  TSpisFile(TSpisFormat format, TSpisSource source, std::string dataFolder, plat::ui::Component* owner = nullptr);

  const TSpisFormat Format;
  bool Idle = true;
  bool StopRequest = false;
  TSpisEnd End = TSpisEnd::Done;

  void FormCloseQuery(plat::ui::Object* sender, bool& canClose) override;
  void BitBtnCancelClick(plat::ui::Object* sender) override;
  void SaveFolderReset() override;
  void ProgressReset() override;
  void Generate() override;

 private:
  TSpisSource source_;
  std::string dataFolder_;
};

class TSpisXml : public TSpisFile {
 public:
  TSpisXml(TSpisSource source, std::string dataFolder, plat::ui::Component* owner = nullptr)
      : TSpisFile(TSpisFormat::Xml, std::move(source), std::move(dataFolder), owner) {}
};

class TSpisCsv : public TSpisFile {
 public:
  TSpisCsv(TSpisSource source, std::string dataFolder, plat::ui::Component* owner = nullptr)
      : TSpisFile(TSpisFormat::Csv, std::move(source), std::move(dataFolder), owner) {}
};

}  // namespace vesto
