// What a display may include: it builds.
#include "device/device.h"
#include "device/inspection.h"
#include "device/key_actions.h"
#include "device/keys.h"
#include "gdi/gdi.h"
#include "unicode/unicode.h"
