// The games played in the page, kept in the browser's storage (IndexedDB) for the page's origin
// and folder, across visits and without a network: the finished games in the order they ended,
// and each open tab's game in progress, replaced after every move. The program's worker never
// yields to its own event loop, so the page's thread keeps them for it. Each tab holds a Web Lock
// of its own while it lives; the game in progress of a tab that is gone joins the finished games
// as the program last wrote it, its result already "*".
'use strict';

var VarnGames = (function() {
  const folder = new URL('./', window.location.href).pathname;
  const databaseName = 'varn3 games ' + folder;
  const tabLock = 'varn3 tab ' + folder + ' ';
  // Storage that does not answer at all must not keep the program from starting.
  const patience = 5000;

  let tab = null;
  let database = null;
  let say = null;

  function answer(request) {
    return new Promise(function(resolve, reject) {
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function() { reject(request.error); };
    });
  }

  function ended(transaction) {
    return new Promise(function(resolve, reject) {
      transaction.oncomplete = resolve;
      transaction.onerror = transaction.onabort = function() { reject(transaction.error); };
    });
  }

  // Storage that fails says why once, and keeps nothing more.
  function refuse(reason) {
    if (say) say('Games played here are not kept: ' + reason + '.');
    say = null;
    database = null;
  }
  function nameOf(error) {
    return error ? error.name : 'no reason given';
  }
  function failed(error) {
    refuse('the browser\'s storage failed (' + nameOf(error) + ')');
  }

  function openDatabase() {
    const opening = indexedDB.open(databaseName, 1);
    opening.onupgradeneeded = function() {
      opening.result.createObjectStore('finished', {autoIncrement: true});
      opening.result.createObjectStore('current');
    };
    return answer(opening);
  }

  // One transaction over `stores`, in which `work` runs; the order of the transactions is the
  // order of the writes, and a failed one says why.
  function write(stores, work) {
    if (!database) return Promise.resolve();
    try {
      const transaction = database.transaction(stores, 'readwrite');
      work(transaction);
      return ended(transaction).catch(failed);
    } catch (error) {
      failed(error);
      return Promise.resolve();
    }
  }

  // Moves the game in progress of the tab `id` to the finished games once that tab is gone,
  // which is when its lock comes free; of two tabs waiting for it, the second finds nothing.
  function adopt(id) {
    navigator.locks.request(tabLock + id, function() {
      return write(['current', 'finished'], function(transaction) {
        const current = transaction.objectStore('current');
        current.get(id).onsuccess = function(event) {
          if (event.target.result === undefined) return;
          transaction.objectStore('finished').add(event.target.result);
          current.delete(id);
        };
      });
    });
  }

  // Opens the storage, holding this tab's lock first, and takes the games the tabs gone left;
  // true when the games can be kept. `notice` says why they cannot, once.
  function open(notice) {
    say = notice;
    if (!window.indexedDB) {
      refuse('this browser gives the page no storage');
      return Promise.resolve(false);
    }
    if (!navigator.locks) {
      refuse('this browser has no Web Locks, which keep the games of two tabs apart');
      return Promise.resolve(false);
    }
    tab = crypto.randomUUID();
    const opened = new Promise(function(resolve) {
      navigator.locks.request(tabLock + tab, function() {
        resolve();
        return new Promise(function() {});  // held while the tab lives
      });
    }).then(openDatabase).then(function(opened) {
      if (!say) return [];  // too late: the program started without it
      database = opened;
      return answer(database.transaction('current').objectStore('current').getAllKeys());
    }).then(function(tabs) {
      tabs.forEach(adopt);
      return true;
    }, function(error) {
      refuse('the browser refuses the page its storage (' + nameOf(error) +
             '), as a private window may');
      return false;
    });
    const late = new Promise(function(resolve) { setTimeout(resolve, patience, 'late'); });
    return Promise.race([opened, late]).then(function(result) {
      if (result !== 'late') return result;
      refuse('the browser\'s storage does not answer');
      return false;
    });
  }

  // Each gives the write's end.
  function keepCurrent(text) {
    return write(['current'], function(transaction) {
      transaction.objectStore('current').put(text, tab);
    });
  }

  function keepFinished(text) {
    return write(['current', 'finished'], function(transaction) {
      transaction.objectStore('finished').add(text);
      transaction.objectStore('current').delete(tab);
    });
  }

  // Every finished game, one after the other, as one games.pgn file.
  function save() {
    if (!database) return Promise.resolve();
    return answer(database.transaction('finished').objectStore('finished').getAll())
        .then(function(texts) {
          const link = document.createElement('a');
          link.href = URL.createObjectURL(new Blob(texts, {type: 'application/x-chess-pgn'}));
          link.download = 'games.pgn';
          link.click();
          setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
        }, failed);
  }

  function clear() {
    return write(['finished'], function(transaction) {
      transaction.objectStore('finished').clear();
    });
  }

  return {open: open, keepCurrent: keepCurrent, keepFinished: keepFinished, save: save,
          clear: clear};
})();
