/*
 * Takes a destroyed native delegate out of the plugin's registrations.
 */
#include "Utils/ads/AdfurikunNativeDelegate.h"

#include "Utils/ads/AdfurikunPlugin.h"

AdfurikunNativeDelegate::~AdfurikunNativeDelegate() {
    AdfurikunPlugin::forgetNativeDelegate(this);
}
