#pragma once
// The register of benefit data for the fund: one ROW per sheet of the
// month carrying the chosen register number, with the employer from the
// database settings, the person from the personnel file and the case from
// the sheet. RegisterGenerate builds the lines without a window (the
// settings, the sheets and the persons read once each); TMainXmlFile is the
// library's electronic-file window over it, saving the lines as UTF-8 with
// the byte-order mark under the prescribed name.
#include <string>
#include <string_view>

#include "library/efiles/EFFile.h"

namespace brenik16 {

// A sheet's DD.MM.YYYY date (exactly 10 characters) as YYYY-MM-DD; empty
// when it is no valid date.
std::string RegisterDmy(std::string_view date);
// A personnel YYYYMMDD date (exactly 8 characters) as YYYY-MM-DD, likewise.
std::string RegisterYmd(std::string_view date);
// The register's document type of a reason (0 to 6), 0 for none.
int RegisterType(int reason);

// What a register is built from.
struct TRegisterRun {
  std::string NomR, DateR, NomMax;
  std::string FileBase, FilePers;
  std::string FileIni;  // the database settings file
  std::string Today;    // YYYY_MM_DD, for a register without a number
};

// "E_<registration number>_<date part>_<number>" of the run.
std::string RegisterFileName(const TRegisterRun& run, std::string_view regNo);

// The declaration, the ROWSET tag, a ROW per case, the closing tag, into
// `out`; the prescribed name (without extension) into `fileName`.
void RegisterGenerate(const TRegisterRun& run, TEFFileLines& out, std::string& fileName);

class TMainXmlFile : public TFormEFFile {
 public:
  explicit TMainXmlFile(plat::ui::Component* owner = nullptr);

  std::string FileNameXml, NomMax, NomR, DateR, FileBase, FilePers;
  std::string FileIni;  // the clone's database settings file

  void BitBtnSaveAClick(plat::ui::Object* sender) override;
  void BitBtnSaveClick(plat::ui::Object* sender) override;
  void BitBtnFNTaxDocClick(plat::ui::Object* sender) override;
  void DoSavePrepare(plat::StringList& list) override;
  // A prescribed name that is not one plain file-name component saves
  // nothing: the save-error message instead.
  void SaveAsAsk() override;
  void SaveFolderReset() override;
  void ProgressReset() override;
  void Generate() override;
};

}  // namespace brenik16
