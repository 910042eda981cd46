/*
 * Builds a disposable engine in a fixed order (save folder, engine, interface and drawing systems,
 * the caller's content, then the two bindings) and on destruction deletes the folder last.
 */
#include "bench/interface_engine.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/taking_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/ui_renderer.h"

namespace bench {

std::filesystem::path MakeTempFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in this buffer while creating the folder, so `pattern` then
    // holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

InterfaceEngine::InterfaceEngine(std::string_view folderPrefix,
                                 const std::function<void(engine::Engine&)>& prepare)
    : m_folder(MakeTempFolder(folderPrefix)) {
    engine::Log::SetConsoleEnabled(false);
    engine::EngineConfig config;
    config.dataDir = m_folder;
    m_engine = std::make_unique<engine::Engine>(config);
    engine::InstallInterface(*m_engine);
    m_engine->AddSystem<engine::Renderer>(*m_engine, std::make_unique<TakingBackend>());
    m_engine->AddSystem<engine::UiRenderer>(*m_engine);
    if (prepare) prepare(*m_engine);
    m_gameData.emplace(motoway::game_data::Bind(*m_engine));
    m_events.emplace(motoway::EventCenter::Bind(*m_engine));
}

InterfaceEngine::~InterfaceEngine() {
    // Left to member order, the bindings would go before the engine; these resets destroy the
    // engine while both still exist.
    m_engine.reset();
    m_events.reset();
    m_gameData.reset();
    std::filesystem::remove_all(m_folder);
}

} // namespace bench
