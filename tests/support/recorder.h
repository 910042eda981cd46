#pragma once
// A component that writes every callback it receives into a shared journal, so a test can
// read back the exact order in which the engine called it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string label)
        : m_journal(std::move(journal)), m_label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    const std::string& label() const { return m_label; }
    /// Counts of one callback in the journal for this recorder.
    int Count(const std::string& callback) const;

    /// Runs `action` each time `callback` ("Update", "Awake", ...) arrives, after it is noted,
    /// so a test can change the world from inside the engine's passes.
    void On(std::string callback, std::function<void(Recorder&)> action) {
        m_actions.emplace_back(std::move(callback),
                               std::make_shared<std::function<void(Recorder&)>>(std::move(action)));
    }
    /// Writes a line of the test's own into the journal, labelled like the callbacks.
    void Mark(const std::string& what) { m_journal->push_back(m_label + "." + what); }

private:
    void Note(const char* what);

    std::shared_ptr<Journal> m_journal;
    std::string m_label;
    // Shared so an action keeps its own state while a running one adds further actions.
    std::vector<std::pair<std::string, std::shared_ptr<std::function<void(Recorder&)>>>> m_actions;
};

/// Journal lines that start with `prefix` (e.g. "A.").
Journal Filter(const Journal& journal, const std::string& prefix);
/// Journal lines without the per-frame ones (FixedUpdate, Update, LateUpdate, OnGUI).
Journal WithoutFrameCalls(const Journal& journal);
/// Journal lines without those of one callback (e.g. "FixedUpdate", whose count depends on the
/// frame time).
Journal Without(const Journal& journal, const std::string& callback);

/// Breaches of the lifecycle rules in the journal, one line each: Awake once and first,
/// OnEnable and OnDisable in turn, nothing after OnDestroy, Start only after Awake. With
/// `allGone`, every recorder that woke must also have said its farewells. Labels must be unique.
std::vector<std::string> LifecycleFaults(const Journal& journal, bool allGone);

} // namespace testing_support
