#pragma once
// What the game asks of the machine it runs on: where its data lives, which installation it is,
// its version, opening an address in another program, and whether the internet is reachable.
// The engine owns one (Engine::SetPlatform); the app installs the desktop one, tests a
// FixedPlatformServices they set up.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/network_reachability.h"
#include "engine/platform/url_opener.h"

namespace engine {

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    /// The folder for saves and other kept files; empty when nothing may be kept.
    virtual const std::filesystem::path& dataFolder() const = 0;
    /// The installation's identifier; the same on every start of one installation.
    virtual const std::string& deviceId() = 0;
    /// The game's version text, as the app gave it.
    virtual const std::string& version() const = 0;
    virtual NetworkReachability internetReachability() const = 0;

    /// Hands `address` to the platform's opener. An address IsOpenableAddress refuses is not
    /// passed on: a warning names it and the result is false.
    bool OpenURL(std::string_view address);

protected:
    /// `address` has passed IsOpenableAddress.
    virtual bool OpenCheckedAddress(const std::string& address) = 0;
};

struct DesktopPlatformSettings {
    std::filesystem::path dataFolder; ///< made by the app before the engine starts
    std::string version;
    /// Set by --offline/--online; unset: the system's route tables decide, at each question.
    std::optional<NetworkReachability> forcedReachability;
    /// Unset: xdg-open.
    std::unique_ptr<UrlOpener> opener;
};

/// The real machine. The device identifier is read (or made) on first use.
class DesktopPlatformServices final : public PlatformServices {
public:
    explicit DesktopPlatformServices(DesktopPlatformSettings settings);

    const std::filesystem::path& dataFolder() const override { return m_settings.dataFolder; }
    const std::string& deviceId() override;
    const std::string& version() const override { return m_settings.version; }
    NetworkReachability internetReachability() const override;

protected:
    bool OpenCheckedAddress(const std::string& address) override;

private:
    DesktopPlatformSettings m_settings;
    std::optional<std::string> m_deviceId;
};

/// Touches nothing outside the process: every answer is what was set, and opened addresses are
/// only recorded. The engine's default, and the one tests set up.
class FixedPlatformServices final : public PlatformServices {
public:
    FixedPlatformServices() = default;
    explicit FixedPlatformServices(std::filesystem::path dataFolder)
        : m_dataFolder(std::move(dataFolder)) {}

    const std::filesystem::path& dataFolder() const override { return m_dataFolder; }
    const std::string& deviceId() override { return m_deviceId; }
    const std::string& version() const override { return m_version; }
    NetworkReachability internetReachability() const override { return m_reachability; }

    void setDataFolder(std::filesystem::path folder) { m_dataFolder = std::move(folder); }
    void setDeviceId(std::string id) { m_deviceId = std::move(id); }
    void setVersion(std::string version) { m_version = std::move(version); }
    void setInternetReachability(NetworkReachability r) { m_reachability = r; }
    /// What OpenURL reports for an address it accepts (true unless set).
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }
    /// The addresses OpenURL accepted, oldest first.
    const std::vector<std::string>& openedAddresses() const { return m_opened; }

protected:
    bool OpenCheckedAddress(const std::string& address) override;

private:
    std::filesystem::path m_dataFolder;
    std::string m_deviceId = std::string(32, '0');
    std::string m_version = "0.0.0";
    NetworkReachability m_reachability = NetworkReachability::NotReachable;
    bool m_openSucceeds = true;
    std::vector<std::string> m_opened;
};

} // namespace engine
