/*
 * Makes RewardMovieManager forget this delegate when it is destroyed.
 */
#include "RewardMovieManagerDelegate.h"

#include "RewardMovieManager.h"

RewardMovieManagerDelegate::~RewardMovieManagerDelegate() {
    RewardMovieManager::forgetDelegate(this);
}
