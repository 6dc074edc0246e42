#include "platform/device.h"

namespace platform::detail {

Device& TheDevice() {
    static Device device;
    return device;
}

}  // namespace platform::detail
