#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tk {

// Ownership rule of the engine, in one place:
//
// - Every engine object (nodes, actions, textures, sprite frames, listeners) derives from Ref and
//   carries a reference count that starts at 1.
// - A static `create(...)` returns an object that the engine owns through the autorelease pool, or
//   null when it could not be made. The pool drops its reference at the end of the current frame
//   (AutoreleasePool::drain, called by the director after every frame and at shutdown). Whoever wants
//   the object to live longer takes a reference: addChild, runAction and the caches retain; callers
//   that keep an object in a member use RefPtr.
// - A node belongs to the scene graph: its parent holds the one lasting reference, and removing it
//   from the parent releases it. An action belongs to the action manager while it runs.
// - Non-owning links (a delegate, a node's parent, an action's target) are plain pointers. A holder
//   of a plain pointer to something that can die first must be told, or must not hold it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands the caller's reference to the pool; returns this for chaining.
    Ref* autorelease();

    uint32_t getReferenceCount() const { return referenceCount_; }

    // How many engine objects are alive in the process, for leak checks of long runs.
    static size_t getLiveCount();

protected:
    Ref();

private:
    uint32_t referenceCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object handed over since the last drain. Objects autoreleased while draining go
    // into the next round of the same drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Strong reference to a Ref-derived object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, like a raw pointer
        if (ptr_) ptr_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }

    void reset() {
        if (ptr_) std::exchange(ptr_, nullptr)->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(ptr_, o.ptr_); }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }  // NOLINT

private:
    T* ptr_ = nullptr;
};

// Helper for create() functions: constructs, runs init(args...), autoreleases, or returns null.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace tk
