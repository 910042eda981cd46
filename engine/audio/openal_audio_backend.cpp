/*
 * Plays voices through OpenAL, one AL source per voice. Clips in memory are uploaded into a buffer
 * shared by the voices that use them and counted by Acquire and Release; clips left in their file
 * get an OpenAlStream per voice, which Advance updates. When the device gives no more sources, a
 * voice has source 0 and its calls go to a shadow voice in m_overflow, which keeps play state
 * without sound. Public calls that touch AL bind this backend's context first, and CheckError logs
 * the first AL error it meets.
 */
#include "engine/audio/openal_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string* whyNot) {
    auto fail = [&](std::string why) -> std::unique_ptr<OpenAlAudioBackend> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    std::string noLibrary;
    const OpenAlApi* al = LoadOpenAl(&noLibrary);
    if (!al) return fail(noLibrary);
    ALCdevice* device = al->alcOpenDevice(nullptr);
    if (!device) return fail("no audio output device could be opened");
    ALCcontext* context = al->alcCreateContext(device, nullptr);
    if (!context) {
        // No backend owns the device yet, so it is closed here; once one is made below, its
        // destructor closes both.
        al->alcCloseDevice(device);
        return fail("the audio device refused a context");
    }
    return std::make_unique<OpenAlAudioBackend>(Opened{device, context});
}

namespace {
const OpenAlApi& LoadedOpenAl() {
    const OpenAlApi* al = LoadOpenAl();
    MW_ASSERT(al, "an OpenAL device was opened without the OpenAL library");
    return *al;
}
} // namespace

OpenAlAudioBackend::OpenAlAudioBackend(Opened opened)
    : m_al(LoadedOpenAl()), m_device(opened.device), m_context(opened.context) {
    if (const ALCchar* n = m_al.alcGetString(m_device, ALC_DEVICE_SPECIFIER)) m_deviceName = n;
    Bind();
    m_al.alGetError();
}

// The order matters: streams go before the sources they play on, and sources before buffers, since
// AL refuses to delete a buffer still attached to a source. The context must stop being current
// before it is destroyed, and the device closes last.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    Bind();
    for (auto& [id, v] : m_voices) {
        if (!v.source) continue;
        v.stream.reset();
        m_al.alSourceStop(v.source);
        m_al.alSourcei(v.source, AL_BUFFER, 0);
        m_al.alDeleteSources(1, &v.source);
    }
    for (auto& [clip, b] : m_buffers)
        m_al.alDeleteBuffers(1, &b.id);
    if (m_al.alcGetCurrentContext() == m_context) m_al.alcMakeContextCurrent(nullptr);
    m_al.alcDestroyContext(m_context);
    m_al.alcCloseDevice(m_device);
}

// Several engines may live in one process (tests): the calls go to this backend's context.
void OpenAlAudioBackend::Bind() const {
    if (m_al.alcGetCurrentContext() != m_context) m_al.alcMakeContextCurrent(m_context);
}

void OpenAlAudioBackend::CheckError(const char* what) const {
    // Reading the error also clears it, so this runs even after the one report. AL holds an error
    // until it is read, so the name logged is that of the check that found it, which may come
    // after the call that raised it.
    const ALenum err = m_al.alGetError();
    if (err == AL_NO_ERROR || m_reportedError) return;
    m_reportedError = true; // once: a broken driver must not flood the log every frame
    Log::Warning("audio: OpenAL error 0x{:x} in {}", static_cast<unsigned>(err), what);
}

const OpenAlAudioBackend::Voice& OpenAlAudioBackend::Get(VoiceId voice) const {
    auto it = m_voices.find(voice);
    MW_ASSERT(it != m_voices.end(), "audio voice used after it was destroyed (or never made)");
    return it->second;
}

OpenAlAudioBackend::Voice& OpenAlAudioBackend::Get(VoiceId voice) {
    auto it = m_voices.find(voice);
    MW_ASSERT(it != m_voices.end(), "audio voice used after it was destroyed (or never made)");
    return it->second;
}

