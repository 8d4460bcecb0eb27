#pragma once
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/sprites/Rect3D.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct Mesh;
struct MeshFilter;
struct MeshRenderer;
struct TextAsset;
struct Texture;
} // namespace OxlenEngine

namespace SpriteUI
{
struct IUIObject;
struct KitScreenPlacement;
struct SpriteChar;
struct SpriteControlBase;
struct SpriteFont;
struct SpriteTextMirror;

enum class TextAnchorPoint : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class TextAlign : int32_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};

// A line break made by wrapping: at a plain-text position, inserted (a new newline) or not (a white-space
// character turned into the newline).
struct LineBreak
{
    int32_t index;
    bool inserted;
};

// The kit's label: a text drawn as one mesh of glyph quads from a bitmap font, with colour tags, tabs,
// wrapping, single-line truncation, a password mask, anchors, alignment, kerning, pixel-perfect sizing,
// clipping and caret helpers. It draws through the engine's mesh, mesh filter and mesh renderer, and measures
// pixels through the script API's Camera.
struct SpriteText : OxlenEngine::MonoBehaviour
{
    ScriptingString* text;
    float depthOffset;
    float characterSize;
    float characterSpacing;
    float lineSpacing;
    float lineSpan;
    TextAnchorPoint anchor;
    TextAlign alignment;
    int32_t tabSize;
    ScriptingString* tabSpaces;
    OxlenEngine::TextAsset* fontAsset;
    OxlenEngine::Color color;
    bool pixelPerfect;
    float maxWidth;
    bool maxWidthInPixels;
    bool multiline;
    bool dropMissingCharacters;
    bool parseColorTags;
    bool password;
    ScriptingString* maskText;
    KitScreenPlacement* screenPlacer;
    IUIObject* parent;
    bool clipped;
    bool clippingChanged;
    Rect3D clippingRect;
    OxlenEngine::Rect localClipRect;
    OxlenEngine::Vector3 topLeft;
    OxlenEngine::Vector3 bottomRight;
    OxlenEngine::Vector3 unclippedTopLeft;
    OxlenEngine::Vector3 unclippedBottomRight;
    ScriptingArrayOf<OxlenEngine::Color>* charColors;
    bool isCopy;
    bool awakeDone;
    bool started;
    bool textChanged;
    OxlenEngine::Vector2 screenSize;
    OxlenEngine::Component* renderCamera;
    OxlenEngine::Vector2 textureSize;
    float screenPixelWorldSize;
    float characterScale;
    OxlenEngine::Vector2 textureWorldSize;
    bool hideAtStart;
    bool hidden;
    bool persistent;
    bool ignoreClipping;
    int32_t capacity;
    ScriptingString* lastDisplay;
    ScriptingString* plainText;
    ScriptingString* displayText;
    ScriptingList<LineBreak>* lineBreaks;
    float totalWidth;
    SpriteFont* font;
    SpriteTextMirror* mirror;
    OxlenEngine::Mesh* startMesh;
    OxlenEngine::Mesh* mesh;
    OxlenEngine::MeshRenderer* meshRenderer;
    OxlenEngine::MeshFilter* meshFilter;
    OxlenEngine::Texture* texture;
    ScriptingArrayOf<OxlenEngine::Vector3>* vertices;
    ScriptingArrayOf<int32_t>* triangles;
    ScriptingArrayOf<OxlenEngine::Vector2>* uvs;
    ScriptingArrayOf<OxlenEngine::Color>* vertexColors;
    ScriptingArrayOf<ScriptingString*>* lines;

    void Construct();

    // Virtual operations in slot order (Awake, Start and Init run early through them).
    virtual void SetCamera(OxlenEngine::Component* camera);
    virtual void Awake();
    virtual void Start();
    virtual void Init();
    virtual void Hide(bool tf);
    // The edit-time refresh: nothing while playing.
    virtual void DoMirror();

    // Takes the owning sprite control's hidden state.
    void OnEnable();
    void OnDisable();
    void OnDestroy() { Delete(); }

    // The text.
    ScriptingString* get_Text() { return text; }
    void set_Text(ScriptingString* value);
    void Refresh();
    ScriptingString* get_PlainText() { return plainText; }
    ScriptingString* get_DisplayText() { return displayText; }
    bool get_Password() { return password; }
    void set_Password(bool value);

    // Appearance.
    void SetColor(OxlenEngine::Color value);
    OxlenEngine::Color get_Color() { return color; }
    void SetCharacterSize(float value);
    void SetLineSpacing(float value);
    float get_CharacterSpacing() { return characterSpacing; }
    void set_CharacterSpacing(float value);
    TextAnchorPoint get_Anchor() { return anchor; }
    void SetAnchor(TextAnchorPoint value);
    void set_Alignment(TextAlign value);
    void SetFontAsset(OxlenEngine::TextAsset* asset, OxlenEngine::Material* material);
    void SetFont(SpriteFont* newFont, OxlenEngine::Material* material);
    void SetTextureSize(int32_t width, int32_t height);
    void SetTextureSizeFrom(OxlenEngine::Texture* fontTexture);
    void CalcSize();

    // Camera.
    OxlenEngine::Component* get_RenderCamera() { return renderCamera; }
    void set_RenderCamera(OxlenEngine::Component* camera);
    void UpdateCamera() { SetCamera(renderCamera); }

