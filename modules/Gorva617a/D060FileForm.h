#pragma once
// The return's writer form "Фа&йл" opens (TFormD060File over the library's
// writer): the lines of the document in a read-only memo, saved on a drive,
// into a folder, or into the working folder for the host's barcode document
// ("Штрих-код"), always under the prescribed name.

#include <string>

#include "library/efiles/EFFile.h"

class TD060Model;

class TFormD060File : public TFormEFFile {
 public:
  // source: the document window's model, read while the form is shown.
  explicit TFormD060File(const TD060Model& source, plat::ui::Component* owner = nullptr);

  std::string FileId;  // built by Generate

  void Generate() override;
  void ProgressReset() override;
  void SaveFolderReset() override;
  void BitBtnSaveAClick(plat::ui::Object* sender) override;
  void BitBtnSaveClick(plat::ui::Object* sender) override;
  // Saved silently into the working folder; the barcode program is started
  // only when the file was written.
  void BitBtnFNTaxDocClick(plat::ui::Object* sender) override;

 private:
  template <class Fn>
  void WithButton(plat::ui::BitBtn* button, Fn fn);
  const TD060Model& source_;
};
