// Orvel: the payroll menu program. The program body: the builds this
// deliverable carries, its icon, the forms of the whole run and the
// message loop.
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/system/QzDir.h"
#include "orvel/Orvel_or.h"
#include "orvel/Titul.h"
#include "platform/codepage.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  QzBuildSet(QzBuildOf("Orvel"));
  TOrvelStart start;
  for (int i = 1; i < argc; ++i) start.Args.push_back(plat::Utf8ToCp1251(argv[i]));
  start.ProgramFolder = plat::ProgramFolder();
  start.CurrentFolder = TQzDir().Path;
  plat::ui::App().Icon.LoadFromJpegData(TitulLogoJpeg());
  TForm1* form = OrvelFormsCreate(std::move(start));
  plat::ui::App().Run();
  const int code = form->ExitCode();
  delete form;
  return code;
}
