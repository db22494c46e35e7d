#pragma once
// The return's writer form "Сведения" opens (TFormP050File over the
// library's writer): the certificates of the list's rows walked once, the
// messages of their checks, the stop request, and the saves under the
// prescribed name, also silently into the working folder for the host's
// barcode document ("Штрих-код").

#include <string>
#include <vector>

#include "library/efiles/EFFile.h"
#include "modules/Gorva218a/P050File.h"

struct THeadVar;
class TI050Use;

class TFormP050File : public TFormEFFile {
 public:
  // walk: its Read and Check set by the caller; rowKeys: the list's rows.
  TFormP050File(const THeadVar& var, const TI050Use& params, TP050FileWalk& walk, std::vector<std::string> rowKeys,
                plat::ui::Component* owner = nullptr);

  std::string FileId, FileNameXml;  // taken when the generation starts
  bool Closable = true;
  bool StopRequest = false;

  void Generate() override;
  void ProgressReset() override;
  void SaveFolderReset() override;
  void FormCloseQuery(plat::ui::Object* sender, bool& canClose) override;
  void BitBtnCancelClick(plat::ui::Object* sender) override;
  // Saved silently into the working folder; the barcode program is started
  // only when the file was written.
  void BitBtnFNTaxDocClick(plat::ui::Object* sender) override;

  // A pending stop request asked: true when the walk ends.
  bool StopAsked();

 private:
  const THeadVar& var_;
  const TI050Use& params_;
  TP050FileWalk& walk_;
  std::vector<std::string> rows_;
};
