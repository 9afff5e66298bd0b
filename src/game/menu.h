#pragma once

// The menu of eight commands, each chosen by its letter in either case; any other key closes it
// with no effect. CHANGE LEVEL shows the level table and waits for a digit.
void RunMenu();
