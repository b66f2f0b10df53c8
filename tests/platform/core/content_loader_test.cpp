/*
 * Writes small JSON scenes, prefabs and data records into a temporary content folder, loads them
 * through a test world, and checks the objects that result or the error texts that come back. Most
 * tests share a fixture that owns the folder and the world: a test writes its content, calls
 * LoadScene or asks the asset store, and then reads SceneErrors or the store's own error list.
 * Holder is the component being filled, with one field for each kind of value the loader has to
 * read. Error texts are matched by substring, so rewording a loader message breaks these tests.
 * The AssetStore tests at the end build their own folder and world instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/content_loader.h"
#include "support/test_world.h"

namespace {

// Nested inside Holder, so that errors have to give a dotted path such as stat.damage and lists of
// plain numbers get read as well.
struct Stat {
    VT_STRUCT(Stat)
    float damage = 1;
    std::vector<int> levels;
};
VT_REFLECT(Stat) {
    type.Field("damage", &Stat::damage).Field("levels", &Stat::levels);
}

// The gap between 0 and 5 is deliberate test data: 1 lies between the two values yet is neither,
// so a plain minimum and maximum check would wrongly accept it.
enum class Mood { Calm, Angry = 5 };
VT_ENUM(Mood, Calm, Angry)

class Holder : public vt::Component {
    VT_TYPE(Holder, vt::Component)

public:
    int count = 0;
    float speed = 1;
    std::string title;
    vt::Vec3 offset;
    vt::Color tint;
    Mood mood = Mood::Calm;
    Stat stat;
    // The three reference kinds are written differently in content: an object by path ("B/C"), a
    // component by path and type ("B/C#Holder"), and a transform by the path of its object ("B").
    vt::Ref<vt::GameObject> target;
    vt::Ref<Holder> partner;
    vt::Ref<vt::Transform> anchor;
    std::vector<vt::Ref<Holder>> templates;
    // Filled by Awake and left out of the reflected fields below, like partnerAtAwake, so a scene
    // has no name by which to set them.
    int awakeCount = 0;
    vt::Ref<Holder> partnerAtAwake;

protected:
    // Keeps what partner held at the moment of waking. Comparing it with partner later shows
    // whether references were resolved before Awake or patched in afterwards.
    void Awake() override {
        ++awakeCount;
        partnerAtAwake = partner;
    }
};

VT_REFLECT(Holder) {
    type.Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("title", &Holder::title)
        .Field("offset", &Holder::offset)
        .Field("tint", &Holder::tint)
        .Field("mood", &Holder::mood)
        .Field("stat", &Holder::stat)
        .Field("target", &Holder::target)
        .Field("partner", &Holder::partner)
        .Field("anchor", &Holder::anchor)
        .Field("templates", &Holder::templates);
}

class ContentLoaderTest : public ::testing::Test {
protected:
    ContentLoaderTest() : w(content.Path()) {}
    // Only writes the file; the test must still call LoadScene with the same name. Writing a name
    // again replaces the earlier text, which the table-driven tests rely on.
    void Scene(const std::string& name, const std::string& text) {
        content.Write("scenes/" + name + ".json", text);
    }
    test::TempDir content;  // declared before the world that reads it
    test::TestWorld w;
};

TEST_F(ContentLoaderTest, LoadsObjectsFieldsAndReferencesBeforeAwake) {
    // A is listed first but refers to B and B/C, so references can be resolved only once the whole
    // scene's objects exist. A's Holder must still have them before it wakes.
    Scene("S", R"({
      // comments are allowed
      "objects": [
        { "name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
          "components": [ { "type": "Holder", "count": 3, "speed": 2.5, "title": "hi", "offset": [1, 0, 0],
                            "tint": [1, 0, 0], "stat": { "damage": 7, "levels": [1, 2] },
                            "target": "B/C", "partner": "B/C#Holder", "anchor": "B" } ] },
        { "name": "B", "active": true, "children": [ { "name": "C", "components": [ { "type": "Holder" } ] } ] }
      ] })");
    w->LoadScene("S");
    ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
    EXPECT_EQ(w->ActiveSceneName(), "S");
    vt::GameObject* a = w->Find("A");
    ASSERT_NE(a, nullptr);
    auto* h = a->GetComponent<Holder>();
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->title, "hi");
    // The scene gives three numbers for tint; the missing alpha is expected to be 1.
    EXPECT_EQ(h->tint, (vt::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(h->stat.damage, 7);
    EXPECT_EQ(h->stat.levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(h->target.Get(), w->Find("B/C"));
    EXPECT_EQ(h->partner.Get(), w->Find("B/C")->GetComponent<Holder>());
    EXPECT_EQ(h->partnerAtAwake.Get(), h->partner.Get());  // fields are set before anyone wakes
    EXPECT_EQ(h->anchor.Get(), &w->Find("B")->GetTransform());
    // A yaw of 90 degrees turns forward from +z to +x. The tolerance absorbs rounding in the
    // conversion from angles.
    EXPECT_NEAR(a->GetTransform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(h->awakeCount, 1);
}

TEST_F(ContentLoaderTest, ErrorsNameFileObjectPathAndField) {
    // Several mistakes in one scene: a wrong type, an unknown field, a dangling reference, a wrong
    // type inside a nested struct and an unknown component. Each must be reported, so the loader
    // may not stop at the first.
    Scene("Bad", R"({ "objects": [
        { "name": "Root", "children": [ { "name": "Kid", "components": [
            { "type": "Holder", "count": "three", "nope": 1, "partner": "Missing#Holder", "stat": { "damage": [] } },
            { "type": "NoSuchType" } ] } ] } ] })");
    w->LoadScene("Bad");
    const auto& e = w->SceneErrors();
    // Looks for the text anywhere in any error, so neither the order nor the total number of
    // errors is fixed by this test.
    auto has = [&](const std::string& s) {
        return std::any_of(e.begin(), e.end(),
                           [&](const std::string& x) { return x.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("scenes/Bad.json: Root/Kid: count: expected an integer"));
    EXPECT_TRUE(has("scenes/Bad.json: Root/Kid: nope: unknown field of Holder"));
    EXPECT_TRUE(has("Root/Kid: partner: no object at path 'Missing'"));
    EXPECT_TRUE(has("Root/Kid: stat.damage: expected a number"));
    EXPECT_TRUE(has("unknown component type 'NoSuchType'"));
    // The rest of the scene still loads.
    EXPECT_NE(w->Find("Root/Kid"), nullptr);
}

// Enum values are written by name or by number; either must be one of the enum's values.
TEST_F(ContentLoaderTest, EnumValuesAreReadByNameOrNumberAndRangeChecked) {
    struct Case {
        // Raw JSON text pasted into the scene, so a name carries its own quotes while a number or
        // true does not.
        std::string value;
        // In the failing cases this is Calm, the field's default: a refused value must leave the
        // field as it was.
        Mood expected;
        std::string error;  // empty when the value is fine
    };
    // The rows cover both spellings of a valid value, numbers in the gap and past the end, a name
    // in the wrong case (matching is case-sensitive), and a JSON type that is neither name nor
    // number, which gets a different message.
    const std::vector<Case> cases = {
        {R"("Angry")", Mood::Angry, ""},
        {"5", Mood::Angry, ""},
        {"0", Mood::Calm, ""},
        {"1", Mood::Calm, "1 is not a Mood: use one of Calm (0), Angry (5)"},
        {"99", Mood::Calm, "99 is not a Mood"},
        {R"("angry")", Mood::Calm, "'angry' is not a Mood: use one of Calm (0), Angry (5)"},
        {"true", Mood::Calm, "expected a Mood: one of Calm (0), Angry (5)"},
    };
    for (const Case& c : cases) {
        Scene("S", R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "mood": )" + c.value +
                       " } ] } ] }");
        w->LoadScene("S");
        const auto& errors = w->SceneErrors();
        EXPECT_EQ(w->Find("A")->GetComponent<Holder>()->mood, c.expected) << c.value;
        if (c.error.empty()) {
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(errors.empty()) << c.value << ": " << errors.front();
        } else {
            // Stops the test here if the count is wrong, because the next line indexes the first
            // error.
            ASSERT_EQ(errors.size(), 1u) << c.value;
            EXPECT_NE(errors[0].find("scenes/S.json: A: mood: " + c.error), std::string::npos) << errors[0];
        }
    }
}

// A reference through a name that two siblings share could mean either: an error naming both. Duplicate
// names that no reference passes through are fine.
TEST_F(ContentLoaderTest, AReferenceThroughASharedNameIsAmbiguous) {
    // The two Twins are harmless in the prefab itself; they matter only once an override addresses
    // one of them by name.
    content.Write("prefabs/pair.json", R"({ "name": "Pair", "components": [ { "type": "Holder" } ],
        "children": [ { "name": "Twin" }, { "name": "Twin" } ] })");
    struct Case {
        std::string member;  // of the Holder on R, or an override of the Pair instance
        std::string error;   // empty when the reference is fine
    };
    // Positions in the messages count from 1: A's children are D, E, D, hence 1 and 3, and the top
    // level is A, B, B, R, hence 2 and 3. "A/E" is fine because the doubled D is not on its path.
    // "A/D/F" is refused although just one D has an F: the loader must not settle the choice by
    // looking further down.
    const std::vector<Case> cases = {
        {R"("target": "A/E")", ""},
        {R"("target": "A/D")",
         "R: target: 'A/D' is ambiguous: children 1 and 3 of 'A' are both named 'D'; give them different "
         "names"},
        {R"("partner": "A/D/F#Holder")", "R: partner: 'A/D/F' is ambiguous: children 1 and 3 of 'A'"},
        {R"("target": "B")",
         "R: target: 'B' is ambiguous: top-level objects 2 and 3 are both named 'B'; give them different "
         "names"},
        {R"("overrides": { "Twin": { "active": false } })",
         "R: overrides: 'Twin' is ambiguous: children 1 and 2 of 'Pair' are both named 'Twin'"},
    };
    for (const Case& c : cases) {
        // An override belongs to a prefab instance and the other members to a Holder, so the row's
        // first word decides which form of R is built.
        const bool over = c.member.starts_with(R"("overrides")");
        const std::string r =
            over ? R"({ "name": "R", "prefab": "prefabs/pair.json", )" + c.member + " }"
                 : R"({ "name": "R", "components": [ { "type": "Holder", )" + c.member + " } ] }";
        Scene("S", R"({ "objects": [
            { "name": "A", "children": [ { "name": "D", "components": [ { "type": "Holder" } ] }, { "name": "E" },
                                         { "name": "D", "children": [ { "name": "F", "components": [ { "type": "Holder" } ] } ] } ] },
            { "name": "B" }, { "name": "B" }, )" +
                       r + " ] }");
        w->LoadScene("S");
        const auto& errors = w->SceneErrors();
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << c.member << ": " << errors.front();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.member;
        EXPECT_NE(errors[0].find("scenes/S.json: " + c.error), std::string::npos) << errors[0];
    }
}

TEST_F(ContentLoaderTest, MissingOrMalformedSceneIsAnErrorNotACrash) {
    content.Write("scenes/Broken.json", "{ \"objects\": [ ");
    w->LoadScene("Broken");
    // One error after every load in this test, though several loads fail in a row: the list
    // describes the latest load and does not accumulate.
    ASSERT_EQ(w->SceneErrors().size(), 1u);
    EXPECT_NE(w->SceneErrors()[0].find("not valid JSON"), std::string::npos);
    w->LoadScene("Absent");
    ASSERT_EQ(w->SceneErrors().size(), 1u);
    EXPECT_NE(w->SceneErrors()[0].find("cannot open"), std::string::npos);
    // The parser reports a number too large for a double as out of range, not as a syntax error.
    content.Write("scenes/Huge.json",
                  "{ \"objects\": [ { \"name\": \"A\", \"position\": [1e99999, 0, 0] } ] }");
    w->LoadScene("Huge");
    ASSERT_EQ(w->SceneErrors().size(), 1u);
    EXPECT_NE(w->SceneErrors()[0].find("not valid JSON"), std::string::npos);
}

TEST_F(ContentLoaderTest, PrefabInstancesShareATemplateAndTakeOverrides) {
    // "Muzzle" is a path from the prefab's own root, so every instance has to resolve it to its
    // own child.
    content.Write("prefabs/gun.json",
                  R"({ "name": "Gun", "components": [ { "type": "Holder", "count": 1, "target": "Muzzle" } ],
        "children": [ { "name": "Muzzle", "position": [0, 0, 1] } ] })");
    // In overrides, "#Holder" means the component on the instance's root and "Muzzle" a child by
    // path. An override's reference is looked up in the scene, so "Left#Holder" reaches the other
    // instance. The "@" form names the prefab's template itself, not a copy of it.
    Scene("S", R"({ "objects": [
        { "prefab": "prefabs/gun.json", "name": "Left", "position": [-1, 0, 0] },
        { "prefab": "prefabs/gun.json", "name": "Right", "overrides": {
            "#Holder": { "count": 5, "partner": "Left#Holder" }, "Muzzle": { "position": [0, 0, 2] } } },
        { "name": "Armory", "components": [ { "type": "Holder", "templates": ["@prefabs/gun.json#Holder"] } ] }
    ] })");
    w->LoadScene("S");
    ASSERT_TRUE(w->SceneErrors().empty()) << w->SceneErrors().front();
    auto* left = w->Find("Left")->GetComponent<Holder>();
    auto* right = w->Find("Right")->GetComponent<Holder>();
    // Left keeps the prefab's 1 while Right has 5, so an override must change the instance and not
    // the shared template.
    EXPECT_EQ(left->count, 1);
    EXPECT_EQ(right->count, 5);
    EXPECT_EQ(right->partner.Get(), left);
    // Each instance points at its own muzzle, not the template's.
    EXPECT_EQ(left->target.Get(), w->Find("Left/Muzzle"));
    EXPECT_FLOAT_EQ(w->Find("Right/Muzzle")->GetTransform().LocalPosition().z, 2);
    // The template lives outside the scene, asleep, and survives the next scene load.
    auto* armory = w->Find("Armory")->GetComponent<Holder>();
    ASSERT_EQ(armory->templates.size(), 1u);
    Holder* tmpl = armory->templates[0].Get();
    EXPECT_EQ(tmpl->GetGameObject().Slot(), vt::SceneSlot::Template);
    EXPECT_EQ(tmpl->awakeCount, 0);
    Scene("Empty", R"({ "objects": [] })");
    w->LoadScene("Empty");
    // The same pointer as before the Empty scene was loaded: the store still holds the template
    // and does not build it a second time.
    EXPECT_EQ(w->GetAssets().LoadPrefab("prefabs/gun.json"), &tmpl->GetGameObject());
}

TEST_F(ContentLoaderTest, PrefabThatContainsItselfIsAnError) {
    content.Write("prefabs/loop.json",
                  R"({ "name": "Loop", "children": [ { "prefab": "prefabs/loop.json" } ] })");
    std::string err;
    w->GetAssets().LoadPrefab("prefabs/loop.json", &err);
    bool mentioned = false;
    // The refusal is looked for in the store's error list, since the inner load of the prefab is
    // the one that fails.
    for (auto& e : w->GetAssets().Errors()) mentioned |= e.find("contains itself") != std::string::npos;
    EXPECT_TRUE(mentioned);
}

TEST_F(ContentLoaderTest, AssetPathsCannotLeaveTheContentFolder) {
    std::string err;
    EXPECT_EQ(w->GetAssets().Load<vt::Sprite>("../secret.png", &err), nullptr);
    // The file does not exist either, so the null result alone would prove little; the text shows
    // that the path itself was refused.
    EXPECT_NE(err.find("inside the content folder"), std::string::npos);
}

// A name too long for the filesystem, or a link that points at itself, cannot even be looked at: that is a
// content error naming the path, never an exception out of the loader.
TEST_F(ContentLoaderTest, PathsTheFilesystemRefusesAreContentErrors) {
    // A single folder name of 300 characters, above the 255 that common filesystems allow.
    const std::string tooLong = "prefabs/" + std::string(300, 'a') + "/gun.json";
    std::filesystem::create_directories(content / "sprites");
    std::filesystem::create_directories(content / "prefabs");
    // A relative link target is resolved from the link's own folder, so this link leads back to
    // itself. The folders are created first because a link cannot be made in a missing one.
    std::filesystem::create_symlink("loop.png", content / "sprites/loop.png");
    std::filesystem::create_symlink("loop.json", content / "prefabs/loop.json");
    // Every path goes through both the sprite and the prefab loader, whatever its extension, as
    // both have to turn the filesystem's refusal into the same error.
    for (const std::string& path :
         {tooLong, std::string("sprites/loop.png"), std::string("prefabs/loop.json")}) {
        std::string assetError, prefabError;
        EXPECT_EQ(w->GetAssets().Load<vt::Sprite>(path, &assetError), nullptr);
        EXPECT_EQ(w->GetAssets().LoadPrefab(path, &prefabError), nullptr);
        EXPECT_NE(assetError.find("'" + path + "' cannot be read"), std::string::npos) << assetError;
        EXPECT_NE(prefabError.find("'" + path + "' cannot be read"), std::string::npos) << prefabError;
    }
    // The instance has no name and its prefab cannot supply one, so the error is expected to call
    // it "Object".
    Scene("S", R"({ "objects": [ { "prefab": ")" + tooLong + R"(" } ] })");
    w->LoadScene("S");
    ASSERT_EQ(w->SceneErrors().size(), 1u);
    EXPECT_NE(w->SceneErrors()[0].find("scenes/S.json: Object: prefab '" + tooLong), std::string::npos)
        << w->SceneErrors()[0];
}

TEST_F(ContentLoaderTest, DataRecordsLoadByType) {
    content.Write("materials/red.json", R"({ "type": "Material", "color": [1, 0, 0, 1] })");
    auto* m = w->GetAssets().Load<vt::Material>("materials/red.json");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color, (vt::Color{1, 0, 0, 1}));
    EXPECT_EQ(w->GetAssets().Load<vt::Material>("materials/red.json"), m);  // loaded once
}

TEST_F(ContentLoaderTest, DataRecordThatReachesItselfIsAnErrorNotARecursion) {
    // The record names itself as its own texture, so loading the field asks for a record whose
    // loading has not finished.
    content.Write("materials/loop.json", R"({ "type": "Material", "texture": "materials/loop.json" })");
    std::string err;
    auto* m = w->GetAssets().Load<vt::Material>("materials/loop.json", &err);
    ASSERT_NE(m, nullptr);  // the record loads; only the looping field is refused
    EXPECT_FALSE(m->texture);
    bool mentioned = false;
    for (auto& e : w->GetAssets().Errors()) mentioned |= e.find("refers to itself") != std::string::npos;
    EXPECT_TRUE(mentioned);
}

TEST_F(ContentLoaderTest, CopyPlacedInsideItsOriginalCopiesOnlyTheOriginal) {
    auto& root = w.Create("Root");
    auto& child = w.Create("Child", &root.GetTransform());
    // The copy's new parent lies inside the hierarchy being copied. If the copy were attached
    // before the children were gathered, it would turn up among its own source objects. Expected:
    // Root > Child > copy > Child, with the last one empty.
    auto& copy = w->Instantiate(root, &child.GetTransform());
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(child.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(copy.GetTransform().GetChild(0)->ChildCount(), 0u);
}

}  // namespace

namespace {

TEST(AssetStore, DestroyedTemplateIsBuiltAgainNotReturnedDangling) {
    test::TempDir content;
    content.Write("prefabs/crate.json", R"({ "name": "Crate" })");
    test::TestWorld w(content.Path());
    vt::GameObject* first = w->GetAssets().LoadPrefab("prefabs/crate.json");
    ASSERT_NE(first, nullptr);
    // The store handed out this object earlier and must notice that it is gone; returning the
    // remembered pointer would hand out a dead object.
    w->Destroy(*first);
    vt::GameObject* second = w->GetAssets().LoadPrefab("prefabs/crate.json");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Alive());
    EXPECT_EQ(second->name, "Crate");
}

TEST(AssetStore, PngWithADamagedSizeIsNotASprite) {
    test::TempDir content;
    // The explicit length of 24 is needed because the bytes contain zeros: without it the string
    // would end at the first one and keep just eight bytes.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xff\xff\xf0\0\0\0\x10", 24);
    content.Write("sprites/bad.png", header);
    test::TestWorld w(content.Path());
    std::string err;
    EXPECT_EQ(w->GetAssets().Load<vt::Sprite>("sprites/bad.png", &err), nullptr);
    EXPECT_NE(err.find("not a PNG"), std::string::npos);
}

}  // namespace
