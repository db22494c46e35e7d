/*
 * Defines the defaulted destructor of TDllKarsen08a outside its class.
 */
#include "library/DllKarsen08a.h"

TDllKarsen08a::~TDllKarsen08a() = default;
