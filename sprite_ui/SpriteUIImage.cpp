/*
 * Fills the script image of the sprite UI kit: one builder is handed to one registration function
 * after another, in a fixed sequence without branches. The sequence runs from input types through
 * sprites, animation, text and tweens to controls, panels and lists. Five calls among them take no
 * image, because they clear what the kit keeps in process-wide state outside it. Each of these
 * stands ahead of the registration of the class whose state it clears.
 */
#include "sprite_ui/SpriteUIImage.h"

#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/controls/ControlMirrors.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/controls/IUIListObject.h"
#include "sprite_ui/controls/RadioGroup.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UI3DButton.h"
#include "sprite_ui/controls/UI3DRadioButton.h"
#include "sprite_ui/controls/UI3DToggleButton.h"
#include "sprite_ui/controls/UIActionButton.h"
#include "sprite_ui/controls/UIBTButton.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIChangePanelButton.h"
#include "sprite_ui/controls/UIListButton.h"
#include "sprite_ui/controls/UIListItem.h"
#include "sprite_ui/controls/UIListItemContainer.h"
#include "sprite_ui/controls/UILoadSceneButton.h"
#include "sprite_ui/controls/UIPanelTab.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UISliderKnob.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/controls/UITextFieldMirror.h"
#include "sprite_ui/controls/UIToggleButton.h"
#include "sprite_ui/controls/UIVirtualScreen.h"
#include "sprite_ui/controls/UIWeblinkButton.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/KeyboardRequest.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitDragDropParams.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/UIBiStateInteractivePanel.h"
#include "sprite_ui/panels/UIInteractivePanel.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/panels/UIPanelBase.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/sprites/AnimatedSprite.h"
#include "sprite_ui/sprites/AssetHooks.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/Rect3D.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "sprite_ui/sprites/SlicedSpriteMesh.h"
#include "sprite_ui/sprites/SpriteAnimationPump.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/SpriteMesh.h"
#include "sprite_ui/sprites/SpriteMeshManaged.h"
#include "sprite_ui/sprites/SpriteMirrors.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/SuperSprite.h"
#include "sprite_ui/sprites/UVAnimationGrid.h"
#include "sprite_ui/support/PooledListRegistration.h"
#include "sprite_ui/text/CharTables.h"
#include "sprite_ui/text/KitScreenPlacement.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/ColorTweens.h"
#include "sprite_ui/tweens/EffectTweens.h"
#include "sprite_ui/tweens/IGUIHelper.h"
#include "sprite_ui/tweens/KitAnimation.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"
#include "sprite_ui/tweens/PlayAnimClip.h"
#include "sprite_ui/tweens/SoundTweens.h"
#include "sprite_ui/tweens/TransformTweens.h"

