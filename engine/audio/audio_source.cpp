/*
 * Connects a source on a game object to a voice in the AudioSystem's backend. Settings live in the
 * source's own fields, so they can be changed before a voice exists; Awake creates the voice,
 * copies the fields into it and registers the source, and later setters write both places. Play
 * state is kept by the backend alone, and the queries ask it each time. Without a system
 * Connected() stays false, so the source does nothing and reads as stopped.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::Awake() {
    m_system = engine().GetSystem<AudioSystem>();
    if (!m_system) {
        Log::Warning("AudioSource on '{}': no AudioSystem is installed; the source stays silent",
                     gameObject().name());
        return;
    }
    AudioBackend& b = m_system->backend();
    m_voice = b.CreateVoice();
    b.SetClip(m_voice, m_clip);
    b.SetVolume(m_voice, m_volume);
    b.SetPitch(m_voice, m_pitch);
    b.SetLoop(m_voice, m_loop);
    m_system->Attach(*this);
}

void AudioSource::OnEnable() {
    // Starts the flag afresh, so Play logs at most one debug line per inactive spell.
    m_warnedInactive = false;
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    if (Connected()) m_system->backend().Stop(m_voice);
}

// The voice is destroyed while m_system is still set; clearing both fields then makes Connected()
// false, so later calls do nothing.
void AudioSource::OnDestroy() {
    if (!Connected()) return;
    m_system->backend().DestroyVoice(m_voice);
    m_system->Detach(*this);
    m_voice = 0;
    m_system = nullptr;
}

// Called from the AudioSystem destructor while it walks its source list, so this must not call
// Detach, which would change that list.
void AudioSource::Disconnect() {
    m_voice = 0;
    m_system = nullptr;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    m_clip = std::move(clip);
    if (Connected()) m_system->backend().SetClip(m_voice, m_clip);
}

void AudioSource::setVolume(float volume) {
    m_volume = ClampVolume(volume);
    if (Connected()) m_system->backend().SetVolume(m_voice, m_volume);
}

void AudioSource::setPitch(float pitch) {
    m_pitch = ClampPitch(pitch);
    if (Connected()) m_system->backend().SetPitch(m_voice, m_pitch);
}

void AudioSource::setLoop(bool loop) {
    m_loop = loop;
    if (Connected()) m_system->backend().SetLoop(m_voice, m_loop);
}

void AudioSource::Play() {
    if (!Connected() || !m_clip) return;
    if (!isActiveAndEnabled()) {
        if (!m_warnedInactive)
            Log::Debug("AudioSource on '{}': Play while inactive does nothing", gameObject().name());
        m_warnedInactive = true;
        return;
    }
    m_system->backend().Play(m_voice);
}

void AudioSource::Stop() {
    if (Connected()) m_system->backend().Stop(m_voice);
}

void AudioSource::Pause() {
    if (Connected()) m_system->backend().Pause(m_voice);
}

void AudioSource::UnPause() {
    if (Connected() && isActiveAndEnabled()) m_system->backend().Resume(m_voice);
}

bool AudioSource::isPlaying() const { return Connected() && m_system->backend().IsPlaying(m_voice); }
bool AudioSource::isPaused() const { return Connected() && m_system->backend().IsPaused(m_voice); }

float AudioSource::time() const {
    return Connected() ? static_cast<float>(m_system->backend().Time(m_voice)) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (Connected()) m_system->backend().Seek(m_voice, seconds);
}

} // namespace engine
