#include "engine/audio/audio_clip.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

static_assert(std::endian::native == std::endian::little,
              "the WAV codec copies samples as they lie in memory");

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
};

} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate,
                     std::vector<std::int16_t> samples)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate),
      m_samples(std::move(samples)) {
    MW_ASSERT(channels == 1 || channels == 2, "AudioClip needs 1 or 2 channels");
    MW_ASSERT(sampleRate > 0, "AudioClip needs a positive sample rate");
    MW_ASSERT(m_samples.size() % static_cast<std::size_t>(channels) == 0,
              "AudioClip samples are not a whole number of frames");
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint16_t>(m_channels));
    Put32(out, static_cast<std::uint32_t>(m_sampleRate));
    Put32(out, static_cast<std::uint32_t>(m_sampleRate * m_channels * 2));
    Put16(out, static_cast<std::uint16_t>(m_channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    const std::size_t at = out.size();
    out.resize(at + dataBytes);
    if (dataBytes) std::memcpy(out.data() + at, m_samples.data(), dataBytes);
    return out;
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name,
                                                    std::span<const std::uint8_t> bytes) {
    auto fail = [&](const char* why) -> std::shared_ptr<const AudioClip> {
        Log::Error("sound '{}': {}", name, why);
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    std::optional<Format> format;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t size = Read32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return fail("broken format chunk");
            Format f;
            std::uint16_t tag = Read16(chunk + 8);
            f.channels = Read16(chunk + 10);
            f.sampleRate = Read32(chunk + 12);
            f.bits = Read16(chunk + 22);
            if (tag == kFormatExtensible && size >= 40) tag = Read16(chunk + 32);
            if (tag != kFormatPcm) return fail("only PCM WAV files are supported");
            if (f.channels != 1 && f.channels != 2) return fail("only mono or stereo is supported");
            if (f.bits != 16) return fail("only 16-bit samples are supported");
            if (f.sampleRate == 0 || f.sampleRate > 384000) return fail("bad sample rate");
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return fail("data chunk before the format chunk");
            std::size_t dataBytes = size;
            if (dataBytes > available) {
                // Streaming writers leave the size open; take the whole frames that are there.
                Log::Warning("sound '{}': data chunk runs past the end of the file; using {} bytes",
                             name, available);
                dataBytes = available;
            }
            const std::size_t frameBytes = std::size_t(format->channels) * 2;
            const std::size_t count = dataBytes / frameBytes * format->channels;
            std::vector<std::int16_t> samples(count);
            if (count) std::memcpy(samples.data(), chunk + 8, count * 2);
            return std::make_shared<const AudioClip>(std::move(name), format->channels,
                                                     static_cast<int>(format->sampleRate),
                                                     std::move(samples));
        }
        if (size > available) break;
        pos = body + size + (size & 1u); // chunks are padded to an even length
    }
    return fail(format ? "no data chunk" : "no format chunk");
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(std::string name,
                                                    const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("sound '{}': cannot open {}", name, path.string());
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        Log::Error("sound '{}': cannot read {}", name, path.string());
        return nullptr;
    }
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::Error("sound '{}': cannot read {}", name, path.string());
        return nullptr;
    }
    return FromWav(std::move(name), bytes);
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
    const std::vector<std::uint8_t> bytes = ToWav();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        Log::Error("sound '{}': cannot write {}", m_name, path.string());
        return false;
    }
    return true;
}

} // namespace engine
