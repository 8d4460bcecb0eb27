#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/math/Rect.h"
#include "script_api/meshes/Mesh.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/core/ClipperRegistry.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/event_system/UIBehaviour.h"
#include "ui_package/layout/LayoutInterfaces.h"

#include <functional>
#include <string>
#include <vector>

// The rebuild, clipping and layout classes of the test image: each writes "<label>:<call>" into one trace.

inline std::vector<std::string> g_RebuildTrace;

inline const char* StageName(UIPackage::CanvasUpdate stage)
{
    static const char* const kNames[] = {"Prelayout", "Layout", "PostLayout", "PreRender", "LatePreRender"};
    return kNames[static_cast<int>(stage)];
}

struct RebuildRecorder;
// Run by a recorder after it traced a rebuild; empty for none.
inline std::function<void(RebuildRecorder* element, UIPackage::CanvasUpdate stage)> g_DuringRebuild;

// A canvas element on a game object; its label outlives the game object, so completions after a destroy
// still trace. It fails its Layout rebuild when told to.
struct RebuildRecorder : UIPackage::UIBehaviour
{
    ScriptingString* label;
    bool failAtLayout;

    void Note(const std::string& call)
    {
        g_RebuildTrace.push_back(script_runtime::StringToUtf8(label) + ":" + call);
    }
    void Rebuild(UIPackage::CanvasUpdate executing)
    {
        Note(StageName(executing));
        if (g_DuringRebuild)
            g_DuringRebuild(this, executing);
        if (failAtLayout && executing == UIPackage::CanvasUpdate::Layout)
            script_runtime::RaiseCoreException("System", "InvalidOperationException", "the layout failed");
    }
    void LayoutComplete() { Note("layout complete"); }
    void GraphicUpdateComplete() { Note("graphic complete"); }
};

// A clipper that traces its clipping.
struct TracingClipper : ScriptingObject
{
    void PerformClipping() { g_RebuildTrace.push_back("clip"); }
};

// A rect mask reduced to its canvas rectangle.
struct FixedMask : ScriptingObject
{
    OxlenEngine::Rect canvasRect;
    OxlenEngine::Rect get_canvasRect() { return canvasRect; }
};

// Layout components trace under their game object's name.
inline void NoteLayout(OxlenEngine::Component* component, const char* call)
{
    g_RebuildTrace.push_back(script_runtime::StringToUtf8(component->get_gameObject()->get_name()) + ":" +
                             call);
}

// A layout element with settable answers (-1 by default: no opinion) and priority.
struct SizeElement : UIPackage::UIBehaviour
{
    float minWidth;
    float preferredWidth;
    float flexibleWidth;
    int32_t priority;

    void Construct()
    {
        UIPackage::UIBehaviour::Construct();
        minWidth = -1.0f;
        preferredWidth = -1.0f;
        flexibleWidth = -1.0f;
    }
    void CalculateLayoutInputHorizontal() { NoteLayout(this, "calcH"); }
    void CalculateLayoutInputVertical() { NoteLayout(this, "calcV"); }
    float get_minWidth() { return minWidth; }
    float get_preferredWidth() { return preferredWidth; }
    float get_flexibleWidth() { return flexibleWidth; }
    float get_minHeight() { return minWidth; }
    float get_preferredHeight() { return preferredWidth; }
    float get_flexibleHeight() { return flexibleWidth; }
    int32_t get_layoutPriority() { return priority; }
};

// A layout group that is also a layout element, as the package's groups are.
struct GroupRecorder : SizeElement
{
    void SetLayoutHorizontal() { NoteLayout(this, "setH"); }
    void SetLayoutVertical() { NoteLayout(this, "setV"); }
};

// A self controller.
struct FitterRecorder : UIPackage::UIBehaviour
{
    void SetLayoutHorizontal() { NoteLayout(this, "fitH"); }
    void SetLayoutVertical() { NoteLayout(this, "fitV"); }
};

// A mesh modifier that appends one vertex at (7, 0, 0) to the builder it is given; the mesh form traces.
struct VertexAppender : ScriptingObject
{
    void ModifyMesh(OxlenEngine::Mesh*) { g_RebuildTrace.push_back("mesh form"); }
    void ModifyMesh(UIPackage::VertexHelper* verts) { verts->AddVert({7, 0, 0}, {0, 0, 0, 255}, {0, 0}); }
};

inline void RegisterRebuildTestComponents(script_runtime::ImageBuilder& image)
{
    using namespace UIPackage;
    auto recorder = image.Class<RebuildRecorder, UIBehaviour>("Tests", "RebuildRecorder")
                        .Field<&RebuildRecorder::label>("label")
                        .Field<&RebuildRecorder::failAtLayout>("failAtLayout");
    ImplementCanvasElement(recorder);
    auto clipper = image.Class<TracingClipper, ScriptingObject>("Tests", "TracingClipper");
    ImplementClipper(clipper);
    image.Class<FixedMask, ScriptingObject>("Tests", "FixedMask");
    auto element = image.Class<SizeElement, UIBehaviour>("Tests", "SizeElement")
                       .Field<&SizeElement::minWidth>("minWidth")
                       .Field<&SizeElement::preferredWidth>("preferredWidth")
                       .Field<&SizeElement::flexibleWidth>("flexibleWidth")
                       .Field<&SizeElement::priority>("priority")
                       .Constructor<&SizeElement::Construct>();
    ImplementLayoutElement(element);
    auto group = image.Class<GroupRecorder, SizeElement>("Tests", "GroupRecorder");
    ImplementLayoutGroup(group);
    auto fitter = image.Class<FitterRecorder, UIBehaviour>("Tests", "FitterRecorder");
    ImplementLayoutSelfController(fitter);
    auto appender = image.Class<VertexAppender, ScriptingObject>("Tests", "VertexAppender");
    ImplementMeshModifier(appender);
}
