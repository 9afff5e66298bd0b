#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/system_services.h"
