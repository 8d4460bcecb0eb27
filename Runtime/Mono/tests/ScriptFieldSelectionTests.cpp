/*
 * Builds the command lists that drive script field transfers and checks which fields get a
 * command, in what order and with what flags, nesting and runs. A list is flat: a nested class or
 * an array of them is a header command followed by its subCommandCount commands, so positions in
 * the list matter to the tests. The later tests get their lists through a MonoScriptCache record,
 * which is built first, asked for its commands and released last, because the lists belong to it.
 */
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptFieldFixture.h"

#include <gmock/gmock.h>

#include <thread>

using ::testing::ElementsAre;

namespace
{
constexpr const char* kDepthMessage = "Serialization depth limit exceeded at 'Game::Pong'. There may be an "
                                      "object composition cycle in one or more of "
                                      "your serialized classes.";
} // namespace

// ElementsAre checks the order as well as the choice, so the inherited field has to come first.
// Among the dropped fields, the long enum is the one for which a report is expected.
TEST_F(ScriptFieldTest, FilterKeepsBaseFieldsFirstThenPublicAndMarkedFieldsAndArraysAlike)
{
    ReportCapture reports;
    ScriptFieldCommandList list = BuildList("Filtered", kScriptTransferPlainRead);

    // Dropped: private without marker, init-only, not-serialized, a '.' in the name, a delegate, arrays of
    // arrays, lists of arrays, other core classes, a long enum, abstract, interface and plain classes,
    // statics.
    EXPECT_THAT(CommandNames(list), ElementsAre("base", "shown", "marked", "list", "array"));
    reports.ExpectReports(
        {"Unsupported enum type 'Game.LongEnum' used for field 'wide' in class 'Filtered'"});
}

// The two results differ by the class alone: a private field gets no command in Private, while in
// PrivateExposed it gets one as any shown field would.
TEST_F(ScriptFieldTest, PrivateFieldsNeedTheClassMarker)
{
    EXPECT_TRUE(BuildList("Private", kScriptTransferPlainRead).commands.empty());
    EXPECT_THAT(CommandNames(BuildList("PrivateExposed", kScriptTransferPlainRead)), ElementsAre("hidden"));
}

// The flags shared by all the cases are 0x800; a bool adds 0x100, giving 0x900, and a char adds
// 0x2000000, giving 0x2000800. An enum takes the family of its underlying integer, so the byte
// enum goes with kUInt8 but gets no bool flag.
TEST_F(ScriptFieldTest, DispatchSetsTheBoolAndCharMetaFlags)
{
    const struct
    {
        const char* holder;
        uint32_t metaFlags;
        ScriptFieldFamily family;
    } cases[] = {
        {"BoolHolder", 0x900, ScriptFieldFamily::kUInt8},
        {"CharHolder", 0x2000800, ScriptFieldFamily::kUInt16},
        {"ByteEnumHolder", 0x800, ScriptFieldFamily::kUInt8},
        {"IntEnumHolder", 0x800, ScriptFieldFamily::kSInt32},
        {"GameObjectHolder", 0x800, ScriptFieldFamily::kReference},
        {"Color32Holder", 0x800, ScriptFieldFamily::kColor32},
    };
    for (const auto& each : cases)
    {
        ScriptFieldCommandList list = BuildList(each.holder, kScriptTransferPlainRead);
        // One command for value and one for after. The assert stops the test before commands[0] is
        // used on an empty list.
        ASSERT_EQ(list.commands.size(), 2u) << each.holder;
        EXPECT_EQ(list.commands[0].metaFlags, each.metaFlags) << each.holder;
        EXPECT_EQ(list.commands[0].family, each.family) << each.holder;
    }
}

