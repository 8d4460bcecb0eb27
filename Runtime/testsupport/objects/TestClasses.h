#pragma once
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/objects/CallLog.h"
#include "Runtime/testsupport/objects/TestComponents.h"

#include <string>

// Classes of the tests' own, under class IDs no engine class uses.

// Whether the map holds the object under its ID (asks no persistent manager).
inline bool IsInInstanceIDMap(const Object* object)
{
    InstanceIDMap::const_iterator found = GetInstanceIDMap().find(object->GetInstanceID());
    return found != GetInstanceIDMap().end() && found->second == object;
}

// An abstract class between EditorExtension and TestProbe.
class TestAbstractBase : public EditorExtension
{
    OXLEN_CLASS_WITH_ID(TestAbstractBase, EditorExtension, 301, true)

public:
    using EditorExtension::EditorExtension;
};

// Records its clean-up and destruction, with what the registry showed at that moment.
class TestProbe : public TestAbstractBase
{
    OXLEN_CLASS_WITH_ID(TestProbe, TestAbstractBase, 302, false)

public:
    using TestAbstractBase::TestAbstractBase;
    ~TestProbe() override { CallLog().push_back("destructor"); }

    void CleanupBeforeDestroy() override
    {
        CallLog().push_back(std::string("cleanup ") +
                            (IsInInstanceIDMap(this) ? "registered" : "unregistered") +
                            (GetInstanceID() != 0 ? " with ID" : " without ID"));
    }
};

// A class that derives from Object directly, as the game managers do.
class TestPlainObject : public Object
{
    OXLEN_CLASS_WITH_ID(TestPlainObject, Object, 303, false)

public:
    TestPlainObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
};

inline void RegisterTestClasses()
{
    RegisterClassOf<TestProbe>();
    RegisterClassOf<TestAbstractBase>();
    RegisterClassOf<TestPlainObject>();
    RegisterTestComponentClasses();
}
