/*
 * Keeps TDllMadrel12a's one declared virtual out of line, giving its vtable one home.
 */
#include "library/DllMadrel12a.h"

TDllMadrel12a::~TDllMadrel12a() = default;
