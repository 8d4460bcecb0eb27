/*
 * Checks that Sha1Digest gives the same result however its input is split, and that it refuses
 * Update and Final until Init has started a digest.
 */
#include "Platform/CommonCrypto/Sha1Digest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
Sha1DigestBytes DigestInPieces(const char* text, size_t pieceLength)
{
    Sha1Digest digest;
    EXPECT_TRUE(digest.Init());
    const size_t length = std::strlen(text);
    // The last piece is cut to what is left: the 56-byte text in pieces of 55 goes in as 55 and 1.
    for (size_t offset = 0; offset < length; offset += pieceLength)
        EXPECT_TRUE(digest.Update(text + offset, std::min(pieceLength, length - offset)));
    Sha1DigestBytes result{};
    EXPECT_TRUE(digest.Final(result));
    return result;
}
} // namespace

TEST(Sha1Digest, PiecesGiveTheDigestOfTheWhole)
{
    const char* text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const Sha1DigestBytes whole = DigestInPieces(text, 1000);
    EXPECT_EQ(whole[0], 0x84);
    EXPECT_EQ(whole[19], 0xf1);
    for (size_t pieceLength : {1u, 3u, 55u})
        EXPECT_EQ(DigestInPieces(text, pieceLength), whole) << pieceLength;
}

TEST(Sha1Digest, NeedsInitBeforeEachDigest)
{
    Sha1Digest digest;
    Sha1DigestBytes result{};
    // A new object counts as failed until Init succeeds.
    EXPECT_FALSE(digest.Update("abc", 3));
    EXPECT_FALSE(digest.Final(result));

    ASSERT_TRUE(digest.Init());
    ASSERT_TRUE(digest.Update("abc", 3));
    ASSERT_TRUE(digest.Final(result));
    EXPECT_FALSE(digest.Final(result));

    // A second digest with the same object starts afresh.
    ASSERT_TRUE(digest.Init());
    // Without an Update this is the digest of empty input, so leftovers of abc would show.
    ASSERT_TRUE(digest.Final(result));
    EXPECT_EQ(result[0], 0xda);
    EXPECT_EQ(result[19], 0x09);
}
