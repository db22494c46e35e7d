/*
 * Defines the destructor alone; the binding adds no call to TLeaveDocuments.
 */
#include "library/modules/bindings/DllLumev10a.h"

TDllLumev10a::~TDllLumev10a() = default;
