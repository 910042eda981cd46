#pragma once
// A backend without output that keeps each voice's play state from its clip's length, its
// pitch, its loop flag and the seconds it is advanced by, so headless runs and tests can ask
// exactly what is playing. It never looks at samples.
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    bool wantsSamples() const override { return false; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Time(VoiceId voice) const override;
    void Advance(double seconds) override;

    /// The volume last set (what a device would be told).
    float Volume(VoiceId voice) const;
    float Pitch(VoiceId voice) const;
    std::size_t voiceCount() const { return m_voices.size(); }

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.f;
        float pitch = 1.f;
        bool loop = false;
        State state = State::Stopped;
        double position = 0; ///< seconds into the clip
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::unordered_map<VoiceId, Voice> m_voices;
    VoiceId m_next = 1;
};

/// Clamps a pitch to 0..kMaxPitch (NaN reads as 0).
float ClampPitch(float pitch);
/// Clamps a volume to 0..1 (NaN reads as 0).
float ClampVolume(float volume);

} // namespace engine
