#include "library/DllBinding.h"

#include <algorithm>
#include <cstring>

