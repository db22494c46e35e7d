/*
 * Holds the program's one set of builds, created at first use.
 */
#include "library/base/QzBuild.h"

namespace {

QzBuild& Current() {
  static QzBuild build;
  return build;
}

}  // namespace

void QzBuildSet(const QzBuild& build) { Current() = build; }
const QzBuild& QzBuildGet() { return Current(); }
