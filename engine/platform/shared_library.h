#pragma once
// A system library opened with dlopen the first time a feature needs it, so that a run which
// never uses the feature does not map and relocate the library and everything behind it. Each
// user keeps a table of the entry points it calls (an X-macro list, `decltype(&::fn)` types) in
// a LoadedTable, filled once per process from a function-local static.
#include <initializer_list>
#include <string>

namespace engine {

class SharedLibrary {
public:
    /// Opens the first of `sonames` that loads. A library is never closed: its threads or
    /// atexit handlers may outlive any one user, and the process keeps its table anyway.
    /// `what` names the library in error().
    SharedLibrary(const char* what, std::initializer_list<const char*> sonames);

    bool isOpen() const { return m_handle != nullptr; }
    /// Empty while the library is open and every Resolve so far found its entry point; else
    /// the first problem, naming the library and the soname or entry point.
    const std::string& error() const { return m_error; }

    /// Sets `slot` to the entry point `name`, or to nullptr (error() then says which).
    template <class Function> void Resolve(Function*& slot, const char* name) {
        slot = reinterpret_cast<Function*>(Find(name));
    }

private:
    void* Find(const char* name);

    std::string m_what;
    void* m_handle = nullptr;
    std::string m_error;
};

/// A table of entry points as loaded: every member set, or `error` saying why not.
template <class Api> struct LoadedTable {
    Api api{};
    std::string error;

    /// The table when every entry point was found; else nullptr and the reason in `whyNot`.
    const Api* Get(std::string* whyNot) const {
        if (error.empty()) return &api;
        if (whyNot) *whyNot = error;
        return nullptr;
    }
};

} // namespace engine
