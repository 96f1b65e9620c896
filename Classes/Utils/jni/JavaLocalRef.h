#pragma once

#include <jni.h>

#include <utility>

// Owns one JNI local reference and deletes it when it goes out of scope.
template <typename T>
class JavaLocalRef {
public:
    JavaLocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    JavaLocalRef(const JavaLocalRef&) = delete;
    JavaLocalRef& operator=(const JavaLocalRef&) = delete;
    JavaLocalRef(JavaLocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    JavaLocalRef& operator=(JavaLocalRef&&) = delete;
    ~JavaLocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }

    T get() const { return ref_; }

private:
    JNIEnv* env_;
    T ref_;
};
