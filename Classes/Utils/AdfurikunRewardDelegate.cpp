/*
 * Makes AdfurikunPlugin forget this reward delegate when it is destroyed.
 */
#include "AdfurikunRewardDelegate.h"

#include "AdfurikunPlugin.h"

AdfurikunRewardDelegate::~AdfurikunRewardDelegate() {
    AdfurikunPlugin::forgetRewardDelegate(this);
}
