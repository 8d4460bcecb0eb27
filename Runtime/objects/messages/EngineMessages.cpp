/*
 * Defines the engine's built-in messages and lists their addresses for CreateMessageDispatchTable,
 * which numbers them. Each record fixes what the message carries, whether generic script handlers
 * may get it, and the script type its integer becomes. The list points at the records themselves,
 * so an index written through it is seen by all code that names the message. A new message needs a
 * definition here, an entry in kStaticMessageRecords and an extern declaration in the header.
 */
#include "Runtime/objects/messages/EngineMessages.h"

namespace Messages
{
// The kind is a class ID here: 56 says that the data stands for a Collider. A class whose handler
// states another non-zero kind is reported by BuildMessageDispatch and does not get the message.
// The constructor is constexpr and its arguments are constants, so the records are complete before
// any dynamic initialiser runs.
EngineMessage OnTriggerEnter("OnTriggerEnter", 56, kSendToScripts); // Collider
EngineMessage OnTriggerExit("OnTriggerExit", 56, kSendToScripts);   // Collider
EngineMessage OnTriggerStay("OnTriggerStay", 56, kSendToScripts);   // Collider
// Kinds from 100000 up are values of MessageParameterKind and name no class. A handler for the
// collision messages has to state 100004, or 0 for "not stated".
EngineMessage OnCollisionEnter("OnCollisionEnter", kMessageParameterCollision, kSendToScripts);
EngineMessage OnCollisionExit("OnCollisionExit", kMessageParameterCollision, kSendToScripts);
EngineMessage OnCollisionStay("OnCollisionStay", kMessageParameterCollision, kSendToScripts);
// The 2D collisions have their own kind, 100007, so a handler that states 100004 is refused for
// them.
EngineMessage OnCollisionEnter2D("OnCollisionEnter2D", kMessageParameterCollision2D, kSendToScripts);
EngineMessage OnCollisionExit2D("OnCollisionExit2D", kMessageParameterCollision2D, kSendToScripts);
EngineMessage OnCollisionStay2D("OnCollisionStay2D", kMessageParameterCollision2D, kSendToScripts);
// Likewise 53 in place of 56: the same handler function can serve both trigger families only if
// each registration states the matching kind, or 0.
EngineMessage OnTriggerEnter2D("OnTriggerEnter2D", 53, kSendToScripts); // Collider2D
EngineMessage OnTriggerExit2D("OnTriggerExit2D", 53, kSendToScripts);   // Collider2D
EngineMessage OnTriggerStay2D("OnTriggerStay2D", 53, kSendToScripts);   // Collider2D
// A float travels as its raw bytes in the 64-bit value of MessageData, so a handler must read it
// back as a float and not convert it from an integer.
EngineMessage OnJointBreak("OnJointBreak", kMessageParameterFloat, kSendToScripts);
// Without kSendToScripts the generic handler is not used: only classes with a specific handler,
// registered for them or inherited, receive this message.
EngineMessage OnTransformChanged("OnTransformChanged", kMessageParameterInt, kMessageOptionNone);
EngineMessage OnBeforeTransformParentChanged("OnBeforeTransformParentChanged", kMessageParameterNone,
                                             kSendToScripts);
EngineMessage OnTransformParentChanged("OnTransformParentChanged", kMessageParameterNone, kSendToScripts);
EngineMessage OnTransformChildrenChanged("OnTransformChildrenChanged", kMessageParameterNone, kSendToScripts);
EngineMessage OnParticleCollision("OnParticleCollision", 1, kSendToScripts); // GameObject
EngineMessage OnDidModifyMeshValidity("OnDidModifyMeshValidity", kMessageParameterNone, kMessageOptionNone);
// Of the four mesh messages only this one has a parameter. Handlers of the other three must state
// 0, as any other kind differs from theirs and is refused.
EngineMessage OnDidModifyMeshDelete("OnDidModifyMeshDelete", 43, kMessageOptionNone); // Mesh
EngineMessage OnDidModifyMeshBounds("OnDidModifyMeshBounds", kMessageParameterNone, kMessageOptionNone);
EngineMessage OnDidModifyMesh("OnDidModifyMesh", kMessageParameterNone, kMessageOptionNone);
EngineMessage OnLayersChanged("OnLayersChanged", kMessageParameterNone, kMessageOptionNone);
// kNoDispatch keeps the index at -1, so RegisterMessageCallback ignores a handler for it and
// SendMessageToComponent does nothing with it.
EngineMessage OnDestroyedComponent("OnDestroyedComponent", kMessageParameterNone, kNoDispatch);
// Kinds are compared for equality and not by ancestry: a handler must state 2, the base class,
// even if it only cares about one derived component class.
EngineMessage OnDidAddComponent("OnDidAddComponent", 2, kMessageOptionNone);       // Component
EngineMessage OnDidRemoveComponent("OnDidRemoveComponent", 2, kMessageOptionNone); // Component
EngineMessage OnBecameVisible("OnBecameVisible", kMessageParameterNone, kSendToScripts);
EngineMessage OnBecameInvisible("OnBecameInvisible", kMessageParameterNone, kSendToScripts);
// The options are 1 | 4 = 5. The dispatch table tests only kSendToScripts; it does not look at
// whether the component is enabled.
EngineMessage OnWillRenderObject("OnWillRenderObject", kMessageParameterNone,
                                 kSendToScripts | kOnlyToEnabledScripts);
EngineMessage OnPreCull("OnPreCull", kMessageParameterNone, kSendToScripts | kOnlyToEnabledScripts);
EngineMessage OnPostRender("OnPostRender", kMessageParameterNone, kSendToScripts | kOnlyToEnabledScripts);
EngineMessage OnPreRender("OnPreRender", kMessageParameterNone, kSendToScripts | kOnlyToEnabledScripts);
// The payload is a script object, which MessageData holds in scriptObject and not in value.
EngineMessage OnControllerColliderHit("OnControllerColliderHit", kMessageParameterScriptObject,
                                      kSendToScripts);
EngineMessage OnAnimatorMove("OnAnimatorMove", kMessageParameterNone, kSendToScripts | kOnlyToEnabledScripts);
// Separate from OnAnimatorMove because that one carries nothing and is open to scripts, while this
// one carries kind 100006 and reaches specific handlers only. The names must differ: records of
// one name share one index, and these two would be reported as conflicting.
EngineMessage OnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", kMessageParameterAnimatorMove,
                                    kMessageOptionNone);
