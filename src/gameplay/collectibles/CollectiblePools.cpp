/*
 * Registers one object pool per kind of collectible from a small table of name, builder and
 * prewarm count. The three factories share a single set of materials, and the pooled objects get a
 * common holder as their parent. The pool calls a factory whenever it needs another member,
 * possibly long after this function has returned, so the factories own whatever they use.
 */
#include "src/gameplay/collectibles/CollectiblePools.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/collectibles/Coin.h"
#include "src/gameplay/collectibles/CollectibleFactory.h"
#include "src/gameplay/collectibles/CollectibleLook.h"
#include "src/gameplay/collectibles/Gem.h"
#include "src/gameplay/collectibles/Key.h"

namespace zb {

void InstallCollectiblePools(ObjectPool& pool, Scene& scene) {
    using Builder = GameObject& (*)(Scene&, Transform*, const CollectibleLook&);
    // Prewarmed for a few box bursts at once; the pools grow past this when needed.
    const struct {
        const char* name;
        Builder build;
        int prewarm;
    } kinds[] = {
        {Coin::_poolName, &CollectibleFactory::BuildCoin, 40},
        {Gem::_poolName, &CollectibleFactory::BuildGem, 20},
        {Key::_poolName, &CollectibleFactory::BuildKey, 4},
    };
    GameObject& holder = scene.CreateGameObject("Collectibles");
    // Held by shared pointer and captured by value in each factory, so the materials last as long
    // as any factory does.
    auto look = std::make_shared<const CollectibleLook>(CollectibleLook::Create());
    for (const auto& kind : kinds) {
        // Checked per kind, so one name already taken does not stop the others from being
        // registered.
        if (pool.Has(kind.name)) {
            Log::Warning(std::string("InstallCollectiblePools: \"") + kind.name +
                         "\" is already registered; kept");
            continue;
        }
        pool.Register(PoolSettings{
            .name = kind.name,
            .factory = [look, build = kind.build](Scene& s, Transform* parent) -> GameObject& {
                return build(s, parent, *look);
            },
            .prewarm = kind.prewarm,
            .parent = &holder.transform(),
        });
    }
}

}  // namespace zb
