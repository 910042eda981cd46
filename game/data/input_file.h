#pragma once
// Reading a whole file the player or a tool pointed the game at (a save, a record to import, an
// automation script). Only regular files are read, and only up to a size cap, so /dev/zero, a
// FIFO or a folder can neither exhaust memory nor hang the game.
#include <cstddef>
#include <filesystem>
#include <string>

namespace motoway {

/// Scripts, saves and records to import are small; anything larger is not one of them.
inline constexpr std::size_t kMaxInputFileBytes = 16u * 1024u * 1024u;

struct InputFile {
    enum class Status {
        Read,       ///< `text` holds the whole file
        Missing,    ///< nothing at the path
        NotRegular, ///< a folder, FIFO, device or socket
        TooLarge,   ///< a regular file over the cap
        Failed,     ///< the system refused (permissions, I/O error)
    };
    Status status = Status::Failed;
    std::string text;
    std::string error; ///< one line naming the file; empty when read
};

/// Reads `path` when it is a regular file of at most `maxBytes`. Never blocks on a FIFO.
InputFile ReadInputFile(const std::filesystem::path& path,
                        std::size_t maxBytes = kMaxInputFileBytes);

} // namespace motoway
