#include "platform/backends/browser/browser_record_store.h"

// The worker's side, in browser_library.js.
extern "C" {
bool varn_record_open();
void varn_record(const char* text, int length, bool finished);
}

namespace {

// Posting a text costs the worker a copy of it; the page writes it while the game goes on.
class BrowserStore final : public RecordStore {
 public:
  bool Open() override { return varn_record_open(); }
  void SaveCurrent(std::string_view text) override { Post(text, false); }
  void AppendFinished(std::string_view text) override { Post(text, true); }

 private:
  static void Post(std::string_view text, bool finished) {
    varn_record(text.data(), static_cast<int>(text.size()), finished);
  }
};

BrowserStore Store;

}  // namespace

RecordStore& BrowserRecordStore() {
  return Store;
}
