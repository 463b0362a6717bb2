// The accounts' part of the builder's screen: the account control in the keyword page's header,
// the accounts page (login, sign-up and recovery forms; the menu page with the account's name and
// the logout button), the accounts' loading panel and their two windows.
#pragma once

#include "Scripts/Managers/PlayFabManager.h"
#include "Scripts/Managers/VideoManager.h"
#include "platform/engine/Object.h"

namespace zarvo::screens {

// The pages; call where the login and sign-up page lies among the screen's pages.
void BuildAccountPages(engine::Object& canvas, VideoManager& builder, PlayFabManager& accounts);
// The loading panel and the windows; call after the pages, so that they lie above them.
void BuildAccountWindows(engine::Object& canvas, VideoManager& builder, PlayFabManager& accounts);

}  // namespace zarvo::screens
