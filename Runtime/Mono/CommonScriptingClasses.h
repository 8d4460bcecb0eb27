/*
 * Keeps the engine's table of script classes and methods in step with the lookups that fill it.
 * The four lists are macros taking another macro, X, which they apply to each row. The struct here
 * expands them into null pointers, and FillCommonScriptingClasses expands the same lists into
 * assignments, so one added row creates both the member and its lookup. Being in a required or an
 * optional list decides whether a miss is reported, not what the member holds afterwards. A table
 * has to be filled before its entries are of use, and readers must still allow for null.
 */
#pragma once
#include "Runtime/Mono/ScriptingApi.h"

// The script classes and methods the engine resolves once by name when the script manager wakes, and reads
// by name afterwards. A missing entry is null. The lists name each entry with the assembly it is looked up
// in (the lookup itself ignores the assembly name), its namespace and name, in lookup order.

// Required classes: (member, assembly, namespace, name), in lookup order.
#define OXLEN_REQUIRED_COMMON_CLASSES(X)                                                                     \
    X(monoBehaviour, "OxlenEngine.dll", "OxlenEngine", "MonoBehaviour")                                      \
    X(component, "OxlenEngine.dll", "OxlenEngine", "Component")                                              \
    X(scriptableObject, "OxlenEngine.dll", "OxlenEngine", "ScriptableObject")                                \
    X(vector3, "OxlenEngine.dll", "OxlenEngine", "Vector3")                                                  \
    X(vector4, "OxlenEngine.dll", "OxlenEngine", "Vector4")                                                  \
    X(rect, "OxlenEngine.dll", "OxlenEngine", "Rect")                                                        \
    X(quaternion, "OxlenEngine.dll", "OxlenEngine", "Quaternion")                                            \
    X(matrix4x4, "OxlenEngine.dll", "OxlenEngine", "Matrix4x4")                                              \
    X(bounds, "OxlenEngine.dll", "OxlenEngine", "Bounds")                                                    \
    X(resolution, "OxlenEngine.dll", "OxlenEngine", "Resolution")                                            \
    X(particle, "OxlenEngine.dll", "OxlenEngine", "Particle")                                                \
    X(color, "OxlenEngine.dll", "OxlenEngine", "Color")                                                      \
    X(sphericalHarmonicsL2, "OxlenEngine.dll", "OxlenEngine.Rendering", "SphericalHarmonicsL2")              \
    X(camera, "OxlenEngine.dll", "OxlenEngine", "Camera")                                                    \
    X(renderTexture, "OxlenEngine.dll", "OxlenEngine", "RenderTexture")                                      \
    X(layerMask, "OxlenEngine.dll", "OxlenEngine", "LayerMask")                                              \
    X(waitForSeconds, "OxlenEngine.dll", "OxlenEngine", "WaitForSeconds")                                    \
    X(waitForFixedUpdate, "OxlenEngine.dll", "OxlenEngine", "WaitForFixedUpdate")                            \
    X(waitForEndOfFrame, "OxlenEngine.dll", "OxlenEngine", "WaitForEndOfFrame")                              \
    X(coroutine, "OxlenEngine.dll", "OxlenEngine", "Coroutine")                                              \
    X(object, "OxlenEngine.dll", "OxlenEngine", "Object")                                                    \
    X(serializeField, "OxlenEngine.dll", "OxlenEngine", "SerializeField")                                    \
    X(iSerializationCallbackReceiver, "OxlenEngine.dll", "OxlenEngine", "ISerializationCallbackReceiver")    \
    X(animationCurve, "OxlenEngine.dll", "OxlenEngine", "AnimationCurve")                                    \
    X(boneWeight, "OxlenEngine.dll", "OxlenEngine", "BoneWeight")                                            \
    X(assetBundleRequest, "OxlenEngine.dll", "OxlenEngine", "AssetBundleLoadRequest")                        \
    X(asyncOperation, "OxlenEngine.dll", "OxlenEngine", "AsyncOperation")                                    \
    X(resourceRequest, "OxlenEngine.dll", "OxlenEngine", "ResourceRequest")                                  \
    X(assetBundleCreateRequest, "OxlenEngine.dll", "OxlenEngine", "AssetBundleCreateRequest")                \
    X(cacheIndex, "OxlenEngine.dll", "OxlenEngine", "CacheIndex")                                            \
    X(keyframe, "OxlenEngine.dll", "OxlenEngine", "Keyframe")                                                \
    X(systemIEnumerator, "mscorlib.dll", "System.Collections", "IEnumerator")                                \
    X(systemObject, "mscorlib.dll", "System", "Object")                                                      \
    X(systemString, "mscorlib.dll", "System", "String")                                                      \
    X(systemInt32, "mscorlib.dll", "System", "Int32")                                                        \
    X(systemSingle, "mscorlib.dll", "System", "Single")                                                      \
    X(systemDouble, "mscorlib.dll", "System", "Double")                                                      \
    X(systemByte, "mscorlib.dll", "System", "Byte")                                                          \
    X(systemChar, "mscorlib.dll", "System", "Char")                                                          \
    X(systemIntPtr, "mscorlib.dll", "System", "IntPtr")                                                      \
    X(systemUInt16, "mscorlib.dll", "System", "UInt16")                                                      \
    X(systemUInt32, "mscorlib.dll", "System", "UInt32")                                                      \
    X(systemInt16, "mscorlib.dll", "System", "Int16")                                                        \
    X(systemInt64, "mscorlib.dll", "System", "Int64")                                                        \
    X(systemBoolean, "mscorlib.dll", "System", "Boolean")                                                    \
    X(systemMulticastDelegate, "mscorlib.dll", "System", "MulticastDelegate")                                \
    X(systemHashtable, "mscorlib.dll", "System.Collections", "Hashtable")                                    \
    X(systemArrayList, "mscorlib.dll", "System.Collections", "ArrayList")                                    \
    X(systemIList, "mscorlib.dll", "System.Collections", "IList")                                            \
    X(systemIDictionary, "mscorlib.dll", "System.Collections", "IDictionary")                                \
    X(systemDateTime, "mscorlib.dll", "System", "DateTime")                                                  \
    X(systemEnum, "mscorlib.dll", "System", "Enum")                                                          \
    X(assemblyIsEditorAssembly, "OxlenEngine.dll", "OxlenEngine", "AssemblyIsEditorAssembly")                \
    X(gradient, "OxlenEngine.dll", "OxlenEngine", "Gradient")                                                \
    X(gradientColorKey, "OxlenEngine.dll", "OxlenEngine", "GradientColorKey")                                \
    X(gradientAlphaKey, "OxlenEngine.dll", "OxlenEngine", "GradientAlphaKey")                                \
    X(sharedBetweenAnimatorsAttribute, "OxlenEngine.dll", "OxlenEngine", "SharedBetweenAnimatorsAttribute")  \
    X(stateMachineBehaviour, "OxlenEngine.dll", "OxlenEngine", "StateMachineBehaviour")                      \
    X(gameCenterPlatform, "OxlenEngine.dll", "OxlenEngine.SocialPlatforms.GameCenter", "GameCenterPlatform") \
    X(gcAchievementData, "OxlenEngine.dll", "OxlenEngine.SocialPlatforms.GameCenter", "GcAchievementData")   \
    X(gcAchievementDescriptionData, "OxlenEngine.dll", "OxlenEngine.SocialPlatforms.GameCenter",             \
      "GcAchievementDescriptionData")                                                                        \
    X(gcScoreData, "OxlenEngine.dll", "OxlenEngine.SocialPlatforms.GameCenter", "GcScoreData")               \
    X(gcUserProfileData, "OxlenEngine.dll", "OxlenEngine.SocialPlatforms.GameCenter", "GcUserProfileData")   \
    X(display, "OxlenEngine.dll", "OxlenEngine", "Display")                                                  \
    X(reflectionProbeBlendInfo, "OxlenEngine.dll", "OxlenEngine.Rendering", "ReflectionProbeBlendInfo")

