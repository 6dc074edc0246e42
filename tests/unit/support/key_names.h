// Keys for unit tests, spelled by the names a key script uses ("Up", "Alt-X",
// "F1"), so that no test writes a scan code of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/script_parser.h"

namespace test_keys {

// The bytes the keyboard queue receives for the key of that name; fails the
// test for a name that is no key.
inline std::string Key(std::string_view name) {
    std::string bytes;
    EXPECT_TRUE(platform::KeyFromName(name, bytes)) << name;
    return bytes;
}

}  // namespace test_keys
