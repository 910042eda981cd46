/*
 * Converts between 16-bit PCM WAV data and AudioClip objects. FindSamples walks the chunks through
 * a read callback, so one parser serves both a memory image and an open file. FromWav and LoadWav
 * then copy the samples into the clip, whereas OpenWav stores just the path, the data offset and
 * the frame count. ToWav builds a complete image from samples in memory, and SaveWav writes that
 * image out. Loading problems are logged and give a null pointer.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

static_assert(std::endian::native == std::endian::little,
              "the WAV codec copies samples as they lie in memory");

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembled byte by byte, so p needs no alignment; the casts come before the shifts to keep the
// top byte out of a signed int. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters, so the string's terminator is not written.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
};

/// Where the samples of a WAV image lie.
struct WavLayout {
    Format format;
    // Counted from the start of the whole image, not from the start of a chunk.
    std::uint64_t dataOffset = 0;
    // A frame is one sample for each channel, so 4000 bytes of 16-bit stereo are 1000 frames.
    std::size_t frames = 0;
};

/// Walks the chunks of a RIFF/WAVE image of `total` bytes without touching its samples;
/// `read(offset, out, n)` copies n bytes of the image (false when it cannot). Logs why and
/// returns nothing when the image is not a WAV we play.
template <class Read>
std::optional<WavLayout> FindSamples(const std::string& name, std::uint64_t total, Read&& read) {
    auto fail = [&](const char* why) -> std::optional<WavLayout> {
        Log::Error("sound '{}': {}", name, why);
        return std::nullopt;
    };
    std::uint8_t head[12];
    // The length is tested first, so a short image is rejected before anything is read. The size
    // field in bytes 4 to 7 is ignored; `total` alone bounds the walk.
    if (total < 12 || !read(0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    std::optional<Format> format;
    std::uint64_t pos = 12;
    // Fewer than 8 remaining bytes cannot hold a chunk header. The condition also keeps total -
    // body from wrapping below zero.
    while (pos + 8 <= total) {
        std::uint8_t chunk[8];
        if (!read(pos, chunk, 8)) return fail("cannot read a chunk header");
        const std::uint32_t size = Read32(chunk + 4);
        const std::uint64_t body = pos + 8;
        const std::uint64_t available = total - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return fail("broken format chunk");
            // Up to 40 bytes are read, enough for the extensible layout; longer format chunks are
            // cut off here but still skipped by their full size below.
            std::uint8_t f[40] = {};
            if (!read(body, f, std::min<std::size_t>(size, sizeof f)))
                return fail("cannot read the format chunk");
            Format parsed;
            std::uint16_t tag = Read16(f);
            parsed.channels = Read16(f + 2);
            parsed.sampleRate = Read32(f + 4);
            parsed.bits = Read16(f + 14);
            // In an extensible header the real format code is at the start of the sub-format
            // field, at byte 24, and that field exists only when the chunk has at least 40 bytes.
            if (tag == kFormatExtensible && size >= 40) tag = Read16(f + 24);
            if (tag != kFormatPcm) return fail("only PCM WAV files are supported");
            if (parsed.channels != 1 && parsed.channels != 2)
                return fail("only mono or stereo is supported");
            // The frame size below and the sample vectors both assume two bytes per sample, so
            // other depths must stop here.
            if (parsed.bits != 16) return fail("only 16-bit samples are supported");
            if (parsed.sampleRate == 0 || parsed.sampleRate > 384000)
                return fail("bad sample rate");
            format = parsed;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The channel count is needed to turn bytes into frames, so the format has to come
            // first.
            if (!format) return fail("data chunk before the format chunk");
            std::uint64_t dataBytes = size;
            if (dataBytes > available) {
                // Streaming writers leave the size open; take the whole frames that are there.
                Log::Warning("sound '{}': data chunk runs past the end of the file; using {} bytes",
                             name, available);
                dataBytes = available;
            }
            const std::uint64_t frameBytes = std::uint64_t{format->channels} * 2;
            // Integer division drops a trailing partial frame: 4003 bytes of stereo give 1000
            // frames. The walk ends at the first data chunk, and later chunks are not looked at.
            return WavLayout{*format, body, static_cast<std::size_t>(dataBytes / frameBytes)};
        }
        // Any other chunk that overruns the image leaves nothing to continue from, so the walk
        // ends in the error below. Otherwise a body at 20 with size 5 puts the next header at 26.
        if (size > available) break;
        pos = body + size + (size & 1u); // chunks are padded to an even length
    }
    return fail(format ? "no data chunk" : "no format chunk");
}

/// A file opened for reading at given offsets; closed with the object. Plain descriptors and
/// pread: a start-up reads 33 headers, and a buffered stream would read 8 KB for each.
class ReadOnlyFile {
public:
    // A failed open leaves a negative descriptor rather than throwing, so callers test isOpen
    // before using the file.
    explicit ReadOnlyFile(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    /// Bytes in the file, or a negative number when it cannot say.
    std::int64_t size() const {
        struct stat st;
        return ::fstat(m_fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
    }
    /// Exactly `n` bytes from `at`; false when the file has fewer or cannot be read.
    bool Read(std::uint64_t at, void* to, std::size_t n) const {
        auto* out = static_cast<char*>(to);
        // pread may deliver fewer bytes than asked, so the loop continues from where it stopped.
        // Each call names its own offset, so reads do not depend on a shared file position.
        while (n > 0) {
            const ssize_t got = ::pread(m_fd, out, n, static_cast<off_t>(at));
            // A signal that interrupts the call is no failure; the same read is tried again.
            if (got < 0 && errno == EINTR) continue;
            // Zero means the end of the file came before n bytes were read, which counts as
            // failure just like an error.
            if (got <= 0) return false;
            out += got;
            at += static_cast<std::uint64_t>(got);
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int m_fd;
};

/// Opens `path` and finds its samples; logs why not and returns nothing when it cannot.
std::optional<WavLayout> OpenAndFindSamples(const std::string& name,
                                            const std::filesystem::path& path,
                                            const ReadOnlyFile& file) {
    if (!file.isOpen()) {
        Log::Error("sound '{}': cannot open {}", name, path.string());
        return std::nullopt;
    }
    const std::int64_t size = file.size();
    if (size < 0) {
        Log::Error("sound '{}': cannot read {}", name, path.string());
        return std::nullopt;
    }
    // The parser reaches the file only through this callback and only during the call, so the
    // reference to `file` does not outlive it.
    return FindSamples(
        name, static_cast<std::uint64_t>(size),
        [&](std::uint64_t at, void* to, std::size_t n) { return file.Read(at, to, n); });
}

} // namespace

// m_frames is computed from m_samples after the move, so m_samples must be declared before it in
// the class. The channel guard avoids dividing by zero, because initialisers run before the
// asserts in the body.
AudioClip::AudioClip(std::string name, int channels, int sampleRate,
                     std::vector<std::int16_t> samples)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate),
      m_samples(std::move(samples)),
      m_frames(m_samples.size() / static_cast<std::size_t>(channels > 0 ? channels : 1)) {
    MW_ASSERT(channels == 1 || channels == 2, "AudioClip needs 1 or 2 channels");
    MW_ASSERT(sampleRate > 0, "AudioClip needs a positive sample rate");
    MW_ASSERT(m_samples.size() % static_cast<std::size_t>(channels) == 0,
              "AudioClip samples are not a whole number of frames");
}

// For a clip that leaves its samples on disk: the frame count is passed in because there is no
// sample vector to derive it from, and dataOffset holds only while the file stays unchanged.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::size_t frames,
                     std::filesystem::path file, std::uint64_t dataOffset)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate), m_frames(frames),
      m_file(std::move(file)), m_dataOffset(dataOffset) {
    MW_ASSERT(channels == 1 || channels == 2, "AudioClip needs 1 or 2 channels");
    MW_ASSERT(sampleRate > 0, "AudioClip needs a positive sample rate");
    MW_ASSERT(!m_file.empty(), "AudioClip in a file needs the file's path");
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    MW_ASSERT(!inFile(), "AudioClip::ToWav of a clip whose samples stay in its file");
    const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    std::vector<std::uint8_t> out;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 8 + 16 for the format chunk, and 8 for the
    // data chunk's header.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size, hence 44 - 8 = 36 plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint16_t>(m_channels));
    Put32(out, static_cast<std::uint32_t>(m_sampleRate));
    // Bytes per second; 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, static_cast<std::uint32_t>(m_sampleRate * m_channels * 2));
    // Bytes per frame: 2 for mono, 4 for stereo.
    Put16(out, static_cast<std::uint16_t>(m_channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    const std::size_t at = out.size();
    out.resize(at + dataBytes);
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (dataBytes) std::memcpy(out.data() + at, m_samples.data(), dataBytes);
    return out;
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name,
                                                    std::span<const std::uint8_t> bytes) {
    auto read = [&](std::uint64_t at, void* to, std::size_t n) {
        if (at + n > bytes.size()) return false;
        std::memcpy(to, bytes.data() + at, n);
        return true;
    };
    const std::optional<WavLayout> layout = FindSamples(name, bytes.size(), read);
    if (!layout) return nullptr;
    // The frame count was already limited to bytes that lie inside the image, so the copy below
    // stays within `bytes`.
    std::vector<std::int16_t> samples(layout->frames * layout->format.channels);
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data() + layout->dataOffset, samples.size() * 2);
    return std::make_shared<const AudioClip>(std::move(name), layout->format.channels,
                                             static_cast<int>(layout->format.sampleRate),
                                             std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(std::string name,
                                                    const std::filesystem::path& path) {
    // One descriptor serves both the header walk and the sample read, so both see the same file
    // even if the path is replaced in between.
    const ReadOnlyFile file(path);
    const std::optional<WavLayout> layout = OpenAndFindSamples(name, path, file);
    if (!layout) return nullptr;
    std::vector<std::int16_t> samples(layout->frames * layout->format.channels);
    if (!file.Read(layout->dataOffset, samples.data(), samples.size() * 2)) {
        Log::Error("sound '{}': cannot read {}", name, path.string());
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), layout->format.channels,
                                             static_cast<int>(layout->format.sampleRate),
                                             std::move(samples));
}

// Reads only chunk headers and the format, whatever the length of the sound. The descriptor is
// closed on return, so getting at the samples later means opening the path again.
std::shared_ptr<const AudioClip> AudioClip::OpenWav(std::string name,
                                                    const std::filesystem::path& path) {
    const ReadOnlyFile file(path);
    const std::optional<WavLayout> layout = OpenAndFindSamples(name, path, file);
    if (!layout) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), layout->format.channels,
                                             static_cast<int>(layout->format.sampleRate),
                                             layout->frames, path, layout->dataOffset);
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
    const std::vector<std::uint8_t> bytes = ToWav();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails late, as on a full disk, shows in
    // the stream state tested next. That one test also covers a failed open.
    out.close();
    if (!out) {
        Log::Error("sound '{}': cannot write {}", m_name, path.string());
        return false;
    }
    return true;
}

} // namespace engine
