#pragma once

#include <string>

#include "plist/PlistValue.h"

// How the desktop host's test services behave. Read once, on first use, from the optional property
// list "desktopHost.plist" (looked up on the search paths and in the writable folder; see
// docs/desktop-host.md); tests set the fields directly.
class DesktopSettings {
public:
    // Off: player mode, what a player of the desktop edition gets (the maker's own promotions in
    // the banner areas, no interstitials, rewarded videos granted at once). On: the labelled test
    // ads of a device's host, for testing the game's ad flows.
    bool testAds = false;
    bool tablet = false;               // NativeBridge::judgeID picks the tablet value
    bool interstitialReady = true;     // a loaded interstitial can be shown
    bool admobRewardReady = true;      // a loaded AdMob rewarded video is ready
    bool adfurikunRewardReady = true;  // the Adfurikun rewarded video is prepared
    float rewardVideoSeconds = 5.f;    // length of a test rewarded video

    static constexpr const char* kFileName = "desktopHost.plist";

    static DesktopSettings& current();
    // The defaults with the test ads on, as the tests of the ad flows start from.
    static DesktopSettings withTestAds();
    // Takes the keys present in the map; a value of the wrong type is logged and ignored.
    void apply(const tk::PlistMap& map);
};
