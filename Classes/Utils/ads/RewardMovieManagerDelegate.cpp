/*
 * Makes the manager drop its pointer to a delegate being destroyed.
 */
#include "Utils/ads/RewardMovieManagerDelegate.h"

#include "Utils/ads/RewardMovieManager.h"

RewardMovieManagerDelegate::~RewardMovieManagerDelegate() {
    RewardMovieManager::forgetDelegate(this);
}