EngineMessage OnAnimatorIK("OnAnimatorIK", kMessageParameterInt, kSendToScripts | kOnlyToEnabledScripts);
// In strcmp order this name comes before those starting with "On", so it gets index 0 when the
// table is made from this list.
EngineMessage ForceRecreateCollider("ForceRecreateCollider", kMessageParameterNone, kMessageOptionNone);
// The type name concerns script methods only. For native handlers the parameter is still a plain
// integer, registered as kMessageParameterInt.
EngineMessage OnServerInitialized("OnServerInitialized", kMessageParameterInt, kSendToScripts,
                                  "NetworkPlayer");
EngineMessage OnPlayerConnected("OnPlayerConnected", kMessageParameterInt, kSendToScripts, "NetworkPlayer");
EngineMessage OnConnectedToServer("OnConnectedToServer", kMessageParameterNone, kSendToScripts);
EngineMessage OnPlayerDisconnected("OnPlayerDisconnected", kMessageParameterInt, kSendToScripts,
                                   "NetworkPlayer");
// The type name is part of the definition: a second record of this name with the same kind but
// another type name would be reported as a conflict.
EngineMessage OnDisconnectedFromServer("OnDisconnectedFromServer", kMessageParameterInt, kSendToScripts,
                                       "NetworkDisconnection");
EngineMessage OnFailedToConnect("OnFailedToConnect", kMessageParameterInt, kSendToScripts,
                                "NetworkConnectionError");
EngineMessage OnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", kMessageParameterInt,
                                              kSendToScripts, "NetworkConnectionError");
