/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllPradi09a.h"

TDllPradi09a::~TDllPradi09a() = default;
