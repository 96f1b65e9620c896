/*
 * Takes a destroyed reward delegate out of the plugin's registrations.
 */
#include "Utils/ads/AdfurikunRewardDelegate.h"

#include "Utils/ads/AdfurikunPlugin.h"

AdfurikunRewardDelegate::~AdfurikunRewardDelegate() {
    AdfurikunPlugin::forgetRewardDelegate(this);
}
