#pragma once
// Writing to an open file descriptor until every byte is out: write(2) may take only part of a
// buffer, or be interrupted by a signal before it writes anything.
#include <string_view>

namespace engine {

/// Writes all of `text` to `fd`, retrying short and interrupted writes. False on an error, with
/// errno as write(2) left it.
bool WriteAllTo(int fd, std::string_view text);

} // namespace engine
