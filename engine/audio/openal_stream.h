#pragma once
// Plays a clip whose samples stay in its file (AudioClip::OpenWav) through one AL source: a few
// short AL buffers are queued on the source and each is refilled from the file once the device
// has played it (Update, once a frame). A looping stream reads on from the clip's start after
// its end, so the queue runs across the seam without a gap. The source's own looping flag stays
// off; pitch and volume are set on the source as for any other voice.
//
// Used by OpenAlAudioBackend only, with that backend's AL context current.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
struct OpenAlApi;

class OpenAlStream {
public:
    /// Frames per queued buffer: a quarter of a second.
    static constexpr double kBufferSeconds = 0.25;
    /// Buffers on the queue: one second of sound ahead of the play head at pitch 1.
    static constexpr int kBufferCount = 4;

    /// Takes over `source` (given no buffer) for `clip`, which must be a clip in its file.
    OpenAlStream(const OpenAlApi& al, unsigned source, std::shared_ptr<const AudioClip> clip,
                 bool loop);
    /// Stops the source and takes its buffers back.
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    /// From the clip's start, whatever the stream was doing.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    /// Moves the play head of a playing or paused stream (seconds, clamped to the last frame).
    void Seek(double seconds);
    void SetLoop(bool loop);

    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip; 0 when stopped.
    double Time() const;

    /// Refills what the device has played and restarts a source that ran dry; once a frame.
    void Update();

private:
    enum class State { Stopped, Playing, Paused };
    /// One queued buffer: which frames of the clip it holds.
    struct Segment {
        unsigned buffer;
        std::size_t first;
        std::size_t frames;
    };

    /// Empties the queue and fills it again from `frame`; plays when the stream is playing.
    void Restart(std::size_t frame);
    void UnqueueAll();
    /// Fills `buffer` with the next frames and queues it; false when there is nothing to read.
    bool QueueNext(unsigned buffer);
    void QueueFree();
    /// A one-pass stream whose last buffer the device has finished.
    bool Finished() const;
    int SourceState() const;

    const OpenAlApi& m_al;
    unsigned m_source;
    std::shared_ptr<const AudioClip> m_clip;
    bool m_loop;
    State m_state = State::Stopped;
    std::ifstream m_file;
    bool m_readFailed = false;
    std::size_t m_next = 0; ///< next frame to read from the clip
    std::deque<Segment> m_queued;
    std::vector<unsigned> m_free;
    std::vector<std::int16_t> m_scratch;
};

} // namespace engine