EngineMessage OnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", kMessageParameterInt,
                                             kSendToScripts, "NetworkDisconnection");
EngineMessage OnMasterServerEvent("OnMasterServerEvent", kMessageParameterInt, kSendToScripts,
                                  "MasterServerEvent");
EngineMessage OnLevelWasLoaded("OnLevelWasLoaded", kMessageParameterInt, kSendToScripts);
// A boolean is held as an integer but has its own kind, 100001, so a handler that states
// kMessageParameterInt (100000) is refused.
EngineMessage OnApplicationPause("OnApplicationPause", kMessageParameterBool, kSendToScripts);
EngineMessage OnApplicationFocus("OnApplicationFocus", kMessageParameterBool, kSendToScripts);
EngineMessage OnApplicationQuit("OnApplicationQuit", kMessageParameterNone, kSendToScripts);
EngineMessage OnTerrainChanged("OnTerrainChanged", kMessageParameterInt, kSendToScripts,
                               "TerrainChangedFlags");
EngineMessage OnDidModifyAnimatorController("OnDidModifyAnimatorController", kMessageParameterNone,
                                            kMessageOptionNone);
EngineMessage OnDidModifyMotion("OnDidModifyMotion", kMessageParameterNone, kMessageOptionNone);
EngineMessage OnDidDeleteMotion("OnDidDeleteMotion", kMessageParameterNone, kMessageOptionNone);
// kOnlyToEnabledScripts alone does not open the message to generic handlers, as HasHandler looks
// for kSendToScripts; a class needs a specific handler.
EngineMessage OnDidVelocityChange("OnDidVelocityChange", kMessageParameterVelocityChange,
                                  kOnlyToEnabledScripts);
EngineMessage OnDidModifyAvatar("OnDidModifyAvatar", kMessageParameterNone, kMessageOptionNone);
EngineMessage OnRectTransformRemoved("OnRectTransformRemoved", kMessageParameterNone, kSendToScripts);
EngineMessage OnDidModifyAudioMixer("OnDidModifyAudioMixer", kMessageParameterNone, kMessageOptionNone);
EngineMessage OnChangeAudioMixerFloat("OnChangeAudioMixerFloat", kMessageParameterAudioMixerFloat,
                                      kMessageOptionNone);
// The mute, solo and both bypass messages share kind 100009; only the float change uses 100008.
// Handlers of these four tell them apart by the message index they are called with.
EngineMessage OnChangeAudioMixerMute("OnChangeAudioMixerMute", kMessageParameterAudioMixerFlag,
                                     kMessageOptionNone);
EngineMessage OnChangeAudioMixerSolo("OnChangeAudioMixerSolo", kMessageParameterAudioMixerFlag,
                                     kMessageOptionNone);
EngineMessage OnChangeAudioMixerBypassGroupEffects("OnChangeAudioMixerBypassGroupEffects",
                                                   kMessageParameterAudioMixerFlag, kMessageOptionNone);
EngineMessage OnChangeAudioMixerBypassSingleEffect("OnChangeAudioMixerBypassSingleEffect",
                                                   kMessageParameterAudioMixerFlag, kMessageOptionNone);
EngineMessage OnRectTransformDimensionsChange("OnRectTransformDimensionsChange", kMessageParameterNone,
                                              kSendToScripts);
EngineMessage OnMovieEvent("OnMovieEvent", kMessageParameterInt, kSendToScripts);
EngineMessage OnCanvasGroupChanged("OnCanvasGroupChanged", kMessageParameterNone, kSendToScripts);
EngineMessage OnCanvasHierarchyChanged("OnCanvasHierarchyChanged", kMessageParameterNone, kSendToScripts);
EngineMessage OnDidDeleteBillboard("OnDidDeleteBillboard", 226, kMessageOptionNone); // billboard asset
// Unlike the bounds message for meshes, this one carries its asset, so both billboard messages
// take handlers that state 226.
EngineMessage OnDidModifyBillboardBounds("OnDidModifyBillboardBounds", 226,
                                         kMessageOptionNone); // billboard asset
} // namespace Messages

