/*
 * Runs a script class's field list in two ways: to build a type tree and to remap the object
 * references its fields hold. Tree() drives the first on an instance, and DescribeTree flattens
 * the result to one line per node, so a single comparison covers name, type, flags and size.
 * Remap() drives the second with a RecordingFunctor, which logs the IDs it is asked about and
 * supplies their replacements. The callback and hook logs are shared state that further runs
 * append to, so a test clears them where one run must be judged alone.
 */
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"
#include "support/ScriptFieldFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <map>
#include <utility>

using field_scripts::CallbackLog;
using field_scripts::Holder;
using field_scripts::Inner;
using field_scripts::Outer;
using ScriptGameObject = test_engine::GameObject;
using ::testing::ElementsAre;

namespace
{
// Every node below the given one, depth first: indentation, name, type, meta flags and byte size.
void DescribeTree(TypeTreeIterator node, int depth, std::vector<std::string>& lines)
{
    // The walk starts at the children, so the node passed in gets no line: given the root, the
    // first line is the first field at depth 0.
    for (TypeTreeIterator child = node.Children(); !child.IsEnd(); child = child.Next())
    {
        // snprintf cuts a line at 511 characters instead of overrunning the buffer, so a long type
        // name is compared whole only if it fits with its indentation and numbers.
        char text[512];
        std::snprintf(text, sizeof(text), "%s%s %s 0x%X %d", std::string(2 * depth, ' ').c_str(),
                      child.GetName(), child.GetType(), child.GetNode().m_MetaFlags,
                      child.GetNode().m_ByteSize);
        lines.push_back(text);
        DescribeTree(child, depth + 1, lines);
    }
}

// The string pool is created before the base fixture's SetUp and destroyed after its TearDown, so
// it exists the whole time the base fixture's objects do.
class ScriptFieldTreeTest : public ScriptFieldTest
{
protected:
    void SetUp() override
    {
        CommonStringPool::Create();
        ScriptFieldTest::SetUp();
    }
    void TearDown() override
    {
        ScriptFieldTest::TearDown();
        CommonStringPool::Destroy();
    }

    // The fields are transferred between BeginTransfer and EndTransfer and so become children of
    // "Base". That node is missing from the returned lines because DescribeTree begins below it.
    static std::vector<std::string> Tree(ScriptingObject* instance)
    {
        TypeTree tree;
        TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, nullptr, 0);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
        RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &transfer, instance,
                               ScriptingObjectGetClass(instance), nullptr);
        transfer.EndTransfer();
        std::vector<std::string> lines;
        DescribeTree(tree.Root(), 0, lines);
        return lines;
    }
};

// Records each call and answers the mapped ID (the same ID when none is mapped).
class RecordingFunctor : public GenerateIDFunctor
{
public:
    // find is used rather than operator[], so an unmapped ID adds no entry and comes back
    // unchanged, as does the 0 of a null reference. Repeated IDs are recorded again.
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
    {
        calls.emplace_back(instanceID, metaFlags);
        auto mapped = map.find(instanceID);
        return mapped != map.end() ? mapped->second : instanceID;
    }
    std::vector<std::pair<int32_t, uint32_t>> calls;
    std::map<int32_t, int32_t> map;
};

// Each run gets a new transfer, but the functor is the caller's and goes on collecting calls over
// several runs.
void Remap(ScriptingObject* instance, RecordingFunctor& functor, bool writeBack)
{
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, writeBack);
    RunScriptFieldTransfer(kScriptTransferRemap, &transfer, instance, ScriptingObjectGetClass(instance),
                           nullptr);
}
} // namespace

TEST_F(ScriptFieldTreeTest, TreeOfScalarsStringsBoolsAndVectors)
{
    // Where the length is fixed, the size is the sum of the children: 12 for three floats of 4
    // bytes. The string and its Array have -1, as their size depends on the content.
    EXPECT_THAT(Tree(NewInstance<ScriptingObject>("TreeSample")),
                ElementsAre("a int 0x800 4", "s string 0x8800 -1", "  Array Array 0x4801 -1",
                            "    size int 0x801 4", "    data char 0x801 1", "b UInt8 0x4900 1",
                            "v Vector3f 0x200800 12", "  x float 0x200800 4", "  y float 0x200800 4",
                            "  z float 0x200800 4"));
}

