#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace zb::test {

/// A world with an installed UiSystem on a 1080×1920 screen (one canvas unit per pixel unless a
/// test changes the screen), and helpers to build widget trees and touch them.
class UiTestScene : public ::testing::Test {
protected:
    explicit UiTestScene(bool icons = false)
        : ui(world, UiSystemSettings{.buildIcons = icons}), loop(world), scene(world.CreateScene("ui")) {
        ui.SetScreenSize({1080, 1920});
        ui.Install(loop);
    }

    GameObject& MakeCanvas(const std::string& name, int sortOrder = 0, bool raycaster = true,
                           Transform* parent = nullptr) {
        GameObject& go = scene.CreateGameObject(name, parent);
        auto& c = go.AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        if (!parent) go.AddComponent<CanvasScaler>();
        if (raycaster) go.AddComponent<GraphicRaycaster>();
        if (parent) go.GetComponent<RectTransform>()->Stretch();
        return go;
    }

    /// An image centred at `pos` (anchors and pivot in the middle of the parent) of `size`.
    Image& MakeImage(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject& go = scene.CreateGameObject(name, &parent.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return go.AddComponent<Image>();
    }

    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, int* clicks) {
        Image& img = MakeImage(parent, name, pos, size);
        auto& b = img.gameObject().AddComponent<Button>();
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    /// Screen pixel of a canvas point given relative to the screen centre (scale 1 screens).
    static Vec2 Centre(Vec2 offset = {}) { return Vec2{540, 960} + offset; }

    void Tap(Vec2 p) {
        ui.ProcessTouch(true, true, false, p);
        ui.ProcessTouch(false, false, true, p);
        ui.ProcessTouch(false, false, false, p);
    }
    void Down(Vec2 p) { ui.ProcessTouch(true, true, false, p); }
    void Hold(Vec2 p) { ui.ProcessTouch(false, true, false, p); }
    void Up(Vec2 p) { ui.ProcessTouch(false, false, true, p); }
    void Idle() { ui.ProcessTouch(false, false, false, {}); }

    std::string HitName(Vec2 p) {
        GameObject* g = ui.Raycast(p);
        return g ? g->name : std::string("<none>");
    }

    World world;
    UiSystem ui;
    FrameLoop loop;
    Scene& scene;
};

}  // namespace zb::test