TEST_F(ScriptFieldTest, SelfTypedFieldIsDroppedAndCyclesStopAtTheDepthLimitWithOneMessage)
{
    ReportCapture reports;
    ScriptFieldCommandList chain;
    BuildScriptFieldCommands(FieldClass("Chain"), 0, kScriptTransferPlainRead, chain, true);
    EXPECT_THAT(CommandNames(chain), ElementsAre("value"));

    ScriptFieldCommandList cycle = BuildList("Cycle", kScriptTransferPlainRead);
    EXPECT_TRUE(cycle.depthLimitReported);
    reports.ExpectReports({kDepthMessage});
    // ping (0) > pong (1) > ping (2) ... the class field at depth 8 is refused: eight headers, each nested
    // class keeping its int.
    EXPECT_EQ(cycle.commands.size(), 16u);
    // The first header spans all the other commands, 16 - 1 = 15. Each level takes off its header
    // and its int, so the spans go 15, 13, 11 and on down to 1 for the eighth header, which holds
    // only an int.
    EXPECT_EQ(cycle.commands[0].subCommandCount, 15);
}

TEST_F(ScriptFieldTest, NestedClassesCarryTheirCallbacksInsideTheirHeaders)
{
    ScriptFieldCommandList list = BuildList("Outer", kScriptTransferPlainRead);
    // Outer's callbacks around its fields; Inner's inside its header and inside the array's.
    EXPECT_THAT(CommandNames(list),
                ElementsAre("()", "inner", "()", "number", "label", "()", "pair", "first", "second", "inners",
                            "()", "number", "label", "()", "pairs", "first", "second", "last", "()"));
    // Four commands belong to inner: its two callbacks, number and label. Adding the span to the
    // header's own index leads to the next field: 1 + 4 + 1 = 6, which is pair with its two
    // values.
    EXPECT_EQ(list.commands[1].subCommandCount, 4);
    EXPECT_EQ(list.commands[6].subCommandCount, 2);
    EXPECT_TRUE(list.commands[0].beforeSerialize);
    EXPECT_TRUE(list.commands.back().afterDeserialize);
}

TEST_F(ScriptFieldTest, SerializableClassTestRefusesTheCoreLibraryAndUnloadedImages)
{
    EXPECT_TRUE(IsSerializableScriptClass(FieldClass("Inner")));
    ScriptingClass* coreList =
        ScriptingClassFromName(ScriptingGetCorlib(), "System.Collections.Generic", "List`1");
    // The list class carries the serializable attribute, so the refusal on the next line cannot
    // come from a missing attribute. It is still accepted as a list type further down.
    ASSERT_NE(coreList->flags & kTypeAttributeSerializable, 0u);
    EXPECT_FALSE(IsSerializableScriptClass(coreList));
    EXPECT_FALSE(IsSerializableScriptClass(FieldClass("AbstractThing")));
    EXPECT_FALSE(IsSerializableScriptClass(FieldClass("PlainThing")));
    EXPECT_TRUE(IsArrayOrListType(coreList));
    EXPECT_TRUE(IsArrayOrListType(ScriptingArrayClassOf(FieldClass("Inner"), 1)));
    EXPECT_FALSE(IsArrayOrListType(FieldClass("Inner")));
}

// The second request must return the same pointer, not an equal list built anew. The pointer is
// valid as long as the record, so the release comes after its last use. A null record is allowed
// and gives null.
TEST_F(ScriptFieldTest, CacheIsBuiltOnceAndDestroyedWithItsRecord)
{
    MonoScriptCache* record = MonoScriptCache::Build(FieldClass("IntHolder"), false, nullptr);
    const ScriptFieldCommandList* first = GetScriptFieldCommands(record, kScriptTransferPlainRead);
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(CommandNames(*first), ElementsAre("value", "after"));
    EXPECT_EQ(GetScriptFieldCommands(record, kScriptTransferPlainRead), first);
    // The byte-swapped read is never cached.
    EXPECT_EQ(GetScriptFieldCommands(record, kScriptTransferSwappedRead), nullptr);
    EXPECT_EQ(GetScriptFieldCommands(nullptr, kScriptTransferPlainRead), nullptr);
    ReleaseMonoScriptCache(record);
}

