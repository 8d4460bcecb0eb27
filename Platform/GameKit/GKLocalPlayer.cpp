/*
 * Signs the local player in, keeps the resulting facts and loads the friends list. Both public
 * sign-in forms go through SignIn, which sends the request, stores the facts on success and
 * reports one of three outcomes: an error, a view controller, or neither. The installed handler is
 * kept for repeated sign-ins, while the completion form carries its own callback. State is guarded
 * by one mutex, which is released before callbacks run.
 */
#include "Platform/GameKit/GKLocalPlayer.h"

#include "Platform/GameKit/GameServiceRequest.h"

// Does nothing when the player no longer exists, as the controller holds only a weak reference.
void GKSignInViewController::CompleteSignIn()
{
    if (const std::shared_ptr<GKLocalPlayer> player = m_Player.lock())
        player->SignInWithInstalledHandler();
}

// Initialised on first use, which C++ makes thread-safe. The shared pointer is needed as well:
// sign-in uses weak_from_this, which is empty for an object without a shared owner, and its
// answers would then be dropped.
std::shared_ptr<GKLocalPlayer> GKLocalPlayer::LocalPlayer()
{
    static const std::shared_ptr<GKLocalPlayer> player = std::make_shared<GKLocalPlayer>();
    return player;
}

bool GKLocalPlayer::IsAuthenticated() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated;
}

bool GKLocalPlayer::IsUnderage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Underage;
}

std::string GKLocalPlayer::PlayerID() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PlayerID;
}

std::string GKLocalPlayer::Alias() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Alias;
}

bool GKLocalPlayer::RespondsToSetAuthenticateHandler() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_RespondsToSetAuthenticateHandler;
}

void GKLocalPlayer::SetRespondsToSetAuthenticateHandler(bool responds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RespondsToSetAuthenticateHandler = responds;
}

void GKLocalPlayer::SetAuthenticateHandler(AuthenticateHandler handler)
{
    {
        // The lock covers only the store; it must be released before the sign-in, whose answer
        // locks the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Handler = std::move(handler);
    }
    SignInWithInstalledHandler();
}

// The handler is looked up when the answer arrives, not when the request is sent. One replaced in
// the meantime gives way to the newer, and after ForgetSignIn none runs.
void GKLocalPlayer::SignInWithInstalledHandler()
{
    SignIn(
        [weakSelf = weak_from_this()](std::shared_ptr<UIViewController> viewController, GKErrorPtr error)
        {
            const std::shared_ptr<GKLocalPlayer> self = weakSelf.lock();
            if (!self)
                return;
            // Copied under the lock and called outside it, so the handler can read the player's
            // facts or install another handler without a deadlock.
            AuthenticateHandler handler;
            {
                std::lock_guard<std::mutex> lock(self->m_Mutex);
                handler = self->m_Handler;
            }
            if (handler)
                handler(std::move(viewController), std::move(error));
        });
}

void GKLocalPlayer::AuthenticateWithCompletionHandler(std::function<void(GKErrorPtr)> completion)
{
    SignIn(
        [completion = std::move(completion)](std::shared_ptr<UIViewController> viewController,
                                             GKErrorPtr error)
        {
            // A view controller comes with a null error, which this caller would take for success,
            // so it is turned into an error here.
            if (viewController)
                error = std::make_shared<GKError>(kGKErrorNotAuthenticated,
                                                  "The game service asks the player to sign in.");
            if (completion)
                completion(std::move(error));
        });
}

// Needs a non-empty answer. The answer does not run if the player is destroyed before the reply.
void GKLocalPlayer::SignIn(std::function<void(std::shared_ptr<UIViewController>, GKErrorPtr)> answer)
{
    SendGameServiceRequest("POST", "/v1/sign-in", {},
                           [weakSelf = weak_from_this(), answer = std::move(answer)](GameServiceReply reply)
                           {
                               const std::shared_ptr<GKLocalPlayer> self = weakSelf.lock();
                               if (!self)
                                   return;
                               std::string problem;
                               std::optional<SignInAnswer> signIn;
                               // An unreadable body is folded into reply.error, so one check below
                               // covers both kinds of failure. After that check signIn holds a
                               // value.
                               if (!reply.error && !(signIn = ReadSignInAnswer(reply.body, problem)))
                                   reply.error = MalformedAnswerError(problem);
                               if (reply.error)
                                   return answer(nullptr, reply.error);
                               // Neither this outcome nor an error touches the stored facts: a
                               // player who was already authenticated stays so.
                               if (signIn->signInRequired)
                                   return answer(std::make_shared<GKSignInViewController>(weakSelf), nullptr);
                               {
                                   // The facts change together under one lock. Each getter locks
                                   // separately, however, so two calls in a row may see the state
                                   // before and after a sign-in.
                                   std::lock_guard<std::mutex> lock(self->m_Mutex);
                                   self->m_Authenticated = true;
                                   self->m_PlayerID = signIn->playerID;
                                   self->m_Alias = signIn->alias;
                                   self->m_Underage = signIn->underage;
                               }
                               answer(nullptr, nullptr);
                           });
}

// Touches no member of the player, so it takes no lock. The handler must not be empty; on failure
// it gets an empty list with the error.
void GKLocalPlayer::LoadFriendsWithCompletionHandler(FriendsHandler handler) const
{
    SendGameServiceRequest("GET", "/v1/players/me/friends", {},
                           [handler = std::move(handler)](GameServiceReply reply)
                           {
                               if (reply.error)
                                   return handler({}, reply.error);
                               std::string problem;
                               std::optional<std::vector<std::string>> ids =
                                   ReadFriendIDs(reply.body, problem);
                               if (!ids)
                                   return handler({}, MalformedAnswerError(problem));
                               handler(std::move(*ids), nullptr);
                           });
}

// Restores the members to their initial values. It sends nothing, so the service is not told.
void GKLocalPlayer::ForgetSignIn()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Authenticated = false;
    m_Underage = false;
    m_PlayerID.clear();
    m_Alias.clear();
    m_Handler = nullptr;
    m_RespondsToSetAuthenticateHandler = true;
}
