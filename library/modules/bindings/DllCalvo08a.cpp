/*
 * Keeps the defaulted virtual destructor's definition out of the header.
 */
#include "library/modules/bindings/DllCalvo08a.h"

TDllCalvo08a::~TDllCalvo08a() = default;