// Optional classes.
#define OXLEN_OPTIONAL_COMMON_CLASSES(X)                                                                     \
    X(vector2, "OxlenEngine.dll", "OxlenEngine", "Vector2")                                                  \
    X(rectOffset, "OxlenEngine.dll", "OxlenEngine", "RectOffset")                                            \
    X(color32, "OxlenEngine.dll", "OxlenEngine", "Color32")                                                  \
    X(raycastHit, "OxlenEngine.dll", "OxlenEngine", "RaycastHit")                                            \
    X(raycastHit2D, "OxlenEngine.dll", "OxlenEngine", "RaycastHit2D")                                        \
    X(animationState, "OxlenEngine.dll", "OxlenEngine", "AnimationState")                                    \
    X(collider, "OxlenEngine.dll", "OxlenEngine", "Collider")                                                \
    X(characterInfo, "OxlenEngine.dll", "OxlenEngine", "CharacterInfo")                                      \
    X(wWW, "OxlenEngine.dll", "OxlenEngine", "WWW")                                                          \
    X(mesh, "OxlenEngine.dll", "OxlenEngine", "Mesh")                                                        \
    X(lOD, "OxlenEngine.dll", "OxlenEngine", "LOD")                                                          \
    X(collision, "OxlenEngine.dll", "OxlenEngine", "Collision")                                              \
    X(contactPoint, "OxlenEngine.dll", "OxlenEngine", "ContactPoint")                                        \
    X(controllerColliderHit, "OxlenEngine.dll", "OxlenEngine", "ControllerColliderHit")                      \
    X(collision2D, "OxlenEngine.dll", "OxlenEngine", "Collision2D")                                          \
    X(contactPoint2D, "OxlenEngine.dll", "OxlenEngine", "ContactPoint2D")                                    \
    X(clothSphereColliderPair, "OxlenEngine.dll", "OxlenEngine", "ClothSphereColliderPair")                  \
    X(event, "OxlenEngine.dll", "OxlenEngine", "Event")                                                      \
    X(event2, "OxlenEngine.dll", "OxlenEngine", "Event")                                                     \
    X(rPC, "OxlenEngine.dll", "OxlenEngine", "RPC")                                                          \
    X(hostData, "OxlenEngine.dll", "OxlenEngine", "HostData")                                                \
    X(bitStream, "OxlenEngine.dll", "OxlenEngine", "BitStream")                                              \
    X(networkPlayer, "OxlenEngine.dll", "OxlenEngine", "NetworkPlayer")                                      \
    X(networkViewID, "OxlenEngine.dll", "OxlenEngine", "NetworkViewID")                                      \
    X(networkMessageInfo, "OxlenEngine.dll", "OxlenEngine", "NetworkMessageInfo")                            \
    X(gUIStyle, "OxlenEngine.dll", "OxlenEngine", "GUIStyle")                                                \
    X(textGenerator, "OxlenEngine.dll", "OxlenEngine", "TextGenerator")                                      \
    X(terrain, "OxlenEngine.dll", "OxlenEngine", "Terrain")                                                  \
    X(detailPrototype, "OxlenEngine.dll", "OxlenEngine", "DetailPrototype")                                  \
    X(treePrototype, "OxlenEngine.dll", "OxlenEngine", "TreePrototype")                                      \
    X(treeInstance, "OxlenEngine.dll", "OxlenEngine", "TreeInstance")                                        \
    X(splatPrototype, "OxlenEngine.dll", "OxlenEngine", "SplatPrototype")                                    \
    X(animationEvent, "OxlenEngine.dll", "OxlenEngine", "AnimationEvent")                                    \
    X(cachedFile, "OxlenEngine.dll", "OxlenEngine", "CachedFile")                                            \
    X(imageEffectOpaque, "OxlenEngine.dll", "OxlenEngine", "ImageEffectOpaque")                              \
    X(commandBuffer, "OxlenEngine.dll", "OxlenEngine.Rendering", "CommandBuffer")                            \
    X(graphicsDeviceType, "OxlenEngine.dll", "OxlenEngine.Rendering", "GraphicsDeviceType")                  \
    X(imageEffectTransformsToLDR, "OxlenEngine.dll", "OxlenEngine", "ImageEffectTransformsToLDR")            \
    X(proceduralPropertyDescription, "OxlenEngine.dll", "OxlenEngine", "ProceduralPropertyDescription")      \
    X(animator, "OxlenEngine.dll", "OxlenEngine", "Animator")                                                \
    X(animatorStateInfo, "OxlenEngine.dll", "OxlenEngine", "AnimatorStateInfo")                              \
    X(animatorTransitionInfo, "OxlenEngine.dll", "OxlenEngine", "AnimatorTransitionInfo")                    \
    X(animatorClipInfo, "OxlenEngine.dll", "OxlenEngine", "AnimatorClipInfo")                                \
    X(skeletonBone, "OxlenEngine.dll", "OxlenEngine", "SkeletonBone")                                        \
    X(humanBone, "OxlenEngine.dll", "OxlenEngine", "HumanBone")                                              \
    X(uIVertex, "OxlenEngine.dll", "OxlenEngine", "UIVertex")                                                \
    X(uICharInfo, "OxlenEngine.dll", "OxlenEngine", "UICharInfo")                                            \
    X(uILineInfo, "OxlenEngine.dll", "OxlenEngine", "UILineInfo")                                            \
    X(webCamDevice, "OxlenEngine.dll", "OxlenEngine", "WebCamDevice")                                        \
    X(aDBannerView, "OxlenEngine.dll", "OxlenEngine.iOS", "ADBannerView")                                    \
    X(aDInterstitialAd, "OxlenEngine.dll", "OxlenEngine.iOS", "ADInterstitialAd")                            \
    X(playable, "OxlenEngine.dll", "OxlenEngine.Experimental.Director", "Playable")                          \
    X(animatorControllerPlayable, "OxlenEngine.dll", "OxlenEngine.Experimental.Director",                    \
      "AnimatorControllerPlayable")                                                                          \
    X(frameData, "OxlenEngine.dll", "OxlenEngine.Experimental.Director", "FrameData")                        \
    X(localNotification, "OxlenEngine.dll", "OxlenEngine.iOS", "LocalNotification")                          \
    X(remoteNotification, "OxlenEngine.dll", "OxlenEngine.iOS", "RemoteNotification")                        \
    X(onDemandResourcesRequest, "OxlenEngine.dll", "OxlenEngine.iOS", "OnDemandResourcesRequest")            \
    X(navMeshTriangulation, "OxlenEngine.dll", "OxlenEngine", "NavMeshTriangulation")

