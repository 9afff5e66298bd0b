// The program starts once the page has sent the memory it shares with the worker (the key
// ring); a message that comes before the module is ready waits here.
var VarnShared = null;
var VarnSharedArrived = null;
self.onmessage = function(event) {
  self.onmessage = null;
  VarnShared = event.data;
  if (VarnSharedArrived) VarnSharedArrived();
};
Module['preRun'] = [function() {
  if (VarnShared) return;
  addRunDependency('varn-shared');
  VarnSharedArrived = function() { removeRunDependency('varn-shared'); };
}];
