/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllNesti09a.h"

TDllNesti09a::~TDllNesti09a() = default;
