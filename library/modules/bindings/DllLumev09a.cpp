/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllLumev09a.h"

TDllLumev09a::~TDllLumev09a() = default;
