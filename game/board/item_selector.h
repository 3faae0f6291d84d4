// A marker component with no behaviour of its own: scene objects carry it so that they can be
// found by type.
#pragma once

#include "engine/scene/component.h"

class ItemSelector : public engine::Component {
public:
    ~ItemSelector() override;
};
