/*
 * Sends all log output through fEmit, which picks the installed sink or standard output. fLogf
 * formats and passes its text to fLog, which puts the line break in front and emits the message in
 * one write.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace KOR {

namespace {
KC_LOG_SINK* gSink = nullptr;

void fEmit(std::string_view bytes) {
    if (gSink)
        gSink->fWrite(bytes);
    else
        fLogToStandardOutput(bytes);
}
}  // namespace

void fLogToStandardOutput(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void fLog(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 1);
    line += '\n';
    line += text;
    fEmit(line);
}

void fLogAppend(std::string_view text) { fEmit(text); }

void fLogf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy because it uses up the argument list. The length
    // leaves out the terminating zero, hence n + 1; a formatting error logs an empty message.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(n > 0 ? n + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    fLog(std::string_view(buffer.data(), n > 0 ? n : 0));
}

KC_LOG_SINK* fSetLogSink(KC_LOG_SINK* sink) {
    KC_LOG_SINK* previous = gSink;
    gSink = sink;
    return previous;
}

KC_LOG_CAPTURE::KC_LOG_CAPTURE() : _previous(fSetLogSink(this)) {}

// Captures that overlap must end in reverse order, or an older sink is put back too early.
KC_LOG_CAPTURE::~KC_LOG_CAPTURE() { fSetLogSink(_previous); }

bool KC_LOG_CAPTURE::fHasLine(std::string_view line) const { return fCountLine(line) > 0; }

int KC_LOG_CAPTURE::fCountLine(std::string_view line) const {
    // Messages are separated by the line break that starts each one.
    int count = 0;
    std::string_view all(text);
    size_t start = 0;
    // The text "\na\nb" splits into "", "a" and "b", so an empty line also matches the piece
    // before the first break.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        std::string_view piece =
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (piece == line) ++count;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return count;
}

}  // namespace KOR
