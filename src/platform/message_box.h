#pragma once

#include <string>
#include <vector>

namespace qm {

// Error boxes with one OK button. The desktop version also writes each message
// to stderr, so a player starting the game from a terminal sees it too.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual void showError(const std::string& caption, const std::string& text) = 0;
};

// stderr, plus an SDL message box when a display is available.
class DesktopMessageBoxes final : public MessageBoxes {
  public:
    void showError(const std::string& caption, const std::string& text) override;
};

// Records what would have been shown; for tests and the headless harness.
class RecordedMessageBoxes final : public MessageBoxes {
  public:
    struct Shown {
        std::string caption, text;
    };
    void showError(const std::string& caption, const std::string& text) override {
        shown.push_back({caption, text});
    }
    std::vector<Shown> shown;
};

}  // namespace qm
