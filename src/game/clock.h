#pragma once

// Refreshes the player's clock (true) or the computer's (false) when the second of the time
// of day has changed, and counts one elapsed second for the running search.
void UpdateClock(bool player);
