/*
 * Makes the message records available by name, and the whole set as an array for building the
 * dispatch table. Handler registration and sending both take a record and work with the index
 * stored in it, so both sides should name the same object. The index is -1 until
 * CreateMessageDispatchTable has run; until then registrations are ignored and sends are dropped.
 */
#pragma once
#include "Runtime/objects/messages/EngineMessage.h"

#include <cstddef>

// The engine's messages, one static record each. Their indices are given by the dispatch table.
namespace Messages
{
// The records are not const, as creating the table writes messageIndex into them. Treat the other
// fields as fixed: the table decides with copies taken at its creation, so a later change to a
// kind or an option would not reach the dispatch.
extern EngineMessage OnTriggerEnter;
extern EngineMessage OnTriggerExit;
extern EngineMessage OnTriggerStay;
extern EngineMessage OnCollisionEnter;
extern EngineMessage OnCollisionExit;
extern EngineMessage OnCollisionStay;
extern EngineMessage OnCollisionEnter2D;
extern EngineMessage OnCollisionExit2D;
extern EngineMessage OnCollisionStay2D;
extern EngineMessage OnTriggerEnter2D;
extern EngineMessage OnTriggerExit2D;
extern EngineMessage OnTriggerStay2D;
extern EngineMessage OnJointBreak;
extern EngineMessage OnTransformChanged;
extern EngineMessage OnBeforeTransformParentChanged;
extern EngineMessage OnTransformParentChanged;
extern EngineMessage OnTransformChildrenChanged;
extern EngineMessage OnParticleCollision;
extern EngineMessage OnDidModifyMeshValidity;
extern EngineMessage OnDidModifyMeshDelete;
extern EngineMessage OnDidModifyMeshBounds;
extern EngineMessage OnDidModifyMesh;
extern EngineMessage OnLayersChanged;
// The one record marked kNoDispatch; sending it through the dispatch table has no effect.
extern EngineMessage OnDestroyedComponent;
extern EngineMessage OnDidAddComponent;
extern EngineMessage OnDidRemoveComponent;
extern EngineMessage OnBecameVisible;
extern EngineMessage OnBecameInvisible;
extern EngineMessage OnWillRenderObject;
extern EngineMessage OnPreCull;
extern EngineMessage OnPostRender;
extern EngineMessage OnPreRender;
extern EngineMessage OnControllerColliderHit;
extern EngineMessage OnAnimatorMove;
extern EngineMessage OnAnimatorMoveBuiltin;
extern EngineMessage OnAnimatorIK;
extern EngineMessage ForceRecreateCollider;
extern EngineMessage OnServerInitialized;
extern EngineMessage OnPlayerConnected;
extern EngineMessage OnConnectedToServer;
extern EngineMessage OnPlayerDisconnected;
extern EngineMessage OnDisconnectedFromServer;
extern EngineMessage OnFailedToConnect;
extern EngineMessage OnFailedToConnectToMasterServer;
extern EngineMessage OnDisconnectedFromMasterServer;
extern EngineMessage OnMasterServerEvent;
extern EngineMessage OnLevelWasLoaded;
extern EngineMessage OnApplicationPause;
extern EngineMessage OnApplicationFocus;
extern EngineMessage OnApplicationQuit;
extern EngineMessage OnTerrainChanged;
extern EngineMessage OnDidModifyAnimatorController;
extern EngineMessage OnDidModifyMotion;
extern EngineMessage OnDidDeleteMotion;
extern EngineMessage OnDidVelocityChange;
extern EngineMessage OnDidModifyAvatar;
extern EngineMessage OnRectTransformRemoved;
extern EngineMessage OnDidModifyAudioMixer;
extern EngineMessage OnChangeAudioMixerFloat;
extern EngineMessage OnChangeAudioMixerMute;
extern EngineMessage OnChangeAudioMixerSolo;
extern EngineMessage OnChangeAudioMixerBypassGroupEffects;
extern EngineMessage OnChangeAudioMixerBypassSingleEffect;
extern EngineMessage OnRectTransformDimensionsChange;
extern EngineMessage OnMovieEvent;
extern EngineMessage OnCanvasGroupChanged;
extern EngineMessage OnCanvasHierarchyChanged;
extern EngineMessage OnDidDeleteBillboard;
extern EngineMessage OnDidModifyBillboardBounds;
} // namespace Messages

// Every record, in declaration order.
EngineMessage* const* GetStaticMessageRecords();
// Needed with GetStaticMessageRecords, as the array has no null entry to mark its end.
size_t GetStaticMessageRecordCount();
