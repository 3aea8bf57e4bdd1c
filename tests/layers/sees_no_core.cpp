// The core's header, which a display may not include: it does not build.
#include "core/core.h"
