/*
 * Turns the text of a level file into a LevelTemplate or an error message. Parse reads the level's
 * own fields, then each stage with its props, and finally compares neighbouring stages in
 * CheckLayout. Every check reports through Fail on the reader for that part of the file, and the
 * code after a check relies on Fail not returning. Parse catches the reader's error and turns it
 * into a failed result, so a half-filled level is never handed out.
 */
#include "src/gameplay/world/LevelTemplateParser.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/JsonReader.h"
#include "src/gameplay/world/WorldDataReader.h"

namespace zb {
namespace {

// Indexed by the numeric value of LevelType, in both directions, so the order here must follow the
// enum.
constexpr std::array<const char*, 7> kLevelTypeNames = {
    "BaseLevel",  "BonusLevelWithCoins", "PinkBoss",          "GreenBoss",
    "PurpleBoss", "BossLevel",           "BonusLevelWithGems"};

// The name and template must be present and not empty; the sky box and the two textures may be
// left out.
EnvironmentData ReadEnvironment(const WorldDataReader& e) {
    EnvironmentData d;
    d.name = e.Text("name");
    d.environmentTemplate.assetId = e.Text("environmentTemplate");
    if (d.name.empty()) e.Fail("name", "empty");
    if (d.environmentTemplate.IsEmpty()) e.Fail("environmentTemplate", "empty");
    d.skyBox = e.Text("skyBox", "");
    d.MainTexture = e.Text("MainTexture", "");
    d.NatureTexture = e.Text("NatureTexture", "");
    return d;
}

// Needs the stage's size to be filled in already, since the position is checked against it. With
// the default margin of 0.5, a 22 m wide platform accepts offsets up to 10.5 m from its centre.
LevelTemplate::Prop ReadProp(const WorldDataReader& p, const LevelTemplate::Stage& stage) {
    LevelTemplate::Prop prop;
    prop.kind = p.Text("kind");
    if (prop.kind != "Box") p.Fail("kind", "unknown prop kind \"" + prop.kind + "\" (Box)");
    prop.position = p.Vector3("position");
    if (!stage.Contains(prop.position)) p.Fail("position", "off the platform");
    prop.isSpawnCoinsAndGems = p.Bool("coinsAndGems", true);
    prop.isSpawnKey = p.Bool("key", false);
    prop.coinsAndGemsRatio = p.Float("coinsAndGemsRatio", 1.0f);
    if (prop.coinsAndGemsRatio < 0 || prop.coinsAndGemsRatio > 1) p.Fail("coinsAndGemsRatio", "0 to 1");
    prop.collectedObjectsCount = p.Int("collectedObjectsCount", 10);
    if (prop.collectedObjectsCount < 0 || prop.collectedObjectsCount > 100)
        p.Fail("collectedObjectsCount", "0 to 100");
    return prop;
}

LevelTemplate::Stage ReadStage(const WorldDataReader& s, bool bonus) {
    LevelTemplate::Stage stage;
    stage.center = s.Vector3("center");
    stage.size = s.Vector2("size");
    stage.spawnRadius = s.Int("spawnRadius", 9);
    stage.spawnSafeZone = s.Int("spawnSafeZone", 6);
    if (stage.spawnRadius < 1 || stage.spawnRadius > 40) s.Fail("spawnRadius", "1 to 40 metres");
    // LevelStage draws one axis from the safe zone up to, but not including, the radius, so equal
    // values would leave nothing to draw from.
    if (stage.spawnSafeZone < 0 || stage.spawnSafeZone >= stage.spawnRadius)
        s.Fail("spawnSafeZone", "0 to less than spawnRadius");
    // Enemies land anywhere within spawnRadius of the centre; they must land on the platform.
    const float needed = 2.0f * static_cast<float>(stage.spawnRadius) + 2.0f;
    // The extra 2 m leave a metre of platform beyond the radius on each side: a radius of 9 needs
    // 20 m, so 22 m passes.
    if (stage.size.x < needed || stage.size.y < needed)
        s.Fail("size", "the platform must be at least " + std::to_string(static_cast<int>(needed)) +
                           " m wide for a spawn radius of " + std::to_string(stage.spawnRadius));
    if (stage.size.x > 200 || stage.size.y > 200) s.Fail("size", "at most 200 m");

    // Kinds the file leaves out keep a count of zero. An unknown kind has to stop here, because
    // the type is dereferenced to index the counts.
    for (auto& [kind, count] : s.Child("enemies").Members()) {
        std::optional<EnemyType> type = EnemyTypeFromString(kind);
        if (!type) count.Fail("unknown enemy kind (Red, Purple, Pink or Green)");
        const int n = count.AsInt();
        if (n < 0 || n > 50) count.Fail("0 to 50 enemies");
        stage.enemyCounts[static_cast<size_t>(*type)] = n;
    }
    // A stage is cleared only by its deaths; with none it never ends unless a timer ends the level.
    if (stage.EnemyTotal() == 0 && !bonus) s.Fail("enemies", "a stage needs at least one enemy");

    // Without the field the optional stays empty, which differs from a key at offset zero, the
    // centre.
    if (s.Has("key")) {
        stage.keyPoint = s.Vector3("key");
        if (!stage.Contains(*stage.keyPoint)) s.Fail("key", "off the platform");
    }
    if (s.Has("medKit")) {
        stage.medKit = s.Vector3("medKit");
        if (!stage.Contains(*stage.medKit)) s.Fail("medKit", "off the platform");
    }
    stage.enemyGold = s.Bool("enemyGold", false);
    if (s.Has("props"))
        for (const WorldDataReader& p : s.Items("props", 0, 40)) stage.props.push_back(ReadProp(p, stage));
    return stage;
}

// Compares each stage only with the next one in the list, so a single stage skips the loop. At
// least one stage must exist, because the spawn check reads the first.
void CheckLayout(const WorldDataReader& root, const LevelTemplate& level) {
    for (size_t i = 0; i + 1 < level.stages.size(); ++i) {
        const LevelTemplate::Stage& a = level.stages[i];
        const LevelTemplate::Stage& b = level.stages[i + 1];
        const std::string at = "stages[" + std::to_string(i + 1) + "]";
        // The loop never reaches the last stage as a, so a gold enemy there is accepted.
        if (a.enemyGold)
            root.Fail("stages[" + std::to_string(i) + "].enemyGold",
                      "only the last stage can end at the gold enemy");
        Vec3 d = b.center - a.center;
        // The gap is measured on the ground plane; the height difference has its own limit below.
        d.y = 0;
        const float distance = d.Length();
        // Centres that coincide have no direction, and dividing by the distance would break down.
        // Any fixed direction will do, as the gap then comes out negative and is refused.
        const Vec3 dir = distance > 1e-3f ? d / distance : Vec3::Forward();
        // Two platforms 22 m deep with centres 30 m apart along z leave 30 - 11 - 11 = 8 m, which
        // passes; at 25 m only 3 m remain and the level is refused.
        const float gap = distance - a.HalfExtentAlong(dir) - b.HalfExtentAlong(dir);
        if (gap < LevelTemplateParser::MinStageGap)
            root.Fail(at + ".center", "too close to stage " + std::to_string(i) + " (" + std::to_string(gap) +
                                          " m apart; a zipline needs at least " +
                                          std::to_string(static_cast<int>(LevelTemplateParser::MinStageGap)) +
                                          ")");
        if (std::fabs(b.center.y - a.center.y) > 12)
            root.Fail(at + ".center", "more than 12 m above or below stage " + std::to_string(i));
    }
    const LevelTemplate::Stage& first = level.stages.front();
    // The spawn is a world position, so the centre is subtracted first. Its height is not checked.
    if (!first.Contains(level.playerSpawn - first.center, 1.0f))
        root.Fail("playerSpawn.position", "not over the first stage's platform");
}

}  // namespace

// The match is exact, including case.
std::optional<LevelType> LevelTemplateParser::LevelTypeFromString(std::string_view name) {
    for (size_t i = 0; i < kLevelTypeNames.size(); ++i)
        if (name == kLevelTypeNames[i]) return static_cast<LevelType>(i);
    return std::nullopt;
}

// A value outside the table, even a negative one, which becomes a huge index, gives "?".
const char* LevelTemplateParser::ToString(LevelType type) {
    const auto i = static_cast<size_t>(type);
    return i < kLevelTypeNames.size() ? kLevelTypeNames[i] : "?";
}

LoadResult<LevelTemplate> LevelTemplateParser::Parse(std::string_view text, const std::string& fileName) {
    std::string why;
    std::optional<WorldDataReader::Json> doc = JsonReader::Parse(text, why);
    if (!doc) return LoadResult<LevelTemplate>::Fail(fileName + ": does not parse: " + why);
    try {
        WorldDataReader root(*doc, "");
        LevelTemplate level;
        level.file = fileName;
        if (root.Text("kind") != "level") root.Fail("kind", "expected \"level\"");
        const std::string type = root.Text("levelType");
        std::optional<LevelType> t = LevelTypeFromString(type);
        if (!t) root.Fail("levelType", "unknown level type \"" + type + "\"");
        level.levelType = *t;
        level.enemyMultiplier = root.Int("enemyMultiplier", 1);
        if (level.enemyMultiplier < 1 || level.enemyMultiplier > 10) root.Fail("enemyMultiplier", "1 to 10");
        // Left out, the duration keeps its default of 10 seconds; on a level without a timer the
        // field itself is an error.
        if (root.Has("bonusDuration")) {
            if (!level.IsBonus()) root.Fail("bonusDuration", "only bonus levels have a timer");
            level.bonusDuration = root.Int("bonusDuration");
            if (level.bonusDuration < 1 || level.bonusDuration > 600)
                root.Fail("bonusDuration", "1 to 600 seconds");
        }
        if (auto env = root.OptionalChild("customEnvironment"))
            level.customEnvironment = ReadEnvironment(*env);
        WorldDataReader spawn = root.Child("playerSpawn");
        level.playerSpawn = spawn.Vector3("position");
        level.playerYaw = spawn.Float("yaw", 0.0f);
        // The level type must be known by now, because only bonus levels may have stages without
        // enemies.
        for (const WorldDataReader& s : root.Items("stages", 1, MaxStages))
            level.stages.push_back(ReadStage(s, level.IsBonus()));
        CheckLayout(root, level);
        return LoadResult<LevelTemplate>::Ok(std::move(level));
    } catch (const WorldDataReader::Error& e) {
        return LoadResult<LevelTemplate>::Fail(fileName + ": " + e.what());
    }
}

}  // namespace zb
