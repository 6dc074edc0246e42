// Helpers for the graphics layer's tests: a fresh graphics screen per test and
// parts of the pixel buffer read back as rows of text, one character a pixel
// ('.' for 0, else the colour number as a hex digit), for comparing with
// literal pictures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/testing/key_queue_backend.h"

namespace platform {

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallKeyQueueBackend();
        ASSERT_TRUE(InitGraph());
    }
    void TearDown() override { CloseGraph(); }
};

// Screen pixels x1..x2 of rows y1..y2, one string per row.
inline std::vector<std::string> ScreenRows(int x1, int y1, int x2, int y2) {
    const std::uint8_t* pixels = GraphPixels();
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
        std::string row;
        for (int x = x1; x <= x2; ++x) {
            const int value = pixels[y * kGraphWidth + x];
            row += value == 0 ? '.' : "0123456789ABCDEF"[value];
        }
        rows.push_back(row);
    }
    return rows;
}

// The whole stored screen, for before/after comparisons.
inline std::vector<std::uint8_t> WholeScreen() {
    const std::uint8_t* pixels = GraphPixels();
    return std::vector<std::uint8_t>(pixels, pixels + kGraphWidth * kGraphHeight);
}

// Screen pixels whose value is not 0.
inline int CountSetPixels() {
    int count = 0;
    for (const std::uint8_t value : WholeScreen()) {
        count += value != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace platform
