#pragma once

// The search refreshes the computer's clock every 200 trials. The clock belongs to the game
// flow, which plugs its refresh in here; until then the refresh does nothing.
using ClockRefresh = void (*)(bool player);

void NoClockRefresh(bool player);
inline ClockRefresh UpdateClockHook = NoClockRefresh;
