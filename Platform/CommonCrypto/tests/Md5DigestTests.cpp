/*
 * Checks MD5 digests of an empty, a short and a 1000-byte text against known hex texts.
 */
#include "Platform/CommonCrypto/Md5Digest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
std::string Md5Hex(const std::string& text)
{
    Md5DigestBytes digest{};
    // An empty text is passed as a null pointer on purpose, to cover that case of
    // ComputeMd5Digest.
    EXPECT_TRUE(ComputeMd5Digest(text.empty() ? nullptr : text.data(), text.size(), digest));
    std::string hex;
    // Room for two digits and the terminating zero.
    char pair[3];
    for (uint8_t byte : digest)
    {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        hex += pair;
    }
    return hex;
}
} // namespace

TEST(Md5Digest, KnownDigests)
{
    const struct
    {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Md5Hex(c.text), c.hex) << c.text.size();
}
