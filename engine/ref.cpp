#include "engine/ref.hpp"

#include <spdlog/spdlog.h>

namespace engine {

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        spdlog::error("Ref released with no reference left");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

void Ref::autorelease() {
    AutoreleasePool::instance().add(this);
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed at exit, so what it still holds stays reachable and is not reported.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace engine
