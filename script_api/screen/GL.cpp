/*
 * Forwards the script API's immediate-mode drawing calls to native functions held in a table of
 * binding slots. A method picks its slot by enum index, names the native function type and calls
 * through it, and no drawing state is kept here. The table starts with empty slots and is handed
 * out by GLBindingSlots, while RegisterGL publishes the methods to the script runtime under their
 * script names.
 */
#include "script_api/screen/GL.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
// The values index g_GLBindings, so their order must match the table's rows: kVertex3 is 0,
// kIssuePluginEvent is 7. Inserting a name in one list alone would send later calls to the wrong
// native function.
enum GLBinding
{
    kVertex3,
    kColor,
    kBegin,
    kEnd,
    kLoadOrtho,
    kPushMatrix,
    kPopMatrix,
    kIssuePluginEvent,
};

NamedBindingSlot g_GLBindings[] = {
    {"OxlenEngine.GL::Vertex3(System.Single,System.Single,System.Single)", {}},
    {"OxlenEngine.GL::INTERNAL_CALL_Color(OxlenEngine.Color&)", {}},
    {"OxlenEngine.GL::Begin(System.Int32)", {}},
    {"OxlenEngine.GL::End()", {}},
    {"OxlenEngine.GL::LoadOrtho()", {}},
    {"OxlenEngine.GL::PushMatrix()", {}},
    {"OxlenEngine.GL::PopMatrix()", {}},
    {"OxlenEngine.GL::IssuePluginEvent(System.Int32)", {}},
};

using NoArguments = void (*)();
using OneInt = void (*)(int32_t);
} // namespace

std::span<NamedBindingSlot> GLBindingSlots()
{
    return g_GLBindings;
}

void GL::Vertex3(float x, float y, float z)
{
    g_GLBindings[kVertex3].Get<void (*)(float, float, float)>()(x, y, z);
}

void GL::Color(OxlenEngine::Color c)
{
    INTERNAL_CALL_Color(c);
}

void GL::INTERNAL_CALL_Color(OxlenEngine::Color& c)
{
    // The native side takes the colour by address as a ColorRGBA, so the script value is copied
    // into a local of that type, which lives until the call returns.
    ColorRGBA colorCopy = CopyAs<ColorRGBA>(c);
    g_GLBindings[kColor].Get<void (*)(const ColorRGBA*)>()(&colorCopy);
}

void GL::Begin(int32_t mode)
{
    g_GLBindings[kBegin].Get<OneInt>()(mode);
}

void GL::End()
{
    g_GLBindings[kEnd].Get<NoArguments>()();
}

void GL::LoadOrtho()
{
    g_GLBindings[kLoadOrtho].Get<NoArguments>()();
}

void GL::PushMatrix()
{
    g_GLBindings[kPushMatrix].Get<NoArguments>()();
}

void GL::PopMatrix()
{
    g_GLBindings[kPopMatrix].Get<NoArguments>()();
}

void GL::IssuePluginEvent(int32_t eventID)
{
    g_GLBindings[kIssuePluginEvent].Get<OneInt>()(eventID);
}

void RegisterGL(script_runtime::ImageBuilder& image)
{
    image.Class<GL, ScriptingObject>("OxlenEngine", "GL", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&GL::Vertex3>("Vertex3")
        .Method<&GL::Color>("Color")
        .Method<&GL::INTERNAL_CALL_Color>("INTERNAL_CALL_Color", kMethodAttributePrivate)
        .Method<&GL::Begin>("Begin")
        .Method<&GL::End>("End")
        .Method<&GL::LoadOrtho>("LoadOrtho")
        .Method<&GL::PushMatrix>("PushMatrix")
        .Method<&GL::PopMatrix>("PopMatrix")
        .Method<&GL::IssuePluginEvent>("IssuePluginEvent");
}
} // namespace OxlenEngine
