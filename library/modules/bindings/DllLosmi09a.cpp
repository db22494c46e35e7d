/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllLosmi09a.h"

TDllLosmi09a::~TDllLosmi09a() = default;
