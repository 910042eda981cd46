/*
 * Owns the backend and the clips by name, and tracks awake sources through raw pointers that it
 * does not own. InstallAudio picks the backend when it adds the system, falling back to the null
 * one when no device opens. Sources then attach in Awake, talk to the backend directly and detach
 * in OnDestroy, while AfterLateUpdate drives the backend with unscaled time. The playing queries
 * walk the sources and go by clip name.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {
    MW_ASSERT(m_backend, "AudioSystem needs a backend");
}

AudioSystem::~AudioSystem() {
    // Sources normally go before the systems; any left over must not reach a dead backend.
    for (AudioSource* s : m_sources) s->Disconnect();
}

std::unique_ptr<AudioBackend> AudioSystem::OpenDevice() {
    std::string why;
    if (auto device = OpenAlAudioBackend::Open(&why)) {
        Log::Debug("audio: playing through '{}'", device->deviceName());
        return device;
    }
    Log::Warning("audio: {}; the game runs on without sound", why);
    return std::make_unique<NullAudioBackend>();
}

void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
    MW_ASSERT(clip, "AddClip of a null clip");
    // The name is copied out before the clip is moved into the map. Replacing a clip does not
    // touch sources that hold the old one; they keep it through their own shared_ptr.
    std::string name = clip->name();
    m_clips.insert_or_assign(std::move(name), std::move(clip));
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioSystem::clipNames() const {
    std::vector<std::string> out;
    out.reserve(m_clips.size());
    for (auto& [name, c] : m_clips) out.push_back(name);
    return out;
}

bool AudioSystem::IsClipPlaying(std::string_view clipName) const {
    return std::any_of(m_sources.begin(), m_sources.end(), [&](const AudioSource* s) {
        return s->clip() && s->clip()->name() == clipName && s->isPlaying();
    });
}

std::vector<std::string> AudioSystem::playingClipNames() const {
    std::vector<std::string> out;
    // Paused sources are left out, and two sources playing the same clip give its name twice.
    for (const AudioSource* s : m_sources)
        if (s->clip() && s->isPlaying()) out.push_back(s->clip()->name());
    return out;
}

void AudioSystem::AfterLateUpdate(float /*dt*/, float unscaledDt) { m_backend->Advance(unscaledDt); }

void AudioSystem::Attach(AudioSource& source) { m_sources.push_back(&source); }

void AudioSystem::Detach(AudioSource& source) {
    // Erasing in place keeps the remaining sources in the order they woke.
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), &source), m_sources.end());
}

AudioSystem& InstallAudio(Engine& engine) {
    if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) return *existing;
    std::unique_ptr<AudioBackend> backend;
    if (engine.config().headless) backend = std::make_unique<NullAudioBackend>();
    else backend = AudioSystem::OpenDevice();
    return engine.AddSystem<AudioSystem>(std::move(backend));
}

} // namespace engine
