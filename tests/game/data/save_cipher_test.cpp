/*
 * Pins the sealed save format: Base64 text around AES-192 in ECB mode with PKCS#7 padding. The
 * tests start with Base64 alone, go on to sealing and opening with fixed keys, and end by
 * exchanging files with the openssl and base64 commands in both directions. The round trips show
 * that the two halves agree with each other; the command-line test shows that they also agree with
 * an independent implementation.
 */
#include "game/data/save_cipher.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "motoway/build_settings.h"
#include "tests/game/data/temp_folder.h"

namespace motoway {
namespace {

constexpr std::string_view kKey = "0123456789abcdefghijklmn"; // 24 bytes: AES-192

TEST(SaveCipher, Base64IsStandardWithPaddingAndNoLineBreaks) {
    // The last pair pins '/' as digit 63, which the URL alphabet writes as '_': FF FE 3F splits
    // into 63, 63, 56, 63, giving "//4/", and the left-over 3E gives "Pg==".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe?>", "//4/Pg=="},
    };
    for (auto [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
    EXPECT_EQ(Base64Encode(std::string(300, 'x')).find('\n'), std::string::npos);
    // Spaces and line ends are skipped, and a padded group may close the text: "Zm9v" is "foo" and
    // "Zg==" is "f".
    EXPECT_EQ(Base64Decode(" Zm9v\r\nZg==\n"), "foof");
    // In order: a cut group, a foreign character, too much padding, padding in front, data after
    // padding, and padding before a digit.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "=m9v", "Zg==Zm9v", "Zm=v"})
        EXPECT_THROW(Base64Decode(bad), std::runtime_error) << bad;
}

TEST(SaveCipher, SealsWithPaddingAndOpensOnlyWithTheSameKey) {
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::string text(n, 'a');
        const std::string sealed = RijndaelEncrypt(text, kKey);
        // A text that already fills its blocks gains a whole block: n = 15 seals to 16 bytes, n =
        // 16 to 32, and the empty text to 16.
        EXPECT_EQ(Base64Decode(sealed).size(), (n / 16 + 1) * 16); // PKCS#7 always pads
        EXPECT_EQ(RijndaelDecrypt(sealed, kKey), text);
    }
    // ECB without IV: the same text under the same key always seals the same way.
    EXPECT_EQ(RijndaelEncrypt("{\"a\":1}", kKey), RijndaelEncrypt("{\"a\":1}", kKey));

    const std::string sealed = RijndaelEncrypt("{\"name\":\"Name\"}", kKey);
    // Both keys and the text are fixed, so the outcome is the same on each run. With random keys,
    // the garbage could now and then end in bytes that look like valid padding.
    try {
        RijndaelDecrypt(sealed, "ABCDEFGHIJKLMNOPQRSTUVWX");
        ADD_FAILURE() << "opened with another key";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find("ABCDEFGH"), std::string::npos); // never the key
    }
    // Dropping four Base64 digits removes three bytes, so 16 sealed bytes become 13: still valid
    // Base64, but no whole block.
    EXPECT_THROW(RijndaelDecrypt(sealed.substr(4), kKey), std::runtime_error);
    EXPECT_THROW(RijndaelDecrypt("", kKey), std::runtime_error);
    // A key of the wrong length is the caller's mistake and has its own exception type, apart from
    // the runtime_error for bad data.
    EXPECT_THROW(RijndaelEncrypt("x", "short"), std::invalid_argument);
}

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes are taken as unsigned because a negative char would index before the digits. 0x4b
    // gives digits 4 and 11, so "4b".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The save format is plain AES-192-ECB and Base64: the openssl and base64 command lines read
// and write it with the build's key given in hex.
TEST(SaveCipher, AnIndependentEncoderReadsAndWritesTheSameFormat) {
    testing_support::TempFolder dir;
    const std::string key = Hex(build_settings::kSaveKey);
    const std::string json = R"({"name":"Zoë","money_":77})";

    testing_support::WriteAll(dir / "ours", RijndaelEncrypt(json, build_settings::kSaveKey));
    const std::string decrypt = "base64 -d '" + (dir / "ours").string() +
                                "' | openssl enc -d -aes-192-ecb -K " + key + " -out '" +
                                (dir / "ours.json").string() + "'";
    // The shell reports the status of the last command in a pipe, here openssl, which fails on a
    // wrong key or bad padding.
    ASSERT_EQ(std::system(decrypt.c_str()), 0) << "openssl could not open the game's save";
    EXPECT_EQ(testing_support::ReadAll(dir / "ours.json"), json);

    testing_support::WriteAll(dir / "theirs.json", json);
    const std::string encrypt = "openssl enc -aes-192-ecb -K " + key + " -in '" +
                                (dir / "theirs.json").string() + "' | base64 -w0 > '" +
                                (dir / "theirs").string() + "'";
    ASSERT_EQ(std::system(encrypt.c_str()), 0) << "openssl could not seal a save";
    EXPECT_EQ(RijndaelDecrypt(testing_support::ReadAll(dir / "theirs"), build_settings::kSaveKey),
              json);
}

} // namespace
} // namespace motoway
