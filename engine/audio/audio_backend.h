#pragma once
// The sound output behind AudioSystem: a set of voices, each playing one clip. A backend is
// driven from the main thread only. Voice ids are never 0 and are not reused while a backend
// lives.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;

/// Highest pitch a voice accepts; higher values are clamped.
inline constexpr float kMaxPitch = 8.f;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// "openal" or "null".
    virtual std::string_view name() const = 0;
    /// False for a backend that plays nothing (null): it needs only a clip's length, so
    /// content may hand it clips whose samples were never read.
    virtual bool wantsSamples() const { return true; }

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    /// Stops the voice and gives it a new clip (nullptr: none).
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    /// 0..1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Playback rate, 0..kMaxPitch; 1 is normal, 0 holds the play head.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    /// A looping voice wraps at the clip's end; one that stops looping plays its pass out.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    /// Starts the clip from its beginning, whatever the voice was doing. No clip: nothing.
    virtual void Play(VoiceId voice) = 0;
    /// Stops and rewinds.
    virtual void Stop(VoiceId voice) = 0;
    /// Holds a playing voice where it is.
    virtual void Pause(VoiceId voice) = 0;
    /// Continues a paused voice; any other voice is left alone.
    virtual void Resume(VoiceId voice) = 0;
    /// Moves the play head of a playing or paused voice (seconds of the clip, clamped to it).
    virtual void Seek(VoiceId voice, double seconds) = 0;

    /// Playing and not paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    /// Play head in seconds of the clip; 0 when stopped.
    virtual double Time(VoiceId voice) const = 0;

    /// Once a frame with the frame's unscaled seconds (a real device keeps its own clock).
    virtual void Advance(double /*seconds*/) {}
};

} // namespace engine
