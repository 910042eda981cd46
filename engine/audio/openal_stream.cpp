/*
 * Moves a clip's samples from its file to one AL source through a small ring of buffers. Each
 * buffer id is either in m_free or in m_queued, whose order mirrors the source's own queue;
 * QueueNext fills a free one and Update takes played ones back. m_state holds what the caller
 * asked for, while SourceState tells what the device is doing, and the two differ when the source
 * runs dry or plays out. Play and Seek go through Restart, which rebuilds the queue from a given
 * frame.
 */
#include "engine/audio/openal_stream.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/openal_library.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

OpenAlStream::OpenAlStream(const OpenAlApi& al, unsigned source,
                           std::shared_ptr<const AudioClip> clip, bool loop)
    : m_al(al), m_source(source), m_clip(std::move(clip)), m_loop(loop) {
    MW_ASSERT(m_clip && m_clip->inFile(), "OpenAlStream needs a clip whose samples are in a file");
    m_free.resize(kBufferCount);
    m_al.alGenBuffers(kBufferCount, m_free.data());
    // The queue does the looping; AL's own flag would replay the queued buffers instead.
    m_al.alSourcei(m_source, AL_LOOPING, AL_FALSE);
    // At 44100 Hz this gives 11025 frames, so a stereo clip needs 22050 samples of scratch. The
    // minimum of one frame keeps the buffer from being empty at very low rates.
    const auto frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(kBufferSeconds * m_clip->sampleRate()));
    m_scratch.resize(frames * static_cast<std::size_t>(m_clip->channels()));
    m_file.open(m_clip->file(), std::ios::binary);
    if (!m_file) {
        m_readFailed = true;
        Log::Error("sound '{}': cannot open {}", m_clip->name(), m_clip->file().string());
    }
}

OpenAlStream::~OpenAlStream() {
    // AL refuses to delete a buffer that is still attached to a source, so the queue is emptied
    // first; after that m_free holds every id generated in the constructor.
    UnqueueAll();
    m_al.alDeleteBuffers(static_cast<ALsizei>(m_free.size()), m_free.data());
}

int OpenAlStream::SourceState() const {
    ALint state = AL_STOPPED;
    m_al.alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state;
}

void OpenAlStream::UnqueueAll() {
    // Rewound (not merely stopped), buffers queued next count as unplayed.
    m_al.alSourceRewind(m_source);
    // Setting buffer 0 detaches the whole queue, played or not. AL allows it only on a source that
    // is neither playing nor paused, hence the rewind before it.
    m_al.alSourcei(m_source, AL_BUFFER, 0);
    for (const Segment& s : m_queued)
        m_free.push_back(s.buffer);
    m_queued.clear();
}

bool OpenAlStream::QueueNext(unsigned buffer) {
    const std::size_t total = m_clip->frames();
    if (m_readFailed || total == 0) return false;
    // Wrapping happens only here, when the next read is due, so a buffer never spans the seam: the
    // last one of a pass is just shorter. With 30000 frames at 44100 Hz the reads are 11025, 11025
    // and 7950 frames, then 11025 again from frame 0.
    if (m_next >= total) {
        if (!m_loop) return false;
        m_next = 0;
    }
    const auto channels = static_cast<std::size_t>(m_clip->channels());
    const std::size_t frameBytes = channels * sizeof(std::int16_t);
    const std::size_t want = std::min(m_scratch.size() / channels, total - m_next);
    // A short read leaves the fail bit set, and seekg would then do nothing.
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(m_clip->dataOffset() + m_next * frameBytes));
    m_file.read(reinterpret_cast<char*>(m_scratch.data()),
                static_cast<std::streamsize>(want * frameBytes));
    // The division drops a frame that was only partly read: 10 bytes of a stereo clip, at 4 bytes
    // a frame, count as 2 frames.
    const std::size_t got = static_cast<std::size_t>(m_file.gcount()) / frameBytes;
    if (got < want) {
        // The file changed under us: the sound ends where its samples do.
        m_readFailed = true;
        Log::Warning("sound '{}': cannot read its samples from {}; it stops there", m_clip->name(),
                     m_clip->file().string());
        if (got == 0) return false;
    }
    m_al.alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                      m_scratch.data(), static_cast<ALsizei>(got * frameBytes),
                      m_clip->sampleRate());
    m_al.alSourceQueueBuffers(m_source, 1, &buffer);
    // The segment records where the buffer's frames lie in the clip, which Time needs to turn a
    // queue offset into a clip position.
    m_queued.push_back({buffer, m_next, got});
    m_next += got;
    return true;
}

void OpenAlStream::QueueFree() {
    // The id leaves m_free only once QueueNext has queued it, so a buffer that could not be filled
    // stays available.
    while (!m_free.empty() && QueueNext(m_free.back()))
        m_free.pop_back();
}

