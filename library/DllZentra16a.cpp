/*
 * Keeps TDllZentra16a's one declared virtual out of line, giving its vtable one home.
 */
#include "library/DllZentra16a.h"

TDllZentra16a::~TDllZentra16a() = default;
