// The log in the browser's console. The engine writes each message to standard output as a line
// break followed by its text; the console shows one message a line as soon as it is written, where a
// terminal's line buffering would hold each one back until the next began.
var korLogBytes = [];
var korLogDue = false;

function korLogFlush() {
  korLogDue = false;
  if (korLogBytes.length) out(UTF8ArrayToString(korLogBytes, 0));
  korLogBytes = [];
}

Module['stdout'] = function(byte) {
  if (byte === null || byte === 10) return korLogFlush();
  korLogBytes.push(byte);
  // The rest of the message comes in the same call from the program: shown once it returns.
  if (!korLogDue) {
    korLogDue = true;
    Promise.resolve().then(korLogFlush);
  }
};
