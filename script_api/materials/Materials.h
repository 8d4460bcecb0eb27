#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Texture;

// The handle of an engine shader, with the shader lookups by name.
struct Shader : Object
{
    // Bindings. The shader the engine finds by the name, null when none; a property name's id (-1 for null),
    // the same for the same name throughout the run.
    static Shader* Find(ScriptingString* name);
    static int32_t PropertyToID(ScriptingString* name);
};

// The handle of an engine material. Every member by property name turns the name into its id first
// (Shader.PropertyToID) and calls the member by id; the main colour and texture are the properties
// kMainColor and kMainTexture.
struct Material : Object
{
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    // A new engine material of the shader, or a copy of the source, bound to this handle.
    void ConstructWithShader(Shader* shader);
    void ConstructWithMaterial(Material* source);

    Color get_color();
    void set_color(Color value);
    Texture* get_mainTexture();
    void set_mainTexture(Texture* value);
    void set_mainTextureOffset(Vector2 value);

    void SetColorByName(ScriptingString* propertyName, Color color);
    void SetColor(int32_t nameID, Color color);
    Color GetColorByName(ScriptingString* propertyName);
    void SetTextureByName(ScriptingString* propertyName, Texture* texture);
    Texture* GetTextureByName(ScriptingString* propertyName);
    // The offset goes to the engine with the name itself.
    void SetTextureOffset(ScriptingString* propertyName, Vector2 offset);
    void SetFloatByName(ScriptingString* propertyName, float value);
    // Stored as a float.
    void SetInt(ScriptingString* propertyName, int32_t value);
    bool HasPropertyByName(ScriptingString* propertyName);

    // Bindings.
    static void INTERNAL_CALL_SetColor(Material* self, int32_t nameID, Color& color);
    Color GetColor(int32_t nameID);
    void SetTexture(int32_t nameID, Texture* texture);
    Texture* GetTexture(int32_t nameID);
    static void INTERNAL_CALL_SetTextureOffset(Material* self, ScriptingString* propertyName,
                                               Vector2& offset);
    void SetFloat(int32_t nameID, float value);
    bool HasProperty(int32_t nameID);
    // Whether the pass could be set up.
    bool SetPass(int32_t pass);
    static void Internal_CreateWithShader(Material* mono, Shader* shader);
    static void Internal_CreateWithMaterial(Material* mono, Material* source);
};

void RegisterMaterials(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
