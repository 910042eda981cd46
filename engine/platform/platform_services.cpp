/*
 * Puts one address check in front of two ways of opening: OpenURL refuses or passes on, and the
 * subclass hook then launches the address or merely records it. The desktop variant answers from
 * its settings and falls back on the system where they leave a choice open.
 */
#include "engine/platform/platform_services.h"

#include "engine/core/log.h"
#include "engine/platform/device_id.h"

namespace engine {

bool PlatformServices::OpenURL(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning("OpenURL: not opening '{}': only http, https, mailto and motoway addresses "
                     "are opened",
                     address);
        return false;
    }
    return OpenCheckedAddress(std::string(address));
}

DesktopPlatformServices::DesktopPlatformServices(DesktopPlatformSettings settings)
    : m_settings(std::move(settings)) {
    // Filled in here so that OpenCheckedAddress can use the opener without testing it.
    if (!m_settings.opener) m_settings.opener = std::make_unique<XdgUrlOpener>();
}

const std::string& DesktopPlatformServices::deviceId() {
    // Without a data folder the identifier is made in memory, so it stays the same only for the
    // life of this object.
    if (!m_deviceId)
        m_deviceId = m_settings.dataFolder.empty() ? NewDeviceId()
                                                   : LoadOrCreateDeviceId(m_settings.dataFolder);
    return *m_deviceId;
}

NetworkReachability DesktopPlatformServices::internetReachability() const {
    return m_settings.forcedReachability ? *m_settings.forcedReachability
                                         : SystemNetworkReachability();
}

bool DesktopPlatformServices::OpenCheckedAddress(const std::string& address) {
    return m_settings.opener->Open(address);
}

bool FixedPlatformServices::OpenCheckedAddress(const std::string& address) {
    // Recorded even when the call is set to report failure.
    m_opened.push_back(address);
    return m_openSucceeds;
}

} // namespace engine
