#pragma once

// Settings that identify the maker's accounts and pages. The advertising identifiers are
// placeholders: a release build replaces them with the real ones.
namespace GameSettings {

extern const char* const AdMobAppID;
extern const char* const TopBannerUnitID;
extern const char* const BottomBannerUnitID;
extern const char* const GameInterstitialUnitID;
extern const char* const TitleInterstitialUnitID;
extern const char* const RewardedVideoUnitID;
extern const char* const RewardVideoAppID;
extern const char* const NativeVideoAppID;
extern const char* const StorageBucketAddress;
extern const char* const MoreGamesURL;
extern const char* const IosStoreShareURL;
extern const char* const AndroidStoreShareURL;
extern const char* const HintSiteURL;

}  // namespace GameSettings
