#include <windows.h>

#include "platform/ticks.h"
