/*
 * Drives a text component that draws a string as a mesh of font glyphs and keeps its size, camera
 * scale, clipping and visibility in step. Waking finds the renderer and mesh filter and resolves
 * font, texture and mesh; starting picks a camera and lays the stored text out for the first time.
 * Setters store their value, renew the sizes derived from it where needed, then parse the text and
 * rebuild the mesh. Those sizes hang on characterScale, the world size of one font pixel, so it
 * must be current before the line span or the mesh is computed. In the editor a snapshot object
 * detects edited fields and triggers the same steps.
 */
#include "sprite_ui/text/SpriteText.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/SpriteTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/KitScreenPlacement.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteTextTexts.h"
#include "sprite_ui/tweens/KitAnimationPump.h"

#include <string>
#include <string_view>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
bool IsTextPlaying()
{
    return api::Application::get_isPlaying();
}

void Warn(const std::string& text)
{
    api::Debug::LogWarning(ScriptingStringNew(text.c_str()));
}

std::string TextNameOf(api::Object* object)
{
    return ScriptingStringToUtf8(object->get_name()).c_str();
}

// Compares contents by length and UTF-16 units, so two separate strings with the same characters
// are equal. Null equals only null: a null text and an empty one count as different.
bool SameText(ScriptingString* a, ScriptingString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::u16string_view(a->Characters(), static_cast<size_t>(a->length)) ==
           std::u16string_view(b->Characters(), static_cast<size_t>(b->length));
}

