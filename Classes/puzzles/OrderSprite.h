#pragma once

#include <string>

#include "plist/PlistValue.h"
#include "scene/Sprite.h"

// One place of an arrangement puzzle in the room: it holds one piece or nothing. A piece is lifted
// by a tap, put back by a second tap, swapped with the piece of another place, or put in from the
// selected item. Piece k of the place named N shows the frame "N_k.png"; piece 0 is empty. The piece
// is always kept in the temporary flags.
class OrderSprite : public tk::Sprite {
public:
    // name is the group's "name", number the place in the group, roomSize the room view's content
    // size. Null when the picture of the starting piece does not exist.
    static OrderSprite* create(const tk::PlistMap& params, const tk::PlistValue& answer,
                               const std::string& name, int number, const tk::Size& roomSize);

    virtual int getNumber() const { return number_; }
    virtual void setNumber(int number) { number_ = number; }
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }
    virtual bool getIsSelected() const { return isSelected_; }
    virtual void setIsSelected(bool selected) { isSelected_ = selected; }
    virtual const tk::Vec2& getDefaultPos() const { return defaultPos_; }
    virtual void setDefaultPos(const tk::Vec2& pos) { defaultPos_ = pos; }
    virtual const tk::Vec2& getDistance() const { return distance_; }
    virtual void setDistance(const tk::Vec2& distance) { distance_ = distance; }
    virtual const std::string& getPlaySE() const { return playSE_; }
    virtual void setPlaySE(const std::string& playSE) { playSE_ = playSE; }
    virtual const std::string& getCustumFlagKey() const { return custumFlagKey_; }
    virtual void setCustumFlagKey(const std::string& key) { custumFlagKey_ = key; }
    virtual int getSelectedZOrder() const { return selectedZOrder_; }
    virtual void setSelectedZOrder(int z) { selectedZOrder_ = z; }

    // Lifts the piece by the distance; nothing when the place is empty.
    void up();
    // Puts the piece back.
    void down();
    // Puts the place down showing piece index (0: empty) and stores it.
    void change(int index);
    // Puts the selected item into an empty place when an entry of setItem (the group's "setItem")
    // names it: sets the entry's flag, uses up the item, shows and stores the piece.
    bool useItem(const tk::PlistValue& setItem);
    void saveIndex();
    // The key given in the parameters, or "order_<name>".
    std::string getTemporaryKey(const std::string& name) const;

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Sprite::init;

public:
    bool init(const tk::PlistMap& params, const tk::PlistValue& answer, const std::string& name, int number,
              const tk::Size& roomSize);

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    OrderSprite() = default;

private:
    void playMoveSound() const;
    void showPiece(int index);

    int number_ = 0;
    int index_ = 0;
    bool isSelected_ = false;
    tk::Vec2 defaultPos_;
    tk::Vec2 distance_;
    std::string playSE_;
    std::string custumFlagKey_;
    int selectedZOrder_ = 0;
};
