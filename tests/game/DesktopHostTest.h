#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless/HeadlessRunner.h"

namespace tk {
class Node;
}

// A fresh desktop host per test: an empty writable folder of its own (also on the search path), a
// headless runner with a running scene, every host and bridge singleton new, and the engine's
// open-URL hook recording instead of opening.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void frame() { runner_->step(); }
    void advance(double seconds) { runner_->advance(seconds); }
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& name) const;

    // A part of the desktop host's overlay by its name, or null.
    static tk::Node* overlayPart(const std::string& name);
    // Taps the middle of a node of the overlay.
    void tap(tk::Node* node);

    std::unique_ptr<tk::HeadlessRunner> runner_;
    std::filesystem::path writable_;
    std::vector<std::string> openedLinks_;
};

// A PNG picture of the given size, as bytes.
std::string pngBytes(int width, int height);
