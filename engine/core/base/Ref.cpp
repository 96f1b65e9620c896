/*
 * Implements the reference count, the count of living objects and the pool that puts off releases
 * until drain(). Only the living count is atomic; an object's own count and the pool are plain
 * data.
 */
#include "base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace tk {

namespace {
// Textures are decoded on worker threads, so objects may come and go off the game's thread.
std::atomic<size_t> liveObjects{0};
}  // namespace

Ref::Ref() {
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

size_t Ref::getLiveCount() {
    return liveObjects.load(std::memory_order_relaxed);
}

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    // The object may be gone after this, so a caller must not touch it without another reference.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // A destructor may autorelease more objects; swapping keeps that from changing the vector
        // being walked.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace tk
