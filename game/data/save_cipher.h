#pragma once
// The save file's sealing: UTF-8 text → AES (ECB, PKCS#7 padding, no IV) under the key text's
// UTF-8 bytes → standard Base64 without line breaks, and back. Stateless; the key never
// appears in an error.
#include <stdexcept>
#include <string>
#include <string_view>

namespace motoway {

/// Seals `text`. The key must be 16, 24 or 32 bytes (the save uses 24: AES-192).
std::string RijndaelEncrypt(std::string_view text, std::string_view key);
/// Opens what RijndaelEncrypt sealed. Whitespace in the Base64 is skipped. Throws
/// std::runtime_error for bad Base64, a wrong key or bad padding.
std::string RijndaelDecrypt(std::string_view base64, std::string_view key);

/// Standard Base64 ("=" padding, no line breaks).
std::string Base64Encode(std::string_view bytes);
/// Throws std::runtime_error for anything that is not whole Base64 (whitespace is skipped).
std::string Base64Decode(std::string_view text);

} // namespace motoway