// Exact comparison, alpha included, so even the smallest edit of one channel counts as a change.
bool SameColor(api::Color a, api::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

// Gives the strings, the break list and the colour array real, empty objects, so code that runs
// before the first parse finds no null there. The base class is constructed last, after the
// defaults are in place.
void SpriteText::Construct()
{
    text = ScriptingStringNew(SpriteTextTexts::kDefaultText);
    characterSize = 1.0f;
    characterSpacing = 1.0f;
    lineSpacing = 1.1f;
    tabSize = 4;
    color = api::Color::get_white();
    multiline = true;
    dropMissingCharacters = true;
    parseColorTags = true;
    maskText = ScriptingStringNew(SpriteTextTexts::kDefaultMask);
    // Raised from the start so that the first rebuild splits the text into lines.
    textChanged = true;
    lastDisplay = ScriptingStringNew("");
    plainText = ScriptingStringNew("");
    displayText = ScriptingStringNew("");
    lineBreaks = script_runtime::New<ScriptingList<LineBreak>>();
    charColors = NewKitArray<api::Color>(0);
    MonoBehaviour::Construct();
}

// Runs once, whoever comes first: the engine, Init or set_Text on a text that has not woken yet.
void SpriteText::Awake()
{
    if (awakeDone)
        return;
    // Set before the work because Init calls Awake while the flag is down; raised any later, the
    // two would call each other without end.
    awakeDone = true;
    const std::string name = TextNameOf(get_gameObject());
    // Copies are told apart by the ending of the object's name. Start uses this to leave a copy's
    // initial mesh alone, as the object it was copied from may still be showing that same mesh.
    isCopy = std::string_view(name).ends_with(SpriteTexts::kCopySuffix);
    meshFilter = get_gameObject()->GetComponent<api::MeshFilter>();
    meshRenderer = get_gameObject()->GetComponent<api::MeshRenderer>();
    if (meshFilter != nullptr)
    {
        // The mesh found on the filter is only remembered here and taken off display; Start
        // decides whether to destroy it. Init then supplies the text's own mesh when it has none.
        startMesh = meshFilter->get_sharedMesh();
        meshFilter->set_sharedMesh(nullptr);
    }
    Init();
}

// Fills in what the text still lacks: font asset, material, texture, font and mesh. It can run
// again, as DoMirror does after an edit, so the defaults go only into empty places and an existing
// mesh is kept.
void SpriteText::Init()
{
    // A text made under an inactive parent has not woken yet: its renderer and mesh filter are found by
    // Awake, which runs this initialisation in turn.
    if (!awakeDone)
    {
        Awake();
        return;
    }
    screenPlacer = GetComponent<KitScreenPlacement>();
    if (screenPlacer != nullptr)
        screenPlacer->SetCamera(renderCamera);
    // Without a manager the defaults below are skipped and the text depends on its own font asset
    // and material.
    UIManager* manager = UIManager::get_Exists() ? UIManager::get_Instance() : nullptr;
    // The default goes into the field itself, so from here on Copy and the mirror treat it as the
    // text's own font asset.
    if (fontAsset == nullptr && manager != nullptr)
        fontAsset = manager->defaultFont;
    if (Exists(meshRenderer))
    {
        if (meshRenderer->get_sharedMaterial() == nullptr && manager != nullptr)
            meshRenderer->set_sharedMaterial(Alive(manager->defaultFontMaterial));
        // The glyph texture comes from the shared material; its pixel size is needed below to turn
        // font pixels into world units.
        if (api::Material* material = SharedMaterialOf(meshRenderer))
            texture = material->get_mainTexture();
    }
    // Reported only while playing, since a text still being set up in the editor may have no
    // material yet.
    if (texture == nullptr && IsTextPlaying())
        Warn(SpriteTextTexts::kNoTextureBefore + TextNameOf(get_gameObject()) +
             SpriteTextTexts::kNoTextureAfter);
    if (fontAsset != nullptr)
    {
        font = FontStore::GetFont(fontAsset);
        // A definition that cannot be loaded is reported in the editor as well, unlike a missing
        // asset. The font stays null, and the methods that need one return early or give 0.
        if (font == nullptr)
            Warn(SpriteTextTexts::kFontNotLoadedBefore + TextNameOf(get_gameObject()) +
                 SpriteTextTexts::kFontNotLoadedBetween + TextNameOf(fontAsset) +
                 SpriteTextTexts::kFontNotLoadedAfter);
    }
    else if (IsTextPlaying())
    {
        Warn(SpriteTextTexts::kNoFontBefore + TextNameOf(get_gameObject()) + SpriteTextTexts::kNoFontAfter);
    }
    if (mesh == nullptr)
        CreateMesh();
    if (persistent)
    {
        // The mesh is an object of its own, not part of the game object, so both have to be marked
        // to outlive a scene change.
        api::Object::DontDestroyOnLoad(get_gameObject());
        if (mesh != nullptr)
            api::Object::DontDestroyOnLoad(mesh);
    }
    // Has to come after the font is resolved: the scale is characterSize divided by the font's
    // size, and without a font the call does nothing.
    if (texture != nullptr)
        SetTextureSizeFrom(texture);
    // A tabSize of 4 gives four spaces. Zero and negative sizes give an empty string; a negative
    // count cast to size_t would ask for an enormous one.
    tabSpaces = ScriptingStringNew(std::string(static_cast<size_t>(tabSize > 0 ? tabSize : 0), ' ').c_str());
}

// Runs once and may be pulled forward by set_Text, DoMirror or the unclipped corner getters, which
// need a finished layout before the engine gets round to starting the text.
void SpriteText::Start()
{
    if (started)
        return;
    // Raised before SetCamera is called below, because SetCamera ignores texts that have not
    // started; set_Text also tests it to decide whether to call back here.
    started = true;
    if (!isCopy && IsTextPlaying() && startMesh != nullptr)
    {
        // By now the text shows its own mesh, so the one set aside by Awake is released, but only
        // while playing and never for a copy.
        api::Object::DestroyNow(startMesh);
        startMesh = nullptr;
    }
    // A camera already set wins, then the manager's first camera, then the main camera.
    if (!Exists(renderCamera))
    {
        UIManager* manager = UIManager::get_Exists() ? UIManager::get_Instance() : nullptr;
        if (manager != nullptr && manager->CameraCount() > 0)
            renderCamera = manager->CameraAt(0)->camera;
        else
            renderCamera = api::Camera::get_main();
    }
    // Measures the camera and sizes the text. If no usable camera was found it returns at once,
    // and the parse and rebuild below still produce a mesh.
    SetCamera(renderCamera);
    // The camera's sizing has rebuilt the mesh before the stored text was parsed: its lines are split again,
    // or a stored text that wraps would be drawn on one line.
    textChanged = true;
    ParseText(text);
    RebuildMesh();
}

// Puts one new mesh in both the field and the filter, so rebuilding through the field changes what
// is drawn. The persistent mark is repeated here for a mesh made after SetPersistent.
void SpriteText::CreateMesh()
{
    auto* engineMesh = script_runtime::New<api::Mesh>();
    engineMesh->Construct();
    mesh = engineMesh;
    if (Exists(meshFilter))
        meshFilter->set_sharedMesh(engineMesh);
    if (persistent)
        api::Object::DontDestroyOnLoad(engineMesh);
}

// Can be called at any point in the text's life: it wakes and starts the text itself if needed.
// Without a font it returns before the value is used, so the stored text stays as it was.
void SpriteText::set_Text(ScriptingString* value)
{
    if (!awakeDone)
        Awake();
    if (font == nullptr)
        return;
    if (!started)
        Start();
    // Raised after Start, whose own rebuild could otherwise use the flag up before the new value
    // is parsed.
    textChanged = true;
    if (dropMissingCharacters)
        value = font->RemoveUnsupportedCharacters(value);
    ParseText(value);
    RebuildMesh();
}

void SpriteText::Refresh()
{
    Reapply();
}

// Lays the stored text out again after a setting has changed. Unlike set_Text it neither wakes nor
// starts the text, and it does not filter out characters the font lacks.
void SpriteText::Reapply()
{
    textChanged = true;
    ParseText(text);
    RebuildMesh();
}

// Goes through set_Text, so the switch also wakes and starts the text when necessary and filters
// the stored text again.
void SpriteText::set_Password(bool value)
{
    password = value;
    set_Text(text);
}

// The colour is stored first so that the parse inside set_Text works with the new one.
void SpriteText::SetColor(api::Color value)
{
    color = value;
    set_Text(text);
}

// The three steps depend on each other: the texture step derives characterScale from the new size,
// the line span is computed from that scale, and the rebuild uses both.
void SpriteText::SetCharacterSize(float value)
{
    if (font == nullptr)
        return;
    // While pixelPerfect is on, CalcSize replaces characterSize with a value taken from the
    // screen, so the size given here would be lost at the next camera change.
    pixelPerfect = false;
    characterSize = value;
    SetTextureSizeFrom(texture);
    RecomputeLineSpan();
    Reapply();
}

void SpriteText::SetLineSpacing(float value)
{
    lineSpacing = value;
    RecomputeLineSpan();
    Reapply();
}

// Spacing only stretches widths, so neither characterScale nor the line span has to be renewed.
void SpriteText::set_CharacterSpacing(float value)
{
    characterSpacing = value;
    Reapply();
}

void SpriteText::SetAnchor(TextAnchorPoint value)
{
    anchor = value;
    Reapply();
}

void SpriteText::set_Alignment(TextAlign value)
{
    alignment = value;
    Reapply();
}

// While playing, the store hands out one cached font for each asset, so texts with the same asset
// share a single SpriteFont; changing that font's metrics affects them all.
void SpriteText::SetFontAsset(api::TextAsset* asset, api::Material* material)
{
    fontAsset = asset;
    SetFont(FontStore::GetFont(asset), material);
}

// Takes both or nothing: the font's glyph rectangles only make sense on the texture they were made
// for, so a missing font or material leaves the text unchanged.
void SpriteText::SetFont(SpriteFont* newFont, api::Material* material)
{
    if (newFont == nullptr || material == nullptr)
        return;
    fontAsset = newFont->fontAsset;
    // Assigned before the sizes are renewed below, since they read the new font's size and line
    // height.
    font = newFont;
    if (Exists(meshRenderer))
        meshRenderer->set_sharedMaterial(Alive(material));
    texture = MainTextureOf(material);
    SetTextureSizeFrom(texture);
    RecomputeLineSpan();
    // Matters for pixel-perfect text. A characterSize of 0.32 made for font size 32 gives a scale
    // of 0.02 with a font of size 16; CalcSize brings it back to the pixel size, say 0.01, and
    // characterSize to 0.16.
    CalcSize();
    Reapply();
}

// Derives the world scale from the character size. With characterSize 1, font size 32 and a 256 x
// 128 texture, one font pixel is 0.03125 units and the whole texture 8 x 4 units. A font size of 0
// gives scale 0 instead of a division by zero.
void SpriteText::SetTextureSize(int32_t width, int32_t height)
{
    if (font == nullptr)
        return;
    textureSize = Vec2(width, height);
    characterScale = font->fontSize != 0 ? characterSize / static_cast<float>(font->fontSize) : 0.0f;
    textureWorldSize = {textureSize.x * characterScale, textureSize.y * characterScale};
}

// Without a font or a texture the earlier sizes and scale stay in force.
void SpriteText::SetTextureSizeFrom(api::Texture* fontTexture)
{
    if (font == nullptr || !Exists(fontTexture))
        return;
    const api::Vector2 size = PixelSizeOf(fontTexture);
    SetTextureSize(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
}

// The distance from one line to the next. A scale of 0.03125, a lineSpacing of 1.1 and a font line
// height of 40 give 1.375 units. Call it after a change to any of the three.
void SpriteText::RecomputeLineSpan()
{
    if (font != nullptr)
        lineSpan = characterScale * lineSpacing * static_cast<float>(font->lineHeight);
}

// Pixel-perfect text takes its scale from the screen, otherwise characterScale is used as it
// stands. The mesh is rebuilt in both cases, but the text is not parsed again.
void SpriteText::CalcSize()
{
    if (font == nullptr)
        return;
    if (pixelPerfect)
    {
        // One font pixel covers exactly one screen pixel. With pixels 0.01 units wide, font size
        // 32 gives characterSize 0.32. screenPixelWorldSize has to come from an earlier camera
        // measurement.
        characterScale = screenPixelWorldSize;
        characterSize = static_cast<float>(font->fontSize) * screenPixelWorldSize;
        textureWorldSize = {textureSize.x * screenPixelWorldSize, textureSize.y * screenPixelWorldSize};
    }
    RecomputeLineSpan();
    RebuildMesh();
}

// Refreshes the screen size and the world size of a pixel at the text's present position, since
// under a perspective camera that size varies with distance. Without a camera both keep their last
// values and the result is false. The mesh is not touched.
bool SpriteText::MeasureCamera(api::Component* camera)
{
    if (CameraOf(camera) == nullptr)
        return false;
    screenSize = PixelSizeOf(camera);
    screenPixelWorldSize = PixelWorldSizeAt(camera, get_transform()->get_position());
    return true;
}

// Ignored until the text has started; set_RenderCamera stores the camera beforehand so that Start
// can pick it up.
void SpriteText::SetCamera(api::Component* camera)
{
    if (CameraOf(camera) == nullptr || !started)
        return;
    screenSize = PixelSizeOf(camera);
    const bool playing = IsTextPlaying();
    // Outside play mode a view may not have a size yet. Stopping here keeps renderCamera and the
    // earlier pixel size instead of scaling the text from a zero width.
    if (!playing && screenSize.x == 0.0f)
        return;
    renderCamera = camera;
    MeasureCamera(camera);
    // In the editor a text that is hidden at start is measured but not rebuilt here; while playing
    // it is rebuilt even if hidden, so it is ready when shown.
    if (playing || !hideAtStart)
        CalcSize();
}

// The field is written first because SetCamera stores nothing for a text that has not started.
// Passing null clears the field and leaves the current layout alone.
void SpriteText::set_RenderCamera(api::Component* camera)
{
    renderCamera = camera;
    SetCamera(camera);
}

// Only switches the renderer; the mesh stays, so showing the text again needs no rebuild.
void SpriteText::Hide(bool tf)
{
    hidden = tf;
    // Hide may be called before Awake has looked the renderer up.
    if (meshRenderer == nullptr)
        meshRenderer = get_gameObject()->GetComponent<api::MeshRenderer>();
    if (Exists(meshRenderer))
        meshRenderer->set_enabled(!tf);
}

// Editor-only update: compares the fields with the last snapshot and redoes set-up, parsing and
// sizing when one differs.
void SpriteText::DoMirror()
{
    if (IsTextPlaying())
        return;
    // A zero size means that no camera has been measured yet, so the text is started first.
    if (screenSize.x == 0.0f || screenSize.y == 0.0f)
        Start();
    if (mirror == nullptr)
    {
        mirror = script_runtime::New<SpriteTextMirror>();
        mirror->Construct();
        // The new snapshot is filled at once, so changes are counted from this call on and not
        // against empty fields.
        mirror->Mirror(this);
    }
    mirror->Validate(this);
    if (!mirror->DidChange(this))
        return;
    textChanged = true;
    // Run again because the edit may have replaced the font asset or the tab size, which Init
    // turns into the font and the tab spaces.
    Init();
    lastDisplay = ScriptingStringNew("");
    ParseText(text);
    CalcSize();
    // Taken last on purpose: Init may have filled in a default font asset, and CalcSize rewrites
    // characterSize for pixel-perfect text. An earlier snapshot would report those as edits on the
    // next call.
    mirror->Mirror(this);
}

// Copies the same fields that DidChange compares. Keep the two lists equal: a field compared but
// not copied would be reported as changed again and again.
void SpriteTextMirror::Mirror(SpriteText* source)
{
    text = source->text;
    fontAsset = source->fontAsset;
    depthOffset = source->depthOffset;
    characterSize = source->characterSize;
    characterSpacing = source->characterSpacing;
    lineSpacing = source->lineSpacing;
    anchor = source->anchor;
    alignment = source->alignment;
    tabSize = source->tabSize;
    color = source->color;
    maxWidth = source->maxWidth;
    maxWidthInPixels = source->maxWidthInPixels;
    pixelPerfect = source->pixelPerfect;
    renderCamera = source->renderCamera;
    hideAtStart = source->hideAtStart;
}

// Not a pure test: a camera or visibility difference is also applied to the source. The first
// difference found ends the check.
bool SpriteTextMirror::DidChange(SpriteText* source)
{
    if (!SameText(text, source->text) || fontAsset != source->fontAsset ||
        depthOffset != source->depthOffset || characterSize != source->characterSize ||
        characterSpacing != source->characterSpacing || lineSpacing != source->lineSpacing ||
        anchor != source->anchor || alignment != source->alignment || tabSize != source->tabSize ||
        !SameColor(color, source->color) || maxWidth != source->maxWidth ||
        maxWidthInPixels != source->maxWidthInPixels)
        return true;
    if (pixelPerfect != source->pixelPerfect || renderCamera != source->renderCamera)
    {
        // Measures again before the caller resizes, because CalcSize only reads the stored pixel
        // size.
        source->SetCamera(source->renderCamera);
        return true;
    }
    if (hideAtStart != source->hideAtStart)
    {
        source->Hide(source->hideAtStart);
        return true;
    }
    return false;
}

// One-way: false is ignored, so a text once marked stays marked.
void SpriteText::SetPersistent(bool value)
{
    if (!value)
        return;
    api::Object::DontDestroyOnLoad(get_gameObject());
    if (mesh != nullptr)
        api::Object::DontDestroyOnLoad(mesh);
    // Remembered so that a mesh created later is marked too.
    persistent = true;
}

// Clearing the field makes a second call harmless and lets Init create a new mesh.
void SpriteText::Delete()
{
    if (!IsTextPlaying() || mesh == nullptr)
        return;
    api::Object::DestroyNow(mesh);
    mesh = nullptr;
}

// Takes over another text's look and content. Settings come first and the calls that lay out the
// text later, so the rebuild already sees the copied values.
void SpriteText::Copy(SpriteText* other)
{
    depthOffset = other->depthOffset;
    characterSize = other->characterSize;
    lineSpacing = other->lineSpacing;
    lineSpan = other->lineSpan;
    anchor = other->anchor;
    alignment = other->alignment;
    tabSize = other->tabSize;
    multiline = other->multiline;
    maxWidth = other->maxWidth;
    dropMissingCharacters = other->dropMissingCharacters;
    parseColorTags = other->parseColorTags;
    password = other->password;
    maskText = other->maskText;
    ignoreClipping = other->ignoreClipping;
    texture = other->texture;
    fontAsset = other->fontAsset;
    // Fetched through the store by asset; while playing this yields the cached font. It precedes
    // the two size calls because both read it.
    font = FontStore::GetFont(fontAsset);
    SetTextureSizeFrom(texture);
    RecomputeLineSpan();
    color = other->color;
    text = other->text;
    pixelPerfect = other->pixelPerfect;
    SetCamera(other->renderCamera);
    set_Text(text);
    hideAtStart = other->hideAtStart;
    hidden = other->hidden;
    // Applies the copied state to this text's own renderer, as copying the flag alone would change
    // nothing on screen.
    Hide(hidden);
}

// Takes visibility from the owning control, so enabling the object does not reveal a text whose
// control is hidden. Without an owner the renderer is left as it is.
void SpriteText::OnEnable()
{
    if (SpriteControlBase* owner = OwningSpriteControl())
        Hide(owner->get_IsHidden());
}

// Animations may be registered on the game object or on this component, so both are stopped.
void SpriteText::OnDisable()
{
    if (!IsTextPlaying() || !KitAnimationPump::get_Exists())
        return;
    KitAnimationPump::StopSubjectAtEnd(get_gameObject(), false);
    KitAnimationPump::StopSubjectAtEnd(this, false);
}

// Setting a rectangle also turns clipping on. textChanged is left alone, since clipping alters
// neither the text nor its line breaks.
void SpriteText::set_ClippingRect(Rect3D value)
{
    if (ignoreClipping)
        return;
    clippingRect = value;
    clipped = true;
    clippingChanged = true;
    RebuildMesh();
}

// Acts only when the state really changes, which spares a rebuild. Turning clipping on uses the
// rectangle last set.
void SpriteText::set_Clipped(bool value)
{
    if (ignoreClipping)
        return;
    if (value && !clipped)
    {
        clipped = true;
        clippingChanged = true;
        RebuildMesh();
    }
    else if (!value && clipped)
    {
        Unclip();
    }
}

// The rectangle is kept, so set_Clipped(true) restores the same clipping.
void SpriteText::Unclip()
{
    if (ignoreClipping)
        return;
    clipped = false;
    clippingChanged = true;
    RebuildMesh();
}

// The corner is a result of layout, so a text that has not started is started first.
api::Vector3 SpriteText::get_UnclippedTopLeft()
{
    if (!started)
        Start();
    return unclippedTopLeft;
}

api::Vector3 SpriteText::get_UnclippedBottomRight()
{
    if (!started)
        Start();
    return unclippedBottomRight;
}

// Y grows upwards, hence the subtraction. Corners (-2, 1) and (4, -3) give x = -2 + 6 / 2 = 1 and
// y = 1 - 4 / 2 = -1; z is the depth offset.
api::Vector3 SpriteText::GetCenterPoint()
{
    return {topLeft.x + (bottomRight.x - topLeft.x) / 2.0f, topLeft.y - (topLeft.y - bottomRight.y) / 2.0f,
            depthOffset};
}

float SpriteText::get_TotalScreenWidth()
{
    if (!MeasureCamera(renderCamera) || screenPixelWorldSize == 0.0f)
        return 0.0f;
    return totalWidth / screenPixelWorldSize;
}

// Measures s as given, as one line with any tags counted as characters. 100 font pixels at scale
// 0.03125 and spacing 1 are 3.125 units.
float SpriteText::GetWidth(ScriptingString* s)
{
    return font != nullptr ? font->GetWidth(s) * characterScale * characterSpacing : 0.0f;
}

float SpriteText::GetScreenWidth(ScriptingString* s)
{
    if (font == nullptr || !MeasureCamera(renderCamera) || screenPixelWorldSize == 0.0f)
        return 0.0f;
    return GetWidth(s) / screenPixelWorldSize;
}

// Uses the pixel size from the last measurement and does not measure again, unlike
// get_TotalScreenWidth.
api::Vector2 SpriteText::get_ScreenSize()
{
    if (screenPixelWorldSize == 0.0f)
        return {0.0f, 0.0f};
    return {(bottomRight.x - topLeft.x) / screenPixelWorldSize,
            (topLeft.y - bottomRight.y) / screenPixelWorldSize};
}

// Built on the font's base height and free of lineSpacing, so it differs from the line span, which
// uses the font's line height.
float SpriteText::GetLineHeight()
{
    return font != nullptr ? static_cast<float>(font->baseHeight) * characterScale : 0.0f;
}

ScriptingArrayOf<api::Vector3>* SpriteText::GetMeshVertices()
{
    return Exists(mesh) ? mesh->get_vertices() : nullptr;
}

// A size is a count of pixels, so it is divided by the full texture size: 64 x 32 on a 256 x 128
// texture gives (0.25, 0.25).
api::Vector2 SpriteText::PixelSizeToUV(api::Vector2 size)
{
    if (textureSize.x == 0.0f || textureSize.y == 0.0f)
        return {0.0f, 0.0f};
    return {size.x / textureSize.x, size.y / textureSize.y};
}

// A point is a pixel index counted from the top left, so it is divided by the size less one, and y
// is flipped to the bottom-left origin. On a 256 x 128 texture (0, 0) gives (0, 1) and (255, 127)
// gives (1, 0).
api::Vector2 SpriteText::PixelPointToUV(api::Vector2 point)
{
    if (textureSize.x == 0.0f || textureSize.y == 0.0f)
        return {0.0f, 0.0f};
    return {point.x / (textureSize.x - 1.0f), 1.0f - point.y / (textureSize.y - 1.0f)};
}
} // namespace SpriteUI

namespace SpriteUI
{
// Binds the types to the names scripts see. Some C++ methods share one script name as overloads,
// such as SetFontAsset and SetFont under "SetFont", while SetColor and SetAnchor each appear under
// two names. Renaming a C++ member therefore need not change the string beside it.
void RegisterSpriteText(script_runtime::ImageBuilder& image)
{
    image.ValueType<LineBreak>("", "LineBreak")
        .Field<&LineBreak::index>("index")
        .Field<&LineBreak::inserted>("inserted");
    image.Class<SpriteText, api::MonoBehaviour>("", "SpriteText")
        .Field<&SpriteText::text>("text")
        .Field<&SpriteText::depthOffset>("depthOffset")
        .Field<&SpriteText::characterSize>("characterSize")
        .Field<&SpriteText::characterSpacing>("characterSpacing")
        .Field<&SpriteText::lineSpacing>("lineSpacing")
        .Field<&SpriteText::lineSpan>("lineSpan", kFieldAttributePrivate)
        .Field<&SpriteText::anchor>("anchor")
        .Field<&SpriteText::alignment>("alignment")
        .Field<&SpriteText::tabSize>("tabSize")
        .Field<&SpriteText::tabSpaces>("tabSpaces", kFieldAttributePrivate)
        .Field<&SpriteText::fontAsset>("fontAsset")
        .Field<&SpriteText::color>("color")
        .Field<&SpriteText::pixelPerfect>("pixelPerfect")
        .Field<&SpriteText::maxWidth>("maxWidth")
        .Field<&SpriteText::maxWidthInPixels>("maxWidthInPixels")
        .Field<&SpriteText::multiline>("multiline")
        .Field<&SpriteText::dropMissingCharacters>("dropMissingCharacters")
        .Field<&SpriteText::parseColorTags>("parseColorTags")
        .Field<&SpriteText::password>("password")
        .Field<&SpriteText::maskText>("maskText")
        .Field<&SpriteText::screenPlacer>("screenPlacer", kFieldAttributePrivate)
        .Field<&SpriteText::parent>("parent", kFieldAttributePrivate)
        .Field<&SpriteText::clipped>("clipped", kFieldAttributePrivate)
        .Field<&SpriteText::clippingChanged>("clippingChanged", kFieldAttributePrivate)
        .Field<&SpriteText::clippingRect>("clippingRect", kFieldAttributePrivate)
        .Field<&SpriteText::localClipRect>("localClipRect", kFieldAttributePrivate)
        .Field<&SpriteText::topLeft>("topLeft", kFieldAttributePrivate)
        .Field<&SpriteText::bottomRight>("bottomRight", kFieldAttributePrivate)
        .Field<&SpriteText::unclippedTopLeft>("unclippedTopLeft", kFieldAttributePrivate)
        .Field<&SpriteText::unclippedBottomRight>("unclippedBottomRight", kFieldAttributePrivate)
        .Field<&SpriteText::charColors>("charColors", kFieldAttributePrivate)
        .Field<&SpriteText::isCopy>("isCopy", kFieldAttributePrivate)
        .Field<&SpriteText::awakeDone>("awakeDone", kFieldAttributePrivate)
        .Field<&SpriteText::started>("started", kFieldAttributePrivate)
        .Field<&SpriteText::textChanged>("textChanged", kFieldAttributePrivate)
        .Field<&SpriteText::screenSize>("screenSize", kFieldAttributePrivate)
        .Field<&SpriteText::renderCamera>("renderCamera")
        .Field<&SpriteText::textureSize>("textureSize", kFieldAttributePrivate)
        .Field<&SpriteText::screenPixelWorldSize>("screenPixelWorldSize", kFieldAttributePrivate)
        .Field<&SpriteText::characterScale>("characterScale", kFieldAttributePrivate)
        .Field<&SpriteText::textureWorldSize>("textureWorldSize", kFieldAttributePrivate)
        .Field<&SpriteText::hideAtStart>("hideAtStart")
        .Field<&SpriteText::hidden>("hidden", kFieldAttributePrivate)
        .Field<&SpriteText::persistent>("persistent")
        .Field<&SpriteText::ignoreClipping>("ignoreClipping")
        .Field<&SpriteText::capacity>("capacity", kFieldAttributePrivate)
        .Field<&SpriteText::lastDisplay>("lastDisplay", kFieldAttributePrivate)
        .Field<&SpriteText::plainText>("plainText", kFieldAttributePrivate)
        .Field<&SpriteText::displayText>("displayText", kFieldAttributePrivate)
        .Field<&SpriteText::lineBreaks>("lineBreaks", kFieldAttributePrivate)
        .Field<&SpriteText::totalWidth>("totalWidth", kFieldAttributePrivate)
        .Field<&SpriteText::font>("font", kFieldAttributePrivate)
        .Field<&SpriteText::mirror>("mirror", kFieldAttributePrivate)
        .Field<&SpriteText::startMesh>("startMesh", kFieldAttributePrivate)
        .Field<&SpriteText::mesh>("mesh", kFieldAttributePrivate)
        .Field<&SpriteText::meshRenderer>("meshRenderer", kFieldAttributePrivate)
        .Field<&SpriteText::meshFilter>("meshFilter", kFieldAttributePrivate)
        .Field<&SpriteText::texture>("texture", kFieldAttributePrivate)
        .Field<&SpriteText::vertices>("vertices", kFieldAttributePrivate)
        .Field<&SpriteText::triangles>("triangles", kFieldAttributePrivate)
        .Field<&SpriteText::uvs>("uvs", kFieldAttributePrivate)
        .Field<&SpriteText::vertexColors>("vertexColors", kFieldAttributePrivate)
        .Field<&SpriteText::lines>("lines", kFieldAttributePrivate)
        .Constructor<&SpriteText::Construct>()
        .VirtualMethod<&SpriteText::SetCamera>("SetCamera")
        .VirtualMethod<&SpriteText::Awake>("Awake")
        .VirtualMethod<&SpriteText::Start>("Start")
        .VirtualMethod<&SpriteText::Init>("Init")
        .VirtualMethod<&SpriteText::Hide>("Hide")
        .VirtualMethod<&SpriteText::DoMirror>("DoMirror")
        .Method<&SpriteText::OnEnable>("OnEnable")
        .Method<&SpriteText::OnDisable>("OnDisable")
        .Method<&SpriteText::OnDestroy>("OnDestroy")
        .Method<&SpriteText::get_Text>("get_Text")
        .Method<&SpriteText::set_Text>("set_Text")
        .Method<&SpriteText::Refresh>("Refresh")
        .Method<&SpriteText::get_PlainText>("get_PlainText")
        .Method<&SpriteText::get_DisplayText>("get_DisplayText")
        .Method<&SpriteText::get_Password>("get_Password")
        .Method<&SpriteText::set_Password>("set_Password")
        .Method<&SpriteText::SetColor>("SetColor")
        .Method<&SpriteText::SetColor>("set_Color")
        .Method<&SpriteText::get_Color>("get_Color")
        .Method<&SpriteText::SetCharacterSize>("SetCharacterSize")
        .Method<&SpriteText::SetLineSpacing>("SetLineSpacing")
        .Method<&SpriteText::get_CharacterSpacing>("get_CharacterSpacing")
        .Method<&SpriteText::set_CharacterSpacing>("set_CharacterSpacing")
        .Method<&SpriteText::get_Anchor>("get_Anchor")
        .Method<&SpriteText::SetAnchor>("set_Anchor")
        .Method<&SpriteText::SetAnchor>("SetAnchor")
        .Method<&SpriteText::set_Alignment>("set_Alignment")
        .Method<&SpriteText::SetFontAsset>("SetFont")
        .Method<&SpriteText::SetFont>("SetFont")
        .Method<&SpriteText::SetTextureSize>("SetTextureSize")
        .Method<&SpriteText::SetTextureSizeFrom>("SetTextureSize")
        .Method<&SpriteText::CalcSize>("CalcSize")
        .Method<&SpriteText::get_RenderCamera>("get_RenderCamera")
        .Method<&SpriteText::set_RenderCamera>("set_RenderCamera")
        .Method<&SpriteText::UpdateCamera>("UpdateCamera")
        .Method<&SpriteText::IsHidden>("IsHidden")
        .Method<&SpriteText::SetPersistent>("SetPersistent")
        .Method<&SpriteText::get_Persistent>("get_Persistent")
        .Method<&SpriteText::Delete>("Delete")
        .Method<&SpriteText::Copy>("Copy")
        .Method<&SpriteText::get_ClippingRect>("get_ClippingRect")
        .Method<&SpriteText::set_ClippingRect>("set_ClippingRect")
        .Method<&SpriteText::get_Clipped>("get_Clipped")
        .Method<&SpriteText::set_Clipped>("set_Clipped")
        .Method<&SpriteText::Unclip>("Unclip")
        .Method<&SpriteText::get_TopLeft>("get_TopLeft")
        .Method<&SpriteText::get_BottomRight>("get_BottomRight")
        .Method<&SpriteText::get_UnclippedTopLeft>("get_UnclippedTopLeft")
        .Method<&SpriteText::get_UnclippedBottomRight>("get_UnclippedBottomRight")
        .Method<&SpriteText::GetCenterPoint>("GetCenterPoint")
        .Method<&SpriteText::get_TotalWidth>("get_TotalWidth")
        .Method<&SpriteText::get_TotalScreenWidth>("get_TotalScreenWidth")
        .Method<&SpriteText::GetWidth>("GetWidth")
        .Method<&SpriteText::GetScreenWidth>("GetScreenWidth")
        .Method<&SpriteText::get_ScreenSize>("get_ScreenSize")
        .Method<&SpriteText::GetLineHeight>("GetLineHeight")
        .Method<&SpriteText::get_LineSpan>("get_LineSpan")
        .Method<&SpriteText::GetMeshVertices>("GetMeshVertices")
        .Method<&SpriteText::PixelSizeToUV>("PixelSizeToUV")
        .Method<&SpriteText::PixelSizeToUVInts>("PixelSizeToUV")
        .Method<&SpriteText::PixelPointToUV>("PixelPointToUV")
        .Method<&SpriteText::PixelPointToUVInts>("PixelPointToUV")
        .Method<&SpriteText::get_Parent>("get_Parent")
        .Method<&SpriteText::set_Parent>("set_Parent")
        .Method<&SpriteText::ParseText>("ParseText")
        .Method<&SpriteText::ParseFloatColor>("ParseFloatColor")
        .Method<&SpriteText::ParseHexColor>("ParseHexColor")
        .Method<&SpriteText::RebuildMesh>("RebuildMesh")
        .Method<&SpriteText::LayoutSingleLine>("LayoutSingleLine")
        .Method<&SpriteText::LayoutLines>("LayoutLines")
        .Method<&SpriteText::PlaceLine>("PlaceLine")
        .Method<&SpriteText::BuildCharQuad>("BuildCharQuad")
        .Method<&SpriteText::CollapseCharQuad>("CollapseCharQuad")
        .Method<&SpriteText::GetLineInfo>("GetLineInfo")
        .Method<&SpriteText::GetLineCount>("GetLineCount")
        .Method<&SpriteText::GetLineBaseline>("GetLineBaseline")
        .Method<&SpriteText::GetInsertionPointPos>("GetInsertionPointPos")
        .Method<&SpriteText::GetNearestInsertionPoint>("GetNearestInsertionPoint")
        .Method<&SpriteText::GetNearestInsertionPointPos>("GetNearestInsertionPointPos")
        .Method<&SpriteText::PlainIndexToDisplayIndex>("PlainIndexToDisplayIndex")
        .Method<&SpriteText::DisplayIndexToPlainIndex>("DisplayIndexToPlainIndex");
    // A plain object, not a component: DoMirror creates it, and the text holds it in its mirror
    // field.
    image.Class<SpriteTextMirror, ScriptingObject>("", "SpriteTextMirror")
        .Field<&SpriteTextMirror::text>("text")
        .Field<&SpriteTextMirror::fontAsset>("fontAsset")
        .Field<&SpriteTextMirror::depthOffset>("depthOffset")
        .Field<&SpriteTextMirror::characterSize>("characterSize")
        .Field<&SpriteTextMirror::characterSpacing>("characterSpacing")
        .Field<&SpriteTextMirror::lineSpacing>("lineSpacing")
        .Field<&SpriteTextMirror::anchor>("anchor")
        .Field<&SpriteTextMirror::alignment>("alignment")
        .Field<&SpriteTextMirror::tabSize>("tabSize")
        .Field<&SpriteTextMirror::color>("color")
        .Field<&SpriteTextMirror::maxWidth>("maxWidth")
        .Field<&SpriteTextMirror::maxWidthInPixels>("maxWidthInPixels")
        .Field<&SpriteTextMirror::pixelPerfect>("pixelPerfect")
        .Field<&SpriteTextMirror::renderCamera>("renderCamera")
        .Field<&SpriteTextMirror::hideAtStart>("hideAtStart")
        .Constructor<&SpriteTextMirror::Construct>()
        .Method<&SpriteTextMirror::Mirror>("Mirror")
        .Method<&SpriteTextMirror::Validate>("Validate")
        .Method<&SpriteTextMirror::DidChange>("DidChange");
    image.Enum<TextAnchorPoint>("", "TextAnchorPoint");
    image.Enum<TextAlign>("", "TextAlign");
}
} // namespace SpriteUI
