#pragma once
// The listeners of the event bus: a handler method bound to its receiver. Two callbacks are
// equal when they name the same receiver and handler, so a freshly built one unsubscribes.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/bound_callback.h"

namespace motoway {

/// `CallBack<>(*this, &UI_win::Ad1CallBack)`, `CallBack<std::string>(...)`, up to five
/// arguments. The argument types are the signature the bus checks.
template <class... Args> using CallBack = engine::BoundCallback<Args...>;

/// The readable name of one argument type, for messages.
template <class T> struct CallBackArgName { static std::string get(); };

namespace call_back_detail {
/// The compiler's name of a type made readable; used for types without a name of their own.
inline std::string Demangle(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}
} // namespace call_back_detail

template <class T> std::string CallBackArgName<T>::get() {
    // typeid drops references and const, so they are spelled out here.
    if constexpr (std::is_reference_v<T>)
        return CallBackArgName<std::remove_reference_t<T>>::get() + "&";
    else if constexpr (std::is_const_v<T>)
        return "const " + CallBackArgName<std::remove_const_t<T>>::get();
    else
        return call_back_detail::Demangle(typeid(T));
}
// The usual argument types read as a programmer writes them, not as the library spells them.
template <> inline std::string CallBackArgName<std::string>::get() {
    return "std::string";
}
template <> inline std::string CallBackArgName<std::string_view>::get() {
    return "std::string_view";
}

/// "CallBack", "CallBack<std::string>", "CallBack<int, float>".
template <class... Args> std::string CallBackSignatureName() {
    if constexpr (sizeof...(Args) == 0) {
        return "CallBack";
    } else {
        std::string name = "CallBack<";
        bool first = true;
        ((name += (first ? "" : ", ") + CallBackArgName<Args>::get(), first = false), ...);
        return name + ">";
    }
}

} // namespace motoway
