#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

namespace KOR {

struct KC_OGG_DECODER::IMPL {
    OggVorbis_File file{};
    bool open = false;
};

KC_OGG_DECODER::KC_OGG_DECODER() : _impl(std::make_unique<IMPL>()) {}

KC_OGG_DECODER::~KC_OGG_DECODER() {
    if (_impl->open) ov_clear(&_impl->file);
}

namespace {

size_t fFileRead(void* destination, size_t size, size_t count, void* source) {
    const int64_t got = static_cast<KC_READ_STREAM*>(source)->fRead(destination, static_cast<int64_t>(size * count));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

// Opens file over source through callbacks; channels and rate come from its first stream.
bool fOpenOver(OggVorbis_File& file, void* source, ov_callbacks callbacks, int& channels, int& rate) {
    if (ov_open_callbacks(source, &file, nullptr, 0, callbacks) < 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    return true;
}

}  // namespace

bool KC_OGG_DECODER::fOpen(KC_MEMORY_STREAM& stream) {
    if (_impl->open) return false;
    _impl->open =
        fOpenOver(_impl->file, &stream, {fMemoryRead, fMemorySeek, fMemoryClose, fMemoryTell}, channels, sampleRate);
    return _impl->open;
}

bool KC_OGG_DECODER::fOpen(KC_READ_STREAM& file) {
    if (_impl->open) return false;
    // Without seek and tell the decoder reads the headers only, instead of searching the file's
    // end for its length, which would mean reading a whole archive entry again.
    _impl->open = fOpenOver(_impl->file, &file, {fFileRead, nullptr, nullptr, nullptr}, channels, sampleRate);
    return _impl->open;
}

int64_t KC_OGG_DECODER::fTotalFrames() { return _impl->open ? ov_pcm_total(&_impl->file, -1) : -1; }

long KC_OGG_DECODER::fRead(char* target, int bytes) {
    if (!_impl->open) return OV_EINVAL;
    int section = 0;
    return ov_read(&_impl->file, target, bytes, 0, 2, 1, &section);
}

int KC_OGG_DECODER::fSeek(int64_t frame) { return _impl->open ? ov_pcm_seek(&_impl->file, frame) : OV_EINVAL; }

int64_t KC_OGG_DECODER::fTell() { return _impl->open ? ov_pcm_tell(&_impl->file) : -1; }

}  // namespace KOR
