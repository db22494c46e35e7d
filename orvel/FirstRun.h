#pragma once
// The first run on a data folder that holds no year folder yet: with this
// copy alone and the wait request held, the user confirms and chooses the
// first year, and the installation folder's files (without its sub-folders)
// are copied into the data folder, its year set "2011" (years before 2016)
// or "2017" into the new year folder; the chosen year becomes the working
// year, January the working month. A copy that fails stops it with a
// message naming what failed and takes the year folder away again, so the
// next start offers the first run again.
#include "modules/common/settings/IniDUse.h"
#include "orvel/HeadVar.h"
#include "orvel/Instances.h"

// The start-up's data check: true when the data folder holds a year folder
// ("2*.*"); otherwise the first run. False when the start cannot go on.
bool DataBaseCheck(const THeadVar& hv, TInstances& instances, TDatabaseIni& settings);

// The first run alone; true when it completed.
bool FirstRun(const THeadVar& hv, TInstances& instances, TDatabaseIni& settings);
