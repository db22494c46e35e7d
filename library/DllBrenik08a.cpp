/*
 * Defines the defaulted destructor of TDllBrenik08a outside its class.
 */
#include "library/DllBrenik08a.h"

TDllBrenik08a::~TDllBrenik08a() = default;
