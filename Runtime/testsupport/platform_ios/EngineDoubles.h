#pragma once
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/GraphicsDeviceService.h"
#include "Runtime/platform_ios/entry/PlayerInputService.h"

#include <string>
#include <vector>

// Recording doubles of the engine services the player entry and the platform layer reach through seams. Every
// call is appended to one shared log, so tests read the order of calls across services.
struct EngineCallLog
{
    std::vector<std::string> calls;

    void Add(std::string call) { calls.push_back(std::move(call)); }
    // The calls beginning with the prefix, in order.
    std::vector<std::string> Matching(const std::string& prefix) const
    {
        std::vector<std::string> matching;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                matching.push_back(call);
        return matching;
    }
};

// The input manager and GUI event queue: key states and events are logged; the mouse fields are kept.
class RecordingPlayerInput : public PlayerInputService
{
public:
    explicit RecordingPlayerInput(EngineCallLog& log) : m_Log(log) {}

    bool simulateMouse = true;
    Vector2f mousePosition;
    Vector2f mouseDelta;
    std::vector<InputEvent> events;

    void SetKeyState(int32_t keyCode, bool down) override
    {
        m_Log.Add("SetKeyState " + std::to_string(keyCode) + " " + std::to_string(down));
    }
    void SetJoystickAxis(int32_t row, int32_t axis, float value) override
    {
        m_Log.Add("SetJoystickAxis " + std::to_string(row) + " " + std::to_string(axis) + " " +
                  std::to_string(value));
    }
    int32_t KeyNameToCode(const char* name) override
    {
        m_Log.Add(std::string("KeyNameToCode ") + name);
        return static_cast<int32_t>(std::string(name).size());
    }
    bool GetSimulateMouseWithTouches() override { return simulateMouse; }
    Vector2f GetMousePosition() override { return mousePosition; }
    void SetMousePosition(const Vector2f& position) override { mousePosition = position; }
    Vector2f GetMouseDelta() override { return mouseDelta; }
    void SetMouseDelta(const Vector2f& delta) override { mouseDelta = delta; }
    void QueueGUIEvent(const InputEvent& event) override
    {
        m_Log.Add("QueueGUIEvent " + std::to_string(event.type) + " " + std::to_string(event.button));
        events.push_back(event);
    }

private:
    EngineCallLog& m_Log;
};

class RecordingGraphicsDevice : public GraphicsDeviceService
{
public:
    explicit RecordingGraphicsDevice(EngineCallLog& log) : m_Log(log) {}

    bool createResult = true;

    bool CreateGfxDevice() override
    {
        m_Log.Add("CreateGfxDevice");
        return createResult;
    }
    void DestroyGfxDevice() override { m_Log.Add("DestroyGfxDevice"); }
    void BeginFrameStats() override { m_Log.Add("BeginFrameStats"); }
    void SetRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth) override
    {
        m_Log.Add(std::string("SetRenderTargets") + (color != nullptr ? " color" : " -") +
                  (depth != nullptr ? " depth" : " -"));
    }
    void BindRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth) override
    {
        m_Log.Add(std::string("BindRenderTargets") + (color != nullptr ? " color" : " -") +
                  (depth != nullptr ? " depth" : " -"));
    }
    // The back buffer pair is the device's own business: not part of the shell's recorded calls.
    void SetBackBufferSurfaces(RenderSurfaceBase*, RenderSurfaceBase*) override {}
    void BeginMetalFrame() override { m_Log.Add("BeginMetalFrame"); }
    void CommitMetalCommandBuffer() override { m_Log.Add("CommitMetalCommandBuffer"); }
    void FinishRendering() override { m_Log.Add("FinishRendering"); }
    MTLCommandBuffer* CurrentMetalCommandBuffer() override { return metalCommandBuffer; }
    MTLCommandBuffer* metalCommandBuffer = nullptr;
    // Handles are numbered from 1 in the order they are made; a remade handle keeps its number.
    RenderSurfaceBase* CreateDisplayRenderSurface(RenderSurfaceBase* previous, bool color,
                                                  const DisplaySurfaceSource& source,
                                                  const RenderSurfaceDesc& desc) override
    {
        const uintptr_t handle = previous != nullptr ? reinterpret_cast<uintptr_t>(previous) : ++m_LastHandle;
        m_Log.Add("CreateDisplayRenderSurface " + std::to_string(handle) + (color ? " color" : " depth") +
                  " tex " + std::to_string(source.glTexture) + " rb " +
                  std::to_string(source.glRenderbuffer) + (source.metalTexture != nullptr ? " mtl" : "") +
                  (source.metalSecondTexture != nullptr ? "+mtl" : "") + " " + std::to_string(desc.width) +
                  "x" + std::to_string(desc.height) + "x" + std::to_string(desc.samples));
        return reinterpret_cast<RenderSurfaceBase*>(handle);
    }
    void DestroyDisplayRenderSurface(RenderSurfaceBase* surface) override
    {
        m_Log.Add("DestroyDisplayRenderSurface " + std::to_string(reinterpret_cast<uintptr_t>(surface)));
    }
    void RegisterFramebufferSurfaces(uint32_t framebuffer, RenderSurfaceBase* color,
                                     RenderSurfaceBase* depth) override
    {
        m_Log.Add("RegisterFramebufferSurfaces " + std::to_string(framebuffer) + " " +
                  std::to_string(reinterpret_cast<uintptr_t>(color)) + " " +
                  std::to_string(reinterpret_cast<uintptr_t>(depth)));
    }
    void BindFramebuffer(int32_t target, uint32_t framebuffer) override
    {
        m_Log.Add("BindFramebuffer " + std::to_string(target) + " " + std::to_string(framebuffer));
    }
    bool IsGlesExtensionSupported(const char* name) override
    {
        for (const std::string& extension : extensions)
            if (extension == name)
                return true;
        return false;
    }
    void PrepareBackbuffer(OxlenDisplaySurfaceBase*, RenderSurfaceBase* color,
                           RenderSurfaceBase* depth) override
    {
        m_Log.Add("PrepareBackbuffer " + std::to_string(reinterpret_cast<uintptr_t>(color)) + " " +
                  std::to_string(reinterpret_cast<uintptr_t>(depth)));
    }

    void RegisterNativeTexture(uint32_t textureID, intptr_t nativeTexture, int32_t dimension) override
    {
        m_Log.Add("RegisterNativeTexture " + std::to_string(textureID) + " " + std::to_string(nativeTexture) +
                  " " + std::to_string(dimension));
    }

    std::vector<std::string> extensions;

private:
    EngineCallLog& m_Log;
    uintptr_t m_LastHandle = 0;
};

// The doubles installed for the lifetime of the object.
struct InstalledEngineDoubles
{
    EngineCallLog log;
    RecordingGraphicsDevice device{log};

    ScopedService<GraphicsDeviceService> deviceSlot{&device};
};
