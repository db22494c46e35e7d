#include "modules/Brenik11a/Main.h"

#include "modules/Brenik11a/MainCard.h"
#include "modules/Brenik11a/MainJob.h"
#include "modules/common/documents/Main.h"

namespace brenik {

bool ListShow(TBrenikItem& c, const TQzModule& module) {
  if (!c.Use) return false;
  TFormMain form;
  auto job = std::make_unique<TMainJob>(c);
  job->ModelOf = [](TQzForm* card) -> TSheetModel* {
    auto* sheet = dynamic_cast<TFormMainJob*>(card);
    return sheet ? &sheet->Card.Sheet : nullptr;
  };
  form.FormCreate(std::make_unique<TMainView>(form.PanelMain, std::move(job),
                                              [&c, &module] { return new TFormMainJob(nullptr, c, &module); }));
  form.Bind(c.Clone, *c.Use);
  return form.Execute(true, true, true);
}

}  // namespace brenik
