#pragma once
// Keeps the mix within full scale without clipping its waveform: one gain for both channels drops
// at once to what the loudest sample needs and recovers slowly after it, so a loud moment is turned
// down whole instead of having its peaks cut off, and a mix that stays within full scale passes
// untouched.
namespace KOR {

class KC_SOFT_LIMITER {
public:
    // How long the gain takes to come most of the way back once the mix is quiet again.
    static constexpr float RELEASE_SECONDS = 0.1f;

    // Limits frames of interleaved stereo at rate frames a second, in place.
    void fApply(float* stereo, int frames, int rate);

    float gain = 1.0f;

private:
    int _rate = 0;
    float _release = 0.0f;  // the part of the way back to 1 the gain goes each frame
};

}  // namespace KOR
