/*
 * Journals engine callbacks as "label.callback" lines and reads such journals back. Note() appends
 * a line to a journal that several recorders can share, then runs the actions registered for that
 * callback. The filters return shortened copies and leave the journal itself alone, while
 * LifecycleFaults() replays the lines in order and keeps a small state for each label. Lines are
 * split at the first dot, so a label with a dot of its own would be misread.
 */
#include "tests/support/recorder.h"

#include <algorithm>
#include <map>

namespace testing_support {

void Recorder::Note(const char* what) {
    m_journal->push_back(m_label + "." + what);
    // An action may add further actions (or destroy this component's object): walk by index
    // over the ones that existed when the callback came in.
    const std::size_t n = m_actions.size();
    for (std::size_t i = 0; i < n; ++i)
        if (m_actions[i].first == what) {
            // Holds the function by shared pointer while it runs: an action that calls On() can
            // make m_actions reallocate, which would move the entry from under the call.
            auto action = m_actions[i].second;
            (*action)(*this);
        }
}

// Compares whole lines, so counting "Update" leaves out "FixedUpdate" and the lines of other
// labels.
int Recorder::Count(const std::string& callback) const {
    const std::string line = m_label + "." + callback;
    return static_cast<int>(std::count(m_journal->begin(), m_journal->end(), line));
}

Journal Filter(const Journal& journal, const std::string& prefix) {
    Journal out;
    for (auto& l : journal)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

Journal WithoutFrameCalls(const Journal& journal) {
    Journal out;
    for (auto& l : journal) {
        auto dot = l.find('.');
        std::string cb = dot == std::string::npos ? l : l.substr(dot + 1);
        if (cb == "FixedUpdate" || cb == "Update" || cb == "LateUpdate" || cb == "OnGUI") continue;
        out.push_back(l);
    }
    return out;
}

Journal Without(const Journal& journal, const std::string& callback) {
    Journal out;
    for (auto& l : journal) {
        auto dot = l.find('.');
        if (dot != std::string::npos && l.compare(dot + 1, std::string::npos, callback) == 0)
            continue;
        out.push_back(l);
    }
    return out;
}

std::vector<std::string> LifecycleFaults(const Journal& journal, bool allGone) {
    struct State {
        bool awake = false, enabled = false, destroyed = false;
    };
    std::map<std::string, State> states;
    std::vector<std::string> faults;
    for (auto& line : journal) {
        auto dot = line.find('.');
        if (dot == std::string::npos) continue;
        const std::string who = line.substr(0, dot), cb = line.substr(dot + 1);
        // Lines written by Mark() get a state too, but normally match no branch below, so the one
        // rule they can breach is coming after OnDestroy.
        State& s = states[who];
        auto fault = [&](const char* what) { faults.push_back(line + ": " + what); };
        // Does not end the checks for this line: an Update after OnDisable and OnDestroy is
        // reported twice, here and as "while not enabled".
        if (s.destroyed) fault("after OnDestroy");
        if (cb == "Awake") {
            if (s.awake) fault("second Awake");
            s.awake = true;
        } else if (cb == "OnEnable") {
            if (!s.awake) fault("before Awake");
            if (s.enabled) fault("twice without OnDisable");
            s.enabled = true;
        } else if (cb == "OnDisable") {
            if (!s.enabled) fault("without OnEnable");
            s.enabled = false;
        } else if (cb == "OnDestroy") {
            if (!s.awake) fault("without Awake");
            if (s.enabled) fault("while still enabled");
            s.destroyed = true;
        } else if (cb == "Start" || cb == "Update" || cb == "FixedUpdate" || cb == "LateUpdate" ||
                   cb == "OnGUI") {
            if (!s.enabled) fault("while not enabled");
        }
    }
    if (allGone)
        for (auto& [who, s] : states)
            if (s.awake && !s.destroyed) faults.push_back(who + ": woke but never got OnDestroy");
    return faults;
}

} // namespace testing_support
