/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllHemar09a.h"

TDllHemar09a::~TDllHemar09a() = default;
