#pragma once

#include "torvinet/keys.hpp"

namespace torvinet::tools {

// One RSA key pair per test process: generating one costs more than most tests.
inline const key_files& shared_keys() {
    static const key_files keys;
    return keys;
}

}  // namespace torvinet::tools