    // Visibility and life.
    bool IsHidden() { return hidden; }
    void SetPersistent(bool value);
    bool get_Persistent() { return persistent; }
    void Delete();
    void Copy(SpriteText* other);

    // Clipping.
    Rect3D get_ClippingRect() { return clippingRect; }
    bool get_Clipped() { return clipped; }
    void set_ClippingRect(Rect3D value);
    void set_Clipped(bool value);
    void Unclip();

    // Geometry.
    OxlenEngine::Vector3 get_TopLeft() { return topLeft; }
    OxlenEngine::Vector3 get_BottomRight() { return bottomRight; }
    OxlenEngine::Vector3 get_UnclippedTopLeft();
    OxlenEngine::Vector3 get_UnclippedBottomRight();
    OxlenEngine::Vector3 GetCenterPoint();
    float get_TotalWidth() { return totalWidth; }
    float get_TotalScreenWidth();
    float GetWidth(ScriptingString* s);
    float GetScreenWidth(ScriptingString* s);
    OxlenEngine::Vector2 get_ScreenSize();
    float GetLineHeight();
    float get_LineSpan() { return lineSpan; }
    ScriptingArrayOf<OxlenEngine::Vector3>* GetMeshVertices();
    OxlenEngine::Vector2 PixelSizeToUV(OxlenEngine::Vector2 size);
    OxlenEngine::Vector2 PixelSizeToUVInts(int32_t x, int32_t y) { return PixelSizeToUV(Vec2(x, y)); }
    OxlenEngine::Vector2 PixelPointToUV(OxlenEngine::Vector2 point);
    OxlenEngine::Vector2 PixelPointToUVInts(int32_t x, int32_t y) { return PixelPointToUV(Vec2(x, y)); }
    IUIObject* get_Parent() { return parent; }
    // The parent when it is a sprite control, else null.
    SpriteControlBase* OwningSpriteControl();
    void set_Parent(IUIObject* value) { parent = value; }

    // Parsing (tabs, colour tags, wrapping, truncation, password).
    void ParseText(ScriptingString* s);
    OxlenEngine::Color ParseFloatColor(ScriptingString* content);
    OxlenEngine::Color ParseHexColor(ScriptingString* content);

    // The mesh.
    void RebuildMesh();
    void LayoutSingleLine();
    void LayoutLines(ScriptingArrayOf<ScriptingString*>* textLines);
    void PlaceLine(ScriptingString* line, int32_t first, OxlenEngine::Vector3 start);
    void BuildCharQuad(int32_t index, SpriteChar* glyph, OxlenEngine::Vector3 position);
    void CollapseCharQuad(int32_t index);

    // Caret helpers (display indices).
    int32_t GetLineInfo(int32_t displayIndex, int32_t& lineNumber, int32_t& lineStart, int32_t& lineEnd);
    int32_t GetLineCount();
    float GetLineBaseline(int32_t lineCount, int32_t lineNumber);
    OxlenEngine::Vector3 GetInsertionPointPos(int32_t displayIndex);
    int32_t GetNearestInsertionPoint(OxlenEngine::Vector3 worldPoint);
    OxlenEngine::Vector3 GetNearestInsertionPointPos(OxlenEngine::Vector3 worldPoint, int32_t& displayIndex);
    int32_t PlainIndexToDisplayIndex(int32_t plainIndex);
    int32_t DisplayIndexToPlainIndex(int32_t displayIndex);

private:
    static OxlenEngine::Vector2 Vec2(int32_t x, int32_t y)
    {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // Re-applies after a setting changed: textChanged, ParseText (text), RebuildMesh.
    void Reapply();
    void CreateMesh();
    void ClearMesh();
    void EnlargeMesh(int32_t length);
    void RecomputeLineSpan();
    // Refreshes screenSize and screenPixelWorldSize from the render camera; false without one.
    bool MeasureCamera(OxlenEngine::Component* camera);
    // The block's start point for the anchor, width and height.
    OxlenEngine::Vector3 GetStartPos(float height, float width);
    // The width of display characters first..last in local units.
    float ScaledWidth(const std::u16string& display, int32_t first, int32_t last);
    // The colour of a tag's content (the base colour for what cannot be read).
    OxlenEngine::Color FloatColorOf(std::u16string_view content);
    OxlenEngine::Color HexColorOf(std::u16string_view content);
    // Cuts a single line at its first newline and to the width limit, appending the suffix; masks it.
    void TruncateSingleLine(std::u16string& display, float limit);
};

// The edit-time snapshot of a text's settings: what DidChange compares against.
struct SpriteTextMirror : ScriptingObject
{
    ScriptingString* text;
    OxlenEngine::TextAsset* fontAsset;
    float depthOffset;
    float characterSize;
    float characterSpacing;
    float lineSpacing;
    TextAnchorPoint anchor;
    TextAlign alignment;
    int32_t tabSize;
    OxlenEngine::Color color;
    float maxWidth;
    bool maxWidthInPixels;
    bool pixelPerfect;
    OxlenEngine::Component* renderCamera;
    bool hideAtStart;

    void Construct() {}
    void Mirror(SpriteText* source);
    // Every state is valid.
    bool Validate(SpriteText*) { return true; }
    // A change of a layout setting; a change of the pixel-perfect flag or the camera re-applies the camera,
    // one of hideAtStart alone hides or shows the text.
    bool DidChange(SpriteText* source);
};

// Registers the enumerations, the line-break record, SpriteText and its mirror.
void RegisterSpriteText(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
