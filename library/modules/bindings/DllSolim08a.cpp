/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "library/modules/bindings/DllSolim08a.h"

TDllSolim08a::~TDllSolim08a() = default;
