#pragma once
// Readable names for the value-parameterised physics cases. Each case type has a `Name(case)`
// beside it, found by argument-dependent lookup; test names hold only letters, digits and
// underscores, so numbers read 0p35 for 0.35 and m5 for -5.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace physics_testing {

/// `v` as part of a test name, to three decimals with trailing zeros dropped.
inline std::string NameOf(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(std::fabs(v)));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    for (char& c : s)
        if (c == '.') c = 'p';
    return (v < 0.f && s != "0" ? "m" : "") + s;
}

/// The name generator for INSTANTIATE_TEST_SUITE_P: the case's own Name().
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return Name(info.param);
    }
};

} // namespace physics_testing
