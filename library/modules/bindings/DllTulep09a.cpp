/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllTulep09a.h"

TDllTulep09a::~TDllTulep09a() = default;
