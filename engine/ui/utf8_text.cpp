/*
 * Finds code point boundaries by looking for bytes that are not continuations, without decoding or
 * validating.
 */
#include "engine/ui/utf8_text.h"

namespace engine::utf8 {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

} // namespace

int CodePointCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++count;
    return count;
}

std::size_t ByteOffset(std::string_view text, int index) {
    if (index <= 0) return 0;
    int seen = 0;
    // For "aé", three bytes, index 1 gives 1 and index 2 gives the size, 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsContinuation(text[i]) && seen++ == index) return i;
    return text.size();
}

std::string_view Prefix(std::string_view text, int count) {
    return text.substr(0, ByteOffset(text, count));
}

} // namespace engine::utf8
