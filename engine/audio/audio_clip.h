#pragma once
// A sound held in memory as 16-bit PCM, mono or stereo, made from a WAV file or generated.
// Clips are immutable once made and shared by every source that plays them.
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

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    /// Frames per second.
    int sampleRate() const { return m_sampleRate; }
    /// Interleaved samples, channels() per frame.
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    std::size_t frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    /// Seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / m_sampleRate; }

    /// The clip as a RIFF/WAVE file (PCM, 16-bit little-endian).
    std::vector<std::uint8_t> ToWav() const;
    /// Parses a RIFF/WAVE file of 16-bit PCM, mono or stereo. On malformed or unsupported
    /// input it logs an error naming `name` and returns nullptr.
    static std::shared_ptr<const AudioClip> FromWav(std::string name,
                                                    std::span<const std::uint8_t> bytes);
    /// Reads and parses a WAV file; nullptr (and an error line) when it cannot.
    static std::shared_ptr<const AudioClip> LoadWav(std::string name,
                                                    const std::filesystem::path& path);
    /// Writes ToWav() to `path`; false (and an error line) on failure.
    bool SaveWav(const std::filesystem::path& path) const;

private:
    std::string m_name;
    int m_channels;
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
};

} // namespace engine
