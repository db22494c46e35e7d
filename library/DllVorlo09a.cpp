/*
 * Defines the defaulted destructor of TDllVorlo09a outside its class.
 */
#include "library/DllVorlo09a.h"

TDllVorlo09a::~TDllVorlo09a() = default;
