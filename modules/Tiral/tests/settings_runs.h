#pragma once
// The two settings dialogs shown modally under the headless driver, act(form)
// run while each is shown: the dialog's Edit answer.
#include <functional>

#include "modules/Tiral/SettingsDialogs.h"
#include "platform/ui/headless.h"

namespace qztest {

inline bool RunInitJob(plat::ui::HeadlessScope& ui, tiral::TSettingsJob& job,
                       const std::function<void(tiral::TFormInitJob&)>& act) {
  tiral::TFormInitJob form(nullptr, job);
  ui->Answer("FormInitJob", [&](plat::ui::Form&) { act(form); });
  return form.Edit();
}

inline bool RunYearJob(plat::ui::HeadlessScope& ui, tiral::TSettingsJob& job,
                       const std::function<void(tiral::TFormIniYJob2012&)>& act) {
  tiral::TFormIniYJob2012 form(nullptr, job);
  ui->Answer("FormIniYJob2012", [&](plat::ui::Form&) { act(form); });
  return form.Edit();
}

}  // namespace qztest