VoiceId OpenAlAudioBackend::CreateVoice() {
    Bind();
    Voice v;
    // Clears old errors first, since any error after alGenSources is taken to mean that no source
    // is left.
    m_al.alGetError();
    m_al.alGenSources(1, &v.source);
    if (m_al.alGetError() != AL_NO_ERROR) {
        v.source = 0;
        v.shadow = m_overflow.CreateVoice();
        if (!m_reportedOverflow) {
            m_reportedOverflow = true;
            Log::Warning("audio: the device has no more sources; further sounds stay silent");
        }
    } else {
        // Every sound is heard as if at the listener: the game has no positional audio.
        m_al.alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        m_al.alSource3f(v.source, AL_POSITION, 0.f, 0.f, 0.f);
        m_al.alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.f);
        CheckError("CreateVoice");
    }
    const VoiceId id = m_next++;
    m_voices.emplace(id, std::move(v));
    return id;
}

void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
    Bind();
    Voice& v = Get(voice);
    if (v.source) {
        v.stream.reset();
        m_al.alSourceStop(v.source);
        m_al.alSourcei(v.source, AL_BUFFER, 0);
        m_al.alDeleteSources(1, &v.source);
        CheckError("DestroyVoice");
    } else {
        m_overflow.DestroyVoice(v.shadow);
    }
    if (v.clip) Release(v.clip);
    m_voices.erase(voice);
}

// Each call adds one user and must be matched by one Release. The buffer entry holds the clip, so
// the raw pointer used as key stays valid while the entry exists.
unsigned OpenAlAudioBackend::Acquire(const std::shared_ptr<const AudioClip>& clip) {
    MW_ASSERT(!clip->inFile(), "only clips in memory are uploaded whole");
    auto it = m_buffers.find(clip.get());
    if (it == m_buffers.end()) {
        Buffer b;
        b.clip = clip;
        m_al.alGenBuffers(1, &b.id);
        const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400
        // bytes.
        m_al.alBufferData(b.id, format, clip->samples().data(),
                          static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)),
                          clip->sampleRate());
        CheckError("upload of a clip");
        it = m_buffers.emplace(clip.get(), std::move(b)).first;
    }
    ++it->second.users;
    return it->second.id;
}

void OpenAlAudioBackend::Release(const AudioClip* clip) {
    auto it = m_buffers.find(clip);
    // A streamed clip has no entry here, so nothing happens for it. With two voices on one
    // buffered clip, the first Release leaves a count of 1 and returns; the second reaches 0 and
    // deletes the buffer.
    if (it == m_buffers.end() || --it->second.users > 0) return;
    m_al.alDeleteBuffers(1, &it->second.id);
    CheckError("release of a clip");
    m_buffers.erase(it);
}

void OpenAlAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) {
        m_overflow.SetClip(v.shadow, clip);
    } else {
        v.stream.reset();
        // AL rejects a change of buffer on a playing or paused source, so it is stopped first.
        m_al.alSourceStop(v.source);
        m_al.alSourcei(v.source, AL_BUFFER, 0);
    }
    const AudioClip* old = v.clip;
    v.clip = nullptr;
    // Empty clips are treated as no clip: AL cannot hold a zero-length buffer reliably.
    if (clip && clip->frames() > 0) {
        v.clip = clip.get();
        if (clip->inFile()) {
            if (v.source) v.stream = std::make_unique<OpenAlStream>(m_al, v.source, clip, v.loop);
        } else if (v.source) {
            m_al.alSourcei(v.source, AL_BUFFER, static_cast<ALint>(Acquire(clip)));
        } else {
            // A voice without a source still counts as a user, so that the Release in a later
            // SetClip or DestroyVoice has its match.
            Acquire(clip);
        }
    }
    // A stream turns the source's own looping off; a buffered clip loops by it again.
    if (v.source && !v.stream) m_al.alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // Released only after the new clip is acquired: setting the same clip again moves its count
    // from 1 to 2 and back to 1, where the other order would delete the buffer and upload it anew.
    if (old) Release(old);
    CheckError("SetClip");
}

void OpenAlAudioBackend::SetVolume(VoiceId voice, float volume) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) return m_overflow.SetVolume(v.shadow, volume);
    m_al.alSourcef(v.source, AL_GAIN, ClampVolume(volume));
    CheckError("SetVolume");
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) return m_overflow.SetPitch(v.shadow, pitch);
    m_al.alSourcef(v.source, AL_PITCH, ClampPitch(pitch));
    CheckError("SetPitch");
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    Bind();
    Voice& v = Get(voice);
    // Kept whatever the voice plays through, because SetClip reads it when it sets up the next
    // clip.
    v.loop = loop;
    if (!v.source) return m_overflow.SetLoop(v.shadow, loop);
    if (v.stream) return v.stream->SetLoop(loop);
    m_al.alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    CheckError("SetLoop");
}

