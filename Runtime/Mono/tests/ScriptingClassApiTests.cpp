/*
 * Checks what the scripting API answers about classes, fields and types, using the fixture's test
 * classes and the core library as known input. Layout comes first, then value sizes, class
 * relations, generic lists and type objects. The numbers belong together: field offsets count the
 * object header, while value sizes and array element sizes do not. A changed field in a test class
 * therefore shifts several expectations at once.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "support/MonoFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Packs a field into "name@offset:kind", for example "legs@16:8", so that one comparison covers
// the name, the offset and the type code.
std::string Describe(ScriptingField* field)
{
    return std::string(ScriptingFieldGetName(field)) + "@" + std::to_string(ScriptingFieldGetOffset(field)) +
           ":" + std::to_string(ScriptingTypeGetKind(ScriptingFieldGetType(field)));
}

TEST_F(ScriptingApiTest, FieldsComeInDeclaredOrderWithOffsetsCountingTheHeader)
{
    std::vector<ScriptingField*> fields;
    ScriptingClassGetFields(TestClass("Animal"), fields);
    std::vector<std::string> described;
    for (ScriptingField* field : fields)
        described.push_back(Describe(field));
    // The first field starts at 16, behind the object header. The last one starts at 48 and its 8
    // bytes end at 56, which is the instance size checked next and also the offset where Dog's own
    // fields begin.
    EXPECT_THAT(described, ElementsAre("legs@16:8", "name@24:14", "position@32:17", "companion@48:18"));
    EXPECT_EQ(ScriptingClassGetInstanceSize(TestClass("Animal")), 56);

    // Own fields only; the search goes through the bases.
    fields.clear();
    ScriptingClassGetFields(TestClass("Dog"), fields);
    // The list stops at Dog's own two fields, although a search by name from Dog also reaches
    // "legs" and reports Animal as its parent.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(Describe(fields[0]), "isGood@56:2");
    EXPECT_EQ(ScriptingFieldGetParent(ScriptingClassFindField(TestClass("Dog"), "legs")),
              TestClass("Animal"));
    EXPECT_EQ(ScriptingClassFindField(TestClass("Dog"), "wings"), nullptr);

    // A value type's field offsets count the header too.
    EXPECT_EQ(ScriptingFieldGetOffset(ScriptingClassFindField(TestClass("Point"), "z")), 24);
    EXPECT_TRUE(ScriptingFieldIsPublic(ScriptingFieldGetFlags(fields[0])));
    EXPECT_FALSE(ScriptingFieldIsPublic(
        ScriptingFieldGetFlags(ScriptingClassFindField(TestClass("Animal"), "position"))));
}

TEST_F(ScriptingApiTest, ValueSizesFollowTheTypeCodes)
{
    // The size is what one value takes in a field or an array slot, not the size of the object. So
    // Animal counts as an 8-byte reference although its instance has 56 bytes, Point takes its
    // full 12, and the enum Mood takes the 2 of its Int16 base. The list over Int32 is expected at
    // 16, not at the size of a reference.
    struct Case
    {
        ScriptingClass* scriptClass;
        int32_t size;
    } cases[] = {
        {CoreClass("System", "Boolean"), 1},
        {CoreClass("System", "Byte"), 1},
        {CoreClass("System", "Char"), 2},
        {CoreClass("System", "Int16"), 2},
        {CoreClass("System", "Int32"), 4},
        {CoreClass("System", "UInt32"), 4},
        {CoreClass("System", "Single"), 4},
        {CoreClass("System", "Int64"), 8},
        {CoreClass("System", "Double"), 8},
        {CoreClass("System", "IntPtr"), 8},
        {CoreClass("System", "String"), 8},
        {CoreClass("System", "Object"), 8},
        {CoreClass("System", "Void"), 0},
        {TestClass("Point"), 12},
        {TestClass("Mood"), 2},
        {TestClass("Animal"), 8},
        {ScriptingArrayClassOf(TestClass("Point"), 1), 8},
        {script_runtime::ListClassOf(CoreClass("System", "Int32")), 16},
        {SearchClass("Search", "T"), 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptingClassGetValueSize(c.scriptClass), c.size) << ScriptingClassGetName(c.scriptClass);
    // The array class itself is an 8-byte reference in the table above. The step between its
    // elements is this other number, 12 for Point.
    EXPECT_EQ(ScriptingArrayClassGetElementSize(ScriptingArrayClassOf(TestClass("Point"), 1)), 12);
}

TEST_F(ScriptingApiTest, ClassBitsAndInterfaces)
{
    ScriptingClass* enumerator = CoreClass("System.Collections", "IEnumerator");
    EXPECT_TRUE(ScriptingClassIsInterface(enumerator));
    EXPECT_TRUE(ScriptingClassIsInterface(SearchClass("Search", "T")));
    EXPECT_TRUE(ScriptingClassIsInterface(SearchClass("Search", "M")));
    EXPECT_FALSE(ScriptingClassIsInterface(TestClass("Animal")));
    EXPECT_TRUE(ScriptingClassIsAbstract(enumerator));

    // The subclass question is wider than a walk over parents: it also accepts an interface and
    // the class itself. Animal fails for the same interface, so Dog does not get it from its base.
    EXPECT_TRUE(ScriptingClassIsSubclassOf(TestClass("Dog"), enumerator));
    EXPECT_TRUE(ScriptingClassIsSubclassOf(TestClass("Dog"), TestClass("Animal")));
    EXPECT_TRUE(ScriptingClassIsSubclassOf(TestClass("Dog"), TestClass("Dog")));
    EXPECT_FALSE(ScriptingClassIsSubclassOf(TestClass("Animal"), enumerator));

    EXPECT_TRUE(ScriptingClassIsValueType(TestClass("Point")));
    EXPECT_TRUE(ScriptingClassIsEnum(TestClass("Mood")));
    EXPECT_EQ(ScriptingClassFromType(ScriptingClassGetEnumBaseType(TestClass("Mood"))),
              CoreClass("System", "Int16"));
    // A class that is no enum has no base type, so the result must be checked before it is turned
    // into a class.
    EXPECT_EQ(ScriptingClassGetEnumBaseType(TestClass("Animal")), nullptr);
    EXPECT_EQ(ScriptingClassGetParent(CoreClass("System", "Object")), nullptr);
    EXPECT_STREQ(ScriptingClassGetAssemblyName(TestClass("Dog")), "TestScripts");
    EXPECT_EQ(ScriptingClassGetImage(CoreClass("System", "String")), ScriptingGetCorlib());
}

TEST_F(ScriptingApiTest, OnlyTheCoreLibrarysListIsAGenericListAndItsItemsAreTheSecondField)
{
    // Both the open List`1 and an instance over Point are accepted. The same namespace and name
    // from another image are refused, so a name comparison alone would not be enough.
    ScriptingClass* coreList = script_runtime::ListClassOf(TestClass("Point"));
    EXPECT_TRUE(ScriptingClassIsGenericList(coreList));
    EXPECT_TRUE(ScriptingClassIsGenericList(CoreClass("System.Collections.Generic", "List`1")));
    EXPECT_FALSE(ScriptingClassIsGenericList(SearchClass("System.Collections.Generic", "List`1")));
    EXPECT_EQ(ScriptingGetListItemsField(SearchClass("System.Collections.Generic", "List`1")), nullptr);
    // A class that is no core list gives null instead of some other field.
    EXPECT_EQ(ScriptingGetListItemsField(TestClass("Animal")), nullptr);

    ScriptingField* items = ScriptingGetListItemsField(coreList);
    ASSERT_NE(items, nullptr);
    EXPECT_STREQ(ScriptingFieldGetName(items), "_items");
    // The offset counts from the start of the object, so it can be added directly to a list
    // pointer to reach the items array.
    EXPECT_EQ(ScriptingFieldGetOffset(items), 16);
    EXPECT_EQ(ScriptingTypeGetElementClass(ScriptingFieldGetType(items)), TestClass("Point"));
    EXPECT_EQ(ScriptingTypeGetKind(ScriptingClassGetType(coreList)), 0x15);

    // The name is handed over as memory that the caller has to release with ScriptingFree, so it
    // is compared before that.
    char* name = ScriptingTypeGetName(ScriptingClassGetType(coreList));
    EXPECT_STREQ(name, "System.Collections.Generic.List`1<Tests.Point>");
    ScriptingFree(name);
}

TEST_F(ScriptingApiTest, OneTypeObjectPerClass)
{
    ScriptingObject* type = ScriptingClassGetTypeObject(TestClass("Dog"));
    ASSERT_NE(type, nullptr);
    // The same pointer has to come back on each call, because type objects are compared by
    // identity.
    EXPECT_EQ(ScriptingClassGetTypeObject(TestClass("Dog")), type);
    // The class keeps its type object alive across collections.
    script_runtime::CollectGarbage();
    EXPECT_EQ(ScriptingClassGetTypeObject(TestClass("Dog")), type);
    EXPECT_EQ(ScriptingClassFromTypeObject(type), TestClass("Dog"));
    EXPECT_EQ(ScriptingObjectGetClass(type), CoreClass("System", "Type"));
    // Null passes through in both directions, so the two conversions can be chained without a
    // check between them.
    EXPECT_EQ(ScriptingClassGetTypeObject(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassFromTypeObject(nullptr), nullptr);
}

TEST_F(ScriptingApiTest, AnUnsupportedEnumFieldIsNamedWithItsTypeFieldAndClass)
{
    // The enum type appears with its namespace, the class only by its short name.
    EXPECT_EQ(FormatUnsupportedEnumFieldMessage(ScriptingClassFindField(TestClass("Dog"), "mood")),
              "Unsupported enum type 'Tests.Mood' used for field 'mood' in class 'Dog'");
}
} // namespace
