#pragma once

namespace zb {

class Scene;

/// The render test scene: a lit platform under a gradient sky, a few primitives and a little
/// figure with a blob shadow, coins, a highlighted pole, a looping particle burst, and world
/// labels in English and Chinese. Includes the camera and its virtual view; sets the sky on the
/// world's Renderer when one is bound.
void BuildDemoScene(Scene& scene);

}  // namespace zb
