#pragma once

// Told when a rewarded video started through RewardMovieManager closes. A destroyed delegate is
// forgotten by the manager, so a late close reaches nobody.
class RewardMovieManagerDelegate {
public:
    RewardMovieManagerDelegate() = default;
    RewardMovieManagerDelegate(const RewardMovieManagerDelegate&) = default;
    RewardMovieManagerDelegate& operator=(const RewardMovieManagerDelegate&) = default;
    virtual ~RewardMovieManagerDelegate();

    virtual void didCloseRewardMovie(bool rewarded) = 0;
};
