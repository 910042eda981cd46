/*
 * Turns text into sealed Base64 and back. Encrypting runs the text through AES and then encodes
 * the bytes; decrypting decodes first, checks that whole blocks came out, and runs the same cipher
 * routine in the other direction. Failures are thrown, so a caller never gets partial output. No
 * state is kept between calls.
 */
#include "game/data/save_cipher.h"

#include <memory>

#include <openssl/evp.h>

namespace motoway {

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The key's length in bytes alone picks the AES variant, so a key text with non-ASCII characters
// counts more than its visible letters.
const EVP_CIPHER* CipherForKey(std::string_view key) {
    switch (key.size()) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: throw std::invalid_argument("the save key must be 16, 24 or 32 bytes long");
    }
}

std::string Run(std::string_view input, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherForKey(key);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cannot make a cipher context");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // The null IV is right for ECB, which takes none; the last argument picks the direction, 1 to
    // encrypt and 0 to decrypt.
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot start the cipher");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // One spare block leaves room for the padding, which adds 1 to 16 bytes: 16 bytes of text seal
    // to 32, and 5 bytes to 16.
    std::string out(input.size() + static_cast<std::size_t>(EVP_CIPHER_block_size(cipher)), '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    // The final step writes behind what the update wrote. When decrypting it also checks and
    // strips the padding, which is where a wrong key usually shows.
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + written, &tail) != 1)
        throw std::runtime_error(encrypt ? "encryption failed"
                                         : "cannot decrypt: wrong key or damaged data");
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

} // namespace

std::string Base64Encode(std::string_view bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends: 16 bytes need 24 + 1. The resize below drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    // EVP_DecodeBlock is lenient about padding and length; check the shape first.
    if (clean.size() % 4 != 0) throw std::runtime_error("not Base64: length is not a multiple of 4");
    std::size_t padding = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                              (c >= '0' && c <= '9') || c == '+' || c == '/';
        // Accepts '=' only as the last character, or as the one before it when another '='
        // follows. "QQ==" passes with a padding of 2; "QQ=Q" and "Q=Q=" throw.
        if (c == '=' && i + 2 >= clean.size() && (i + 1 == clean.size() || clean[i + 1] == '=')) {
            ++padding;
            continue;
        }
        if (!alphabet || padding > 0) throw std::runtime_error("not Base64: bad character");
    }
    std::string out(clean.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) throw std::runtime_error("not Base64");
    // EVP_DecodeBlock counts padding as zero bytes, so they are cut here: "QQ==" decodes to 3
    // bytes, of which 1 is kept.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string RijndaelEncrypt(std::string_view text, std::string_view key) {
    return Base64Encode(Run(text, key, true));
}

std::string RijndaelDecrypt(std::string_view base64, std::string_view key) {
    const std::string sealed = Base64Decode(base64);
    // Padding makes even an empty text one full block, so an empty input can't be something
    // RijndaelEncrypt made.
    if (sealed.empty() || sealed.size() % 16 != 0)
        throw std::runtime_error("cannot decrypt: the data is not whole cipher blocks");
    return Run(sealed, key, false);
}

} // namespace motoway
