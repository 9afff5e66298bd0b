#include "engine/search_thread.h"
#include "game/clock.h"
#include "game/program.h"
#include "platform/backends/browser/browser_backend.h"
#include "platform/backends/browser/browser_record_store.h"
#include "platform/record_store.h"

// The page has no terminal to return to: after the exit notice and its key the program starts
// again from the title screen.
int main() {
  UseBrowserBackend();
  if (BrowserRecordStore().Open()) SetRecordStore(&BrowserRecordStore());
  UpdateClockHook = UpdateClock;
  for (;;) RunProgram();
}
