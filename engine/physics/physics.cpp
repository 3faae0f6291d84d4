// Point queries, body steps and trigger contacts.
#include "engine/physics/physics.h"

#include "engine/physics/body2d.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_tree.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// The node's place in the tree: its scene, then the index of each node on the way down.
std::vector<std::size_t> tree_path(const SceneTree& tree, const Node& node) {
    // Filled from the node upwards and reversed at the end. The third child of the first root in
    // the active scene pushes 2, 0, 1 and yields {1, 0, 2}.
    std::vector<std::size_t> path;
    const Node* at = &node;
    for (; at->parent() != nullptr; at = at->parent()) {
        const auto& siblings = at->parent()->children();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [at](const auto& sibling) { return sibling.get() == at; });
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    const auto& roots = at->scene()->roots();
    const auto it = std::find_if(roots.begin(), roots.end(),
                                 [at](const auto& root) { return root.get() == at; });
    path.push_back(static_cast<std::size_t>(it - roots.begin()));
    // Becomes the leading element after the reversal, so nodes outside the active scene (0) sort
    // before those in it (1).
    path.push_back(at->scene() == tree.active_scene() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

std::size_t component_index(const Collider& collider) {
    const auto& components = collider.node().components();
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&](const auto& c) { return c.get() == &collider; });
    return static_cast<std::size_t>(it - components.begin());
}

template <typename T> void erase_one(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    // An item that is not in the list is ignored, so removing twice does no harm.
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

bool before_in_tree(const SceneTree& tree, const Node& a, const Node& b) {
    // Vectors compare element by element and a prefix sorts first, so a parent {1, 0} comes before
    // its child {1, 0, 2}.
    return tree_path(tree, a) < tree_path(tree, b);
}

std::vector<Collider*> Physics::overlap_point(std::string_view layer, Vector2 world_point) const {
    struct Hit {
        std::vector<std::size_t> path;
        Collider* collider;
    };
    std::vector<Hit> hits;
    for (Collider* collider : colliders_) {
        // The layer comparison comes first because the later tests walk up the ancestors and work
        // out the world shape.
        if (collider->node().layer() == layer && collider->in_play() &&
            collider->contains(world_point)) {
            std::vector<std::size_t> path = tree_path(tree_, collider->node());
            // The component's index separates colliders on the same node, whose node paths are
            // equal.
            path.push_back(component_index(*collider));
            hits.push_back({std::move(path), collider});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.path < b.path; });
    std::vector<Collider*> found;
    found.reserve(hits.size());
    for (const Hit& hit : hits) {
        found.push_back(hit.collider);
    }
    return found;
}

std::vector<Collider*> Physics::colliders_in_play() const {
    std::vector<Collider*> in_play;
    for (Collider* collider : colliders_) {
        if (collider->in_play()) {
            in_play.push_back(collider);
        }
    }
    return in_play;
}

Collider* Physics::collider_in_play(std::uint64_t id) const {
    for (Collider* collider : colliders_) {
        if (collider->id() == id) {
            // Ids are unique, so the search ends at the first match, even when that collider is
            // out of play and the answer is null.
            return collider->in_play() ? collider : nullptr;
        }
    }
    return nullptr;
}

void Physics::step(double dt) {
    if (bodies_.empty()) {
        // Contacts need a body, so none survive without one. Clearing them lets a pair that
        // touches once bodies are back raise its enter again.
        contacts_.clear();
        return;
    }
    // Copies: listeners may enable or disable bodies and colliders.
    const std::vector<Body2D*> bodies = bodies_;
    for (Body2D* body : bodies) {
        if (body->is_active_and_enabled() && !is_being_destroyed(body->node())) {
            body->step(dt, gravity);
        }
    }

    struct Contact {
        Collider* own;
        Collider* other;
    };
    std::vector<Contact> touching;
    // The pairs touching in this step, whether new or continuing; it replaces contacts_ once the
    // search is done.
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    const std::vector<Collider*> colliders = colliders_in_play();
    for (Body2D* body : bodies) {
        // Checked again rather than remembered from the first loop, so the contact search uses
        // each body's state after all bodies have moved.
        if (!body->is_active_and_enabled() || is_being_destroyed(body->node())) {
            continue;
        }
        for (Collider* own : colliders) {
            if (&own->node() != &body->node()) {
                continue;
            }
            const ColliderShape own_shape = own->world_shape();
            for (Collider* other : colliders) {
                // Colliders on one node never make contact with each other, and a pair without a
                // trigger is dropped before any shape is compared.
                if (&other->node() == &body->node() || !(own->is_trigger || other->is_trigger)) {
                    continue;
                }
                const std::uint64_t a = own->id();
                const std::uint64_t b = other->id();
                // The smaller id goes first, so ids 7 and 3 give (3, 7) from either side. When
                // both nodes have bodies the pair is met twice, and the key lets only the first
                // meeting count.
                const std::pair<std::uint64_t, std::uint64_t> key{std::min(a, b), std::max(a, b)};
                if (now.contains(key) || !own_shape.overlaps(other->world_shape())) {
                    continue;
                }
                // Recorded even when the contact is old: leaving it out would make a lasting
                // contact look new at the next step.
                now.insert(key);
                if (!contacts_.contains(key)) {
                    touching.push_back({own, other});
                }
            }
        }
    }
    // Stored before listeners run, and all pairs are already found, so what a listener moves or
    // disables does not change which contacts this step reports. Pairs that parted drop out here.
    contacts_ = std::move(now);
    for (const Contact& contact : touching) {
        raise_enter(*contact.own, *contact.other);
        raise_enter(*contact.other, *contact.own);
    }
}

void Physics::raise_enter(Collider& own, Collider& other) {
    // Listeners are gathered before the first call, because a callback that adds a component to
    // this node could otherwise invalidate the loop over its components.
    std::vector<TriggerListener*> listeners;
    for (const auto& component : own.node().components()) {
        if (auto* listener = dynamic_cast<TriggerListener*>(component.get());
            listener != nullptr && component->is_active_and_enabled()) {
            listeners.push_back(listener);
        }
    }
    for (TriggerListener* listener : listeners) {
        listener->on_trigger_enter(other);
    }
}

void Physics::add(Collider& collider) {
    // A repeated add keeps the collider's place and leaves the version alone. One that was removed
    // and added again goes to the end, which changes the order in which contacts are found.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
        ++colliders_version_;
    }
}

void Physics::remove(Collider& collider) {
    erase_one(colliders_, &collider);
    // The version moves even if the collider was not listed; a holder of colliders then takes them
    // again once more than needed.
    ++colliders_version_;
}

void Physics::add(Body2D& body) {
    // Listed once at most, since a duplicate would be stepped twice per frame and move at double
    // speed.
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
        bodies_.push_back(&body);
    }
}

void Physics::remove(Body2D& body) {
    erase_one(bodies_, &body);
}

} // namespace engine
