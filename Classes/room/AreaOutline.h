#pragma once

#include <string>

#include "base/Types.h"
#include "scene/Node.h"

namespace tk {
class Label;
}

// One touch area drawn by the debug view: a rectangle's outline with its index, green when a tap
// there would be taken now, red when its conditions refuse it (the refusing key beside the index).
class AreaOutline : public tk::Node {
public:
    // `box` in the parent's units; `label` is the index ("2", or "popup 0" for a close-up's area),
    // drawn at `fontSize`, with lines an eighth of it wide.
    static AreaOutline* create(const tk::Rect& box, const std::string& label, bool accepted,
                               const std::string& refusingKey, float fontSize);

    const std::string& getIndexText() const { return indexText_; }
    bool isAccepted() const { return accepted_; }
    const tk::Rect& getBox() const { return box_; }
    tk::Label* getLabel() const { return label_; }

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Node::init;

public:
    bool init(const tk::Rect& box, const std::string& label, bool accepted, const std::string& refusingKey,
              float fontSize);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    AreaOutline() = default;

private:
    std::string indexText_;
    bool accepted_ = false;
    tk::Rect box_;
    tk::Label* label_ = nullptr;  // child
};
