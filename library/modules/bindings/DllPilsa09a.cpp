/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllPilsa09a.h"

TDllPilsa09a::~TDllPilsa09a() = default;
