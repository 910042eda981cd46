#include "engine/platform/descriptor_write.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace engine {

bool WriteAllTo(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO; // nothing taken and no reason given: do not spin on it
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace engine
