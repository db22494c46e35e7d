/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllMervi08a.h"

TDllMervi08a::~TDllMervi08a() = default;
