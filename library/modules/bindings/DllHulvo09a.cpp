/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllHulvo09a.h"

TDllHulvo09a::~TDllHulvo09a() = default;
