#pragma once
#include "AnimationTestFixture.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/startup/ShadersStartup.h"

#include <cstdint>

// A component with one field of each bindable kind, counting the notifications of the sampler.
class CurveTargetProbe : public Component
{
    OXLEN_CLASS_WITH_ID(CurveTargetProbe, Component, 317, false)

public:
    CurveTargetProbe(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    OXLEN_DECLARE_TRANSFER

    void AwakeFromLoad(AwakeFromLoadMode) override { ++awakeCount; }

    float speed = 0.0f;
    float other = 0.0f;
    bool flag = false;
    uint8_t shownAsBool = 0;
    uint8_t plainByte = 0;
    int32_t count = 0;
    int32_t awakeCount = 0;
};

template <typename TransferFunction> void CurveTargetProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(speed, "m_Speed");
    transfer.Transfer(other, "m_Other");
    transfer.Transfer(flag, "m_Flag");
    transfer.Transfer(shownAsBool, "m_ShownAsBool", 0x100);
    transfer.Transfer(plainByte, "m_PlainByte");
    transfer.Transfer(count, "m_Count");
}

// The animation fixture with the shaders library started (property ids, material instances of renderers).
class LegacyCurveTest : public LegacyAnimationTest
{
protected:
    void SetUp() override
    {
        LegacyAnimationTest::SetUp();
        StartShaders();
    }
    void TearDown() override
    {
        // Renderers give their property blocks back to the shaders library, so they go before it stops.
        DestroyRemainingObjects();
        StopShaders();
        LegacyAnimationTest::TearDown();
    }
    void RegisterClasses() override
    {
        RegisterLegacyAnimationTestClasses();
        RegisterClassOf<CurveTargetProbe>();
    }

    static CurveTargetProbe& AddProbe(GameObject& gameObject)
    {
        auto* probe = Produce<CurveTargetProbe>();
        gameObject.AddComponentInternal(probe);
        return *probe;
    }
};
