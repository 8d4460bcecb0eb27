/*
 * Tests how a shader program picks one of its keyword variants, makes it on the device at first
 * use and remembers the answer. The recording device reacts to the text of a variant, so a lookup
 * can succeed, yield an unsupported program or yield none. A rejected match goes to the exclusion
 * list and not to the cache, so the caller must look up again to reach the next best variant. The
 * fixture installs the device before a program is made and releases the program before the device
 * goes away. Keyword matching and the cache are also tested on their own.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Prismatica
{
namespace
{

// A program that needs no driver. Apply can stay empty because the tests look variants up and bind
// none of them.
class FakeGpuProgram final : public GpuProgram
{
public:
    void Apply() override {}
};

// Makes a program from every text except "missing"; a text starting with "bad" gives an unsupported one.
// Sub-programs are destroyed as the real device does (the shaders' seam, then the memory).
class ProgramDevice final : public RecordingGfxDevice
{
public:
    GpuProgram* CreateGpuProgram(const char* text, GpuProgramBindings& bindings) override
    {
        // Recorded before the text is examined, so failed attempts are counted as well as
        // successful ones.
        created.push_back(text);
        if (std::strcmp(text, "missing") == 0)
            return nullptr;
        // One vertex input is reported through the bindings so that a test can check that it
        // arrives in the channels of the sub-program.
        bindings.GetVertexInputs().Set(0, 0);
        auto* program = OXLEN_NEW(FakeGpuProgram, kMemShader);
        // Just the first three characters count, so "bad fog" and "bad early" are both unsupported
        // while "fog" is not.
        program->unsupported = std::strncmp(text, "bad", 3) == 0;
        return program;
    }
    void DestroySubProgram(Prismatica::SubProgram* program) override
    {
        ++destroyedSubPrograms;
        program->~SubProgram();
        OXLEN_FREE(kMemShader, program);
    }
    void SetGpuProgramName(GpuProgram*, const char* name) override { names.push_back(name); }

    // Texts in the order the device was asked for them. An empty list proves that adding a variant
    // made nothing, and a list that stays the same proves that a repeated lookup made nothing new.
    std::vector<std::string> created;
    std::vector<std::string> names;
    int32_t destroyedSubPrograms = 0;
};

ShaderKeywordSet Keywords(std::initializer_list<int32_t> indexes)
{
    ShaderKeywordSet set;
    for (int32_t index : indexes)
        set.Enable(index);
    return set;
}

dynamic_array<ShaderKeywordSet> Sets(std::initializer_list<ShaderKeywordSet> sets)
{
    dynamic_array<ShaderKeywordSet> array;
    for (const ShaderKeywordSet& set : sets)
        array.push_back(set);
    return array;
}

class ProgramVariantTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A renderer other than the null one, so that unsupported programs are rejected. The null
        // renderer test overrides this before it builds its program.
        device.rendererKind = kRendererOpenGLES3;
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // The program goes first, while its device is still installed, because removed
        // sub-programs are handed to DestroySubProgram of that device. Tests that release the
        // program themselves must reset the pointer to null, or it would be released twice here.
        if (program != nullptr)
            program->Release();
        SetGfxDevice(nullptr);
    }

    SubProgram* MakeSubProgram(const char* text, ShaderKeywordSet keywords)
    {
        SubProgram* subProgram = OXLEN_NEW(SubProgram, kMemShader, text, nullptr);
        subProgram->keywords = keywords;
        return subProgram;
    }

    // A vertex program with one variant per text and keyword set, none made on the device yet.
    void MakeProgram(std::initializer_list<std::pair<const char*, ShaderKeywordSet>> variants)
    {
        program = OXLEN_NEW(Program, kMemShader, variants.size(), 1);
        for (const auto& [text, keywords] : variants)
            program->AddSubProgram(MakeSubProgram(text, keywords));
    }

    // Looks a variant up and checks the reported keyword set on the way: it is the set of the
    // variant found, or the request itself when the answer is null. A rejected variant is still
    // returned, so callers must read the status and not just test the pointer.
    SubProgram* Find(const ShaderKeywordSet& requested, int32_t& status)
    {
        ShaderKeywordSet used;
        SubProgram* found = program->FindSubProgram(requested, used, status);
        EXPECT_TRUE(used == (found != nullptr ? found->keywords : requested));
        return found;
    }

    ProgramDevice device;
    Program* program = nullptr;
};

// Keywords from both 64-bit words of a set are used, as 100 lies in the second word. The result is
// an index into the candidates, or -1 when none is left.
TEST_F(ProgramVariantTest, BestMatchPenalisesUnrequestedKeywords)
{
    constexpr int32_t A = 40, B = 41, C = 42;
    struct Case
    {
        ShaderKeywordSet requested;
        dynamic_array<ShaderKeywordSet> candidates;
        dynamic_array<ShaderKeywordSet> excluded;
        int32_t best;
    };
    // An unrequested keyword costs more than a missing one: for a request of A and B, the set with
    // just A beats A, B and C. Equal candidates go to the first, as with B against C for a request
    // of A. Exclusion works by set, so one excluded A removes both equal candidates and gives -1.
    const Case cases[] = {
        {Keywords({A}), Sets({Keywords({A}), Keywords({A, B}), Keywords({})}), {}, 0},
        {Keywords({A}), Sets({Keywords({A, B}), Keywords({}), Keywords({A})}), {}, 2},
        {Keywords({A, B}), Sets({Keywords({A}), Keywords({A, B, C})}), {}, 0},
        {Keywords({A}), Sets({Keywords({B}), Keywords({C})}), {}, 0},
        {Keywords({A, 100}), Sets({Keywords({100}), Keywords({A, 100})}), {}, 1},
        {Keywords({}), Sets({Keywords({A}), Keywords({B})}), Sets({Keywords({A})}), 1},
        {Keywords({A}), Sets({Keywords({A}), Keywords({A})}), Sets({Keywords({A})}), -1},
        {Keywords({A}), Sets({}), {}, -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(FindBestKeywordMatch(cases[i].requested, cases[i].candidates, &cases[i].excluded),
                  cases[i].best)
            << i;
    // The exclusion list is optional, and null behaves like an empty one.
    EXPECT_EQ(FindBestKeywordMatch(Keywords({A}), cases[0].candidates, nullptr), 0);
}

TEST_F(ProgramVariantTest, LookupsMakeTheProgramOnFirstUseAndCacheTheAnswers)
{
    MakeProgram({{"plain", Keywords({})}, {"fog", Keywords({20})}});
    EXPECT_TRUE(program->HasSubPrograms());
    EXPECT_THAT(device.created, ::testing::IsEmpty());

    int32_t status = -1;
    // Keyword 70 belongs to no variant, so the request matches "fog" inexactly, with one keyword
    // missing. "plain" would miss two.
    SubProgram* fog = Find(Keywords({20, 70}), status);
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(status, kVariantFound);
    EXPECT_TRUE(fog->keywords == Keywords({20}));
    EXPECT_NE(fog->gpuProgram, nullptr);
    // The source text is dropped once the device program exists.
    EXPECT_EQ(fog->text, "");
    EXPECT_EQ(fog->channels.channels[0], 0);
    EXPECT_THAT(device.created, ::testing::ElementsAre("fog"));

    EXPECT_EQ(Find(Keywords({20, 70}), status), fog);
    EXPECT_EQ(Find(Keywords({20}), status), fog);
    EXPECT_THAT(device.created, ::testing::ElementsAre("fog"));
    // The cache is keyed by the request and not by the match: {20, 70} and {20} are two entries
    // that lead to the same sub-program.
    EXPECT_EQ(program->Cache().Size(), 2u);
}

TEST_F(ProgramVariantTest, RejectedProgramsAreExcludedAndTheNextBestFollows)
{
    MakeProgram({{"plain", Keywords({})}, {"bad fog", Keywords({20})}, {"missing", Keywords({21})}});
    int32_t status = -1;
    SubProgram* rejected = Find(Keywords({20}), status);
    ASSERT_NE(rejected, nullptr);
    EXPECT_EQ(status, kVariantRejected);
    // A rejection is not cached, or the next lookup would return the rejected variant again.
    // Request and match are both {20} here, so they take one place in the exclusion list.
    EXPECT_EQ(program->Cache().Size(), 0u);
    EXPECT_EQ(program->ExcludedKeywordSets().size(), 1u);

    SubProgram* next = Find(Keywords({20}), status);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(status, kVariantFound);
    EXPECT_EQ(next->keywords, Keywords({}));

    // A text the device builds nothing from is rejected as well; the request and the match are excluded.
    EXPECT_NE(Find(Keywords({21, 22}), status), nullptr);
    EXPECT_EQ(status, kVariantRejected);
    EXPECT_THAT(program->ExcludedKeywordSets(),
                ::testing::ElementsAre(Keywords({20}), Keywords({21, 22}), Keywords({21})));
    EXPECT_EQ(Find(Keywords({21, 22}), status), next);
    EXPECT_EQ(status, kVariantFound);

    // With every variant excluded the answer is null, and cached.
    program->ExcludeKeywords(Keywords({}));
    program->ExcludeKeywords(Keywords({}));
    // Four and not five, because excluding the same set twice adds it once.
    EXPECT_EQ(program->ExcludedKeywordSets().size(), 4u);
    EXPECT_EQ(Find(Keywords({5}), status), nullptr);
    EXPECT_EQ(status, kVariantFound);
    // The three cached requests are {20}, {21, 22} and {5}, the last with a null answer.
    EXPECT_EQ(program->Cache().Size(), 3u);
}

TEST_F(ProgramVariantTest, NullRendererKeepsRejectedPrograms)
{
    device.rendererKind = kRendererNull;
    MakeProgram({{"plain", Keywords({})}});
    SubProgram* made = MakeSubProgram("bad early", Keywords({3}));
    // Making the program before it is added moves the support check from the lookup into
    // AddSubProgram.
    made->EnsureGpuProgram();
    program->AddSubProgram(made);
    int32_t status = -1;
    EXPECT_EQ(Find(Keywords({3}), status), made);
    EXPECT_EQ(status, kVariantFound);
    EXPECT_THAT(program->ExcludedKeywordSets(), ::testing::IsEmpty());
}

TEST_F(ProgramVariantTest, UnsupportedProgramAddedIsDestroyedAtOnce)
{
    MakeProgram({});
    SubProgram* made = MakeSubProgram("bad early", Keywords({3}));
    made->EnsureGpuProgram();
    program->AddSubProgram(made);
    EXPECT_TRUE(program->SubPrograms().empty());
    EXPECT_FALSE(program->HasSubPrograms());
    EXPECT_THAT(program->ExcludedKeywordSets(), ::testing::ElementsAre(Keywords({3})));
    // The rejected sub-program does not pass through the device's DestroySubProgram, so the
    // counter stays at zero.
    EXPECT_EQ(device.destroyedSubPrograms, 0);

    // No variants and no program id: no answer, nothing cached.
    int32_t status = -1;
    EXPECT_EQ(Find(Keywords({3}), status), nullptr);
    EXPECT_EQ(program->Cache().Size(), 0u);
    // With a program id set, the null answer counts as final and is cached.
    program->gpuProgramID = 7;
    EXPECT_EQ(Find(Keywords({3}), status), nullptr);
    EXPECT_EQ(program->Cache().Size(), 1u);
}

TEST_F(ProgramVariantTest, RemoveVariantsEmptiesTheCacheAndRemovesEveryMatchingSet)
{
    MakeProgram(
        {{"a", Keywords({1})}, {"b", Keywords({2})}, {"a again", Keywords({1})}, {"c", Keywords({3})}});
    int32_t status = -1;
    // Forty different requests, none matching a keyword, fill the cache. It stays at most half
    // full, so it needs at least 80 buckets.
    for (int32_t i = 0; i < 40; ++i)
        Find(Keywords({i + 60}), status);
    EXPECT_GT(program->Cache().BucketCount(), VariantCache::kInitialBuckets);

    // An empty list removes no variant but still resets the cache to its initial size, since
    // cached answers may point to variants that are about to go.
    program->RemoveVariants(Sets({}));
    EXPECT_EQ(program->Cache().Size(), 0u);
    EXPECT_EQ(program->Cache().BucketCount(), VariantCache::kInitialBuckets);
    EXPECT_EQ(program->SubPrograms().size(), 4u);

    program->RemoveVariants(Sets({Keywords({1})}));
    // The last variant fills the gap of a removed one, so order is not kept: a, b, a again, c
    // becomes c, b. Keyword sets and sub-programs must move together, which the text at index 0
    // confirms.
    EXPECT_THAT(program->KeywordSets(), ::testing::ElementsAre(Keywords({3}), Keywords({2})));
    EXPECT_EQ(program->SubPrograms()[0]->text, "c");
    EXPECT_EQ(device.destroyedSubPrograms, 2);
}

TEST_F(ProgramVariantTest, ShadowKeywordsAreTheFixedShadowIndexes)
{
    // The values 5 and 9 border the range 6 to 8. Keyword 70 is bit 6 of the second word, so it
    // would pass for a shadow keyword if the word were ignored.
    for (int32_t keyword : {5, 6, 7, 8, 9, 70})
    {
        MakeProgram({{"plain", Keywords({})}, {"shadow", Keywords({keyword, 20})}});
        program->UpdateUsesShadowKeywords();
        EXPECT_EQ(program->UsesShadowKeywords(), keyword >= 6 && keyword <= 8) << keyword;
        program->Release();
        // Cleared so that TearDown does not release the last program again.
        program = nullptr;
    }
}

TEST_F(ProgramVariantTest, CacheFindsEveryStoredSetAcrossGrowth)
{
    VariantCache cache;
    std::vector<std::pair<ShaderKeywordSet, SubProgram*>> stored;
    for (int32_t i = 0; i < 200; ++i)
    {
        // Sets that share their first word collide on the hash and differ in the second.
        const ShaderKeywordSet set = Keywords({i % 3, 30 + i / 64, 64 + i % 64});
        // Made-up addresses, multiples of 8 that are compared but never dereferenced. One in five
        // is null, because a cached null is a valid answer.
        SubProgram* answer =
            i % 5 == 0 ? nullptr : reinterpret_cast<SubProgram*>(static_cast<intptr_t>(8 * (i + 1)));
        cache.Insert(set, answer);
        EXPECT_LE(cache.Size() * 2, cache.BucketCount());
        stored.emplace_back(set, answer);
    }
    EXPECT_EQ(cache.Size(), stored.size());
    for (const auto& [set, answer] : stored)
    {
        // Starts at 1, which is no stored answer, so a null read back must have been written by
        // Find.
        SubProgram* found = reinterpret_cast<SubProgram*>(static_cast<intptr_t>(1));
        ASSERT_TRUE(cache.Find(set, found));
        EXPECT_EQ(found, answer);
    }
    SubProgram* found = nullptr;
    EXPECT_FALSE(cache.Find(Keywords({1, 127}), found));

    const uint64_t h = 0x7ED55D16ull;
    EXPECT_EQ(VariantCache::Hash(Keywords({})), (h ^ (h >> 19) ^ 0xC761C23Cull) * 33 + 0x165667B1ull);
    // Keyword 63 sets the top bit. In 64 bits the product with 4096 wraps to zero, so times 4097
    // leaves that bit alone. Keyword 100 is absent from the expected value because the second word
    // does not enter the hash.
    const uint64_t w = (uint64_t{1} << 63) * 4097 + 0x7ED55D16ull;
    EXPECT_EQ(VariantCache::Hash(Keywords({63, 100})), (w ^ (w >> 19) ^ 0xC761C23Cull) * 33 + 0x165667B1ull);
}

} // namespace
} // namespace Prismatica
