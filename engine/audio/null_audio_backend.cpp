/*
 * Simulates playback by arithmetic alone. A voice is Stopped, Playing or Paused, with a position
 * in clip seconds; the calls change its state, and Advance moves playing voices on by elapsed
 * time. A Stopped voice has position 0, and a Playing one has a clip of at least one frame, which
 * Advance relies on when it reads the length.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/assert.h"

namespace engine {

// NaN fails the >= test and so falls to 0, as negative values do.
float ClampPitch(float pitch) { return pitch >= 0.f ? std::min(pitch, kMaxPitch) : 0.f; }
float ClampVolume(float volume) { return volume >= 0.f ? std::min(volume, 1.f) : 0.f; }

VoiceId NullAudioBackend::CreateVoice() {
    // Ids count up and are not reused, so a stale id fails the lookup in Find instead of reaching
    // a newer voice.
    const VoiceId id = m_next++;
    m_voices.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { m_voices.erase(voice); }

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    auto it = m_voices.find(voice);
    MW_ASSERT(it != m_voices.end(), "audio voice used after it was destroyed (or never made)");
    return &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = m_voices.find(voice);
    MW_ASSERT(it != m_voices.end(), "audio voice used after it was destroyed (or never made)");
    return &it->second;
}

void NullAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    Voice* v = Find(voice);
    v->state = State::Stopped;
    v->position = 0;
    v->clip = std::move(clip);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) { Find(voice)->volume = ClampVolume(volume); }
void NullAudioBackend::SetPitch(VoiceId voice, float pitch) { Find(voice)->pitch = ClampPitch(pitch); }
void NullAudioBackend::SetLoop(VoiceId voice, bool loop) { Find(voice)->loop = loop; }

void NullAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    v->position = 0;
    // A clip without frames has length 0, on which the fmod in Advance would give NaN, so it is
    // not started.
    v->state = v->clip && v->clip->frames() > 0 ? State::Playing : State::Stopped;
}

void NullAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    v->state = State::Stopped;
    v->position = 0;
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (v->state == State::Playing) v->state = State::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (v->state == State::Paused) v->state = State::Playing;
}

void NullAudioBackend::Seek(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (v->state == State::Stopped || !v->clip) return;
    const double length = v->clip->length();
    // The last frame is the furthest a play head can stand.
    const double last = length - 1.0 / v->clip->sampleRate();
    // In a 1 s clip at 8000 Hz the last frame is at 0.999875, so a seek to 5 lands there; negative
    // or NaN input goes to 0.
    v->position = seconds >= 0 ? std::min(seconds, std::max(0.0, last)) : 0.0;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice)->state == State::Playing; }
bool NullAudioBackend::IsPaused(VoiceId voice) const { return Find(voice)->state == State::Paused; }

double NullAudioBackend::Time(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v->state == State::Stopped ? 0.0 : v->position;
}

float NullAudioBackend::Volume(VoiceId voice) const { return Find(voice)->volume; }
float NullAudioBackend::Pitch(VoiceId voice) const { return Find(voice)->pitch; }

void NullAudioBackend::Advance(double seconds) {
    // The negated test also turns away NaN.
    if (!(seconds > 0)) return;
    for (auto& [id, v] : m_voices) {
        if (v.state != State::Playing) continue;
        const double length = v.clip->length();
        v.position += seconds * v.pitch;
        if (v.position < length) continue;
        if (v.loop) {
            // fmod keeps the overshoot and copes with a step longer than the clip: in a 2 s clip,
            // position 1.9 plus 0.1 s at pitch 2 gives 2.1 and wraps to 0.1, while 7 wraps to 1.
            v.position = std::fmod(v.position, length);
        } else {
            v.state = State::Stopped;
            v.position = 0;
        }
    }
}

} // namespace engine
