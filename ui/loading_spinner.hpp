#pragma once

#include "engine/node.hpp"

// The busy wheel: turns for as long as it lives; its owner shows and hides it.
class LoadingSpinner : public engine::Node {
public:
    static LoadingSpinner* create();
    bool init() override;

protected:
    ~LoadingSpinner() override = default;
};
