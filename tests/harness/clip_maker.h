#pragma once
// Small Ogg Theora clips for the video tests, made with the forge's Theora writer: one flat colour
// per frame, so each decoded frame tells which one it is.
#include <cstdint>
#include <string>
#include <vector>

namespace KOR {

// Frames of width x height, frame i flat in colors[i] (0xAARRGGBB); a key frame every keyInterval
// frames. Each frame's data ends a page of its own; pages 0 and 1 hold the headers. marked: the
// colour fills only the top-left MARK x MARK block over a fixed pattern, so the encoder predicts
// most frames from the one before instead of making each a key frame.
std::string fMakeClip(const std::vector<uint32_t>& colors, int width = 64, int height = 48, int fps = 30,
                      int keyInterval = 64, bool marked = false);
constexpr int MARK = 16;

// Byte offsets of every Ogg page of a clip, in order.
std::vector<size_t> fOggPages(const std::string& clip);

}  // namespace KOR
