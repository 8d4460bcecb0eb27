#pragma once

// The UI package's own fixed texts: log messages, error messages, the labels of its ToString texts and the
// notes of its obsolete members. Menu paths and obsolete notes the data or authoring tools read are fixed
// texts too.
namespace UIPackage::Texts
{
// Collections and pools.
constexpr const char* kIndexedSetInsert =
    "An indexed set keeps no order of the caller's: Insert is not supported.";
constexpr const char* kIndexedSetEnumerator = "An indexed set has no enumerator: walk it by index.";
constexpr const char* kPoolDoubleRelease =
    "The element given back to the pool is the one given back last; it is not pooled a second time.";

// Event dispatch. The cast failure reads "<prefix><handler type><middle><entry type><suffix>".
constexpr const char* kHandlerCastPrefix = "The event handler interface ";
constexpr const char* kHandlerCastMiddle = " is not implemented by the component of type ";
constexpr const char* kHandlerCastSuffix = ".";
// The runtime's argument errors carry no parameter name of their own: it is part of the message.
constexpr const char* kNullResults = "The list for the event handlers (results) is null.";
// "<prefix><record type><middle><expected type><suffix>".
constexpr const char* kEventDataPrefix = "The event data of type ";
constexpr const char* kEventDataMiddle = " was given to an event that expects ";
constexpr const char* kEventDataSuffix = ".";

// Event system.
constexpr const char* kEventSystemMenu = "Event/Event System";
constexpr const char* kLastSelectedObsolete = "lastSelectedGameObject is no longer supported";
// "<prefix><object><suffix>", logged when a selection change starts while one is in progress.
constexpr const char* kSelectionGuardPrefix = "Cannot select ";
constexpr const char* kSelectionGuardSuffix = " while another selection change is in progress.";
constexpr const char* kSelectedLabel = "Selected: ";
constexpr const char* kNoInputModule = "No input module is active.";

// Raycasters.
constexpr const char* kPhysicsRaycasterMenu = "Event/Physics Raycaster";
constexpr const char* kPhysics2DRaycasterMenu = "Event/Physics 2D Raycaster";
constexpr const char* kPriorityObsolete = "Please use sortOrderPriority and renderOrderPriority";
constexpr const char* kRaycasterNameLabel = "Name: ";
constexpr const char* kRaycasterCameraLabel = "eventCamera: ";
constexpr const char* kRaycasterSortOrderLabel = "sortOrderPriority: ";
constexpr const char* kRaycasterRenderOrderLabel = "renderOrderPriority: ";

// Raycast results, one label a line.
constexpr const char* kResultNameLabel = "Name: ";
constexpr const char* kResultModuleLabel = "module: ";
constexpr const char* kResultCameraLabel = "module camera: ";
constexpr const char* kResultDistanceLabel = "distance: ";
constexpr const char* kResultIndexLabel = "index: ";
constexpr const char* kResultDepthLabel = "depth: ";
constexpr const char* kResultNormalLabel = "worldNormal: ";
constexpr const char* kResultPositionLabel = "worldPosition: ";
constexpr const char* kResultScreenPositionLabel = "screenPosition: ";
constexpr const char* kResultSortOrderLabel = "module.sortOrderPriority: ";
constexpr const char* kResultRenderOrderLabel = "module.renderOrderPriority: ";
constexpr const char* kResultSortingLayerLabel = "sortingLayer: ";
constexpr const char* kResultSortingOrderLabel = "sortingOrder: ";

// Pointer event records, one label a line.
constexpr const char* kPointerPositionLabel = "Position: ";
constexpr const char* kPointerDeltaLabel = "delta: ";
constexpr const char* kPointerEligibleLabel = "eligibleForClick: ";
constexpr const char* kPointerEnterLabel = "pointerEnter: ";
constexpr const char* kPointerPressLabel = "pointerPress: ";
constexpr const char* kPointerLastPressLabel = "lastPointerPress: ";
constexpr const char* kPointerDragLabel = "pointerDrag: ";
constexpr const char* kPointerDragThresholdLabel = "Use Drag Threshold: ";
constexpr const char* kPointerCurrentRaycastHeading = "Current Raycast:";
constexpr const char* kPointerPressRaycastHeading = "Press Raycast:";

// Input modules: default axis and button names (the input manager's default axes), menu paths, obsolete
// notes and the ToString texts.
constexpr const char* kHorizontalAxis = "Horizontal";
constexpr const char* kVerticalAxis = "Vertical";
constexpr const char* kSubmitButton = "Submit";
constexpr const char* kCancelButton = "Cancel";
constexpr const char* kStandaloneModuleMenu = "Event/Standalone Input Module";
constexpr const char* kTouchModuleMenu = "Event/Touch Input Module";
constexpr const char* kInputModeObsolete =
    "Mode is no longer needed on input module as it handles both mouse and keyboard simultaneously.";
constexpr const char* kAllowActivationOnMobileObsolete =
    "allowActivationOnMobileDevice has been replaced by forceModuleActive";
constexpr const char* kAllowActivationOnStandaloneObsolete =
    "allowActivationOnStandalone has been replaced by forceModuleActive";
constexpr const char* kPointerModuleLabel = "Pointer input module of type: ";
constexpr const char* kPointerLabel = "Pointer: ";
constexpr const char* kTouchEmulated = "Input: the touches are emulated with the mouse";
constexpr const char* kTouchReal = "Input: the touches of the touch screen";

// The mesh builder and the mesh modifier interface.
constexpr const char* kVertexLimit = "A UI mesh holds at most 64999 vertices; this one has more.";
constexpr const char* kModifyMeshObsolete = "use IMeshModifier.ModifyMesh (VertexHelper verts) instead";

// The canvas update registry: "<prefix><element><suffix>".
constexpr const char* kGraphicRebuildDuringPassPrefix = "Cannot queue ";
constexpr const char* kGraphicRebuildDuringPassSuffix =
    " for a graphic rebuild while the graphic rebuild runs; it is not queued.";
constexpr const char* kUnregisterDuringPassPrefix = "Cannot take ";
constexpr const char* kUnregisterDuringPassSuffix =
    " out of a rebuild queue while that queue's rebuild runs; it stays queued.";

// The layout rebuilder's text: "<prefix><transform>".
constexpr const char* kLayoutRebuilderPrefix = "(Layout Rebuilder for) ";

// The text graphic's menu path.
constexpr const char* kTextMenu = "UI/Text";

// Layout groups, fitters and the layout element: their menu paths.
constexpr const char* kHorizontalLayoutGroupMenu = "Layout/Horizontal Layout Group";
constexpr const char* kVerticalLayoutGroupMenu = "Layout/Vertical Layout Group";
constexpr const char* kGridLayoutGroupMenu = "Layout/Grid Layout Group";
constexpr const char* kContentSizeFitterMenu = "Layout/Content Size Fitter";
constexpr const char* kAspectRatioFitterMenu = "Layout/Aspect Ratio Fitter";
constexpr const char* kLayoutElementMenu = "Layout/Layout Element";
constexpr const char* kCanvasScalerMenu = "Layout/Canvas Scaler";

// Tweens and graphics.
constexpr const char* kTweenWithoutComponent =
    "A tween cannot start: its runner has no live component to run on.";
constexpr const char* kWorkerMeshName = "Shared UI Mesh";
constexpr const char* kOnFillVertexBufferObsolete = "Use OnPopulateMesh instead.";
constexpr const char* kOnPopulateMeshObsolete = "Use OnPopulateMesh(VertexHelper vh) instead.";
constexpr const char* kGraphicRaycasterMenu = "Event/Graphic Raycaster";

// Images. The unreadable texture's error reads "<prefix><exception's message><suffix>".
constexpr const char* kImageMenu = "UI/Image";
constexpr const char* kRawImageMenu = "UI/Raw Image";
constexpr const char* kImageUnreadablePrefix =
    "The image's alpha hit test cannot read its sprite's texture: ";
constexpr const char* kImageUnreadableSuffix =
    " Make the texture readable, or set the event alpha threshold to 1 to test the rect alone.";
constexpr const char* kImageTilesCut =
    "A tiled image would need more than 64999 vertices: its tiles are drawn larger to stay below that.";

// Stencil materials. The warning reads "<prefix><material><middle><property><suffix>"; a copy's name
// "<id prefix><id>, operation <op>, ... alpha clip <bool><base prefix><base name><base suffix>".
constexpr const char* kStencilMissingPrefix = "The material ";
constexpr const char* kStencilMissingMiddle = " cannot draw masked: its shader has no ";
constexpr const char* kStencilMissingSuffix = " property.";
constexpr const char* kStencilCopyIdPrefix = "Stencil id ";
constexpr const char* kStencilCopyBasePrefix = " (";
constexpr const char* kStencilCopyBaseSuffix = ")";

// Masks.
constexpr const char* kMaskMenu = "UI/Mask";
constexpr const char* kRectMaskMenu = "UI/2D Rect Mask";
constexpr const char* kMaskEnabledObsolete = "use Mask.enabled instead";
constexpr const char* kMaskEnabledNotSupported = "MaskEnabled is not supported: use Mask.enabled instead.";
constexpr const char* kStencilDepthExceeded =
    "The stencil depth limit of 8 nested masks is exceeded: this mask draws unmasked.";

// The input field. Decimal validation refuses a second separator, name validation a second apostrophe;
// e-mail validation accepts, besides letters, digits, one at sign and single periods, the special
// characters of an address's local part; the select-all command is the GUI's command name.
constexpr const char* kInputFieldMenu = "UI/Input Field";
constexpr const char16_t* kDecimalSeparator = u".";
constexpr const char16_t* kApostrophe = u"'";
constexpr const char16_t* kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";
constexpr const char* kSelectAllCommand = "SelectAll";
constexpr const char* kCaretSuffix = " Input Caret";

// Selectables and their controls. The default animator triggers name their states; the toggle group's
// membership error reads "<prefix><toggle><middle><group><suffix>".
constexpr const char* kSelectableMenu = "UI/Selectable";
constexpr const char* kButtonMenu = "UI/Button";
constexpr const char* kToggleMenu = "UI/Toggle";
constexpr const char* kToggleGroupMenu = "UI/Toggle Group";
constexpr const char* kSliderMenu = "UI/Slider";
constexpr const char* kScrollbarMenu = "UI/Scrollbar";
constexpr const char* kScrollRectMenu = "UI/Scroll Rect";
constexpr const char* kIsPressedObsolete = "Is Pressed no longer requires eventData";
constexpr const char* kNormalTrigger = "Normal";
constexpr const char* kHighlightedTrigger = "Highlighted";
constexpr const char* kPressedTrigger = "Pressed";
constexpr const char* kDisabledTrigger = "Disabled";
constexpr const char* kToggleNotInGroupPrefix = "The toggle ";
constexpr const char* kToggleNotInGroupMiddle = " is not a member of the toggle group ";
constexpr const char* kToggleNotInGroupSuffix = ".";

// The dropdown: its menu path, the template errors, the names of the list, the blocker and the items
// ("<prefix><index>", then "<separator><option text>" for an option with text).
constexpr const char* kDropdownMenu = "UI/Dropdown";
constexpr const char* kDropdownNoTemplate = "The dropdown has no template: it cannot open its list.";
constexpr const char* kDropdownTemplateWithoutItem = "The dropdown template is not valid: it needs a toggle "
                                                     "below it (not on the template itself) as its item.";
constexpr const char* kDropdownItemParentNotRect =
    "The dropdown template is not valid: the parent of its item toggle needs a rect transform.";
constexpr const char* kDropdownItemTextOutside =
    "The dropdown template is not valid: the item text must be on the item toggle or below it.";
constexpr const char* kDropdownItemImageOutside =
    "The dropdown template is not valid: the item image must be on the item toggle or below it.";
constexpr const char* kDropdownListName = "Dropdown List";
constexpr const char* kDropdownBlockerName = "Blocker";
constexpr const char* kDropdownItemPrefix = "Item ";
constexpr const char* kDropdownItemSeparator = ": ";

// The event trigger: its menu path and the obsolete note of its former public list.
constexpr const char* kEventTriggerMenu = "Event/Event Trigger";
constexpr const char* kTriggerDelegatesObsolete = "Please use triggers instead";

// Mesh effects: their menu paths.
constexpr const char* kShadowMenu = "UI/Effects/Shadow";
constexpr const char* kOutlineMenu = "UI/Effects/Outline";
constexpr const char* kPositionAsUV1Menu = "UI/Effects/Position As UV1";
} // namespace UIPackage::Texts
