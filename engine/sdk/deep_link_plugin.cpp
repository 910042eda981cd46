#include "engine/sdk/deep_link_plugin.h"

#include <utility>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::string_view kScheme = "motoway";
constexpr std::string_view kEllipsis = "…";

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// Length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0 when the bytes there are not
// one: overlong forms, surrogates and code points above U+10FFFF all count as malformed
// (Unicode's table of well-formed byte sequences).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    std::size_t length = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;  // overlong below U+0800
        if (lead == 0xED) secondHigh = 0x9F; // U+D800..U+DFFF are surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;  // overlong below U+10000
        if (lead == 0xF4) secondHigh = 0x8F; // above U+10FFFF
    } else {
        return 0; // a continuation byte, C0/C1 (always overlong) or F5..FF
    }
    if (!InRange(byte(1), secondLow, secondHigh)) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!InRange(byte(i), 0x80, 0xBF)) return 0;
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// C1 controls (U+0080..U+009F, encoded C2 80..C2 9F) are read by some terminals as escape
// sequences, so a log line shows them escaped too.
bool IsC1Control(std::string_view sequence) {
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
           static_cast<unsigned char>(sequence[1]) < 0xA0;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// RFC 3986: the scheme is everything before the first ':' and compares without case.
bool HasOurScheme(std::string_view link) {
    const std::size_t colon = link.find(':');
    if (colon != kScheme.size()) return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (AsciiLower(link[i]) != kScheme[i]) return false;
    return true;
}

std::string HexEscapes(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

} // namespace

std::optional<std::string> RefuseDeepLink(std::string_view link) {
    if (link.empty()) return "empty";
    if (link.size() > kMaxLinkBytes)
        return "longer than " + std::to_string(kMaxLinkBytes) + " bytes";
    for (std::size_t at = 0; at < link.size();) {
        const std::size_t length = Utf8SequenceAt(link, at);
        if (length == 0) return "not valid UTF-8 at byte " + std::to_string(at);
        if (length == 1 && IsControl(static_cast<unsigned char>(link[at])))
            return "control character at byte " + std::to_string(at);
        at += length;
    }
    if (!HasOurScheme(link)) return "not a motoway: link";
    return std::nullopt;
}

std::string EscapeForLog(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = Utf8SequenceAt(text, at);
        std::string piece;
        if (length == 0) {
            length = 1; // one stray byte at a time, so the next good sequence still shows
            piece = HexEscapes(text.substr(at, 1));
        } else {
            const std::string_view sequence = text.substr(at, length);
            // A backslash is escaped as well, so that "\x41" in a link cannot pass for an escape.
            const bool escape = (length == 1 && (IsControl(static_cast<unsigned char>(text[at])) ||
                                                 text[at] == '\\')) ||
                                IsC1Control(sequence);
            piece = escape ? HexEscapes(sequence) : std::string(sequence);
        }
        if (out.size() + piece.size() > maxBytes) return out + std::string(kEllipsis);
        out += piece;
        at += length;
    }
    return out;
}

void DeepLinkPlugin::start(std::string objectName) {
    MW_ASSERT(!objectName.empty(), "DeepLinkPlugin::start needs the name of an object");
    m_target = std::move(objectName);
    std::vector<std::string> held;
    held.swap(m_held);
    for (std::string& link : held)
        Arrive(std::move(link));
}

bool AcceptDeepLink(std::string_view link) {
    const std::optional<std::string> why = RefuseDeepLink(link);
    if (why) Log::Warning("deep link dropped: {}: {}", *why, EscapeForLog(link));
    return !why;
}

bool DeepLinkPlugin::Deliver(std::string link) {
    if (!AcceptDeepLink(link)) return false;
    // The engine drains its queue only while it and its systems live, so `this` is still there.
    m_engine.mainThread().Post(
        [this, link = std::move(link)]() mutable { Arrive(std::move(link)); });
    return true;
}

void DeepLinkPlugin::Arrive(std::string link) {
    if (m_target.empty()) {
        m_held.push_back(std::move(link));
        return;
    }
    m_engine.SendMessage(m_target, "ReceiveURI", link);
}

} // namespace engine
