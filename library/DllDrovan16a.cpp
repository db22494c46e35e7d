/*
 * Keeps TDllDrovan16a's one declared virtual out of line, giving its vtable one home.
 */
#include "library/DllDrovan16a.h"

TDllDrovan16a::~TDllDrovan16a() = default;
