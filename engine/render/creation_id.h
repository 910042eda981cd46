#pragma once
// An identity that grows with creation order, for things the renderer sorts by (materials,
// meshes). Sorting by address would make the draw order depend on where the allocator happened
// to put each object, so two runs of the same seed could draw differently; these numbers depend
// only on the order the objects were made in.
#include <cstdint>

namespace engine {

class CreationId {
public:
    CreationId() : m_value(Next()) {}
    /// A copy is a new object, made now: it gets a new identity.
    CreationId(const CreationId&) : m_value(Next()) {}
    /// Assigning contents keeps the target's identity.
    CreationId& operator=(const CreationId&) { return *this; }

    /// Unique for the life of the process; later creations have larger values.
    std::uint64_t value() const { return m_value; }

private:
    static std::uint64_t Next();
    std::uint64_t m_value;
};

} // namespace engine
