#pragma once
// Text tests read the machine's Noto fonts; a machine without one skips the tests that need it.
#include <gtest/gtest.h>

#include "engine/ui/text/font_library.h"

namespace engine::test {

/// One library for the whole test program: opening the CJK collection once is enough.
inline FontLibrary& SharedFonts() {
    static FontLibrary library;
    return library;
}

inline const char* RoleName(FontRole role) {
    switch (role) {
    case FontRole::Latin:
        return "Noto Sans";
    case FontRole::Arabic:
        return "Noto Naskh Arabic / Noto Sans Arabic";
    case FontRole::ChineseCjk:
        return "Noto Sans CJK SC";
    case FontRole::JapaneseCjk:
        return "Noto Sans CJK JP";
    case FontRole::KoreanCjk:
        return "Noto Sans CJK KR";
    case FontRole::Count:
        break;
    }
    return "?";
}

} // namespace engine::test

#define MW_SKIP_WITHOUT_FONT(fonts, role)                                                          \
    if ((fonts).Face(role) == nullptr)                                                             \
    GTEST_SKIP() << "font not installed: " << ::engine::test::RoleName(role)
