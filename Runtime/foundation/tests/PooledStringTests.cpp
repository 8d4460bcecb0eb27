#include "Runtime/foundation/strings/CommonStringPoolLookup.h"
#include "Runtime/foundation/strings/PooledString.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A small pool: the texts lie back to back in one buffer, the last one empty.
class TestStringPool : public CommonStringPoolLookup
{
public:
    const char* Find(const char* text) const override
    {
        if (text == nullptr)
            return nullptr;
        if (Contains(text))
            return text;
        for (const char* entry = m_Buffer; entry < m_Buffer + sizeof(m_Buffer);
             entry += std::strlen(entry) + 1)
        {
            if (std::strcmp(entry, text) == 0)
                return entry;
        }
        return nullptr;
    }
    bool Contains(const char* pointer) const override
    {
        return pointer >= m_Buffer && pointer < m_Buffer + sizeof(m_Buffer);
    }

private:
    const char m_Buffer[17] = "float\0int\0UInt8\0";
};

uint32_t HeaderOf(const PooledString& value)
{
    uint32_t header;
    std::memcpy(&header, value.c_str() - sizeof(header), sizeof(header));
    return header;
}

class PooledStringTest : public ::testing::Test
{
protected:
    void SetUp() override { ServiceSlot<const CommonStringPoolLookup>::Install(&pool); }
    void TearDown() override { ServiceSlot<const CommonStringPoolLookup>::Install(nullptr); }
    TestStringPool pool;
};
} // namespace

TEST_F(PooledStringTest, TextsThePoolHoldsPointIntoIt)
{
    PooledString value;
    EXPECT_EQ(value.c_str(), pool.Find(""));
    value.Set("int", kMemString);
    EXPECT_EQ(value.c_str(), pool.Find("int"));

    PooledString copy(value);
    EXPECT_EQ(copy.c_str(), pool.Find("int"));
    copy.Clear();
    EXPECT_EQ(copy.c_str(), pool.Find(""));
    value.Release();
    EXPECT_EQ(value.c_str(), nullptr);
}

TEST_F(PooledStringTest, HeapCopyIsCountedAndCarriesItsLabel)
{
    PooledString first;
    first.Set("Transform", kMemTypeTree);
    EXPECT_STREQ(first.c_str(), "Transform");
    EXPECT_FALSE(pool.Contains(first.c_str()));
    EXPECT_EQ(HeaderOf(first), 1u | (static_cast<uint32_t>(kMemTypeTree) << 16));

    {
        PooledString second;
        second.Assign(first);
        EXPECT_EQ(second.c_str(), first.c_str());
        EXPECT_EQ(HeaderOf(first) & 0xFFFF, 2u);
    }
    EXPECT_EQ(HeaderOf(first) & 0xFFFF, 1u);
    EXPECT_STREQ(first.c_str(), "Transform");
}

TEST_F(PooledStringTest, SettingOrAssigningItsOwnTextKeepsIt)
{
    PooledString value;
    value.Set("Camera", kMemString);
    value.Set(value.c_str(), kMemString);
    EXPECT_STREQ(value.c_str(), "Camera");
    value = value;
    EXPECT_STREQ(value.c_str(), "Camera");
    EXPECT_EQ(HeaderOf(value) & 0xFFFF, 1u);
    value.Set(nullptr, kMemString);
    EXPECT_EQ(value.c_str(), pool.Find(""));
}

TEST_F(PooledStringTest, FullCountMakesAFreshCopyInsteadOfCarryingIntoTheLabel)
{
    PooledString original;
    original.Set("Shared", kMemTypeTree);
    std::vector<PooledString> shares(0xFFFE, original);
    EXPECT_EQ(HeaderOf(original), 0xFFFFu | (static_cast<uint32_t>(kMemTypeTree) << 16));

    PooledString extra(original);
    EXPECT_NE(extra.c_str(), original.c_str());
    EXPECT_STREQ(extra.c_str(), "Shared");
    EXPECT_EQ(HeaderOf(extra), 1u | (static_cast<uint32_t>(kMemTypeTree) << 16));
    EXPECT_EQ(HeaderOf(original), 0xFFFFu | (static_cast<uint32_t>(kMemTypeTree) << 16));
}

TEST_F(PooledStringTest, SharesTakenAndDroppedOnManyThreadsBalance)
{
    PooledString original;
    original.Set("Threaded", kMemString);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&original]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    PooledString share(original);
                    PooledString other;
                    other = share;
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(HeaderOf(original) & 0xFFFF, 1u);
}

TEST(PooledStringWithoutPool, EmptyTextNeedsNoCopy)
{
    PooledString value;
    EXPECT_STREQ(value.c_str(), "");
    value.Set("", kMemString);
    EXPECT_EQ(value.c_str(), CommonEmptyString());
    value.Set("float", kMemString);
    EXPECT_STREQ(value.c_str(), "float");
    EXPECT_EQ(HeaderOf(value) & 0xFFFF, 1u);
}
