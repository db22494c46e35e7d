/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllKovri09a.h"

TDllKovri09a::~TDllKovri09a() = default;
