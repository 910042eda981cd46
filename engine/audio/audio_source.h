#pragma once
// A sound on a game object: one clip with its volume, pitch and loop flag. It plays through the
// engine's AudioSystem; a source whose object is deactivated (or that is disabled) stops, and
// plays again from the start on re-activation when playOnAwake is set.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    /// A new clip stops the source.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return m_volume; }
    /// 0..1 (clamped).
    void setVolume(float volume);
    float pitch() const { return m_pitch; }
    /// Playback rate 0..kMaxPitch (clamped); also scales how fast time() runs.
    void setPitch(float pitch);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    /// Play whenever the source becomes enabled and active (on by default, as usual).
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool on) { m_playOnAwake = on; }

    /// Plays the clip from its start, also when playing or paused. Does nothing without a clip
    /// or while the source is inactive.
    void Play();
    /// Stops and rewinds.
    void Stop();
    /// Holds a playing source; isPlaying() reads false until UnPause.
    void Pause();
    /// Continues a paused source from where it was; a stopped one stays stopped.
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const;
    /// Seconds into the clip (unscaled time × pitch); 0 when stopped.
    float time() const;
    /// Moves the play head of a playing or paused source.
    void setTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    /// The system is going away first: forget it.
    void Disconnect();
    bool Connected() const { return m_system && m_voice; }

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.f;
    float m_pitch = 1.f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_warnedInactive = false;
    AudioSystem* m_system = nullptr; ///< the engine's; outlives the source
    VoiceId m_voice = 0;
};

} // namespace engine
