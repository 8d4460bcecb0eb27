#pragma once
#include "Platform/script_runtime/CoreTypes.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct Object;
} // namespace OxlenEngine

namespace UIPackage
{
// The float properties of the UI shaders ("UI/Default") that carry the stencil state, tested in this order,
// and the alpha-clip switch (optional).
namespace StencilProperties
{
constexpr const char* kStencilId = "_StencilRef";
constexpr const char* kOperation = "_StencilOp";
constexpr const char* kComparison = "_StencilComp";
constexpr const char* kReadMask = "_StencilReadMask";
constexpr const char* kWriteMask = "_StencilWriteMask";
constexpr const char* kColorMask = "_ColorMask";
constexpr const char* kAlphaClip = "_UseAlphaClip";
} // namespace StencilProperties

// The engine's render-state numbers the masks use.
namespace StencilValues
{
constexpr int32_t kKeep = 0;
constexpr int32_t kZero = 1;
constexpr int32_t kReplace = 2;
constexpr int32_t kEqual = 3;
constexpr int32_t kAlways = 8;
constexpr int32_t kColorAll = 15;
} // namespace StencilValues

// Destroys an object the package no longer needs: at once in the editor, deferred otherwise.
struct DestroyHelper : ScriptingObject
{
    static void Destroy(OxlenEngine::Object* o);
};

// One cached copy of a base material with its stencil settings and the number of its users.
struct StencilMaterialEntry : ScriptingObject
{
    OxlenEngine::Material* baseMat;
    OxlenEngine::Material* customMat;
    int32_t count;
    int32_t stencilId;
    int32_t operation;
    int32_t compareFunction;
    int32_t readMask;
    int32_t writeMask;
    bool useAlphaClip;
    int32_t colorMask;
};

// The shared, reference-counted copies of materials with stencil settings: equal requests share a copy,
// the last Remove destroys it.
struct StencilMaterial : ScriptingObject
{
    // Script static field; the image's registration forgets it.
    static inline ScriptingList<StencilMaterialEntry*>* m_List = nullptr;

    static ScriptingList<StencilMaterialEntry*>* Entries();
    // Read and write masks 255.
    static OxlenEngine::Material* Add(OxlenEngine::Material* baseMat, int32_t stencilID, int32_t operation,
                                      int32_t compareFunction, int32_t colorWriteMask);
    // The base itself when no stencil is needed or the material lacks the properties; else a cached copy
    // the caller gives back with Remove.
    static OxlenEngine::Material* AddWithMasks(OxlenEngine::Material* baseMat, int32_t stencilID,
                                               int32_t operation, int32_t compareFunction,
                                               int32_t colorWriteMask, int32_t readMask, int32_t writeMask);
    static void Remove(OxlenEngine::Material* customMat);
};

void RegisterStencilMaterial(script_runtime::ImageBuilder& image);
} // namespace UIPackage
