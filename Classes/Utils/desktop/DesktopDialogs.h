#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Utils/desktop/DesktopDialog.h"

// The desktop host's dialogs. Each open dialog is answered exactly once, on the game's thread:
// by the player (the overlay draws the dialog opened last with its buttons, or a window backend
// shows a native message box through the presenter), by a script or test (answer), or by an answer
// queued beforehand, which is given in the frame after the dialog opens.
class DesktopDialogs {
public:
    using AnswerHandler = std::function<void(int buttonIndex)>;
    // Told of every dialog that opens; it answers through answer(id, buttonIndex), later.
    using Presenter = std::function<void(const DesktopDialog& dialog)>;

    static DesktopDialogs& getInstance();

    // Returns the dialog's id.
    int open(std::string title, std::string message, std::vector<std::string> buttons,
             AnswerHandler onAnswer);
    // Answers the dialog opened last. False (logged) when none is open or the index names no button.
    bool answer(int buttonIndex);
    bool answer(int dialogID, int buttonIndex);
    // Answers the dialog opened last with its button of this title (for play scripts). False
    // (logged) when no open dialog is on top or it has no such button.
    bool answerWithButton(const std::string& buttonTitle);
    void queueAnswer(int buttonIndex);

    const std::vector<DesktopDialog>& getOpenDialogs() const { return dialogs_; }
    const DesktopDialog* getTopDialog() const { return dialogs_.empty() ? nullptr : &dialogs_.back(); }
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Changes whenever a dialog opens or closes.
    unsigned getRevision() const { return revision_; }

    // Forgets every dialog and queued answer (tests).
    void reset();

private:
    DesktopDialogs() = default;
    void answerQueued(int dialogID);

    std::vector<DesktopDialog> dialogs_;
    std::vector<AnswerHandler> handlers_;  // beside dialogs_
    std::deque<int> queuedAnswers_;
    Presenter presenter_;
    int nextID_ = 1;
    unsigned revision_ = 0;
};