// Required methods: (member, assembly, namespace, class, method).
#define OXLEN_REQUIRED_COMMON_METHODS(X)                                                                     \
    X(iSerializationCallbackReceiverOnBeforeSerialize, "OxlenEngine.dll", "OxlenEngine",                     \
      "ISerializationCallbackReceiver", "OnBeforeSerialize")                                                 \
    X(iSerializationCallbackReceiverOnAfterDeserialize, "OxlenEngine.dll", "OxlenEngine",                    \
      "ISerializationCallbackReceiver", "OnAfterDeserialize")                                                \
    X(attributeHelperEngineGetRequiredComponents, "OxlenEngine.dll", "OxlenEngine", "AttributeHelperEngine", \
      "GetRequiredComponents")                                                                               \
    X(attributeHelperEngineGetParentTypeDisallowingMultipleInclusion, "OxlenEngine.dll", "OxlenEngine",      \
      "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion")                                  \
    X(setupCoroutineInvokeMember, "OxlenEngine.dll", "OxlenEngine", "SetupCoroutine", "InvokeMember")        \
    X(setupCoroutineInvokeStatic, "OxlenEngine.dll", "OxlenEngine", "SetupCoroutine", "InvokeStatic")        \
    X(attributeHelperEngineCheckIsEditorScript, "OxlenEngine.dll", "OxlenEngine", "AttributeHelperEngine",   \
      "CheckIsEditorScript")                                                                                 \
    X(stackTraceUtilityExtractStackTrace, "OxlenEngine.dll", "OxlenEngine", "StackTraceUtility",             \
      "ExtractStackTrace")                                                                                   \
    X(stackTraceUtilityExtractStringFromExceptionInternal, "OxlenEngine.dll", "OxlenEngine",                 \
      "StackTraceUtility", "ExtractStringFromExceptionInternal")                                             \
    X(stackTraceUtilityPostprocessStacktrace, "OxlenEngine.dll", "OxlenEngine", "StackTraceUtility",         \
      "PostprocessStacktrace")                                                                               \
    X(systemIEnumeratorMoveNext, "mscorlib.dll", "System.Collections", "IEnumerator", "MoveNext")            \
    X(applicationCallLogCallback, "OxlenEngine.dll", "OxlenEngine", "Application", "CallLogCallback")        \
    X(systemIEnumeratorGet_Current, "mscorlib.dll", "System.Collections", "IEnumerator", "get_Current")      \
    X(systemIDisposableDispose, "mscorlib.dll", "System", "IDisposable", "Dispose")                          \
    X(sendMouseEventsDoSendMouseEvents, "OxlenEngine.dll", "OxlenEngine", "SendMouseEvents",                 \
      "DoSendMouseEvents")                                                                                   \
    X(stackTraceUtilitySetProjectFolder, "OxlenEngine.dll", "OxlenEngine", "StackTraceUtility",              \
      "SetProjectFolder")                                                                                    \
    X(displayRecreateDisplayList, "OxlenEngine.dll", "OxlenEngine", "Display", "RecreateDisplayList")        \
    X(displayFireDisplaysUpdated, "OxlenEngine.dll", "OxlenEngine", "Display", "FireDisplaysUpdated")        \
    X(cameraFireOnPreCull, "OxlenEngine.dll", "OxlenEngine", "Camera", "FireOnPreCull")                      \
    X(cameraFireOnPreRender, "OxlenEngine.dll", "OxlenEngine", "Camera", "FireOnPreRender")                  \
    X(cameraFireOnPostRender, "OxlenEngine.dll", "OxlenEngine", "Camera", "FireOnPostRender")                \
    X(cullingGroupSendEvents, "OxlenEngine.dll", "OxlenEngine", "CullingGroup", "SendEvents")

