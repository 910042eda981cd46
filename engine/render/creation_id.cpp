/*
 * Hands out ids from one atomic counter, starting at 1.
 */
#include "engine/render/creation_id.h"

#include <atomic>

namespace engine {

std::uint64_t CreationId::Next() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace engine
