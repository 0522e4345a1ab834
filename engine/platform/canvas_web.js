// The browser's half of canvas_web.cpp. Browsers grant full screen only inside a click or a key, or
// for a few seconds after one (navigator.userActivation tells): a request the game makes in that time
// (F11, its options' switch) is made at once; one made at another time (a player's full screen, asked
// for as the page opens) waits for the next click or key.
var korFullScreen = {wanted: false, watching: false};

function korRequestFullScreen() {
  Module['canvas'].requestFullscreen().catch(function(error) { err('Full screen refused: ' + error.message); });
}

// Asks the browser for full screen, or to leave it.
function korWantFullScreen(wanted) {
  korFullScreen.wanted = wanted;
  if (!korFullScreen.watching) {
    korFullScreen.watching = true;
    ['mousedown', 'keydown', 'touchstart'].forEach(function(type) {
      document.addEventListener(type, function() {
        if (korFullScreen.wanted && !document.fullscreenElement) korRequestFullScreen();
      }, true);
    });
    // Left by the browser itself: no longer wanted (canvas_web.cpp tells the game).
    document.addEventListener('fullscreenchange', function() {
      if (!document.fullscreenElement) korFullScreen.wanted = false;
    });
  }
  if (wanted && !document.fullscreenElement && navigator.userActivation && navigator.userActivation.isActive)
    korRequestFullScreen();
  if (!wanted && document.fullscreenElement) document.exitFullscreen();
}
