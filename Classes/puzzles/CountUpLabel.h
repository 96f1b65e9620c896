#pragma once

#include <string>
#include <vector>

#include "plist/PlistValue.h"
#include "puzzles/CountLabelType.h"
#include "scene/Label.h"

// A text on a picture that steps through a list of texts at each tap: a digit of a dial lock, a
// letter wheel. The current texts of a group of labels, joined in order, form its passcode.
class CountUpLabel : public tk::Label {
public:
    // answer is the group's "answer" value (may be null). Null when no font can be opened.
    static CountUpLabel* create(const tk::PlistMap& params, const tk::PlistValue& answer,
                                const tk::Size& parentSize, CountLabelType type, int number);

    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }
    virtual bool getMemory() const { return memory_; }
    virtual void setMemory(bool memory) { memory_ = memory; }
    virtual CountLabelType getCountLabelType() const { return countLabelType_; }
    virtual void setCountLabelType(CountLabelType type) { countLabelType_ = type; }
    virtual const std::string& getPlaySE() const { return playSE_; }
    virtual void setPlaySE(const std::string& playSE) { playSE_ = playSE; }

    // Replaces the list and shows its first text.
    void setStrings(const std::vector<std::string>& strings);
    const std::vector<std::string>& getStrings() const { return strings_; }
    // Shows the next text of the list, wrapping to the first.
    void countUp();
    // Shows the text whose index is stored under the store key, if one is stored.
    void checkMemory();
    // "label_<type>_<back or item>_<number>": the back for room labels, the shown item for close-up
    // labels, as they are at the moment of the call.
    std::string getTemporaryKey() const;

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Label::init;

public:
    bool init(const tk::PlistMap& params, const tk::PlistValue& answer, const tk::Size& parentSize,
              CountLabelType type, int number);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    CountUpLabel() = default;

private:
    int number_ = 0;
    bool memory_ = false;
    CountLabelType countLabelType_ = CountLabelType::Back;
    std::string playSE_;
    std::vector<std::string> strings_;
};
