// The desktop host's Adfurikun videos.
#include "AdfurikunPlugin.h"

void AdfurikunPlugin::initializeReward(const std::string&) {}

bool AdfurikunPlugin::isRewardPrepared(const std::string&) { return false; }

void AdfurikunPlugin::playReward(const std::string&) {}

void AdfurikunPlugin::initializeNative(const std::string&, const NativeOptions&) {}

void AdfurikunPlugin::loadNative(const std::string&) {}

void AdfurikunPlugin::setNativeFrame(const std::string&, int, int, int, int) {}

void AdfurikunPlugin::showNative(const std::string&) {}

void AdfurikunPlugin::playNative(const std::string&) {}

void AdfurikunPlugin::hideNative(const std::string&) {}
