#pragma once
// What the 2010 build's year dialogs pick from: the categories and tariff
// codes through Holven_060, the unified tax's rates through Brimo_060 (each
// by its loader, kept loaded), the social-insurance rates through Vilta10a
// (bound for each pick); and the build's settings of the dialogs.
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral/SettingsDialogs.h"
#include "modules/Tiral/Variants.h"
#include "modules/Tiral10a/RefLoaders.h"

namespace tiral10a {

// The six picks of the dialog before 2012 for the clone: a missing library
// says so in its message and picks nothing.
tiral::TOlderYearPicks OlderYearPicks(const tiral::THeadVarItem& c, const TQzModule& module, TRefLoader& holven,
                                      TRefLoader& brimo);
// The 2012 dialog's three tariff codes through Holven_060, each list titled
// by its button.
tiral::TCodePick TariffPick(const tiral::THeadVarItem& c, const TQzModule& module, TRefLoader& holven);
// The social-insurance rate pick alone: true with the rate chosen from `rate`.
bool SocialRatePick(const tiral::THeadVarItem& c, const TQzModule& module, std::string& rate);

// The build's settings: the older builds', the year dialogs by the year
// shown, the 2012 dialog with its texts and without the priority panel.
tiral::TTiralSettings Tiral10aSettings();

// The job's picks: the 2012 dialog's tariff codes and the older dialog's six.
void JobPicksSet(tiral::TSettingsJob& job, const tiral::THeadVarItem& c, const TQzModule& module, TRefLoader& holven,
                 TRefLoader& brimo);

// The job of the two settings dialogs over the records attached to the clone.
tiral::TSettingsJob Tiral10aJob(tiral::TTiralRecords& records, const tiral::THeadVarItem& c, const TQzModule& module,
                                TRefLoader& holven, TRefLoader& brimo);

}  // namespace tiral10a
