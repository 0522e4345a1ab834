// The browser's half of folders_web.cpp and folder_sync_web.cpp, run by the page before the program
// starts: the player's documents folder is an IndexedDB mount, read back into memory before main and
// written back after every replace of a file in it, so that a closed tab loses nothing saved.
var korDocuments = '/documents';  // fDocumentsFolder()
var korWriteBack = {running: false, again: false};

Module['preRun'] = [].concat(Module['preRun'] || [], [function korMountDocuments() {
  FS.mkdir(korDocuments);
  FS.mount(IDBFS, {}, korDocuments);
  addRunDependency('korDocuments');
  FS.syncfs(true, function(error) {
    if (error) korStorageTrouble('could not be read from the browser\'s storage', error);
    removeRunDependency('korDocuments');
  });
}]);

// One write-back at a time; a change made while one runs gets one more after it, so the last state
// always reaches the storage.
function korWriteBackDocuments() {
  if (korWriteBack.running) {
    korWriteBack.again = true;
    return;
  }
  korWriteBack.running = true;
  FS.syncfs(false, function(error) {
    korWriteBack.running = false;
    if (error)
      korStorageTrouble('could not be written to the browser\'s storage', error);
    else
      out(korDocuments + ' written back to the browser\'s storage');
    if (korWriteBack.again) {
      korWriteBack.again = false;
      korWriteBackDocuments();
    }
  });
}

// In the log, and on the page when it shows such lines (a browser without IndexedDB, private
// windows, a full disk): the game goes on, but what it saves may not be there next time.
function korStorageTrouble(what, error) {
  var text = 'The player\'s folder ' + korDocuments + ' ' + what + ' (' + (error.message || error) + ')';
  err(text);
  if (Module['onStorageTrouble']) Module['onStorageTrouble'](text);
}
