/*
 * Defines the values that the header declares extern, so changing one means recompiling this file
 * alone.
 */
#include "Utils/GameSettings.h"

namespace GameSettings {

// A const at namespace scope is private to its file unless declared extern first, so the header
// include above is what lets other files link to these names. In AdMob identifiers an app ID has
// "~" before its last part and an ad unit ID has "/".
const char* const AdMobAppID = "ca-app-pub-0000000000000000~1000000000";
const char* const TopBannerUnitID = "ca-app-pub-0000000000000000/1000000001";
const char* const BottomBannerUnitID = "ca-app-pub-0000000000000000/1000000002";
const char* const GameInterstitialUnitID = "ca-app-pub-0000000000000000/1000000003";
const char* const TitleInterstitialUnitID = "ca-app-pub-0000000000000000/1000000004";
const char* const RewardedVideoUnitID = "ca-app-pub-0000000000000000/1000000005";
const char* const RewardVideoAppID = "000000000000000000000001";
const char* const NativeVideoAppID = "000000000000000000000002";
const char* const StorageBucketAddress = "gs://tamarku-example.appspot.com";
const char* const MoreGamesURL = "https://tamarku.example.com/games/";
const char* const IosStoreShareURL = "https://tamarku.example.com/ios";
const char* const AndroidStoreShareURL = "https://tamarku.example.com/android";
const char* const HintSiteURL = "https://tamarku.example.com/hints/";

}  // namespace GameSettings
