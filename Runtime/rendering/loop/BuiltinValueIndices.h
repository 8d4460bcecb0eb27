#pragma once
#include <cstdint>

// Where the render loops write in the device's built-in value tables (`BuiltinShaderValueBlock`), by the
// names' indices in the device's name tables.

// "oxlen_LightmapMatrix" among the frame matrices.
constexpr int32_t kBuiltinMatrixLightmapMatrix = 9;
// The base pass light colour "_LightColor0", the world transform's sign (w of "oxlen_WorldTransformParams"),
// the lightmap scale-offsets, the seven spherical harmonics vectors ("oxlen_SHAr" to "oxlen_SHC",
// consecutive) and the two reflection probes' four vectors each ("_HDR", "_BoxMax", "_BoxMin",
// "_ProbePosition", consecutive per probe).
constexpr int32_t kBuiltinVectorLightColor0 = 35;
// The main light's direction "_WorldSpaceLightPos0", which the sky sets for itself.
constexpr int32_t kBuiltinVectorWorldSpaceLightPos0 = 34;
constexpr int32_t kBuiltinVectorWorldTransformParams = 37;
constexpr int32_t kBuiltinVectorLightmapST = 61;
constexpr int32_t kBuiltinVectorDynamicLightmapST = 62;
constexpr int32_t kBuiltinVectorSHAr = 63;
constexpr int32_t kBuiltinVectorSpecCube0HDR = 108;
constexpr int32_t kBuiltinVectorSpecCube1HDR = 112;
// The lightmap textures ("oxlen_Lightmap", "oxlen_LightmapInd", "oxlen_DynamicLightmap",
// "oxlen_DynamicDirectionality", "oxlen_DynamicNormal", consecutive) and the two reflection probe cubes.
constexpr int32_t kBuiltinTextureLightmap = 10;
constexpr int32_t kBuiltinTextureLightmapInd = 11;
constexpr int32_t kBuiltinTextureDynamicLightmap = 12;
constexpr int32_t kBuiltinTextureDynamicDirectionality = 13;
constexpr int32_t kBuiltinTextureDynamicNormal = 14;
constexpr int32_t kBuiltinTextureSpecCube0 = 19;
constexpr int32_t kBuiltinTextureSpecCube1 = 20;

// The camera's values: "_WorldSpaceCameraPos", "_ScreenParams", "_ZBufferParams", "oxlen_OrthoParams"
// among the vectors ("_ProjectionParams" is the device's own constant); "_WorldToCamera", "_CameraToWorld",
// "oxlen_CameraProjection", "oxlen_CameraInvProjection" among the frame matrices.
constexpr int32_t kBuiltinVectorWorldSpaceCameraPos = 36;
constexpr int32_t kBuiltinVectorScreenParams = 39;
constexpr int32_t kBuiltinVectorZBufferParams = 40;
constexpr int32_t kBuiltinVectorOrthoParams = 41;
constexpr int32_t kBuiltinMatrixWorldToCamera = 3;
constexpr int32_t kBuiltinMatrixCameraToWorld = 4;
constexpr int32_t kBuiltinMatrixCameraProjection = 15;
constexpr int32_t kBuiltinMatrixCameraInvProjection = 16;
