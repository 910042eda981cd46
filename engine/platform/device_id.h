#pragma once
// The installation's identifier: 128 random bits from the operating system, made on the first
// start and kept in the data folder, so later starts report the same device.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The name of the file in the data folder that keeps the identifier.
inline constexpr std::string_view kDeviceIdFileName = "device_id";

/// 32 lower-case hex digits from the system's random source (never the game's seeded Random,
/// which a test or a replay may fix).
std::string NewDeviceId();
/// True for 32 lower-case hex digits.
bool IsDeviceId(std::string_view text);

/// Reads the identifier kept in `folder`; a missing file gets a new one, a damaged or unreadable
/// one is replaced (with a warning). The file is written whole or not at all. When it cannot be
/// written the new identifier still serves this run, and a warning says so.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder);

} // namespace engine
