#pragma once
#include "Runtime/lighting/reflection/ReflectionProbeRecord.h"
#include "Runtime/lighting/reflection/ReflectionProbes.h"
#include "Runtime/lighting/tests/LightingFixture.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/textures/RenderTexture.h"

#include <memory>
#include <vector>

// The lighting start with the camera, render texture and quality settings classes, and probes made in code:
// each an active game object with a transform at the probe's position, its record registered with the
// manager (and left again before the objects go).
class ReflectionProbeTest : public LightingTest
{
protected:
    void TearDown() override
    {
        for (const std::unique_ptr<ReflectionProbeRecord>& probe : probes)
            UnregisterReflectionProbe(*probe);
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        LightingTest::TearDown();
    }
    void RegisterMoreClasses() override
    {
        RegisterCameraClass();
        RegisterRenderTextureClass();
        RegisterQualitySettingsClass();
    }

    ReflectionProbes& Manager() { return *GetReflectionProbes(); }

    ReflectionProbeRecord& NewProbe(const Vector3f& position, const Vector3f& boxSize, int32_t importance = 1)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetPosition(position);
        gameObject->Activate();
        probes.push_back(std::make_unique<ReflectionProbeRecord>());
        ReflectionProbeRecord& probe = *probes.back();
        probe.gameObject = gameObject;
        probe.boxSize = boxSize;
        probe.importance = importance;
        RegisterReflectionProbe(probe);
        return probe;
    }

    // Quality settings in slot 11 whose current level allows realtime reflection probes or not.
    QualitySetting& UseQualitySettings(bool realtimeProbes)
    {
        QualitySettings* quality = Produce<QualitySettings>();
        quality->Reset();
        SetManagerInSlot(kQualitySettingsSlot, quality);
        QualitySetting& level = quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())];
        level.realtimeReflectionProbes = realtimeProbes;
        return level;
    }

    std::vector<std::unique_ptr<ReflectionProbeRecord>> probes;
};
