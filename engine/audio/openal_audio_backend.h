#pragma once
// Sound on the machine's audio device through OpenAL Soft. Each voice is one non-spatial AL
// source; clips in memory are uploaded into AL buffers on first use and freed when no voice
// holds them, clips whose samples stay in their file are streamed from it (openal_stream.h).
// When the device runs out of sources, further voices are kept silently by a null backend so
// the game's view of what is playing stays right.
#include <memory>
#include <string>
#include <unordered_map>

#include <AL/alc.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_library.h"
#include "engine/audio/openal_stream.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    /// Opens the default output device; nullptr with the reason in `whyNot` when there is none.
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string* whyNot = nullptr);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    std::string_view name() const override { return "openal"; }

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

    /// The device's name as OpenAL reports it.
    const std::string& deviceName() const { return m_deviceName; }
    /// AL buffers currently held for clips in memory (one per clip in use).
    std::size_t bufferCount() const { return m_buffers.size(); }
    /// Voices streaming a clip from its file now.
    std::size_t streamCount() const;

    /// A device and its context, opened by Open() or by the caller (tests use a loopback
    /// device, which mixes only when asked to).
    struct Opened {
        ALCdevice* device;
        ALCcontext* context;
    };
    /// Takes ownership of an opened device and its context; Open() is the usual way.
    explicit OpenAlAudioBackend(Opened opened);

private:
    struct Buffer {
        std::shared_ptr<const AudioClip> clip; ///< keeps the key alive while the buffer lives
        unsigned id = 0;
        int users = 0;
    };
    struct Voice {
        unsigned source = 0; ///< 0: no AL source left, `shadow` stands in
        VoiceId shadow = 0;  ///< voice in m_overflow when source is 0
        const AudioClip* clip = nullptr;
        bool loop = false;
        std::unique_ptr<OpenAlStream> stream; ///< for a clip in its file, on a real source
    };

    void Bind() const;
    void CheckError(const char* what) const;
    const Voice& Get(VoiceId voice) const;
    Voice& Get(VoiceId voice);
    unsigned Acquire(const std::shared_ptr<const AudioClip>& clip);
    void Release(const AudioClip* clip);
    int State(const Voice& v) const;

    const OpenAlApi& m_al;
    ALCdevice* m_device;
    ALCcontext* m_context;
    std::string m_deviceName;
    std::unordered_map<const AudioClip*, Buffer> m_buffers;
    std::unordered_map<VoiceId, Voice> m_voices;
    NullAudioBackend m_overflow;
    VoiceId m_next = 1;
    mutable bool m_reportedError = false;
    bool m_reportedOverflow = false;
};

} // namespace engine
