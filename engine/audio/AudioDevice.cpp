/*
 * Connects SDL's audio output to the mixer. Open starts the SDL subsystem, rejects drivers that
 * make no sound, opens a device and hands its real rate to the mixer before playback starts; from
 * then on SDL's thread runs Callback, which asks the mixer for samples. Close undoes this in
 * reverse, and both Open and the destructor go through it.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"

namespace zb {

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    AudioMixer* mixer = nullptr;
    int channels = 2;
    bool subsystem = false;

    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<Impl*>(user);
        // SDL counts bytes, the mixer counts frames: 4096 bytes of stereo float make 4096 / (4 *
        // 2) = 512 frames.
        int frames = bytes / static_cast<int>(sizeof(float) * static_cast<size_t>(self->channels));
        self->mixer->Mix(reinterpret_cast<float*>(stream), frames, self->channels);
    }
};

AudioDevice::AudioDevice(AudioMixer& mixer) : _mixer(mixer) {}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(const Settings& settings) {
    Close();
    _error.clear();
    auto impl = std::make_unique<Impl>();
    impl->mixer = &_mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _error = std::string("no audio subsystem: ") + SDL_GetError();
        return false;
    }
    impl->subsystem = true;
    const char* drv = SDL_GetCurrentAudioDriver();
    _driver = drv ? drv : "";
    // The dummy and disk drivers pull on a timer of their own and make no sound: the null
    // backend keeps time deterministically instead.
    if (_driver.empty() || _driver == "dummy" || _driver == "disk") {
        _error = "no sound device (driver \"" + _driver + "\")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = settings.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(settings.bufferFrames);
    want.callback = &Impl::Callback;
    // A raw pointer to the heap object: moving the unique_ptr into _impl later leaves that address
    // unchanged.
    want.userdata = impl.get();
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts format and channel count
    // itself, so Callback can rely on floats.
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (impl->device == 0) {
        _error = std::string("cannot open the sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    impl->channels = have.channels;
    _mixer.SetOutputRate(have.freq);
    _impl = std::move(impl);
    // SDL opens devices paused, so the callback first runs after this call, when the channel count
    // and output rate are already set.
    SDL_PauseAudioDevice(_impl->device, 0);
    return true;
}

void AudioDevice::Close() {
    if (!_impl) return;
    if (_impl->device) SDL_CloseAudioDevice(_impl->device);  // waits for the callback to return
    if (_impl->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _impl.reset();
}

bool AudioDevice::isOpen() const {
    return _impl && _impl->device != 0;
}

}  // namespace zb
