/*
 * Paints flat or patterned frames in memory, feeds them to the Theora writer and returns the
 * finished stream as a string of bytes. The page walker reads such a string back and lists where
 * its Ogg pages begin.
 */
#include "tests/harness/clip_maker.h"

#include "tools/forge/theora_writer.h"

namespace KOR {

std::string fMakeClip(const std::vector<uint32_t>& colors, int width, int height, int fps, int keyInterval,
                      bool marked) {
    FORGE::THEORA_WRITER writer(width, height, fps, 63, keyInterval);
    for (uint32_t color : colors) {
        std::vector<uint32_t> frame(static_cast<size_t>(width) * height, color);
        if (marked)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (x < MARK && y < MARK) continue;
                    // The remainder keeps grey between 30 and 229, so it fits one byte of each
                    // channel. At x = 16, y = 0 it is 592 % 200 + 30 = 222.
                    const uint32_t grey = static_cast<uint32_t>((x * 37 + y * 91 + (x / 8) * (y / 8) * 13) % 200 + 30);
                    frame[static_cast<size_t>(y) * width + x] = 0xFF000000u | grey << 16 | grey << 8 | grey;
                }
        // A frame the writer refuses makes the whole clip empty, which is how callers can notice
        // the failure.
        if (writer.fAddFrame(frame.data()) != 0) return {};
    }
    const std::vector<unsigned char> bytes = writer.fFinish();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<size_t> fOggPages(const std::string& clip) {
    std::vector<size_t> pages;
    // A page starts with "OggS" and version 0; its length follows from its segment table.
    for (size_t at = 0; at + 27 <= clip.size() && clip.compare(at, 4, "OggS") == 0;) {
        pages.push_back(at);
        // Byte 26 holds the segment count. Without the unsigned cast, a count of 255 could turn
        // negative where char is signed.
        const size_t segments = static_cast<unsigned char>(clip[at + 26]);
        size_t body = 0;
        for (size_t i = 0; i < segments && at + 27 + i < clip.size(); ++i)
            body += static_cast<unsigned char>(clip[at + 27 + i]);
        // One segment of 100 bytes gives a page of 27 + 1 + 100 = 128 bytes.
        at += 27 + segments + body;
    }
    return pages;
}

}  // namespace KOR