// Optional methods.
#define OXLEN_OPTIONAL_COMMON_METHODS(X)                                                                     \
    X(fontInvokeTextureRebuilt_Internal, "OxlenEngine.dll", "OxlenEngine", "Font",                           \
      "InvokeTextureRebuilt_Internal")                                                                       \
    X(gUIUtilityBeginGUI, "OxlenEngine.dll", "OxlenEngine", "GUIUtility", "BeginGUI")                        \
    X(gUIUtilityEndGUI, "OxlenEngine.dll", "OxlenEngine", "GUIUtility", "EndGUI")                            \
    X(gUIUtilityEndGUIFromException, "OxlenEngine.dll", "OxlenEngine", "GUIUtility", "EndGUIFromException")  \
    X(gUICallWindowDelegate, "OxlenEngine.dll", "OxlenEngine", "GUI", "CallWindowDelegate")                  \
    X(eventInternal_MakeMasterEventCurrent, "OxlenEngine.dll", "OxlenEngine", "Event",                       \
      "Internal_MakeMasterEventCurrent")                                                                     \
    X(sendMouseEventsSetMouseMoved, "OxlenEngine.dll", "OxlenEngine", "SendMouseEvents", "SetMouseMoved")    \
    X(aDBannerViewFireBannerWasClicked, "OxlenEngine.dll", "OxlenEngine.iOS", "ADBannerView",                \
      "FireBannerWasClicked")                                                                                \
    X(aDBannerViewFireBannerWasLoaded, "OxlenEngine.dll", "OxlenEngine.iOS", "ADBannerView",                 \
      "FireBannerWasLoaded")                                                                                 \
    X(aDBannerViewFireBannerFailedToLoad, "OxlenEngine.dll", "OxlenEngine.iOS", "ADBannerView",              \
      "FireBannerFailedToLoad")                                                                              \
    X(aDInterstitialAdFireInterstitialWasLoaded, "OxlenEngine.dll", "OxlenEngine.iOS", "ADInterstitialAd",   \
      "FireInterstitialWasLoaded")                                                                           \
    X(networkIdentityStaticUpdate, "OxlenEngine.Networking.dll", "OxlenEngine.Networking",                   \
      "NetworkIdentity", "StaticUpdate")

