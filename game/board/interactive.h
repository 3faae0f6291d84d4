// The base of every place a dragged plant can be dropped on: the board's cells and the bin. A
// drop target answers whether it takes a plant and shows whether the pointer hovers it; every
// operation does nothing here, so each target overrides only what it needs.
#pragma once

#include "engine/scene/component.h"

class Item;

class Interactive : public engine::Component {
public:
    // Set in the scene: a cell's position in the board controller's list (and the `hId` of the
    // save record); the bin has an id of its own.
    int _id = 0;

    int id() const { return _id; }
    // Whether its object is active: a locked cell is neither drawn nor reached by the pointer.
    bool isUnlocked() const;

    // Takes the dropped `item` (none: refuses); true when the plant now belongs here.
    virtual bool ItemEnter(Item* item);
    virtual void SetItem(Item* item);
    virtual void Unhovered() {}
    virtual void Hovered() {}
    virtual void ShowInfo() {}
    virtual void HideInfo() {}
    virtual void RemoveItem() {}
    virtual void Deselected() {}
    virtual void Enter() {}
};
