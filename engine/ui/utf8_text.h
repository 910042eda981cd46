#pragma once
// Code point arithmetic on UTF-8 strings, for editing text without ever cutting a sequence in
// half. A byte that is not a continuation byte starts a code point, so text with broken
// sequences still has well-defined boundaries.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// How many code points `text` holds.
int CodePointCount(std::string_view text);
/// The byte offset where code point `index` begins (the size for an index past the end).
std::size_t ByteOffset(std::string_view text, int index);
/// The first `count` code points of `text`.
std::string_view Prefix(std::string_view text, int count);

} // namespace engine::utf8
