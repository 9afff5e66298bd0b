#include "engine/clock_seam.h"

void NoClockRefresh(bool) {}