TEST_F(ScriptFieldTreeTest, TreeOfArraysClosesByElementWidth)
{
    // Array and list get the same four kinds of node. The element width shows in the flags of the
    // outer two: 0xC800 and 0x4800 over one-byte elements, 0x800 over four-byte ones.
    EXPECT_THAT(Tree(NewInstance<ScriptingObject>("ByteArrayHolder")),
                ElementsAre("value vector 0xC800 -1", "  Array Array 0x4800 -1", "    size int 0x800 4",
                            "    data UInt8 0x800 1", "after int 0x800 4"));
    EXPECT_THAT(Tree(NewInstance<ScriptingObject>("IntListHolder")),
                ElementsAre("value vector 0x800 -1", "  Array Array 0x800 -1", "    size int 0x800 4",
                            "    data int 0x800 4", "after int 0x800 4"));
}

TEST_F(ScriptFieldTreeTest, TreeOfNestedClassesReferencesAndLongClassNames)
{
    std::vector<std::string> outer = Tree(NewInstance<ScriptingObject>("Outer"));
    EXPECT_THAT(std::vector<std::string>(outer.begin(), outer.begin() + 3),
                ElementsAre("inner Inner 0x8800 -1", "  number int 0x800 4", "  label string 0x8800 -1"));
    // An array of a nested class is typed with the class's name, its element "Generic Mono".
    EXPECT_THAT(std::vector<std::string>(outer.begin() + 9, outer.begin() + 13),
                ElementsAre("inners Inner 0x8800 -1", "  Array Array 0x8800 -1", "    size int 0x800 4",
                            "    data Generic Mono 0x8800 -1"));

    // The 12 bytes are a 4-byte m_FileID and an 8-byte m_PathID. The "$" marks the class name of a
    // script field's reference; the references inside a GUIStyle, tested below, have none.
    EXPECT_THAT(Tree(NewInstance<ScriptingObject>("TextureHolder")),
                ElementsAre("value PPtr<$Texture2D> 0x800 12", "  m_FileID int 0x801 4",
                            "  m_PathID SInt64 0x801 8", "after int 0x800 4"));
    std::vector<std::string> longName = Tree(NewInstance<ScriptingObject>("LongNameHolder"));
    ASSERT_FALSE(longName.empty());
    EXPECT_EQ(longName[0], "value PPtr<$" + field_scripts::LongClassName() + "> 0x800 12");
}

TEST_F(ScriptFieldTreeTest, TreeDependsOnTheClassAlone)
{
    // One instance keeps its nested field and array null, the other has an inner object with text
    // and an array of three null elements. Equal trees show that values don't shape the tree, and
    // the empty log that no callback ran.
    auto* empty = NewInstance<Outer>("Outer");
    auto* filled = NewInstance<Outer>("Outer");
    filled->inner = NewInstance<Inner>("Inner");
    filled->inner->label = script_runtime::NewStringFromUtf8("text");
    filled->inners = static_cast<ScriptingArrayOf<Inner*>*>(ScriptingArrayNew(FieldClass("Inner"), 8, 3));
    EXPECT_EQ(Tree(empty), Tree(filled));
    EXPECT_TRUE(CallbackLog().empty());
}

TEST_F(ScriptFieldTest, RemapOfAClassWithoutReferencesOrCallbacksCallsNothing)
{
    EXPECT_TRUE(BuildList("IntHolder", kScriptTransferRemap).commands.empty());
    RecordingFunctor functor;
    Remap(NewInstance<ScriptingObject>("IntHolder"), functor, true);
    EXPECT_TRUE(functor.calls.empty());
    // A nested class stays in a remap list for its callbacks only; one with neither is dropped.
    EXPECT_THAT(CommandNames(BuildList("RemapHolder", kScriptTransferRemap)),
                ElementsAre("quiet", "()", "()", "target"));
}

TEST_F(ScriptFieldTest, RemapSetsFieldsToTheObjectOfTheirIDEvenWithoutWriteBack)
{
    GameObject* first = MakeGameObject();
    GameObject* second = MakeGameObject();
    auto* holder = NewInstance<Holder<ScriptGameObject*>>("GameObjectHolder");
    holder->value = static_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(first));

    RecordingFunctor functor;
    functor.map[first->GetInstanceID()] = second->GetInstanceID();
    // Without write-back the functor is still asked, but its answer, second's ID, is dropped and
    // the field is resolved from the ID it already had.
    Remap(holder, functor, false);
    EXPECT_THAT(functor.calls, ElementsAre(std::make_pair(first->GetInstanceID(), 0x800u)));
    EXPECT_EQ(holder->value, GetOrCreateScriptingWrapper(first));

    Remap(holder, functor, true);
    EXPECT_EQ(holder->value, GetOrCreateScriptingWrapper(second));

    // An ID that no longer yields an object leaves null, write-back or not.
    DestroyObjectByInstanceID(second->GetInstanceID());
    // The null can't come from the functor, whose answer is ignored here and which has no mapping
    // for second's ID anyway. The field is cleared because its own ID no longer finds an object.
    Remap(holder, functor, false);
    EXPECT_EQ(holder->value, nullptr);
}

