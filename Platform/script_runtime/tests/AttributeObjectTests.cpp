/*
 * Checks that attribute instances attached to a class, a field and a method at registration can be
 * looked up again by attribute class, in the order they were declared. The Note instances carry
 * the numbers 1 to 5, so an expected list shows exactly which objects came back. The fixture
 * starts a runtime with one image for the test and shuts it down afterwards.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

using namespace script_runtime;

namespace
{
struct Note : ScriptingObject
{
    int32_t value;
};
struct LoudNote : Note
{
};
struct Other : ScriptingObject
{
};
struct Annotated : ScriptingObject
{
    int32_t speed;
    void Run() {}
};
struct Plain : Annotated
{
};

// Works for Note and classes derived from it, which have the value field. The result is a base
// pointer, the form in which the lookups also answer attributes.
template <typename T> ScriptingObject* Made(int32_t value)
{
    T* note = New<T>();
    note->value = value;
    return note;
}

void RegisterAnnotatedImage(ImageBuilder& image)
{
    image.Class<Note, ScriptingObject>("Tests", "Note").Field<&Note::value>("value");
    image.Class<LoudNote, Note>("Tests", "LoudNote");
    image.Class<Other, ScriptingObject>("Tests", "Other");
    // An attribute belongs to the member registered just before it in the chain: 3 goes to speed,
    // 4 and 5 go to Run. Moving a line can therefore change its owner.
    image.Class<Annotated, ScriptingObject>("Tests", "Annotated")
        .AttributeObject(Made<Note>(1))
        .AttributeObject(New<Other>())
        .AttributeObject(Made<LoudNote>(2))
        .Field<&Annotated::speed>("speed")
        .FieldAttributeObject(Made<Note>(3))
        .Method<&Annotated::Run>("Run")
        .MethodAttributeObject(Made<LoudNote>(4))
        .MethodAttributeObject(Made<Note>(5));
    image.Class<Plain, Annotated>("Tests", "Plain");
}

// The cast is unchecked, so pass only lists filtered by Note or LoudNote. An Other has no value to
// read, which is why the test checks only how many of those there are.
std::vector<int32_t> Values(const std::vector<ScriptingObject*>& attributes)
{
    std::vector<int32_t> values;
    for (ScriptingObject* attribute : attributes)
        values.push_back(static_cast<Note*>(attribute)->value);
    return values;
}

class AttributeObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ImageDefinition images[] = {{"Annotated.dll", &RegisterAnnotatedImage}};
        Initialize("Test Domain", images, 1);
    }
    void TearDown() override { Shutdown(); }

    static ScriptingClass* Class(const char* name)
    {
        return FindImage("Annotated.dll")->FindClass("Tests", name);
    }
};

TEST_F(AttributeObjectTest, ClassesFieldsAndMethodsKeepTheirDeclaredInstancesThroughCollections)
{
    // The test holds no pointer to the attribute instances, so the numbers read after this
    // collection show that the runtime itself keeps them alive.
    CollectGarbage();
    ScriptingClass* annotated = Class("Annotated");
    ScriptingClass* note = Class("Note");
    ASSERT_NE(annotated, nullptr);
    ASSERT_EQ(annotated->fields.size(), 1u);
    ASSERT_EQ(annotated->methods.size(), 1u);

    EXPECT_EQ(Values(DeclaredAttributeObjects(*annotated, note)), (std::vector<int32_t>{1, 2}))
        << "a derived attribute class counts, another class does not";
    EXPECT_EQ(Values(DeclaredAttributeObjects(*annotated, Class("LoudNote"))), (std::vector<int32_t>{2}));
    EXPECT_EQ(DeclaredAttributeObjects(*annotated, Class("Other")).size(), 1u);
    EXPECT_EQ(Values(DeclaredAttributeObjects(*annotated->fields[0], note)), (std::vector<int32_t>{3}));
    EXPECT_EQ(Values(DeclaredAttributeObjects(*annotated->methods[0], note)), (std::vector<int32_t>{4, 5}));
    EXPECT_TRUE(DeclaredAttributeObjects(*Class("Plain"), note).empty()) << "declared only, not inherited";
    // The classes are listed with the plain attribute classes, as before.
    EXPECT_EQ(annotated->fields[0]->attributes, (std::vector<ScriptingClass*>{note}));
    EXPECT_EQ(annotated->methods[0]->attributes, (std::vector<ScriptingClass*>{Class("LoudNote"), note}));
}
} // namespace
