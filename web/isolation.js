// A service worker that serves the page's own files with the two headers that isolate the page
// from other origins: only then may the page share memory with the program's worker, and a
// plain static server does not send them.
'use strict';

self.addEventListener('install', function() { self.skipWaiting(); });
self.addEventListener('activate', function(event) { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function(event) {
  const request = event.request;
  if (new URL(request.url).origin !== self.location.origin) return;
  // Such a request fails when a worker makes it; the browser handles it.
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  event.respondWith(fetch(request).then(function(response) {
    const headers = new Headers(response.headers);
    headers.set('Cross-Origin-Opener-Policy', 'same-origin');
    headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
    return new Response(response.body, {
      status: response.status,
      statusText: response.statusText,
      headers: headers,
    });
  }));
});
