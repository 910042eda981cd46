#include "tests/support/recorder.h"

#include <algorithm>

namespace testing_support {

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

} // namespace testing_support
