/*
 * Keeps the open dialogs and passes each answer to the handler given at opening. open stores the
 * dialog, then either posts a queued answer or tells the presenter. The ways of answering meet in
 * answer(dialogID, buttonIndex), which removes the dialog and then runs its handler. dialogs_ and
 * handlers_ run in parallel and must change together.
 */
#include "Utils/desktop/DesktopDialogs.h"

#include <algorithm>

#include "Utils/desktop/DesktopHostLoop.h"
#include "base/Log.h"

DesktopDialogs& DesktopDialogs::getInstance() {
    static DesktopDialogs dialogs;
    return dialogs;
}

int DesktopDialogs::open(std::string title, std::string message, std::vector<std::string> buttons,
                         AnswerHandler onAnswer) {
    const int id = nextID_++;
    dialogs_.push_back({id, std::move(title), std::move(message), std::move(buttons)});
    handlers_.push_back(std::move(onAnswer));
    ++revision_;
    const DesktopDialog& dialog = dialogs_.back();
    tk::log("desktop host: dialog %d \"%s\": %s", id, dialog.title.c_str(), dialog.message.c_str());
    if (!queuedAnswers_.empty()) {
        // Posted so that the handler does not run before open has returned the id. The presenter
        // is not told of a dialog due for a queued answer.
        DesktopHostLoop::post([this, id] { answerQueued(id); });
    } else if (presenter_) {
        presenter_(dialog);
    }
    DesktopHostLoop::attach();
    return id;
}

void DesktopDialogs::answerQueued(int dialogID) {
    const bool stillOpen = std::any_of(dialogs_.begin(), dialogs_.end(),
                                       [dialogID](const DesktopDialog& d) { return d.id == dialogID; });
    // Both can change before the task runs: the dialog may have been answered another way, or an
    // earlier task may have taken the last queued answer.
    if (queuedAnswers_.empty() || !stillOpen) return;
    const int buttonIndex = queuedAnswers_.front();
    // Taken off before it is given, so a handler that opens a new dialog sees only the answers
    // still left.
    queuedAnswers_.pop_front();
    answer(dialogID, buttonIndex);
}

bool DesktopDialogs::answer(int buttonIndex) {
    if (dialogs_.empty()) {
        tk::log("desktop host: no dialog is open to answer with button %d", buttonIndex);
        return false;
    }
    return answer(dialogs_.back().id, buttonIndex);
}

bool DesktopDialogs::answer(int dialogID, int buttonIndex) {
    // Searched by id because a dialog below the top one can be answered too, and positions shift
    // as others close.
    size_t index = 0;
    while (index < dialogs_.size() && dialogs_[index].id != dialogID) ++index;
    if (index == dialogs_.size()) {
        tk::log("desktop host: dialog %d is not open (answered already?)", dialogID);
        return false;
    }
    // A wrong index leaves the dialog open and its handler unused, so it can still be answered.
    if (buttonIndex < 0 || static_cast<size_t>(buttonIndex) >= dialogs_[index].buttons.size()) {
        tk::log("desktop host: dialog %d has no button %d", dialogID, buttonIndex);
        return false;
    }
    // Closed before the answer runs, so that an answer that opens a new dialog finds this one gone.
    AnswerHandler handler = std::move(handlers_[index]);
    dialogs_.erase(dialogs_.begin() + static_cast<std::ptrdiff_t>(index));
    handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(index));
    ++revision_;
    DesktopHostLoop::attach();  // the overlay drops the dialog
    tk::log("desktop host: dialog %d answered with button %d", dialogID, buttonIndex);
    // A dialog may be opened with an empty handler; calling an empty std::function would throw.
    if (handler) handler(buttonIndex);
    return true;
}

bool DesktopDialogs::answerWithButton(const std::string& buttonTitle) {
    if (dialogs_.empty()) {
        tk::log("desktop host: no dialog is open to answer with \"%s\"", buttonTitle.c_str());
        return false;
    }
    const std::vector<std::string>& buttons = dialogs_.back().buttons;
    // The title must match exactly; if two buttons share it, the first one counts.
    const auto it = std::find(buttons.begin(), buttons.end(), buttonTitle);
    if (it == buttons.end()) {
        tk::log("desktop host: dialog %d has no button \"%s\"", dialogs_.back().id, buttonTitle.c_str());
        return false;
    }
    return answer(dialogs_.back().id, static_cast<int>(it - buttons.begin()));
}

void DesktopDialogs::queueAnswer(int buttonIndex) {
    queuedAnswers_.push_back(buttonIndex);
}

// Handlers are dropped without being run. nextID_ keeps counting, so a task still posted for an
// old dialog cannot hit a new one.
void DesktopDialogs::reset() {
    dialogs_.clear();
    handlers_.clear();
    queuedAnswers_.clear();
    presenter_ = nullptr;
    ++revision_;
}