namespace
{
// A record left out of this list keeps index -1: its registrations and sends then have no effect,
// and nothing is reported. The order does not decide the indices, which follow the names, but of
// two records with one name the earlier entry is the one the table keeps.
EngineMessage* const kStaticMessageRecords[] = {
    &Messages::OnTriggerEnter,
    &Messages::OnTriggerExit,
    &Messages::OnTriggerStay,
    &Messages::OnCollisionEnter,
    &Messages::OnCollisionExit,
    &Messages::OnCollisionStay,
    &Messages::OnCollisionEnter2D,
    &Messages::OnCollisionExit2D,
    &Messages::OnCollisionStay2D,
    &Messages::OnTriggerEnter2D,
    &Messages::OnTriggerExit2D,
    &Messages::OnTriggerStay2D,
    &Messages::OnJointBreak,
    &Messages::OnTransformChanged,
    &Messages::OnBeforeTransformParentChanged,
    &Messages::OnTransformParentChanged,
    &Messages::OnTransformChildrenChanged,
    &Messages::OnParticleCollision,
    &Messages::OnDidModifyMeshValidity,
    &Messages::OnDidModifyMeshDelete,
    &Messages::OnDidModifyMeshBounds,
    &Messages::OnDidModifyMesh,
    &Messages::OnLayersChanged,
    &Messages::OnDestroyedComponent,
    &Messages::OnDidAddComponent,
    &Messages::OnDidRemoveComponent,
    &Messages::OnBecameVisible,
    &Messages::OnBecameInvisible,
    &Messages::OnWillRenderObject,
    &Messages::OnPreCull,
    &Messages::OnPostRender,
    &Messages::OnPreRender,
    &Messages::OnControllerColliderHit,
    &Messages::OnAnimatorMove,
    &Messages::OnAnimatorMoveBuiltin,
    &Messages::OnAnimatorIK,
    &Messages::ForceRecreateCollider,
    &Messages::OnServerInitialized,
    &Messages::OnPlayerConnected,
    &Messages::OnConnectedToServer,
    &Messages::OnPlayerDisconnected,
    &Messages::OnDisconnectedFromServer,
    &Messages::OnFailedToConnect,
    &Messages::OnFailedToConnectToMasterServer,
    &Messages::OnDisconnectedFromMasterServer,
    &Messages::OnMasterServerEvent,
    &Messages::OnLevelWasLoaded,
    &Messages::OnApplicationPause,
    &Messages::OnApplicationFocus,
    &Messages::OnApplicationQuit,
    &Messages::OnTerrainChanged,
    &Messages::OnDidModifyAnimatorController,
    &Messages::OnDidModifyMotion,
    &Messages::OnDidDeleteMotion,
    &Messages::OnDidVelocityChange,
    &Messages::OnDidModifyAvatar,
    &Messages::OnRectTransformRemoved,
    &Messages::OnDidModifyAudioMixer,
    &Messages::OnChangeAudioMixerFloat,
    &Messages::OnChangeAudioMixerMute,
    &Messages::OnChangeAudioMixerSolo,
    &Messages::OnChangeAudioMixerBypassGroupEffects,
    &Messages::OnChangeAudioMixerBypassSingleEffect,
    &Messages::OnRectTransformDimensionsChange,
    &Messages::OnMovieEvent,
    &Messages::OnCanvasGroupChanged,
    &Messages::OnCanvasHierarchyChanged,
    &Messages::OnDidDeleteBillboard,
    &Messages::OnDidModifyBillboardBounds,
};
} // namespace

// The pointers are const but the records are not, because CreateMessageDispatchTable writes
// messageIndex through them.
EngineMessage* const* GetStaticMessageRecords()
{
    return kStaticMessageRecords;
}

// Taken from the array's size, so it follows the list by itself; at present it gives 69, of which
// 68 take part in dispatch.
size_t GetStaticMessageRecordCount()
{
    return sizeof(kStaticMessageRecords) / sizeof(kStaticMessageRecords[0]);
}
