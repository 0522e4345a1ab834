#pragma once
// Ogg Vorbis encoding of synthesised sound.
#include <cstdint>
#include <string>
#include <vector>

namespace FORGE {

// Encodes the channels (one vector of samples in -1..1 per channel, all of one length) at the
// given rate and VBR quality (-0.1..1) into path. The Ogg serial number is given by the caller so
// that the same sound always gives the same bytes. Returns 0, or -1 with the reason in error.
int fWriteVorbis(const std::string& path, const std::vector<std::vector<float>>& channels, int rate, float quality,
                 uint32_t serial, std::string& error);

}  // namespace FORGE
