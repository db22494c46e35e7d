// Tiral10: the stand-alone contributions program. The program body: the
// builds this deliverable carries, its icon, the main window and the
// message loop.
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/system/QzDir.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "tiral10/Lord.h"

int main(int argc, char** argv) {
  QzBuildSet(QzBuildOf("Tiral10"));
  TTiralStart start;
  for (int i = 1; i < argc; ++i) start.Args.push_back(plat::Utf8ToCp1251(argv[i]));
  start.ProgramFolder = plat::ProgramFolder();
  start.CurrentFolder = TQzDir().Path;
  plat::ui::App().Icon.LoadFromJpegData(TitulLogoJpeg());
  TFormLord* form = TiralFormsCreate(std::move(start));
  plat::ui::App().Run();
  delete form;
  return 0;
}
