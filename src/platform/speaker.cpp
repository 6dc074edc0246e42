#include "platform/speaker.h"

#include "platform/device.h"

namespace platform {

namespace {

// The speaker cannot make tones this low; the PC's timer divisor would overflow.
constexpr int kLowestHz = 19;

}  // namespace

void Sound(int hz) {
    if (hz < kLowestHz) {
        return;
    }
    detail::Device& device = detail::TheDevice();
    ++device.activity;
    if (device.backend.sound != nullptr) {
        device.backend.sound(hz);
    }
}

void NoSound() {
    detail::Device& device = detail::TheDevice();
    ++device.activity;
    if (device.backend.noSound != nullptr) {
        device.backend.noSound();
    }
}

void Delay(int ms) {
    const Backend& backend = detail::TheDevice().backend;
    if (ms > 0 && backend.delay != nullptr) {
        backend.delay(ms);
    }
}

}  // namespace platform
