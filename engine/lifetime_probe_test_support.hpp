#pragma once

#include "engine/ref.hpp"

namespace engine::test {

// A node (or scene) that raises a flag when it is destroyed.
template <class Base>
class Probe : public Base {
public:
    static Probe* create(bool& destroyed) {
        return makeWith<Probe>([&](Probe& probe) {
            probe.destroyed_ = &destroyed;
            return probe.init();
        });
    }

protected:
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

}  // namespace engine::test
