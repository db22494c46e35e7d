#pragma once
// The report as the fund's XML return (inventory ODV-1 and SZV-STAZH of one
// insurer for one year) and its file window. The lines are built in 1251
// from the report model as it stands; saving turns each into UTF-8 without
// a byte-order mark. The file is named from the registration number, the
// fund office code, the document date and the GUID; a name that would not
// be one plain file name is refused before anything is written.

#include <functional>
#include <string>
#include <string_view>

#include "library/efiles/EFFile.h"

class TPelkorModel;

// The namespaces of the return's root element, in the order declared.
struct TSzvNamespace {
  std::string_view Prefix;  // empty: the default namespace
  std::string_view Uri;     // 1251
};
extern const TSzvNamespace kSzvNamespaces[6];

// The prescribed file name (1251).
std::string SpisXmlFileName(const TPelkorModel& model);
// True when the name is one plain file-name component.
bool SpisXmlNamePlain(std::string_view name);

// The return's lines into out. label: the progress text; step: one step of
// the gauge (persons + 3 in all); each is called only when set.
struct TSpisXmlProgress {
  std::function<void(const std::string&)> Label;
  std::function<void()> Step;
};
void SpisXmlWrite(const TPelkorModel& model, TEFFileLines& out, const TSpisXmlProgress& progress = {});

// The file window over a report model.
class TSpisXml : public TFormEFFile {
 public:
  explicit TSpisXml(TPelkorModel& model, plat::ui::Component* owner = nullptr);

  TPelkorModel& Model;
  std::string PathJob;
  std::function<void(int, const std::string&)> Log;

  void FormCloseQuery(plat::ui::Object* sender, bool& canClose) override;
  void BitBtnCancelClick(plat::ui::Object* sender) override;
  void DoSavePrepare(plat::StringList& list) override;
  bool LinesSave(const plat::StringList& list, bool reportSuccess) override;
  void SaveFolderReset() override;
  void ProgressReset() override;
  void Generate() override;

  bool Generating() const { return !notGenerating_; }

 private:
  void Say(const std::string& line);
  bool notGenerating_ = true;
  bool cancelRequested_ = false;
};
