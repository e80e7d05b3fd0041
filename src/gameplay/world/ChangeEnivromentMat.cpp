/*
 * Swaps the scenery textures once a level has loaded. Inject supplies the level manager and the
 * palette, Awake subscribes, and the handler asks for the environment data on each event, so it
 * follows the current level.
 */
#include "src/gameplay/world/ChangeEnivromentMat.h"

#include "engine/inject/Container.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/EventManager.h"
#include "src/core/level/LevelManager.h"
#include "src/gameplay/world/EnvironmentPalette.h"

namespace zb {
namespace {

// Writes into the shared material, so other renderers using the same one change too. A null
// texture leaves everything as it was, and unset references or renderers without a material are
// skipped.
void Apply(const std::vector<Ref<MeshRenderer>>& renderers, const std::shared_ptr<Texture>& texture) {
    if (!texture) return;
    for (const Ref<MeshRenderer>& r : renderers)
        if (r && r->sharedMaterial()) r->sharedMaterial()->mainTexture = texture;
}

}  // namespace

void ChangeEnivromentMat::Construct(LevelManager* manager, EnvironmentPalette* environmentPalette) {
    levelManager = manager;
    palette = environmentPalette;
}

void ChangeEnivromentMat::Inject(const Container& container) {
    Construct(container.TryResolve<LevelManager>(), container.TryResolve<EnvironmentPalette>());
}

void ChangeEnivromentMat::Awake() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &ChangeEnivromentMat::SetMainTexture);
}

void ChangeEnivromentMat::SetMainTexture() {
    if (!levelManager || !palette) return;
    const EnvironmentData* environment = levelManager->GetEnvironmentData();
    if (!environment) return;
    // The level builds its own scenery materials, so editing them touches only this level.
    if (!environment->MainTexture.empty()) Apply(skyscrapers, palette->TextureFor(environment->MainTexture));
    // One name drives both lists: the edges have no texture name of their own and change only
    // together with the islands.
    if (!environment->NatureTexture.empty()) {
        Apply(islands, palette->TextureFor(environment->NatureTexture));
        // The sides go with the top: grass over soil, snow over ice.
        Apply(edges, palette->SidesFor(environment->NatureTexture));
    }
}

}  // namespace zb