// Cycle reaches the depth limit while its lists are built, so a build that ran into it repeatedly
// would show up as more than one message.
TEST_F(ScriptFieldTest, CacheBuildsOnceForAllFiveListsOneDepthMessage)
{
    ReportCapture reports;
    MonoScriptCache* record = MonoScriptCache::Build(FieldClass("Cycle"), false, nullptr);
    GetScriptFieldCommands(record, kScriptTransferPlainRead);
    reports.ExpectReports({kDepthMessage});
    ReleaseMonoScriptCache(record);
}

TEST_F(ScriptFieldTest, RacingThreadsInstallOneCache)
{
    for (int round = 0; round < 20; ++round)
    {
        // Each round needs a fresh record, since the race is about the first request; the twenty
        // rounds give the two threads more chances to overlap. Each thread writes its own slot of
        // seen, and the join comes before either the comparison or the release.
        MonoScriptCache* record = MonoScriptCache::Build(FieldClass("IntHolder"), false, nullptr);
        const ScriptFieldCommandList* seen[2] = {};
        std::thread other([&] { seen[1] = GetScriptFieldCommands(record, kScriptTransferPlainRead); });
        seen[0] = GetScriptFieldCommands(record, kScriptTransferPlainRead);
        other.join();
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0]->commands.size(), 2u);
        ReleaseMonoScriptCache(record);
    }
}

// The first command of a run carries its figures and the others carry zeros. The run from a to d
// is 4 + 4 + 8 + 12 = 28 bytes, x and y make 8, and e with last makes 24 + 4 = 28.
TEST_F(ScriptFieldTest, PlainReadListMarksRunsOfAdjacentValuesWithinEachNestedListOnly)
{
    // a, b, c and d lie together in the instance too (one copy); the nested point's two values form their own
    // run; e and last follow the header. Strings, arrays and headers end a run.
    const struct
    {
        const char* name;
        int32_t runCommandCount;
        int32_t runByteCount;
        int32_t runCopySize;
    } expected[] = {
        {"a", 4, 28, 28}, {"b", 0, 0, 0}, {"c", 0, 0, 0},   {"d", 0, 0, 0},    {"point", 0, 0, 0},
        {"x", 2, 8, 8},   {"y", 0, 0, 0}, {"e", 2, 28, 28}, {"last", 0, 0, 0},
    };
    ScriptFieldCommandList list = BuildList("Packed", kScriptTransferPlainRead);
    // The loop below pairs commands with expected by index, so the nine names must match before it
    // runs.
    ASSERT_THAT(CommandNames(list), ElementsAre("a", "b", "c", "d", "point", "x", "y", "e", "last"));
    for (size_t index = 0; index < list.commands.size(); ++index)
    {
        const ScriptFieldCommand& command = list.commands[index];
        EXPECT_EQ(command.runCommandCount, expected[index].runCommandCount) << expected[index].name;
        EXPECT_EQ(command.runByteCount, expected[index].runByteCount) << expected[index].name;
        EXPECT_EQ(command.runCopySize, expected[index].runCopySize) << expected[index].name;
    }
    ScriptFieldCommandList mixed = BuildList("Mixed", kScriptTransferPlainRead);
    EXPECT_EQ(mixed.commands[0].runCommandCount, 4);
    // Only the first four commands of Mixed form a run, so from index 1 on the count is zero, be
    // it inside that run or behind it.
    for (size_t index = 1; index < mixed.commands.size(); ++index)
        EXPECT_EQ(mixed.commands[index].runCommandCount, 0) << mixed.commands[index].fieldName;

    // Only the plain read takes runs.
    for (const ScriptFieldCommand& command : BuildList("Packed", kScriptTransferWrite).commands)
        EXPECT_EQ(command.runCommandCount, 0) << command.fieldName;
}