void OpenAlStream::Restart(std::size_t frame) {
    UnqueueAll();
    m_next = frame;
    QueueFree();
    // A paused stream gets its new queue but stays silent.
    if (m_state == State::Playing && !m_queued.empty()) m_al.alSourcePlay(m_source);
}

bool OpenAlStream::Finished() const {
    if (m_state != State::Playing) return false;
    // A source that stopped while frames remain to be read has only run dry, and a looping stream
    // always has more unless reading failed. Neither counts as finished.
    const bool allRead = m_readFailed || (!m_loop && m_next >= m_clip->frames());
    if (!allRead) return false;
    const int state = SourceState();
    return state != AL_PLAYING && state != AL_PAUSED;
}

void OpenAlStream::Play() {
    // Forgets an earlier short read so that the file is tried again; a file that never opened
    // stays failed.
    m_readFailed = !m_file.is_open();
    // Set before Restart, which starts the source only in the Playing state.
    m_state = State::Playing;
    Restart(0);
}

void OpenAlStream::Stop() {
    UnqueueAll();
    m_state = State::Stopped;
}

void OpenAlStream::Pause() {
    // A stream that has played out must not become Paused, because Finished is true only in the
    // Playing state and would no longer report its end.
    if (m_state != State::Playing || Finished()) return;
    m_al.alSourcePause(m_source);
    m_state = State::Paused;
}

void OpenAlStream::Resume() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    if (SourceState() == AL_PAUSED)
        m_al.alSourcePlay(m_source);
    else
        Update(); // paused after a seek, or after running dry: starts what is queued
}

void OpenAlStream::Seek(double seconds) {
    // The check for an empty clip also keeps the unsigned frames() - 1 below from wrapping round.
    if (m_state == State::Stopped || Finished() || m_clip->frames() == 0) return;
    const double frame =
        std::clamp(seconds * m_clip->sampleRate(), 0.0, static_cast<double>(m_clip->frames() - 1));
    Restart(static_cast<std::size_t>(frame));
}

void OpenAlStream::SetLoop(bool loop) {
    if (loop == m_loop) return;
    m_loop = loop;
    // Turning looping on needs no requeue: the next QueueNext that reaches the end goes back to
    // frame 0.
    if (loop || m_state == State::Stopped || m_queued.empty()) return;
    // The queue may already hold the start of the next pass: requeue this pass's rest only.
    const bool wrapped = m_next < m_queued.front().first ||
                         std::any_of(m_queued.begin(), m_queued.end(), [&](const Segment& s) {
                             return s.first < m_queued.front().first;
                         });
    if (!wrapped) return;
    const double now = Time();
    Restart(static_cast<std::size_t>(now * m_clip->sampleRate()));
}

bool OpenAlStream::IsPlaying() const {
    return m_state == State::Playing && !Finished();
}

bool OpenAlStream::IsPaused() const {
    return m_state == State::Paused;
}

double OpenAlStream::Time() const {
    if (m_state == State::Stopped || Finished() || m_queued.empty()) return 0.0;
    const double rate = m_clip->sampleRate();
    const int state = SourceState();
    if (m_state == State::Playing &&
        state == AL_STOPPED) // ran dry: the head waits at the data's end
        return static_cast<double>(m_next % std::max<std::size_t>(1, m_clip->frames())) / rate;
    ALint offset = 0;
    m_al.alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the head of the queue, buffers already played but not yet
    // unqueued included.
    auto left = static_cast<std::size_t>(std::max(0, offset));
    // Walks the queue to the segment holding the offset. With segments starting at 11025 (11025
    // frames) and 22050 (7950 frames), offset 12000 leaves 975 in the second: frame 23025, about
    // 0.52 s at 44100 Hz.
    for (const Segment& s : m_queued) {
        if (left < s.frames) return static_cast<double>(s.first + left) / rate;
        left -= s.frames;
    }
    const Segment& last = m_queued.back();
    return static_cast<double>(last.first + last.frames) / rate;
}

void OpenAlStream::Update() {
    if (m_state == State::Stopped) return;
    if (Finished()) {
        Stop();
        return;
    }
    ALint processed = 0;
    m_al.alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    // AL hands buffers back in the order they were queued, so the front segment is the one that
    // describes the returned buffer.
    for (; processed > 0 && !m_queued.empty(); --processed) {
        ALuint buffer = 0;
        m_al.alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_free.push_back(buffer);
        m_queued.pop_front();
    }
    // Refilling comes before the restart below, so that a dry source has new data to play.
    QueueFree();
    // A source that ran dry (a long frame) stopped by itself: go on where the data left off.
    if (m_state == State::Playing && SourceState() != AL_PLAYING && !m_queued.empty())
        m_al.alSourcePlay(m_source);
}

} // namespace engine
