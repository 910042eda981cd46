/*
 * Checks how ReadInputFile turns a path into a status, an error text and the file's content. The
 * first test lays out real files, a folder and a pipe in a temporary folder and runs them through
 * one table of expected results. A good read must leave the error empty, while a refusal must name
 * the path in it. The other tests cover the default cap and a file whose permission bits forbid
 * opening it.
 */
#include "game/data/input_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/game/data/temp_folder.h"

namespace motoway {
namespace {

namespace fs = std::filesystem;
using Status = InputFile::Status;

TEST(InputFile, ReadsOnlyARegularFileWithinTheCap) {
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder / "small", "hello");
    // The cap is inclusive: 64 bytes pass under a cap of 64, and 65 give TooLarge.
    testing_support::WriteAll(folder / "at_cap", std::string(64, 'x'));
    testing_support::WriteAll(folder / "over_cap", std::string(65, 'x'));
    testing_support::WriteAll(folder / "empty", "");
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        Status status;
        const char* text;
    };
    const Case cases[] = {
        {folder / "small", Status::Read, "hello"},
        {folder / "empty", Status::Read, ""},
        {folder / "at_cap", Status::Read, nullptr},
        {folder / "over_cap", Status::TooLarge, nullptr},
        {folder / "missing", Status::Missing, nullptr},
        {folder / "folder", Status::NotRegular, nullptr},
        {folder / "fifo", Status::NotRegular, nullptr}, // no writer: reading would block for ever
        {"/dev/zero", Status::NotRegular, nullptr},     // reading would never end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const InputFile in = ReadInputFile(c.path, 64);
        EXPECT_EQ(in.status, c.status) << in.error;
        // A null text means that the content is not compared; "empty" uses "" instead, so its text
        // is still checked.
        if (c.text) {
            EXPECT_EQ(in.text, c.text);
        }
        if (c.status == Status::Read) {
            EXPECT_EQ(in.error, "");
        } else {
            EXPECT_NE(in.error.find(c.path.string()), std::string::npos) << in.error;
        }
    }
    EXPECT_EQ(ReadInputFile(folder / "at_cap", 64).text.size(), 64u);
}

TEST(InputFile, TheDefaultCapIsSixteenMegabytes) {
    testing_support::TempFolder folder;
    const fs::path sparse = folder / "sparse";
    testing_support::WriteAll(sparse, "");
    fs::resize_file(sparse, kMaxInputFileBytes + 1); // sparse: no 16 MB actually written
    EXPECT_EQ(ReadInputFile(sparse).status, Status::TooLarge);
    // Shrinking the same file by one byte puts it exactly on the cap.
    fs::resize_file(sparse, kMaxInputFileBytes);
    EXPECT_EQ(ReadInputFile(sparse).status, Status::Read);
}

TEST(InputFile, AFileThatMayNotBeOpenedIsAFailureNotAMissingFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    testing_support::TempFolder folder;
    testing_support::WriteAll(folder / "locked", "secret");
    ::chmod((folder / "locked").c_str(), 0);
    // Mode 0 takes reading away from the owner too, so the open fails although the file exists.
    // Deleting it later still works, because that needs rights on the folder, not on the file.
    const InputFile in = ReadInputFile(folder / "locked");
    EXPECT_EQ(in.status, Status::Failed);
    EXPECT_NE(in.error.find("Permission denied"), std::string::npos) << in.error;
}

} // namespace
} // namespace motoway