namespace SpriteUI
{
// The builder is only borrowed: the same reference goes to each call and nothing here keeps it.
// Nothing records that the function has run, so each call repeats the whole sequence, clearing
// included. A new class of the kit needs its header above and its call here; if it keeps script
// objects in statics, those need clearing here too, or they would still point into the previous
// runtime's heap.
void RegisterSpriteUIImage(script_runtime::ImageBuilder& image)
{
    // A new runtime makes a new heap: what the kit kept of the last one goes.
    ForgetUIManagerStatics();
    RegisterPointerInfo(image);
    RegisterKitDragDropParams(image);
    RegisterKeyboardRequest(image);
    RegisterKitInterfaces(image);
    RegisterKitDelegates(image);
    RegisterKitPooledLists(image);
    // The statics of this class were cleared at the top of the function, six registrations
    // earlier.
    RegisterUIManager(image);
    // The still sprites and their meshes start here. The two mesh-side interfaces are registered
    // ahead of the mesh classes named after them.
    RegisterRect3D(image);
    RegisterSpriteFrames(image);
    RegisterISpriteMesh(image);
    RegisterAssetHooks(image);
    RegisterSpriteRoot(image);
    RegisterSimpleSprite(image);
    RegisterSpriteMesh(image);
    // A sprite with managed set and a manager given has one of these as its spriteMesh. It is a
    // slot: mv1 to mv4 and cv1 to cv4 are indices into the vertex and colour arrays of the batch
    // manager, which all its sprites share.
    RegisterSpriteMeshManaged(image);
    RegisterSpriteBatchManager(image);
    RegisterISlicedSprite(image);
    RegisterSlicedSpriteMesh(image);
    // Frame animations, the animated sprites and their pump.
    ForgetSpriteAnimationPumpStatics();
    RegisterUVAnimation(image);
    RegisterFrameAnimDef(image);
    RegisterUVAnimationGrid(image);
    RegisterSpriteBase(image);
    RegisterSpriteAnimationPump(image);
    RegisterStateSpriteBase(image);
    RegisterStateSprite(image);
    RegisterChildStateSprite(image);
    RegisterUVAnimationSequence(image);
    RegisterAnimatedSprite(image);
    RegisterSpriteMirrors(image);
    RegisterSuperSpriteAnim(image);
    RegisterSuperSprite(image);
    // Fonts and screen placement.
    ForgetFontStore();
    RegisterCharTables(image);
    RegisterSpriteFont(image);
    RegisterKitScreenPlacement(image);
    // A label takes its glyph records, advances and kerning from the font in its font field, a
    // class registered two calls earlier.
    RegisterSpriteText(image);
    // Tweens and transitions.
    ForgetKitAnimationPump();
    RegisterKitAnimation(image);
    RegisterIGUIHelper(image);
    RegisterKitAnimationParams(image);
    // The clearing for the pump opens this group, so three other registrations run between it and
    // this call.
    RegisterKitAnimationPump(image);
    RegisterTransformTweens(image);
    RegisterColorTweens(image);
    RegisterSoundTweens(image);
    RegisterEffectTweens(image);
    RegisterPlayAnimClip(image);
    RegisterKitTransition(image);
    // Controls.
    RegisterDragDropHelper(image);
    RegisterSpriteControlBase(image);
    RegisterUIButton(image);
    RegisterUIToggleButton(image);
    // Ahead of both radio buttons, the flat one next and the 3D one further down.
    RegisterRadioGroups(image);
    RegisterUIRadioButton(image);
    RegisterUIProgressBar(image);
    RegisterUISliderKnob(image);
    RegisterUISlider(image);
    RegisterControlBase(image);
    RegisterControlMirrors(image);
    RegisterUI3DButton(image);
    RegisterUI3DRadioButton(image);
    RegisterUI3DToggleButton(image);
    // Panels.
    RegisterUIPanelBase(image);
    RegisterUIPanel(image);
    RegisterUIInteractivePanel(image);
    RegisterUIBiStateInteractivePanel(image);
    // Unlike the other clearing calls, this one stands inside its group: the four panel
    // registrations above run before it, so none of them may rely on the panel manager's statics
    // being fresh.
    ForgetPanelManagerStatics();
    RegisterUIPanelManager(image);
    RegisterUIPanelTab(image);
    // The text field and its mirror come from the controls headers, though they are registered
    // among the panels.
    RegisterUITextField(image);
    RegisterUITextFieldMirror(image);
    // The scroll list and its items.
    RegisterIUIListObject(image);
    // ScrollToPosition takes a fraction of the scroll range, not a distance. The visibility pass
    // keeps the items in view in visibleItems: a view 2.5 high over items 1 high, scrolled by 0.9,
    // spans 0.9 to 3.4 and so shows four.
    RegisterUIScrollList(image);
    RegisterUIListItem(image);
    RegisterUIListItemContainer(image);
    // From here on come the remaining buttons and the virtual screen, no longer list items.
    RegisterUIActionButton(image);
    RegisterUIBTButton(image);
    RegisterUIChangePanelButton(image);
    RegisterUILoadSceneButton(image);
    RegisterUIWeblinkButton(image);
    RegisterUIListButton(image);
    RegisterUIVirtualScreen(image);
}
} // namespace SpriteUI
