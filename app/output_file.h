#pragma once
// Writing a file the user named on the command line (the --dump file). A regular file, or a new
// one, is replaced atomically through a temporary file beside it, so a reader never sees half of
// it; anything else (a device such as /dev/null, a FIFO, /dev/stdout) is written directly, so
// it stays what it is. A symbolic link is followed: its target is written, the link stays.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

/// Writes `text` to `path` as above. Returns a one-line reason naming the file when it could
/// not (a FIFO with no reader blocks until one opens it, as writing to a FIFO does).
std::optional<std::string> WriteOutputFile(const std::filesystem::path& path,
                                           std::string_view text);

} // namespace app
