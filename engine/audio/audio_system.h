#pragma once
// The engine's sound: one backend (the device through OpenAL, or the null backend), the clip
// library that content fills by name, and every live AudioSource.
//
// Sources follow unscaled time: a time scale of 0 (the time-out screen, a rewarded video)
// freezes the game but not the sound, exactly as a real device keeps playing. Game code that
// wants silence while frozen stops or pauses its sounds itself.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"

namespace engine {

class AudioClip;
class AudioSource;
class Engine;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The device backend, or the null backend after one warning when there is no device.
    static std::unique_ptr<AudioBackend> OpenDevice();

    AudioBackend& backend() const { return *m_backend; }
    std::string_view backendName() const { return m_backend->name(); }

    /// Adds (or replaces) a clip under its own name.
    void AddClip(std::shared_ptr<const AudioClip> clip);
    /// The clip of that name, or nullptr.
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;
    std::vector<std::string> clipNames() const;

    /// Live sources, in the order they woke.
    const std::vector<AudioSource*>& sources() const { return m_sources; }
    /// True when some source is playing the clip of that name.
    bool IsClipPlaying(std::string_view clipName) const;
    /// Names of the clips playing now, one entry per playing source.
    std::vector<std::string> playingClipNames() const;

    void AfterLateUpdate(float dt, float unscaledDt) override;

private:
    friend class AudioSource;
    void Attach(AudioSource& source);
    void Detach(AudioSource& source);

    std::unique_ptr<AudioBackend> m_backend;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;
    std::vector<AudioSource*> m_sources;
};

/// The engine's AudioSystem; adds one first if there is none (outside a frame only): the null
/// backend for a headless engine, else the device.
AudioSystem& InstallAudio(Engine& engine);

} // namespace engine
