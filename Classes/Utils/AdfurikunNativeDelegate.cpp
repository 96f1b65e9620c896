/*
 * Makes AdfurikunPlugin forget this native delegate when it is destroyed.
 */
#include "AdfurikunNativeDelegate.h"

#include "AdfurikunPlugin.h"

AdfurikunNativeDelegate::~AdfurikunNativeDelegate() {
    AdfurikunPlugin::forgetNativeDelegate(this);
}
