/*
 * Provides the out-of-line, defaulted definition of the virtual destructor.
 */
#include "library/modules/bindings/DllDramin08a.h"

TDllDramin08a::~TDllDramin08a() = default;
