#pragma once

#include "platform/record_store.h"

// The games kept in the page's own storage: the worker posts their texts to the page, which
// keeps them (web/games.js) and told the program at its start whether it can. Only in the web
// build.
RecordStore& BrowserRecordStore();
