#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "support/EngineObjectFixture.h"

#include <cmath>

// The engine with an awake script manager, for tests that build game-object hierarchies and reach them
// through their handles.
class HierarchyTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
    }

    // An active game object whose transform is of the class T, under the parent when one is given (local
    // values kept).
    template <typename T = Transform> static T* NewTransform(const char* name, ::Transform* parent = nullptr)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->SetName(name);
        T* transform = Produce<T>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(parent, kLocalPositionStays);
        gameObject->SetActive(true);
        return transform;
    }

    template <typename Handle = OxlenEngine::Transform> static Handle* HandleOf(Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }

    static ScriptingString* Str(const char* text) { return script_runtime::NewStringFromUtf8(text); }

    static bool Near(const OxlenEngine::Vector3& a, const Vector3f& b, float tolerance = 1e-4f)
    {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
               std::fabs(a.z - b.z) <= tolerance;
    }
    // The same rotation (q and -q turn alike).
    static bool SameRotation(const OxlenEngine::Quaternion& a, const Quaternionf& b, float tolerance = 1e-4f)
    {
        float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        return std::fabs(std::fabs(dot) - 1.0f) <= tolerance;
    }
};