// Starts with every pointer null, so a table that has not been filled looks the same as one whose
// lookups all failed. Filling assigns every member, including the derived ones, so a second fill
// leaves nothing over from the first, and an entry that is no longer found goes back to null. The
// struct has no destructor and releases nothing: it only refers to classes, methods and an image.
// Copying it copies the pointers as they are at that moment, and a later fill of the original does
// not reach the copy.
struct CommonScriptingClasses
{
// Only the member name is used, but the macro must accept all four values of a row. X(vector3,
// "OxlenEngine.dll", "OxlenEngine", "Vector3") becomes ScriptingClass* vector3 = nullptr; with the
// semicolon supplied here because rows follow one another without a separator. The name is pasted
// in as a bare token, so it must be a valid identifier and differ from every other member, or the
// struct does not compile. The strings have no such limit: event and event2 both look up
// OxlenEngine.Event and so are two members for one class. Nor must a member match its string:
// assetBundleRequest looks up AssetBundleLoadRequest.
#define OXLEN_COMMON_CLASS_MEMBER(member, assembly, namespaceName, name) ScriptingClass* member = nullptr;
// Method rows carry five values, the class and the method being named separately, so they need a
// macro of their own; passing this one to a class list would not compile. The row for
// systemIEnumeratorMoveNext becomes ScriptingMethod systemIEnumeratorMoveNext = nullptr; and is
// later filled by looking up MoveNext in System.Collections.IEnumerator. A method's class needs no
// row in the class lists, because the lookup finds it by name: IDisposable appears only in the row
// for its Dispose method. No row states a parameter count, so overloads of one method name cannot
// be told apart here.
#define OXLEN_COMMON_METHOD_MEMBER(member, assembly, namespaceName, className, methodName)                   \
    ScriptingMethod member = nullptr;
    // Members are laid out in the order of these four lines and, within each, in row order.
    // Adding, removing or moving a row therefore shifts the offsets of the members after it, and
    // all code that includes this header has to be rebuilt together. Moving a class row between
    // the required and optional lists keeps the member's name and type, so its readers still
    // compile; what changes is its place in the lookup order and whether a miss is reported. The
    // two helper macros are undefined after use, while the lists stay defined because the fill
    // function expands them again.
    OXLEN_REQUIRED_COMMON_CLASSES(OXLEN_COMMON_CLASS_MEMBER)
    OXLEN_OPTIONAL_COMMON_CLASSES(OXLEN_COMMON_CLASS_MEMBER)
    OXLEN_REQUIRED_COMMON_METHODS(OXLEN_COMMON_METHOD_MEMBER)
    OXLEN_OPTIONAL_COMMON_METHODS(OXLEN_COMMON_METHOD_MEMBER)
#undef OXLEN_COMMON_CLASS_MEMBER
#undef OXLEN_COMMON_METHOD_MEMBER

