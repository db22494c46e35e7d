/*
 * Keeps the binding's destructor out of line, defined in one place.
 */
#include "library/modules/bindings/DllDrovan16a.h"

TDllDrovan16a::~TDllDrovan16a() = default;
