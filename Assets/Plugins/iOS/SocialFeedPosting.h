#pragma once

// The bridge the game's sharing code calls: posts the caption and the description (NUL-terminated UTF-8
// texts, kept only for the call) to the player's social network feed through SocialFeedIntegration. A null
// text counts as empty; a text that is not UTF-8 is reported and nothing is posted.
extern "C" void PostToSocialFeed(const char* caption, const char* description);
