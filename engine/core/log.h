#pragma once
// The engine log: every message is written to standard output as a line break followed by the
// text, with no line break after it. One facility for the whole program; tests capture it and
// benchmarks silence it through a sink.
#include <string>
#include <string_view>

namespace KOR {

// Writes "\n" + text.
void fLog(std::string_view text);
// printf-style form of fLog.
void fLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends text to the current line (no leading line break), for the few messages that continue
// the previous one.
void fLogAppend(std::string_view text);

// Where log bytes go. The default writes to standard output and flushes at each message.
class KC_LOG_SINK {
public:
    virtual ~KC_LOG_SINK() = default;
    virtual void fWrite(std::string_view bytes) = 0;
};

// Writes bytes to standard output and flushes: where the log goes without a sink.
void fLogToStandardOutput(std::string_view bytes);

// Installs a sink (null restores standard output); returns the previous one.
KC_LOG_SINK* fSetLogSink(KC_LOG_SINK* sink);

// Collects everything logged while it lives; restores the previous sink when destroyed.
class KC_LOG_CAPTURE : public KC_LOG_SINK {
public:
    KC_LOG_CAPTURE();
    ~KC_LOG_CAPTURE() override;
    KC_LOG_CAPTURE(const KC_LOG_CAPTURE&) = delete;
    KC_LOG_CAPTURE& operator=(const KC_LOG_CAPTURE&) = delete;
    void fWrite(std::string_view bytes) override { text += bytes; }
    // True when some message equals line exactly.
    bool fHasLine(std::string_view line) const;
    // Number of messages equal to line.
    int fCountLine(std::string_view line) const;
    std::string text;

private:
    KC_LOG_SINK* _previous;
};

// Swallows everything (benchmarks).
class KC_LOG_NULL : public KC_LOG_SINK {
public:
    void fWrite(std::string_view) override {}
};

}  // namespace KOR