void OpenAlAudioBackend::Play(VoiceId voice) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) return m_overflow.Play(v.shadow);
    if (!v.clip) return;
    if (v.stream) {
        v.stream->Play();
        return CheckError("Play");
    }
    // Play on a paused source would resume it; stopping first always starts from the top.
    m_al.alSourceStop(v.source);
    m_al.alSourcePlay(v.source);
    CheckError("Play");
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) return m_overflow.Stop(v.shadow);
    if (v.stream) return v.stream->Stop();
    m_al.alSourceStop(v.source);
    CheckError("Stop");
}

void OpenAlAudioBackend::Pause(VoiceId voice) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) return m_overflow.Pause(v.shadow);
    if (v.stream) return v.stream->Pause();
    if (State(v) == AL_PLAYING) m_al.alSourcePause(v.source);
    CheckError("Pause");
}

void OpenAlAudioBackend::Resume(VoiceId voice) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) return m_overflow.Resume(v.shadow);
    if (v.stream) {
        v.stream->Resume();
        return CheckError("Resume");
    }
    // alSourcePlay would start a stopped source from the top, so only a paused one is let through.
    if (State(v) == AL_PAUSED) m_al.alSourcePlay(v.source);
    CheckError("Resume");
}

void OpenAlAudioBackend::Seek(VoiceId voice, double seconds) {
    Bind();
    Voice& v = Get(voice);
    if (!v.source) return m_overflow.Seek(v.shadow, seconds);
    if (v.stream) {
        v.stream->Seek(seconds);
        return CheckError("Seek");
    }
    const int state = State(v);
    // AL remembers an offset set on a stopped source and uses it at the next play, so a seek while
    // stopped is dropped here.
    if (!v.clip || (state != AL_PLAYING && state != AL_PAUSED)) return;
    const double last = std::max(0.0, v.clip->length() - 1.0 / v.clip->sampleRate());
    // An offset past the end is an AL error, so the target is held to the last frame: 1.999 for a
    // 2 s clip at 1000 Hz.
    m_al.alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(std::clamp(seconds, 0.0, last)));
    CheckError("Seek");
}

int OpenAlAudioBackend::State(const Voice& v) const {
    // Reads as stopped if the query fails and leaves the variable alone. A source that has not
    // played yet gives AL_INITIAL, which the callers treat like stopped.
    ALint state = AL_STOPPED;
    m_al.alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
}

bool OpenAlAudioBackend::IsPlaying(VoiceId voice) const {
    Bind();
    const Voice& v = Get(voice);
    if (!v.source) return m_overflow.IsPlaying(v.shadow);
    if (v.stream) return v.stream->IsPlaying();
    return State(v) == AL_PLAYING;
}

bool OpenAlAudioBackend::IsPaused(VoiceId voice) const {
    Bind();
    const Voice& v = Get(voice);
    if (!v.source) return m_overflow.IsPaused(v.shadow);
    if (v.stream) return v.stream->IsPaused();
    return State(v) == AL_PAUSED;
}

double OpenAlAudioBackend::Time(VoiceId voice) const {
    Bind();
    const Voice& v = Get(voice);
    if (!v.source) return m_overflow.Time(v.shadow);
    if (v.stream) return v.stream->Time();
    const int state = State(v);
    if (state != AL_PLAYING && state != AL_PAUSED) return 0.0;
    ALfloat offset = 0.f;
    m_al.alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
    return offset;
}

void OpenAlAudioBackend::Advance(double seconds) {
    // Real sources run on the device's own clock, so the elapsed seconds go only to the shadow
    // voices, which would otherwise never reach their end.
    m_overflow.Advance(seconds);
    Bind();
    for (auto& [id, v] : m_voices)
        if (v.stream) v.stream->Update();
    CheckError("streaming");
}

// A voice without an AL source is not counted even when its clip is in a file, since SetClip gives
// it no stream.
std::size_t OpenAlAudioBackend::streamCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_voices.begin(), m_voices.end(),
                      [](const auto& kv) { return kv.second.stream != nullptr; }));
}

} // namespace engine
