#pragma once
// Which builds each program and module of the suite carries: the data a
// deliverable reads by its own name when it starts, then hands to QzBuildSet.
// A name the table does not know gets the current builds of every unit and
// the older generation.

#include <string_view>

#include "library/base/QzBuild.h"

QzBuild QzBuildOf(std::string_view deliverable);
