/*
 * Defines the destructor alone; the binding adds no call to TBestorDocuments.
 */
#include "library/modules/bindings/DllKastu09a.h"

TDllKastu09a::~TDllKastu09a() = default;
