#include "platform/record_store.h"

namespace {

RecordStore* Active = nullptr;

}  // namespace

void SetRecordStore(RecordStore* store) {
  Active = store;
}

RecordStore* ActiveRecordStore() {
  return Active;
}
