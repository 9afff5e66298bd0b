#pragma once

#include <SDL.h>

#include "platform/keys/key_bytes.h"

// The bytes an SDL key press gives the program.
KeyBytes BytesOfKey(const SDL_Keysym& key);