TEST_F(ScriptFieldTest, RemapOfReferenceArraysReportsNullsAsZeroAndStoresBackOnlyWithWriteBack)
{
    GameObject* first = MakeGameObject();
    GameObject* second = MakeGameObject();
    auto* holder = NewInstance<Holder<ScriptingArrayOf<ScriptGameObject*>*>>("GameObjectArrayHolder");
    RecordingFunctor functor;
    // A null array has no elements to report in either run, but write-back turns it into an empty
    // array.
    Remap(holder, functor, false);
    EXPECT_EQ(holder->value, nullptr);
    Remap(holder, functor, true);
    ASSERT_NE(holder->value, nullptr);
    EXPECT_EQ(holder->value->length, 0u);
    EXPECT_TRUE(functor.calls.empty());

    // The element class is read from the field's declared type, so the array matches the field. 8
    // is the width of one reference and 3 the length; slot 1 stays null and is reported as 0.
    holder->value = static_cast<ScriptingArrayOf<ScriptGameObject*>*>(ScriptingArrayNew(
        FieldClass("GameObjectArrayHolder")->fields[0]->GetType()->typeClass->elementClass, 8, 3));
    (*holder->value)[0] = static_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(first));
    (*holder->value)[2] = static_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(second));
    functor.map[second->GetInstanceID()] = first->GetInstanceID();
    Remap(holder, functor, true);
    EXPECT_THAT(functor.calls,
                ElementsAre(std::make_pair(first->GetInstanceID(), 0x800u), std::make_pair(0, 0x800u),
                            std::make_pair(second->GetInstanceID(), 0x800u)));
    EXPECT_EQ((*holder->value)[2], GetOrCreateScriptingWrapper(first));
}

TEST_F(ScriptFieldTest, RemapVisitsNestedClassesForTheirCallbacksAndRunsAfterDeserializeOnlyWithWriteBack)
{
    auto* holder = NewInstance<ScriptingObject>("RemapHolder");
    RecordingFunctor functor;
    // The one recorded ID is the 0 of the null target field. OnBeforeSerialize runs although
    // nothing is written back.
    Remap(holder, functor, false);
    EXPECT_THAT(CallbackLog(), ElementsAre("Quiet.OnBeforeSerialize"));
    EXPECT_THAT(functor.calls, ElementsAre(std::make_pair(0, 0x800u)));
    CallbackLog().clear();
    Remap(holder, functor, true);
    EXPECT_THAT(CallbackLog(), ElementsAre("Quiet.OnBeforeSerialize", "Quiet.OnAfterDeserialize"));
}

TEST_F(ScriptFieldTreeTest, TreeOfOffsetsAndStylesHoldsTheirLayoutsAndRunsNoHook)
{
    EXPECT_THAT(Tree(NewInstance<ScriptingObject>("RectOffsetHolder")),
                ElementsAre("value RectOffset 0x800 16", "  m_Left int 0x800 4", "  m_Right int 0x800 4",
                            "  m_Top int 0x800 4", "  m_Bottom int 0x800 4", "after int 0x800 4"));

    std::vector<std::string> style = Tree(NewInstance<ScriptingObject>("StyleHolder"));
    // The next check takes the first eleven lines, so a shorter tree has to end the test here.
    // Among them, GUIStyleState's 28 bytes are a 12-byte reference plus a 16-byte colour.
    ASSERT_GE(style.size(), 11u);
    EXPECT_THAT(std::vector<std::string>(style.begin(), style.begin() + 11),
                ElementsAre("value GUIStyle 0x8800 -1", "  m_Name string 0xC800 -1",
                            "    Array Array 0x4801 -1", "      size int 0x801 4", "      data char 0x801 1",
                            "  m_Normal GUIStyleState 0x800 28", "    m_Background PPtr<Texture2D> 0x800 12",
                            "      m_FileID int 0x801 4", "      m_PathID SInt64 0x801 8",
                            "    m_TextColor ColorRGBA 0x200800 16", "      r float 0x200801 4"));
    // The middle of the layout is sampled without regard to position. The last two lines pin its
    // end: m_StretchHeight, then the holder's own int.
    EXPECT_THAT(style, ::testing::Contains("  m_Font PPtr<Font> 0x800 12"));
    EXPECT_THAT(style, ::testing::Contains("  m_RichText bool 0x4800 1"));
    EXPECT_THAT(style, ::testing::Contains("  m_ContentOffset Vector2f 0x200800 8"));
    EXPECT_EQ(style.back(), "after int 0x800 4");
    EXPECT_EQ(style[style.size() - 2], "  m_StretchHeight bool 0x4800 1");

    EXPECT_THAT(Tree(NewInstance<ScriptingObject>("StyleArrayHolder")),
                ::testing::IsSupersetOf({"value vector 0x8800 -1", "  Array Array 0x8800 -1",
                                         "    size int 0x800 4", "    data GUIStyle 0x8800 -1"}));
    EXPECT_TRUE(field_scripts::StyleHookLog().empty());
}

