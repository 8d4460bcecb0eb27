#pragma once
#include "ui_package/event_system/UIBehaviour.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Mesh;
}

namespace UIPackage
{
struct Graphic;
struct VertexHelper;

// The base of the components beside a graphic that rewrite its mesh after the graphic filled it. It finds
// the graphic of its game object and marks the graphic's vertices dirty whenever the effect is switched on
// or off or animated.
struct BaseMeshEffect : UIBehaviour
{
    Graphic* m_Graphic;

    // The graphic of the same game object, looked up again while the one kept is null or destroyed.
    Graphic* get_graphic();

    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;

    // The builder form, which the graphic calls during its rebuild.
    virtual void ModifyMesh(VertexHelper* vh) = 0;
    // The mesh form: the mesh through a temporary builder, disposed also when the builder form fails.
    void ModifyMesh(OxlenEngine::Mesh* mesh);

protected:
    // The graphic's vertices marked dirty, when there is a graphic.
    void SetGraphicVerticesDirty();
};

void RegisterBaseMeshEffect(script_runtime::ImageBuilder& image);
} // namespace UIPackage