    // Derived entries.
    ScriptingClass* serializePrivateVariables = nullptr;
    // This entry and serializePrivateVariables come from GetBuiltinScriptClass, which takes a
    // class name and a flag. That does not fit the assembly, namespace and name of a list row, so
    // both are declared and assigned by hand. The flag is true for this one and false for the
    // other, so the two calls are not interchangeable. A further entry of this kind needs a member
    // here and an assignment in FillCommonScriptingClasses; with the member alone it would compile
    // and stay null.
    ScriptingClass* formerlySerializedAsAttribute = nullptr;
    // The image that the class in object belongs to, taken from that class and not looked up by
    // name. It depends on the OxlenEngine.Object row: if that lookup fails, this is null too, and
    // the only error reported is the one for the class. When it is unexpectedly null, look at
    // object first.
    ScriptingImage* engineImage = nullptr;
    // The class of arrays whose elements are System.Single, in other words float arrays as scripts
    // see them. It is built from systemSingle, so it is null whenever that required lookup failed,
    // with no report of its own. Like engineImage it is a snapshot taken during the fill:
    // assigning systemSingle by hand later does not update it.
    ScriptingClass* floatArray = nullptr;
};

// Resolves every entry in order; a missing required entry reports its error and stays null.
void FillCommonScriptingClasses(CommonScriptingClasses& classes);

// The class, reporting "Unable to find type [%s]%s.%s" when it is missing.
ScriptingClass* FindCommonClass(const char* assemblyName, const char* namespaceName, const char* className);
// The method (any parameter count) of the class, reporting "Unable to find method %s in [%s]%s.%s" when the
// class or the method is missing.
ScriptingMethod FindCommonMethod(const char* assemblyName, const char* namespaceName, const char* className,
                                 const char* methodName);
