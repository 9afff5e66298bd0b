#pragma once

#include <string_view>

// One line to the GUI, whole and at once: the reader thread and the search both write.
void Say(std::string_view line);
