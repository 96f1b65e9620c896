#pragma once

#include <functional>
#include <string>

#include "plist/PlistValue.h"
#include "scene/Sprite.h"

// A picture in the room that steps through a fixed number of states at each tap: a lever, a dial
// digit, a lamp colour. State k shows the frame "<file name>_<k>.png" with the overlays of that
// state. The state can be kept in the temporary flags across visits.
class SwitchSprite : public tk::Sprite {
public:
    using Callback = std::function<void(tk::Node* sender)>;

    // answer is the group's "answer" value (may be null); number the switch's place in the group.
    // Null when the picture of the starting state does not exist.
    static SwitchSprite* create(const tk::PlistMap& params, const tk::PlistValue& answer,
                                const std::string& fileName, int number);

    virtual bool getNoReverse() const { return noReverse_; }
    virtual void setNoReverse(bool noReverse) { noReverse_ = noReverse; }
    virtual int getDefaultIndex() const { return defaultIndex_; }
    virtual void setDefaultIndex(int index) { defaultIndex_ = index; }
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }
    virtual const std::string& getFileName() const { return fileName_; }
    virtual void setFileName(const std::string& fileName) { fileName_ = fileName; }
    virtual int getMaxCount() const { return maxCount_; }
    virtual void setMaxCount(int maxCount) { maxCount_ = maxCount; }
    virtual bool getDefaultEmpty() const { return defaultEmpty_; }
    virtual void setDefaultEmpty(bool defaultEmpty) { defaultEmpty_ = defaultEmpty; }
    virtual bool getMemory() const { return memory_; }
    virtual void setMemory(bool memory) { memory_ = memory; }
    virtual const std::string& getPlaySE() const { return playSE_; }
    virtual void setPlaySE(const std::string& playSE) { playSE_ = playSE; }
    virtual const std::string& getCustumFlagKey() const { return custumFlagKey_; }
    virtual void setCustumFlagKey(const std::string& key) { custumFlagKey_ = key; }
    virtual bool getEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

    // One step; calls back once with a null sender, at once or after the fade. A switch without
    // states (count below 1) does not step.
    void switching(const Callback& callback);
    // Rebuilds the overlay pictures of the current state.
    void addSupplements();
    // The key given in the parameters, or "switch_<file name>".
    std::string getTemporaryKey(const std::string& fileName) const;
    // Stores the state when memory is on.
    void save();

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Sprite::init;

public:
    bool init(const tk::PlistMap& params, const tk::PlistValue& answer, const std::string& fileName,
              int number);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    SwitchSprite() = default;

private:
    std::string frameNameFor(int state) const;
    void finishStep(const Callback& callback);

    bool noReverse_ = false;
    int defaultIndex_ = 0;
    int index_ = 0;
    std::string fileName_;
    int maxCount_ = 0;
    bool defaultEmpty_ = false;
    bool memory_ = false;
    std::string playSE_;
    std::string custumFlagKey_;
    bool enabled_ = true;
    tk::PlistMap animation_;
    tk::PlistMap supplements_;
};
