/*
 * Checks the shipped level and environment data with the game's own loaders, parsers and template
 * builders, then checks how faulty files are refused. The first tests only read the lists and
 * parse what they refer to. The parameterised suites build every template file found in the data
 * folders inside a WorldFixture scene and let it run for a moment. The tables of faulty texts pin
 * the start of each error message, so the file, the field path and the order of the parser's
 * checks all matter. RefusedLevel writes its own small data folder to follow a refused level to
 * the one built in its place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/AssetLoader.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/level/LevelListLoader.h"
#include "src/core/level/LevelManager.h"
#include "src/core/loading/LevelTemplateRegistry.h"
#include "src/gameplay/world/BonusLevel.h"
#include "src/gameplay/world/Demo2.h"
#include "src/gameplay/world/EnvironmentPalette.h"
#include "src/gameplay/world/EnvironmentTemplateParser.h"
#include "src/gameplay/world/FakeWoter.h"
#include "src/gameplay/world/LevelTemplateParser.h"
#include "src/gameplay/world/StylizedIce_Plane_InWorldSpace.h"
#include "src/gameplay/world/WorldTemplates.h"
#include "tests/gameplay/world/WorldFixture.h"

namespace zb::test {
namespace {

const std::filesystem::path kData = ZB_SOURCE_DATA;

// Gives the paths relative to the data folder, ready for AssetLoader::Load. Paths containing
// /lists/, such as levels/lists/levels.json, are left out because they hold lists and palettes
// rather than templates.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const AssetRef& ref : AssetLoader(kData).List(folder, ".json"))
        if (ref.path.find("/lists/") == std::string::npos) out.push_back(ref.path);
    return out;
}

EnvironmentPalette ShippedPalette() {
    auto p = EnvironmentPalette::LoadFile(kData / "environments/lists/palette.json");
    // ASSERT macros return void and cannot be used in a function with a result, so a failure is
    // noted here and an empty palette lets the caller go on.
    EXPECT_TRUE(p.ok()) << p.error;
    return p.ok() ? std::move(*p.value) : EnvironmentPalette{};
}

LevelLists ShippedLists() {
    std::string error;
    auto lists = LevelListLoader::Load(kData / "levels/lists/levels.json", error);
    EXPECT_TRUE(lists) << error;
    // Falls back to empty lists after a failed load; the minimum counts in the tests then fail
    // too, so an empty list cannot pass as good data.
    return lists ? *lists : LevelLists{};
}

TEST(ShippedLevels, FollowThePlan) {
    const LevelLists lists = ShippedLists();
    EXPECT_EQ(lists.tutorialLevels.size(), 2u);
    EXPECT_EQ(lists.startingLevels.size(), 6u);
    EXPECT_GE(lists.randomLevels.size(), 12u);
    // Joined in the order tutorial, starting, random. The comparison of early and late levels
    // below depends on this order.
    std::vector<LevelTemplateRef> all = lists.tutorialLevels;
    all.insert(all.end(), lists.startingLevels.begin(), lists.startingLevels.end());
    all.insert(all.end(), lists.randomLevels.begin(), lists.randomLevels.end());

    AssetLoader assets(kData);
    std::map<LevelType, int> kinds;
    int gold = 0;
    std::vector<int> enemies;
    for (const LevelTemplateRef& ref : all) {
        const AssetText file = assets.Load(LevelTemplateRegistry::AssetFor(ref));
        ASSERT_TRUE(file.ok) << file.error;
        auto level = LevelTemplateParser::Parse(file.text, file.ref.path);
        ASSERT_TRUE(level.ok()) << level.error;
        ++kinds[level.value->levelType];
        // The parser accepts enemyGold on the last stage alone, so back() is the only place to
        // look. A parsed level has 1 to 4 stages, so back() has an element to return.
        gold += level.value->stages.back().enemyGold;
        int total = 0;
        // The multiplier applies to every stage: stages of 2 and 3 enemies with a multiplier of 2
        // give 4 + 6 = 10.
        for (const auto& s : level.value->stages) total += s.EnemyTotal() * level.value->enemyMultiplier;
        // Bonus levels may have empty stages and would distort the averages, so only fighting
        // levels are compared.
        if (!level.value->IsBonus()) enemies.push_back(total);
    }
    // Indexing the map creates a missing kind with a count of 0, so an absent bonus level fails
    // the check instead of throwing.
    EXPECT_GE(kinds[LevelType::BonusLevelWithCoins], 1);
    EXPECT_GE(kinds[LevelType::BonusLevelWithGems], 1);
    EXPECT_GE(gold, 1);
    // Enemy counts grow with progress: the later half of the fighting levels has more on average.
    ASSERT_GE(enemies.size(), 4u);
    // With an odd count the middle level falls in the later half: 5 levels give half = 2, so two
    // are averaged as early and three as late.
    const size_t half = enemies.size() / 2;
    double early = 0, late = 0;
    for (size_t i = 0; i < enemies.size(); ++i) (i < half ? early : late) += enemies[i];
    EXPECT_GT(late / double(enemies.size() - half), early / double(half));
}

TEST(ShippedEnvironments, HaveTheirSkyTexturesAndTemplateInTheData) {
    const LevelLists lists = ShippedLists();
    const EnvironmentPalette palette = ShippedPalette();
    AssetLoader assets(kData);
    EXPECT_GE(lists.environmentDatas.size(), 3u);
    for (const EnvironmentData& e : lists.environmentDatas) {
        EXPECT_TRUE(palette.HasSky(e.skyBox)) << e.name;
        EXPECT_TRUE(palette.HasTexture(e.MainTexture)) << e.name;
        EXPECT_TRUE(palette.HasTexture(e.NatureTexture)) << e.name;
        EXPECT_NE(palette.SidesFor(e.NatureTexture), nullptr) << e.name << " has platform sides";
        // Repeats the check above as a fatal one, because the next line dereferences the result of
        // SkyFor.
        ASSERT_TRUE(palette.HasSky(e.skyBox)) << e.name;
        EXPECT_NE(palette.SkyFor(e.skyBox)->silhouette, SkySilhouette::None) << e.name << " has a horizon";
        EXPECT_EQ(LevelTemplateRegistry::NameOf(e.environmentTemplate), e.name)
            << "the loader keeps an instance by this name";
        const AssetText file = assets.Load(LevelTemplateRegistry::AssetFor(e.environmentTemplate));
        ASSERT_TRUE(file.ok) << file.error;
        // With the palette passed in, the parser also refuses texture names that the palette
        // lacks.
        auto env = EnvironmentTemplateParser::Parse(file.text, file.ref.path, &palette);
        EXPECT_TRUE(env.ok()) << env.error;
    }
}

// Common fixture for the level and the environment suites; the parameter is the path of one
// template file. The two aliases of it give each suite its own name, so each can be instantiated
// with its own folder.
struct ShippedFile : WorldFixture, ::testing::WithParamInterface<std::string> {
    EnvironmentPalette palette = ShippedPalette();
    AssetLoader assets{kData};
    LevelManager* levels = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        // The scene owns the component, so a plain pointer is enough here.
        levels = &scene().CreateGameObject("LevelManager").AddComponent<LevelManager>(ShippedLists());
    }
    // Builds a file by way of the registry: all templates are registered, the builder is looked up
    // by the name taken from the path, and Instantiate runs it on a new root under contentParent.
    // The registry and the file are locals used by the callback, which works because the callback
    // runs before Instantiate returns.
    GameObject& BuildFile(const std::string& path) {
        const AssetText file = assets.Load({path});
        EXPECT_TRUE(file.ok) << file.error;
        LevelTemplateRegistry registry;
        WorldTemplates(&assets, levels, &palette, Hooks()).Register(registry);
        const LevelTemplateRegistry::Builder* builder = registry.Find(LevelTemplateRegistry::NameOf({path}));
        EXPECT_NE(builder, nullptr);
        return scene().Instantiate(
            "Template", [&](GameObject& root) { (*builder)(root, file); }, &contentParent->transform(),
            &container);
    }
};

using ShippedLevelFile = ShippedFile;

TEST_P(ShippedLevelFile, BuildsAndPlaysItsFirstSecondsWithoutAnError) {
    // The file is parsed here a second time, apart from the build, to get the values that the
    // built scene is compared with.
    auto level = LevelTemplateParser::Parse(assets.Load({GetParam()}).text, GetParam());
    ASSERT_TRUE(level.ok()) << level.error;
    GameObject& root = BuildFile(GetParam());
    stage.Simulate(2.0f);
    // Any error logged while building or during the two simulated seconds fails the test and is
    // printed as the difference.
    EXPECT_EQ(Errors(), "");

    ASSERT_NE(root.GetComponent<LevelFacade>(), nullptr);
    EXPECT_EQ(root.GetComponent<LevelFacade>()->LevelType, level.value->levelType);
    StagesController& c = Controller(root);
    // Fatal, because the loop indexes the parsed stages by the controller's count.
    ASSERT_EQ(c.StageCount(), static_cast<int>(level.value->stages.size()));
    for (int i = 0; i < c.StageCount(); ++i) {
        // The controller must hold the counts after multiplication: 2 enemies with a multiplier of
        // 3 are stored as 6.
        EXPECT_EQ(c._enemyCountOnStages[size_t(i)],
                  level.value->stages[size_t(i)].EnemyTotal() * level.value->enemyMultiplier);
        // Every stage but the first has a zipline: a level of three stages has one on stages 1 and
        // 2.
        EXPECT_EQ(StageOf(root, i).Zipline.get() != nullptr, i > 0);
    }
    EXPECT_EQ(root.GetComponent<BonusLevel>() != nullptr, level.value->IsBonus());
    EXPECT_NE(scene().FindWithTag("DeathTrigger"), nullptr);
}

// The folder is listed when the tests are registered, so a new file becomes a case without a
// change here. The case is named after the file's stem, which must be unique and use only letters,
// digits and underscores to be a valid GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Data, ShippedLevelFile, ::testing::ValuesIn(FilesIn("levels")),
                         [](const auto& info) { return std::filesystem::path(info.param).stem().string(); });

using ShippedEnvironmentFile = ShippedFile;

TEST_P(ShippedEnvironmentFile, BuildsItsSceneryWithItsEffects) {
    GameObject& root = BuildFile(GetParam());
    stage.Simulate(0.5f);
    EXPECT_EQ(Errors(), "");
    // What the renderer draws in one call each: the scenery must leave most of the frame's budget
    // of 150 to the level, the fighters and the interface.
    std::set<std::pair<const Mesh*, const Material*>> batches;
    // Renderers that share both mesh and material count as one batch: twenty equal trees add one
    // entry, while the same mesh in two materials adds two.
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
        batches.insert({r->mesh.get(), r->sharedMaterial().get()});
    // The lower bound catches scenery that was built almost empty, which would pass the upper
    // bound easily.
    EXPECT_GE(batches.size(), 5u);
    EXPECT_LE(batches.size(), 40u);
    EXPECT_FALSE(root.GetComponentsInChildren<FakeWoter>().empty()) << "every environment has water";
    EXPECT_FALSE(root.GetComponentsInChildren<Demo2>().empty()) << "and something turning";
    // The path decides, with a capital I. The check works both ways: an Ice file must have the ice
    // plane, and other files must not.
    const bool ice = GetParam().find("Ice") != std::string::npos;
    EXPECT_EQ(!root.GetComponentsInChildren<StylizedIce_Plane_InWorldSpace>().empty(), ice);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedEnvironmentFile, ::testing::ValuesIn(FilesIn("environments")),
                         [](const auto& info) { return std::filesystem::path(info.param).stem().string(); });

// --- refused files ---

struct BadLevel {
    const char* what;
    // A std::string rather than a pointer, because many cases are put together at run time and the
    // text has to outlive the expression that made it.
    std::string json;
    // Compared with the start of the message, so it has to include the file name; text after it is
    // ignored.
    const char* error;
};

// Wraps the stages in an otherwise valid level, so that a case differs only in its fault. The
// extra text is placed before playerSpawn and must bring its own trailing comma, as in
// "bonusDuration":5, while several stages are joined by commas with none at the end.
std::string Level(const std::string& stages, const std::string& extra = "") {
    return R"({"kind":"level","levelType":"BaseLevel",)" + extra +
           R"("playerSpawn":{"position":[0,0,0]},"stages":[)" + stages + "]}";
}
const std::string kStage = R"({"center":[0,0,0],"size":[22,22],"enemies":{"Red":2}})";
// Lies 34 m along z from kStage. Each platform reaches 11 m from its centre, which leaves a gap of
// 34 - 22 = 12 m, enough to pass the spacing check.
const std::string kStage2 = R"({"center":[0,0,34],"size":[22,22],"enemies":{"Red":2}})";

TEST(LevelFiles, AreRefusedWithTheFileAndTheField) {
    // Some cases depend on the order or the limits of the checks. The five stages all share one
    // centre, yet the count is reported, so it is checked before the spacing. The overlapping pair
    // is 20 m apart and 22 m deep, so the platforms share 2 m. The key at x = 15 lies past the
    // edge at 11. The gold case uses kStage2 as its second stage so that spacing is not the fault
    // reported.
    const BadLevel cases[] = {
        {"missing stages", R"({"kind":"level","levelType":"BaseLevel","playerSpawn":{"position":[0,0,0]}})",
         "levels/Bad.json: stages: missing"},
        {"missing enemies", Level(R"({"center":[0,0,0],"size":[22,22]})"),
         "levels/Bad.json: stages[0].enemies: missing"},
        {"unknown kind", Level(R"({"center":[0,0,0],"size":[22,22],"enemies":{"Red":1,"Blue":2}})"),
         "levels/Bad.json: stages[0].enemies.Blue: unknown enemy kind"},
        {"unknown level type",
         R"({"kind":"level","levelType":"Boss","playerSpawn":{"position":[0,0,0]},"stages":[)" + kStage +
             "]}",
         "levels/Bad.json: levelType: unknown level type \"Boss\""},
        {"missing spawn", R"({"kind":"level","levelType":"BaseLevel","stages":[)" + kStage + "]}",
         "levels/Bad.json: playerSpawn: missing"},
        {"no enemies on a level without a timer", Level(R"({"center":[0,0,0],"size":[22,22],"enemies":{}})"),
         "levels/Bad.json: stages[0].enemies: a stage needs at least one enemy"},
        {"five stages", Level(kStage + "," + kStage + "," + kStage + "," + kStage + "," + kStage),
         "levels/Bad.json: stages: expected 1 to 4 entries, found 5"},
        {"gold before the last stage",
         Level(R"({"center":[0,0,0],"size":[22,22],"enemies":{"Red":1},"enemyGold":true},)" + kStage2),
         "levels/Bad.json: stages[0].enemyGold: only the last stage"},
        {"overlapping platforms",
         Level(kStage + R"(,{"center":[0,0,20],"size":[22,22],"enemies":{"Red":1}})"),
         "levels/Bad.json: stages[1].center: too close to stage 0"},
        {"spawns off a small platform", Level(R"({"center":[0,0,0],"size":[12,22],"enemies":{"Red":1}})"),
         "levels/Bad.json: stages[0].size: the platform must be at least 20 m wide"},
        {"key off the platform",
         Level(R"({"center":[0,0,0],"size":[22,22],"enemies":{"Red":1},"key":[15,0,0]})"),
         "levels/Bad.json: stages[0].key: off the platform"},
        {"timer on a fighting level", Level(kStage, R"("bonusDuration":5,)"),
         "levels/Bad.json: bonusDuration: only bonus levels"},
        {"not json", "{", "levels/Bad.json: does not parse"},
        {"wrong kind", R"({"kind":"environment"})", "levels/Bad.json: kind: expected \"level\""},
    };
    for (const BadLevel& c : cases) {
        auto r = LevelTemplateParser::Parse(c.json, "levels/Bad.json");
        EXPECT_FALSE(r.ok()) << c.what;
        // rfind with position 0 can only match at the start, so this tests for a prefix.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.what << ": " << r.error;
    }
    // The counterpart to the refused empty stage above: the same empty enemies object is accepted
    // once the level is a bonus level with a duration.
    auto bonus = LevelTemplateParser::Parse(
        R"({"kind":"level","levelType":"BonusLevelWithGems","bonusDuration":12,"playerSpawn":{"position":[0,0,0]},)"
        R"("stages":[{"center":[0,0,0],"size":[22,22],"enemies":{}}]})",
        "levels/Bonus.json");
    EXPECT_TRUE(bonus.ok()) << "a bonus level's timer ends its empty stage: " << bonus.error;
}

TEST(EnvironmentFiles, AndThePaletteAreRefusedWithTheFileAndTheField) {
    // A small valid palette with one sky, s, and one texture, t. The environment cases are parsed
    // against it, which makes the texture x unknown.
    auto palette = EnvironmentPalette::Parse(
        R"({"skies":{"s":{"top":[0,0,1],"horizon":[1,1,1],"bottom":[0,0,0]}},)"
        R"("textures":{"t":{"pattern":"Noise","size":32,"cells":4,"colorA":[0,0,0],"colorB":[1,1,1]}}})",
        "p.json");
    // Fatal, because the loop below dereferences the palette's value.
    ASSERT_TRUE(palette.ok()) << palette.error;
    // Each text has one fault: a type or texture that is not known, a missing ambient light, a
    // colour component of 2 where 1 is the limit, or a negative radius.
    const struct {
        std::string json;
        const char* error;
    } environments[] = {
        {R"({"kind":"environment","ambientLight":[1,1,1],"objects":[{"type":"Volcano","position":[0,0,0]}]})",
         "environments/E.json: objects[0].type: unknown scenery type \"Volcano\""},
        {R"({"kind":"environment","ambientLight":[1,1,1],"objects":[{"type":"Tower","position":[0,0,0],"size":[1,1,1],"texture":"x"}]})",
         "environments/E.json: objects[0].texture: no texture \"x\" in the palette"},
        {R"({"kind":"environment","objects":[]})", "environments/E.json: ambientLight: missing"},
        {R"({"kind":"environment","ambientLight":[1,2,1],"objects":[]})",
         "environments/E.json: ambientLight: colour components are 0 to 1"},
        {R"({"kind":"environment","ambientLight":[1,1,1],"objects":[{"type":"Island","position":[0,0,0],"radius":-2}]})",
         "environments/E.json: objects[0].radius: must be above 0"},
    };
    for (const auto& c : environments) {
        auto r = EnvironmentTemplateParser::Parse(c.json, "environments/E.json", &*palette.value);
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
    // The numbers lie clearly outside their limits: a size of 4096 against 512, a height of 2
    // against 0.5. The Peaks case supplies both colours so that only its height is wrong. The
    // Isles case has a valid height of 0.1 and neither colour, and near is the one reported. A
    // texture's sides must name another entry of the same palette, so u is refused.
    const struct {
        std::string json;
        const char* error;
    } palettes[] = {
        {R"({"skies":{},"textures":{"t":{"pattern":"Bricks","size":32,"cells":4,"colorA":[0,0,0],"colorB":[1,1,1]}}})",
         "p.json: textures.t.pattern: unknown pattern \"Bricks\""},
        {R"({"skies":{"s":{"top":[0,0,1],"horizon":[1,1,1]}},"textures":{}})",
         "p.json: skies.s.bottom: missing"},
        {R"({"skies":{},"textures":{"t":{"pattern":"Noise","size":4096,"cells":4,"colorA":[0,0,0],"colorB":[1,1,1]}}})",
         "p.json: textures.t.size: 8 to 512 pixels"},
        {R"({"skies":{},"textures":{"t":{"pattern":"Noise","size":32,"cells":4,"colorA":[0,0,0],"colorB":[1,1,1],"sides":"u"}}})",
         "p.json: textures.t.sides: no texture \"u\" in the palette"},
        {R"({"skies":{"s":{"top":[0,0,1],"horizon":[1,1,1],"bottom":[0,0,0],"silhouette":"Castles"}},"textures":{}})",
         "p.json: skies.s.silhouette: unknown silhouette \"Castles\""},
        {R"({"skies":{"s":{"top":[0,0,1],"horizon":[1,1,1],"bottom":[0,0,0],"silhouette":"Peaks","near":[0,0,0],"far":[1,1,1],"height":2}},"textures":{}})",
         "p.json: skies.s.height: above 0, at most 0.5"},
        {R"({"skies":{"s":{"top":[0,0,1],"horizon":[1,1,1],"bottom":[0,0,0],"silhouette":"Isles","height":0.1}},"textures":{}})",
         "p.json: skies.s.near: missing"},
    };
    for (const auto& c : palettes) {
        auto r = EnvironmentPalette::Parse(c.json, "p.json");
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
}

// A data folder with three levels, one in each list: A is refused, B has two stages and C has one.
// The differing stage counts show which level was really built.
struct RefusedLevel : WorldFixture {
    TestDir dir;
    std::unique_ptr<AssetLoader> assets;
    LevelManager* levels = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        // The folder has to exist before the files can be written into it.
        std::filesystem::create_directories(dir.path / "levels");
        // Well-formed JSON with an unknown enemy kind, so the refusal comes from the level rules
        // and not from the JSON parser.
        WriteText(dir.path / "levels/A.json",
                  Level(R"({"center":[0,0,0],"size":[22,22],"enemies":{"Blue":2}})"));
        WriteText(dir.path / "levels/B.json", Level(kStage + "," + kStage2));
        WriteText(dir.path / "levels/C.json", Level(kStage));
        assets = std::make_unique<AssetLoader>(dir.path);
        LevelLists lists;
        lists.tutorialLevels = {{"A"}};
        lists.startingLevels = {{"B"}};
        lists.randomLevels = {{"C"}};
        levels = &scene().CreateGameObject("LevelManager").AddComponent<LevelManager>(lists);
    }
};

TEST_F(RefusedLevel, IsLoggedWithTheFileAndFieldAndTheNextLevelThatLoadsIsBuiltInstead) {
    WorldTemplates templates(assets.get(), levels, nullptr, Hooks());
    EXPECT_EQ(templates.StandIns("levels/A.json"), (std::vector<LevelTemplateRef>{{"B"}, {"C"}}));
    EXPECT_EQ(templates.StandIns("levels/C.json"), (std::vector<LevelTemplateRef>{}));

    const AssetText a = assets->Load({"levels/A.json"});
    bool built = false;
    GameObject& root = scene().Instantiate(
        "A", [&](GameObject& r) { built = templates.Build(r, a); }, &contentParent->transform(), &container);
    EXPECT_TRUE(built);
    EXPECT_TRUE(log.Contains("levels/A.json: stages[0].enemies.Blue: unknown enemy kind", LogLevel::Error));
    // The replacement has to be logged as well as the fault, so that a level played out of turn
    // can be explained from the log.
    EXPECT_TRUE(log.Contains("levels/B.json is played in its place"));
    ASSERT_NE(root.GetComponent<StagesController>(), nullptr);
    EXPECT_EQ(Controller(root).StageCount(), 2) << "B's two stages";
    stage.Frame();

    // With nothing else that loads, the root stays empty and the game goes on.
    WriteText(dir.path / "levels/B.json", "{}");
    // An empty object parses as JSON but is no level, so B and C are now refused too. This relies
    // on the same loader reading the changed files again instead of keeping their earlier text.
    WriteText(dir.path / "levels/C.json", "{}");
    GameObject& empty = scene().Instantiate(
        "A", [&](GameObject& r) { built = templates.Build(r, a); }, &contentParent->transform(), &container);
    EXPECT_FALSE(built);
    EXPECT_EQ(empty.GetComponent<StagesController>(), nullptr);
    EXPECT_TRUE(log.Contains("no other level loads"));
}

TEST_F(RefusedLevel, AGarbledEnvironmentIsReportedAndLeftEmptyNeverReplacedByALevel) {
    WorldTemplates templates(assets.get(), levels, nullptr, Hooks());
    LevelTemplateRegistry environments;
    templates.RegisterEnvironments(environments);
    const LevelTemplateRegistry::Builder* build = environments.Find("City");
    // The test folder holds no environment files, so the name City is registered without one, and
    // the text is handed to the builder directly.
    ASSERT_NE(build, nullptr);
    AssetText garbage;
    garbage.ref = {"environments/City.json"};
    garbage.text = "\x01\x02 not json";
    // Marks the load as successful, so the error has to come from parsing the text and not from a
    // missing file.
    garbage.ok = true;
    GameObject& root = scene().Instantiate(
        "City", [&](GameObject& r) { (*build)(r, garbage); }, &contentParent->transform(), &container);
    EXPECT_TRUE(log.Contains("environments/City.json: does not parse", LogLevel::Error));
    EXPECT_TRUE(log.Contains("the environment is left empty", LogLevel::Error));
    EXPECT_FALSE(log.Contains("is played in its place"));
    EXPECT_EQ(root.GetComponent<StagesController>(), nullptr);
    // No half-built scenery may remain under the root after the refusal.
    EXPECT_EQ(root.transform().childCount(), 0u);
}

}  // namespace
}  // namespace zb::test
