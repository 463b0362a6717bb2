// The windows the advertising SDK stand-in puts over the app: the consent form and a shown
// full-screen ad. They are the SDK's, not the app's, but are drawn with the same widgets as every
// other window, and their buttons answer the SDK. Frame loop only.
#pragma once

#include "platform/engine/Object.h"

namespace zarvo::ads {

class AdsSdk;
class FullScreenAd;

// "ConsentForm": a card at the foot of the screen with "ConsentAgreeButton" and
// "ConsentRefuseButton"; the rest of the screen cannot be touched while it is up.
engine::Object& BuildConsentWindow(engine::Object& parent, AdsSdk& sdk);

// "FullScreenAdWindow": the ad over the whole screen with "AdCloseButton". A rewarded ad counts
// down `rewardedSeconds` of engine time and then shows "AdRewardReady".
engine::Object& BuildAdWindow(engine::Object& parent, AdsSdk& sdk, const FullScreenAd& ad,
                              double rewardedSeconds);

}  // namespace zarvo::ads