TEST_F(ScriptFieldTest, EngineValueFieldsAreLeftOutWhileTheirLibraryHasNoRowsInstalled)
{
    ScopedService<const ScriptEngineValueTypes> withoutRows(nullptr);
    // Six kinds of transfer and three holders give 18 lists. In a failure message the key appears
    // as a number.
    for (uint16_t key : {kScriptTransferPlainRead, kScriptTransferSwappedRead, kScriptTransferTypeTreeRead,
                         kScriptTransferWrite, kScriptTransferTypeTreeBuild, kScriptTransferRemap})
        for (const char* holder : {"StyleHolder", "StyleArrayHolder", "RectOffsetHolder"})
            EXPECT_THAT(CommandNames(BuildList(holder, key)), ::testing::Not(::testing::Contains("value")))
                << holder << " " << key;
}

TEST_F(ScriptFieldTest, StyleRemapPassesTheBackgroundsThenTheFontAndRunsTheHookEvenWithoutWriteBack)
{
    using field_scripts::StyleHandle;
    using field_scripts::StyleHookLog;
    ScriptingClass* styleClass = FieldClass("StyleHolder")->fields[0]->GetType()->typeClass;
    auto* holder = NewInstance<Holder<StyleHandle*>>("StyleHolder");
    holder->value = static_cast<StyleHandle*>(NewScriptObjectWithConstructor(styleClass));
    engine_value_records::Style& style = holder->value->Style();
    // Each reference gets its own ID, 11 to 18 for the backgrounds and 19 for the font, so the
    // recorded calls prove the order as well as the count.
    std::vector<std::pair<int32_t, uint32_t>> expected;
    for (int k = 0; k < 8; ++k)
    {
        (&style.m_Normal)[k].m_Background.SetInstanceID(11 + k);
        expected.emplace_back(11 + k, 0x800u);
    }
    style.m_Font.SetInstanceID(19);
    expected.emplace_back(19, 0x800u);
    EXPECT_THAT(CommandNames(BuildList("StyleHolder", kScriptTransferRemap)), ElementsAre("value"));

    RecordingFunctor functor;
    // 18 is the last background, m_OnFocused, and 19 the font. The other seven have no mapping and
    // must come through unchanged, which m_Normal's 11 is checked for below.
    functor.map[18] = 50;
    functor.map[19] = 60;
    Remap(holder, functor, false);
    EXPECT_EQ(functor.calls, expected);
    StyleHandle* handle = holder->value;
    // Still 18 and not 50, because the answers were dropped; the hook has run all the same.
    EXPECT_EQ(handle->Style().m_OnFocused.m_Background.GetInstanceID(), 18);
    EXPECT_THAT(StyleHookLog(), ElementsAre(handle));

    Remap(holder, functor, true);
    EXPECT_EQ(holder->value, handle);
    EXPECT_EQ(handle->Style().m_OnFocused.m_Background.GetInstanceID(), 50);
    EXPECT_EQ(handle->Style().m_Font.GetInstanceID(), 60);
    EXPECT_EQ(handle->Style().m_Normal.m_Background.GetInstanceID(), 11);
    EXPECT_THAT(StyleHookLog(), ElementsAre(handle, handle));

    // An array: each element's nine references in index order (a null element's are 0 and it receives a
    // handle), then the hook on every element.
    auto* array = NewInstance<Holder<ScriptingArrayOf<StyleHandle*>*>>("StyleArrayHolder");
    array->value = static_cast<ScriptingArrayOf<StyleHandle*>*>(ScriptingArrayNew(styleClass, 8, 2));
    (*array->value)[0] = handle;
    StyleHookLog().clear();
    RecordingFunctor arrayFunctor;
    Remap(array, arrayFunctor, false);
    // Two elements with nine references each give 18 calls. Index 8 is the first element's font,
    // already 60 from the write-back above, and index 9 is the first background of the null
    // element.
    ASSERT_EQ(arrayFunctor.calls.size(), 18u);
    EXPECT_EQ(arrayFunctor.calls[8], std::make_pair(60, 0x800u));
    EXPECT_EQ(arrayFunctor.calls[9], std::make_pair(0, 0x800u));
    ASSERT_NE((*array->value)[1], nullptr);
    EXPECT_THAT(StyleHookLog(), ElementsAre(handle, (*array->value)[1]));
}
