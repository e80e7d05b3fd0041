/*
 * Lets physics tests check callbacks after the simulation has run: attached to an object, it
 * copies what each callback reports into vectors, in the order received.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/TriggerExitHandler.h"
#include "engine/scene/GameObject.h"

namespace zb::test {

/// Records the physics callbacks its object receives.
struct Recorder : Component, TriggerExitHandler {
    struct Hit {
        std::string other;
        float impulse;
        Vec3 relativeVelocity;
        int contacts;
        Vec3 firstPoint;
        Vec3 firstNormal;
        bool hasBody;
    };
    std::vector<Hit> hits;
    std::vector<std::string> enters, exits;

    // Stores copied values rather than the Collision itself, so entries stay readable after the
    // callback. Without contacts, the first point and normal are zero.
    void OnCollisionEnter(const Collision& c) override {
        Vec3 p = c.contactCount ? c.contacts()[0].point : Vec3{};
        Vec3 n = c.contactCount ? c.contacts()[0].normal : Vec3{};
        hits.push_back({c.gameObject->name, c.impulse.Length(), c.relativeVelocity, c.contactCount, p, n,
                        c.rigidbody != nullptr});
    }
    void OnTriggerEnter(Collider& other) override { enters.push_back(other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { exits.push_back(other.gameObject().name); }
    // Counts collision enters only; objects sharing a name are counted together.
    int HitsWith(const std::string& name) const {
        int n = 0;
        for (auto& h : hits) n += h.other == name;
        return n;
    }
};

}  // namespace zb::test
