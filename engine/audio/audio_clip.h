#pragma once
// A sound as 16-bit PCM, mono or stereo, made from a WAV file or generated. Clips are immutable
// once made and shared by every source that plays them.
//
// A clip either holds its samples in memory (effects, anything generated) or leaves them in its
// WAV file (OpenWav): then it knows only its format, its length and where the samples lie. A
// device backend streams such a clip from the file as it plays (long music); the null backend
// needs nothing but the length, so a headless run reads no samples at all.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// `samples` are interleaved frames; channels is 1 or 2, sampleRate > 0.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    /// A clip of `frames` frames that stay in `file`, as interleaved 16-bit little-endian PCM
    /// from byte `dataOffset` on.
    AudioClip(std::string name, int channels, int sampleRate, std::size_t frames,
              std::filesystem::path file, std::uint64_t dataOffset);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    /// Frames per second.
    int sampleRate() const { return m_sampleRate; }
    /// Interleaved samples, channels() per frame; empty for a clip whose samples are in its file.
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    std::size_t frames() const { return m_frames; }
    /// Seconds at pitch 1.
    double length() const { return static_cast<double>(m_frames) / m_sampleRate; }

    /// True when the samples stay in file() (OpenWav) rather than in samples().
    bool inFile() const { return !m_file.empty(); }
    const std::filesystem::path& file() const { return m_file; }
    /// Byte offset of the first sample in file().
    std::uint64_t dataOffset() const { return m_dataOffset; }

    /// The clip as a RIFF/WAVE file (PCM, 16-bit little-endian). Only for clips in memory.
    std::vector<std::uint8_t> ToWav() const;
    /// Parses a RIFF/WAVE file of 16-bit PCM, mono or stereo. On malformed or unsupported
    /// input it logs an error naming `name` and returns nullptr.
    static std::shared_ptr<const AudioClip> FromWav(std::string name,
                                                    std::span<const std::uint8_t> bytes);
    /// Reads a WAV file's samples straight into the clip; nullptr (and an error line) when it
    /// cannot.
    static std::shared_ptr<const AudioClip> LoadWav(std::string name,
                                                    const std::filesystem::path& path);
    /// Reads only a WAV file's header: a clip whose samples stay in the file. nullptr (and an
    /// error line) when the file cannot be read or is not a WAV file we play.
    static std::shared_ptr<const AudioClip> OpenWav(std::string name,
                                                    const std::filesystem::path& path);
    /// Writes ToWav() to `path`; false (and an error line) on failure.
    bool SaveWav(const std::filesystem::path& path) const;

private:
    std::string m_name;
    int m_channels;
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
    std::size_t m_frames;
    std::filesystem::path m_file;
    std::uint64_t m_dataOffset = 0;
};

} // namespace engine
