/*
 * Checks the enemy data at two levels: what a spawned enemy looks like in the scene, and which
 * errors come back when a data file is damaged. The spawn test runs through the enemy kinds in one
 * arena and compares colours, layers, masses and heights with the definition the spawner holds.
 * The two refusal tests start from the shipped assets, apply one edit per table row, and look for
 * the row's text in the returned error. One of them parses a document in memory, the other loads a
 * temporary copy of the asset folders, so the shipped files are only read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/enemies/EnemyDefinition.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemySpawner.h"
#include "tests/engine/prefs/TestDir.h"
#include "tests/gameplay/enemies/EnemyArena.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty input, which the parser rejects with an exception,
// so the calling test fails there.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The stream is a temporary that closes at the end of the statement, so the text is fully on disk
// before a later load reads it.
void WriteJson(const fs::path& path, const nlohmann::json& doc) {
    std::ofstream(path) << doc.dump(2);
}

// The true argument brings in inactive objects. Spawned enemies are still asleep when they are
// weighed, and without it both sums would be zero.
float TotalMass(GameObject& enemy) {
    float m = 0;
    for (Rigidbody* rb : enemy.GetComponentsInChildren<Rigidbody>(true)) m += rb->mass();
    return m;
}

// Takes the first child of the spine named "Model". With no such child it returns the clear
// colour, so the comparison in the test fails instead of the lookup crashing.
Color TorsoColor(GameObject& enemy) {
    Transform* spine = enemy.transform().Find("PhysicalBody")->Find("Spine");
    for (Transform* child : spine->children())
        if (child->gameObject().name == "Model")
            return child->gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color;
    return Color::Clear();
}

TEST(EnemyDataTest, EveryKindSpawnsAsleepColouredAndThePurpleOneBigger) {
    EnemyArena arena;
    std::set<std::string> colours;
    // Casting the counter to a kind relies on the enum values running from 0 without gaps up to
    // kEnemyTypeCount.
    for (int k = 0; k < kEnemyTypeCount; ++k) {
        const auto type = static_cast<EnemyType>(k);
        SCOPED_TRACE(ToString(type));
        // Kinds stand 3 m apart along x (0, 3, 6 and so on), so their bodies do not overlap.
        GameObject& go = SpawnEnemy(arena.scene(), type, {3.0f * k, 0, 0}, nullptr);
        EXPECT_FALSE(go.activeSelf()) << "the stage wakes it";
        ASSERT_NE(go.GetComponent<Enemy>(), nullptr);
        EnemyFacade* facade = go.GetComponent<Enemy>()->EnemyFacade.get();
        ASSERT_NE(facade, nullptr);
        EXPECT_EQ(go.GetComponent<BodyPartController>()->bodyParts().size(), 6u);
        const EnemyDefinition& def = arena.spawner->Definition(type);
        EXPECT_EQ(TorsoColor(go), def.look.bodyColor);
        EXPECT_NE(def.look.deathColor, def.look.bodyColor);
        EXPECT_EQ(facade->BaseColor(), def.look.bodyColor);
        for (Rigidbody* rb : go.GetComponentsInChildren<Rigidbody>(true))
            EXPECT_EQ(rb->gameObject().layer, def.layer);
        const Color c = def.look.bodyColor;
        // Red, green and blue form the key and alpha is left out: two kinds that differ only in
        // alpha would count as one colour and fail the check after the loop.
        colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    EXPECT_EQ(colours.size(), 4u) << "each kind reads by its colour";

    GameObject& red = SpawnEnemy(arena.scene(), EnemyType::Red, {0, 0, 5}, nullptr);
    GameObject& purple = SpawnEnemy(arena.scene(), EnemyType::Purple, {0, 0, 8}, nullptr);
    EXPECT_GT(TotalMass(purple), 1.5f * TotalMass(red));
    // Both were spawned at y = 0, so the world height of the hip can be compared directly as a
    // measure of size.
    const float redHip = red.transform().Find("PhysicalBody")->Find("Hip")->position().y;
    const float purpleHip = purple.transform().Find("PhysicalBody")->Find("Hip")->position().y;
    EXPECT_GT(purpleHip, 1.15f * redHip);
}

TEST(EnemyDataTest, AnEnemyFileWithABadFieldIsRefusedNamingTheFileAndTheField) {
    const nlohmann::json red = ReadJson(RagdollStage::DefaultAssetsDir() + "/enemies/Red.json");
    // One damaged document: the edit that breaks it, and the text the error must hold, which is
    // the field's path followed by the complaint.
    struct Case {
        const char* field;
        std::function<void(nlohmann::json&)> edit;
    };
    const Case cases[] = {
        {"speed: missing", [](nlohmann::json& d) { d.erase("speed"); }},
        {"kind: unknown enemy kind \"Blue\"", [](nlohmann::json& d) { d["kind"] = "Blue"; }},
        {"health.head: missing", [](nlohmann::json& d) { d["health"].erase("head"); }},
        {"health.arm: must be a number or \"inf\"", [](nlohmann::json& d) { d["health"]["arm"] = "lots"; }},
        {"look.body: must be a colour", [](nlohmann::json& d) { d["look"]["body"] = "#12"; }},
        {"look.scale: must be positive", [](nlohmann::json& d) { d["look"]["scale"] = 0; }},
        {"damage: must be a whole number", [](nlohmann::json& d) { d["damage"] = 2.5; }},
        {"layer: must be a layer 0..31", [](nlohmann::json& d) { d["layer"] = 40; }},
        {"applyDamageLayers: must not hold the enemy's own layer",
         [](nlohmann::json& d) { d["applyDamageLayers"].push_back(d["layer"]); }},
        {"bodyPartCountForDead: must be at least 1",
         [](nlohmann::json& d) { d["bodyPartCountForDead"] = 0; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the edits from piling up; otherwise a later case could
        // fail on an earlier case's field.
        nlohmann::json doc = red;
        c.edit(doc);
        auto result = EnemyDefinition::Parse(doc, "enemies/Red.json");
        ASSERT_FALSE(result.ok()) << c.field;
        // rfind with position 0 can only match at the very start, so this is a prefix test: the
        // file name has to come first.
        EXPECT_EQ(result.error.rfind("enemies/Red.json: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.field), std::string::npos) << result.error;
    }
    // The untouched document still parses, which shows that the refusals above come from the edits
    // and not from the shipped file.
    EXPECT_TRUE(EnemyDefinition::Parse(red, "enemies/Red.json").ok());
}

TEST(EnemyDataTest, TheSpawnerRefusesDataThatDoesNotFitTogether) {
    struct Case {
        const char* expected;
        std::function<void(const fs::path& dir)> edit;
    };
    // Faults between files: a kind that disagrees with its file name, a limb the character lacks,
    // an enemy file that is gone, and a clip that is gone.
    const Case cases[] = {
        {"enemies/Pink.json: kind: holds \"Green\", the file is for \"Pink\"",
         [](const fs::path& d) {
             auto doc = ReadJson(d / "enemies/Pink.json");
             doc["kind"] = "Green";
             WriteJson(d / "enemies/Pink.json", doc);
         }},
        {"enemies/BodyParts.json: parts[0].segments[0].limb: \"Neck\" is not a limb of Humanoid",
         [](const fs::path& d) {
             auto doc = ReadJson(d / "enemies/BodyParts.json");
             doc["parts"][0]["segments"][0]["limb"] = "Neck";
             WriteJson(d / "enemies/BodyParts.json", doc);
         }},
        {"enemies/Gold.json: missing", [](const fs::path& d) { fs::remove(d / "enemies/Gold.json"); }},
        {"animations: no clip \"Landing\"",
         [](const fs::path& d) { fs::remove(d / "animations/Landing.json"); }},
    };
    for (const Case& c : cases) {
        TestDir dir;
        // Without the recursive option only the files directly inside each folder are copied. Data
        // moved into a subfolder would be absent from the test copy.
        fs::copy(RagdollStage::DefaultAssetsDir() + "/characters", dir / "characters");
        fs::copy(RagdollStage::DefaultAssetsDir() + "/animations", dir / "animations");
        fs::copy(RagdollStage::DefaultAssetsDir() + "/enemies", dir / "enemies");
        // The copy must load before it is edited. Otherwise an incomplete copy could pass for the
        // refusal the case is after.
        ASSERT_TRUE(EnemySpawner::Load(dir.path.string()).ok());
        c.edit(dir.path);
        auto result = EnemySpawner::Load(dir.path.string());
        ASSERT_FALSE(result.ok()) << c.expected;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace zb::test
