/*
 * Keeps listeners by address in the order added, without duplicates; Notify rechecks Listening
 * before each call, so a removal takes effect within the same round.
 */
#include "engine/sdk/advert_sdk.h"

#include <algorithm>

namespace engine {

void AdvertSdk::AddListener(AdvertListener& listener) {
    if (!Listening(listener)) m_listeners.push_back(&listener);
}

void AdvertSdk::RemoveListener(AdvertListener& listener) {
    std::erase(m_listeners, &listener);
}

bool AdvertSdk::Listening(const AdvertListener& listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end();
}

} // namespace engine
