/*
 * Defines the destructor alone; the binding adds no call to TQzDllFrm.
 */
#include "library/modules/bindings/DllLisko08a.h"

TDllLisko08a::~TDllLisko08a() = default;
