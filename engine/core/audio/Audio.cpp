/*
 * Holds the installed backend in a function-local static; a null argument is replaced by a new
 * NullAudio, so callers need no null check.
 */
#include "audio/Audio.h"

#include "audio/NullAudio.h"

namespace tk {

namespace {
std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudio>();
    return backend;
}
}  // namespace

AudioBackend* Audio::getInstance() {
    return installed().get();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_unique<NullAudio>();
}

}  // namespace tk
