#pragma once
#include <memory>
#include <string>

namespace zb {

class AudioMixer;

/// The sound card: SDL's default output device pulling float stereo from the mixer on SDL's audio
/// thread. When there is no device (no sound server, SDL_AUDIODRIVER=dummy or disk, or it was not
/// wanted) it stays closed and the engine runs the null backend instead.
class AudioDevice {
public:
    struct Settings {
        int sampleRate = 48000;
        int bufferFrames = 512;
    };

    explicit AudioDevice(AudioMixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens and starts the device; false (with the reason in error()) when there is none. The
    /// mixer's output rate is set to what the device gave.
    bool Open(const Settings& settings);
    void Close();
    bool isOpen() const;
    const std::string& error() const { return _error; }
    const std::string& driver() const { return _driver; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    AudioMixer& _mixer;
    std::string _error;
    std::string _driver;
};

}  // namespace zb
