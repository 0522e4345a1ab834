#pragma once
// The negative result codes of engine operations. A number can mean different things to different
// operations, so each meaning has a name of its own; 1 (done) and 0 (nothing done) need none.
namespace KOR {

enum KC_RESULT : int {
    RESULT_CLICKED = -102,          // a button completed a click
    RESULT_NOTHING_TO_CALL = -108,  // a callback or the program entry is missing
    RESULT_CANT_OPEN = -108,        // a file or a pack member cannot be opened
    RESULT_QUIT = -108,             // a screen or a tool asks to be left
    RESULT_SHORT_READ = -109,       // fewer bytes than the file or entry holds
    RESULT_STOP_PASS = -109,        // an object ends the pass over its list
    RESULT_DEVICE_RESET = -110,     // the render device was just reset
    RESULT_ALREADY_ADDED = -110,    // a pack of that name is registered already
    RESULT_UNDECODABLE = -112,      // sound data that cannot be decoded
    RESULT_FINISHED = -113,         // a bot or an object is done and leaves its list
    RESULT_ALREADY_HELD = -117,     // a resource held already as a byte buffer
    RESULT_LOAD_FAILED = -118,      // a resource that cannot be loaded
};

}  // namespace KOR
