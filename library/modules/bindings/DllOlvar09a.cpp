/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllOlvar09a.h"

TDllOlvar09a::~TDllOlvar09a() = default;
