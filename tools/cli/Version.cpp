/*
 * Returns the version text that the build sets through TAMARKU_VERSION.
 */
#include "CommandLine.h"

const char* cli::version() {
    return TAMARKU_VERSION;
}
