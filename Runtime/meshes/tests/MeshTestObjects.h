#pragma once
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

// A game object with a transform, active.
inline GameObject& NewActiveGameObject()
{
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    gameObject->Activate();
    return *gameObject;
}

// Binds the mesh's four vertices fully to bone i / 2 of two bones with identity bind poses.
inline void BindFourVerticesToTwoBones(Mesh& mesh)
{
    BoneInfluence skin[4] = {};
    for (int32_t vertex = 0; vertex < 4; ++vertex)
    {
        skin[vertex].weight[0] = 1.0f;
        skin[vertex].boneIndex[0] = vertex / 2;
    }
    EXPECT_TRUE(mesh.SetBoneWeights(skin, 4));
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetIdentity();
    bindPoses[1].SetIdentity();
    mesh.SetBindposes(bindPoses, 2);
}

// The object model's classes with the mesh, renderer, skinned mesh renderer and player settings classes.
inline void RegisterSkinningClasses()
{
    RegisterObjectModelClasses();
    RegisterMeshClass();
    RegisterRendererClass();
    RegisterSkinnedMeshRendererClass();
    RegisterPlayerSettingsClass();
}
