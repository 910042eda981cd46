#include "engine/net/http_client.h"

namespace engine {

void WaitForHttp::await_suspend(Coroutine::Handle h) const noexcept {
    // Shares ownership of the request, so the flag lives as long as the routine waits on it.
    WaitForFlag{std::shared_ptr<const bool>(request, &request->m_done)}.await_suspend(h);
}

} // namespace engine
