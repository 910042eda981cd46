#pragma once
// The kind of Transform an object is made with: a plain one, or a type derived from it (a UI
// rect). The kind is fixed where the object is made, since an object keeps its transform for life.
#include <memory>
#include <type_traits>

namespace engine {

class Transform;

/// Makes a fresh transform of one kind. A null factory stands for a plain Transform.
using TransformFactory = std::unique_ptr<Transform> (*)();

/// The factory for kind T: Transform or a default-constructible type derived from it.
template <class T> std::unique_ptr<Transform> MakeTransform() {
    static_assert(std::is_base_of_v<Transform, T>, "a transform kind must derive from Transform");
    return std::make_unique<T>();
}

} // namespace engine
