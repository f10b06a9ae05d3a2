#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count. A new object holds one reference; release() at zero deletes it.
// Objects are destroyed only through release(), never with delete or on the stack.
// Main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Hands the caller's reference to the autorelease pool, which releases it at the end of the frame.
    void autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Released once per frame, after actions have run, so objects made or dropped during a frame
// live until every callback of that frame has returned.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases everything added so far, including what the releases themselves add.
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Owns one reference for as long as it holds the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT: implicit by design, like a raw pointer
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~RefPtr() {
        if (object_) object_->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// Gives a freshly constructed object (or null) to the autorelease pool.
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

// The factory every node uses: allocates without throwing, value-initialises (so members
// without initialisers start at zero), runs the set-up, and on success returns the object
// autoreleased; a failed allocation or set-up yields null.
template <class T, class Init>
T* makeWith(Init&& init) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!std::forward<Init>(init)(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T>
T* make() {
    return makeWith<T>([](T& object) { return object.init(); });
}

}  // namespace engine
