#pragma once

namespace zb {

class Scene;

/// Adds the demo's interface: a rounded panel with a title, a caption in Chinese and English,
/// a button, a filled bar and a row of icons, a joystick over the rest of the screen, and a
/// world-space label above the stage. Needs the UiSystem in the world's services for its icons
/// (without one the widgets are plain).
void BuildDemoUi(Scene& scene);

}  // namespace zb
