/*
 * These tests load libraries through a list of sonames tried in turn and check how failure is
 * reported, namely by null function pointers and an error text that the caller can read.
 */
#include "engine/platform/shared_library.h"

#include <cstring>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SharedLibrary, AMissingLibraryGivesNothingAndNamesEverySonameTried) {
    SharedLibrary library("Nowhere", {"libmotoway-absent.so.7", "libmotoway-absent.so.8"});
    EXPECT_FALSE(library.isOpen());
    EXPECT_NE(library.error().find("Nowhere"), std::string::npos) << library.error();
    EXPECT_NE(library.error().find("libmotoway-absent.so.7"), std::string::npos) << library.error();
    EXPECT_NE(library.error().find("libmotoway-absent.so.8"), std::string::npos) << library.error();

    // Starts out non-null, so the check proves that Resolve clears the pointer when it fails
    // instead of leaving it as it was.
    decltype(&std::strlen) length = &std::strlen;
    library.Resolve(length, "strlen");
    EXPECT_EQ(length, nullptr);

    // A table that carries an error yields no pointer and copies that error to the caller.
    LoadedTable<int> table;
    table.error = library.error();
    std::string why;
    EXPECT_EQ(table.Get(&why), nullptr);
    EXPECT_EQ(why, library.error());
}

TEST(SharedLibrary, FallsBackToALaterSonameAndNamesTheFirstMissingEntryPoint) {
    SharedLibrary library("C", {"libmotoway-absent.so.7", "libc.so.6"});
    ASSERT_TRUE(library.isOpen()) << library.error();
    EXPECT_EQ(library.error(), "");

    decltype(&std::strlen) length = nullptr;
    library.Resolve(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);

    decltype(&std::strlen) first = &std::strlen;
    decltype(&std::strlen) second = &std::strlen;
    // Both failed lookups give null, but only the first name is kept in the error; the second
    // neither replaces it nor is added to it.
    library.Resolve(first, "motoway_no_such_function");
    library.Resolve(second, "motoway_nor_this_one");
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(library.error().find("motoway_no_such_function"), std::string::npos)
        << library.error();
    EXPECT_EQ(library.error().find("motoway_nor_this_one"), std::string::npos) << library.error();
}

} // namespace
} // namespace engine
