#pragma once
// Tests switch one part of the builds in force and put back what was there.

#include "library/base/QzBuild.h"

// The builds in force with one part changed.
template <class T>
QzBuild BuildWith(T QzBuild::*part, const T& value) {
  QzBuild b = QzBuildGet();
  b.*part = value;
  return b;
}

// Sets builds for the life of a scope and restores the ones before.
class QzBuildScope {
 public:
  explicit QzBuildScope(const QzBuild& b) : saved_(QzBuildGet()) { QzBuildSet(b); }
  ~QzBuildScope() { QzBuildSet(saved_); }
  QzBuildScope(const QzBuildScope&) = delete;
  QzBuildScope& operator=(const QzBuildScope&) = delete;

 private:
  QzBuild saved_;
};
