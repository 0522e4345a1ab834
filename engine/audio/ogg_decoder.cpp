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

bool KC_OGG_DECODER::fOpen(KC_MEMORY_STREAM& stream) {
    if (_impl->open) return false;
    ov_callbacks callbacks{fMemoryRead, fMemorySeek, fMemoryClose, fMemoryTell};
    if (ov_open_callbacks(&stream, &_impl->file, nullptr, 0, callbacks) < 0) return false;
    _impl->open = true;
    const vorbis_info* info = ov_info(&_impl->file, -1);
    channels = info->channels;
    sampleRate = static_cast<int>(info->rate);
    return true;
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
