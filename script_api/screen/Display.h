#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/delegates/Delegate.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A render surface of a display: a render texture's instance ID, then the native buffer pointer (the display
// natives write only the pointer).
struct RenderBuffer
{
    int32_t m_RenderTextureInstanceID;
    void* m_BufferPtr;

    void* GetNativeRenderBufferPtr() const { return m_BufferPtr; }
};

// Display.DisplaysUpdatedDelegate: called with no arguments when the display list changes.
struct DisplaysUpdatedDelegate : Delegate
{
    void Invoke();
};

// An output display: the engine's native display pointer (0 for the default display).
struct Display : ScriptingObject
{
    void* nativeDisplay;

    // The list (one default display with pointer 0 until the engine rebuilds it), the main display and the
    // displays-updated delegate. Filled by the class's static constructor.
    static inline ScriptingArrayOf<Display*>* displays = nullptr;
    static inline Display* _mainDisplay = nullptr;
    static inline DisplaysUpdatedDelegate* onDisplaysUpdated = nullptr;

    void ConstructWithPointer(void* nativeDisplayPointer);
    static void StaticConstructor();

    static ScriptingArrayOf<Display*>* get_displays();
    static Display* get_main();
    // Combine or remove; a result that is no DisplaysUpdatedDelegate raises System.InvalidCastException.
    static void add_onDisplaysUpdated(DisplaysUpdatedDelegate* value);
    static void remove_onDisplaysUpdated(DisplaysUpdatedDelegate* value);

    // Each value is one binding call.
    int32_t get_renderingWidth();
    int32_t get_renderingHeight();
    int32_t get_systemWidth();
    int32_t get_systemHeight();
    RenderBuffer get_colorBuffer();
    RenderBuffer get_depthBuffer();
    // Width 0, height 0, refresh rate 60.
    void Activate();
    void ActivateWithParams(int32_t width, int32_t height, int32_t refreshRate);
    void SetParams(int32_t width, int32_t height, int32_t x, int32_t y);
    void SetRenderingResolution(int32_t width, int32_t height);

    // Bindings.
    static void GetSystemExtImpl(void* nativeDisplay, int32_t& w, int32_t& h);
    static void GetRenderingExtImpl(void* nativeDisplay, int32_t& w, int32_t& h);
    static void GetRenderingBuffersImpl(void* nativeDisplay, RenderBuffer& color, RenderBuffer& depth);
    static void SetRenderingResolutionImpl(void* nativeDisplay, int32_t w, int32_t h);
    static void ActivateDisplayImpl(void* nativeDisplay, int32_t width, int32_t height, int32_t refreshRate);
    static void SetParamsImpl(void* nativeDisplay, int32_t width, int32_t height, int32_t x, int32_t y);
};

void RegisterDisplay(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
