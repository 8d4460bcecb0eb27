#pragma once
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/startup/TexturesStartup.h"
#include "script_api/sprites/Sprites.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/images/Image.h"
#include "ui_package/images/RawImage.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

// A vertex of a filled builder: position and first uv channel.
struct FilledVertex
{
    float x, y, u, v;
};

inline std::ostream& operator<<(std::ostream& out, const FilledVertex& vertex)
{
    return out << "(" << vertex.x << ", " << vertex.y << " | " << vertex.u << ", " << vertex.v << ")";
}

// A filled vertex at the position and uv, each within a ten-thousandth.
MATCHER_P4(At, x, y, u, v, "")
{
    return std::abs(arg.x - x) < 1e-4f && std::abs(arg.y - y) < 1e-4f && std::abs(arg.u - u) < 1e-4f &&
           std::abs(arg.v - v) < 1e-4f;
}

// The graphic fixture (Base: a CanvasGraphicTest) with sprites and the textures' services: sprites over
// textures of a size, images and raw images on new rects of a canvas, and the builder an image fills.
template <typename Base> class ImageFixture : public Base
{
protected:
    void SetUp() override
    {
        StartTextures();
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        StopTextures();
    }
    void RegisterFurtherClasses() override
    {
        Base::RegisterFurtherClasses();
        RegisterSpriteClass();
    }

    // A texture of the size in 32-bit colour, every texel the bytes given (or white), readable and sampled
    // by point.
    static ::Texture2D* NewNativeTexture(int32_t width, int32_t height,
                                         std::initializer_list<uint8_t> texels = {})
    {
        ::Texture2D* texture = Produce<::Texture2D>();
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, -1, 0);
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        uint8_t* data = texture->GetWritableImageData(0);
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        if (texels.size() == bytes)
            std::copy(texels.begin(), texels.end(), data);
        else
            std::fill(data, data + bytes, uint8_t{255});
        texture->UploadTexture(true);
        return texture;
    }

    // A sprite of the rectangle of the texture (the whole of it by default), the border (left, bottom, right,
    // top in pixels) and pixels per unit.
    static OxlenEngine::Sprite* NewSprite(::Texture2D* texture, Vector4f border = Vector4f(0, 0, 0, 0),
                                          float pixelsPerUnit = 100.0f, Rectf rect = Rectf(0, 0, 0, 0))
    {
        if (rect.width == 0.0f)
            rect = Rectf(0.0f, 0.0f, static_cast<float>(texture->GetDataWidth()),
                         static_cast<float>(texture->GetDataHeight()));
        Sprite* sprite = Produce<Sprite>();
        sprite->SetRect(rect);
        sprite->SetBorder(border);
        sprite->SetPixelsToUnits(pixelsPerUnit);
        sprite->GetRenderData().texture = PPtr<SpriteTextureReference>();
        sprite->GetRenderData().texture.SetInstanceID(texture->GetInstanceID());
        sprite->GetRenderData().textureRect = rect;
        sprite->GetRenderData().textureRectOffset = Vector2f(0.0f, 0.0f);
        return Base::template HandleOf<OxlenEngine::Sprite>(sprite);
    }

    // A component of the class on a new rect of the size below the parent, its pivot at the rect's centre
    // and placed at the parent's centre plus (x, y), with its canvas renderer.
    template <typename Component>
    static Component* NewOnRect(const char* className, OxlenEngine::GameObject* parent, float width,
                                float height, float x = 0.0f, float y = 0.0f)
    {
        OxlenEngine::GameObject* handle = Base::NewRect(className, parent);
        OxlenEngine::RectTransform* rect = Base::RectOf(handle);
        rect->set_sizeDelta(OxlenEngine::Vector2{width, height});
        rect->set_anchoredPosition(OxlenEngine::Vector2{x, y});
        CanvasRenderer* renderer = Produce<CanvasRenderer>();
        renderer->Reset();
        Base::Native(handle)->AddComponentInternal(renderer);
        return Base::template Add<Component>(handle, className);
    }
    static UIPackage::Image* NewImage(OxlenEngine::GameObject* parent, float width, float height,
                                      float x = 0.0f, float y = 0.0f)
    {
        return NewOnRect<UIPackage::Image>("Image", parent, width, height, x, y);
    }

    // The vertices and the indices the graphic's own fill gives.
    struct Filled
    {
        std::vector<FilledVertex> vertices;
        std::vector<int32_t> indices;
    };
    static Filled Fill(UIPackage::Graphic* graphic)
    {
        UIPackage::VertexHelper* helper = UIPackage::VertexHelper::Make();
        graphic->OnPopulateMesh(helper);
        Filled filled;
        for (int32_t i = 0; i < helper->get_currentVertCount(); ++i)
        {
            const OxlenEngine::Vector3 position = (*helper->m_Positions)[i];
            const OxlenEngine::Vector2 uv = (*helper->m_Uv0)[i];
            filled.vertices.push_back({position.x, position.y, uv.x, uv.y});
        }
        for (int32_t i = 0; i < helper->m_Indices->GetCount(); ++i)
            filled.indices.push_back((*helper->m_Indices)[i]);
        return filled;
    }
};
