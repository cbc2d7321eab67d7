// Skeleton files: what a valid file reads as, the errors of invalid ones, and loading by asset path
// (refused paths, missing files, one shared copy per file, no remembered failures).
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using eng::SkeletonData;
using eng::SkeletonFormatError;

namespace {

// Mixes given and omitted values so that one parse covers both: "walk" leaves out its duration
// while "still" states one, and the first slot leaves out its atlas while the second leaves out
// its colour.
const char* kGood = R"({
  "skeleton": {"name": "hen", "defaultAnimation": "walk", "defaultLoop": false},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 1, "y": 2, "rotation": 30, "scaleX": 2, "scaleY": 0.5},
            {"name": "head", "parent": "body"}],
  "slots": [{"name": "body", "bone": "body", "sprite": "hen_body", "width": 10, "height": 20, "color": "#ff800080"},
            {"name": "mark", "bone": "head", "atlas": "ui", "sprite": "", "x": 3, "y": 4, "rotation": 5, "width": 1, "height": 2}],
  "animations": {
    "walk": {"bones": {"head": {"rotate": [[0, 0], [0.25, 10], [0.5, 0]]}}},
    "still": {"duration": 2, "slots": {"body": {"alpha": [[0, 1]]}}}
  }
})";

// Names in the file are resolved to positions while parsing: a bone's parent and a slot's bone are
// indices into bones(), with -1 for a bone without a parent.
TEST(SkeletonDataTest, ReadsBonesSlotsAndAnimations) {
  const auto d = SkeletonData::Parse(kGood, "hen.json");
  EXPECT_EQ(d->name(), "hen");
  EXPECT_EQ(d->defaultAnimation(), "walk");
  EXPECT_FALSE(d->defaultLoop());
  ASSERT_EQ(d->bones().size(), 3u);
  const auto& body = d->bones()[1];
  EXPECT_EQ(body.parent, 0);
  EXPECT_EQ(d->bones()[0].parent, -1);
  EXPECT_EQ(d->bones()[2].parent, 1);
  EXPECT_FLOAT_EQ(body.rotation, 30);
  EXPECT_FLOAT_EQ(body.scaleX, 2);
  EXPECT_FLOAT_EQ(body.scaleY, 0.5f);
  ASSERT_EQ(d->slots().size(), 2u);
  const auto& s = d->slots()[0];
  EXPECT_EQ(s.atlas, "character");  // the default atlas of skeleton parts
  EXPECT_EQ(s.bone, 1);
  EXPECT_FLOAT_EQ(s.color.r, 1);
  // In #ff800080 green and alpha are both hex 80, so 128 / 255, about 0.502.
  EXPECT_NEAR(s.color.g, 128 / 255.f, 1e-6);
  EXPECT_NEAR(s.color.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(d->slots()[1].atlas, "ui");
  // A missing colour reads as opaque even though this slot has no sprite. Hiding such a slot is
  // left to the player, which sets the alpha of its image to 0.
  EXPECT_FLOAT_EQ(d->slots()[1].color.a, 1);
  EXPECT_EQ(d->FindSlot("mark"), 1);
  // The index lookups report a missing name as -1, whereas FindAnimation returns null.
  EXPECT_EQ(d->FindBone("nope"), -1);
  ASSERT_NE(d->FindAnimation("walk"), nullptr);
  EXPECT_FLOAT_EQ(d->FindAnimation("walk")->duration, 0.5f);  // the last key
  EXPECT_FLOAT_EQ(d->FindAnimation("still")->duration, 2.f);  // said by the file
  EXPECT_EQ(d->FindAnimation("run"), nullptr);
}

// A list with one named bone is enough for a valid file. The name then falls back to the source
// label passed to Parse, and looping defaults to true.
TEST(SkeletonDataTest, DefaultsOfASparseFile) {
  const auto d = SkeletonData::Parse(R"({"bones": [{"name": "root"}]})", "Bonekit/x");
  EXPECT_EQ(d->name(), "Bonekit/x");
  EXPECT_EQ(d->defaultAnimation(), "");
  EXPECT_TRUE(d->defaultLoop());
  EXPECT_TRUE(d->slots().empty());
  EXPECT_TRUE(d->animations().empty());
}

TEST(SkeletonDataTest, InvalidFilesNameTheirFault) {
  struct Case {
    const char* json;
    const char* fault;
  };
  // Each text is meant to have a single fault, paired with a part of the message it must produce.
  // A parent has to be listed before its child, so a bone that appears later is refused just like
  // a missing one; this also rules out a bone being its own parent and longer cycles.
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "expected an object"},
      {R"({"bones": []})", "bones: expected a non-empty array"},
      {R"({"bones": [{"x": 1}]})", "a bone needs a name"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone 'a' appears twice"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "parent 'b' is not an earlier bone"},
      {R"({"bones": [{"name": "a", "parent": "a"}]})", "parent 'a' is not an earlier bone"},
      {R"({"bones": [{"name": "a", "x": "3"}]})", "bones[0].x: expected a number"},
      {R"({"bones": [{"name": "a", "x": 1e12}]})", "number out of range"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "bone 'b' does not exist"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "s", "bone": "a"}]})",
       "slot 's' appears twice"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "sprite": "../../x", "width": 1, "height": 1}]})",
       "sprite and atlas must be plain names"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "width": -1, "height": 1}]})",
       "size below 0"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12345"}]})", "colour must be"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12345g"}]})", "colour must be"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"b": {"rotate": [[0, 1]]}}}}})",
       "bones.b: bone does not exist"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"slots": {"s": {"alpha": [[0, 1]]}}}}})",
       "slots.s: slot does not exist"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": [[0.5, 1], [0.2, 2]]}}}}})",
       "key times must not decrease"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": [[-1, 1]]}}}}})",
       "key time below 0"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": [[0, 1, 2]]}}}}})",
       "a key is [time, value]"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"translate": [[0, 1]]}}}}})",
       "a key is [time, x, y]"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate": []}}}}})",
       "non-empty array of keys"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"shear": [[0, 1]]}}}}})", "unknown timeline"},
      {R"({"bones": [{"name": "a"}], "animations": {"w": {"duration": -1}}})", "duration: below 0"},
      {R"({"skeleton": {"defaultAnimation": "run"}, "bones": [{"name": "a"}]})", "no animation named 'run'"},
      {R"({"skeleton": {"defaultLoop": 1}, "bones": [{"name": "a"}]})", "expected true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Parse reports bad input by throwing. Returning normally is recorded as a failure and the
    // loop goes on to the next case; an exception of another type is not caught here and fails the
    // test.
    try {
      SkeletonData::Parse(c.json, "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const SkeletonFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the source label.
      EXPECT_EQ(std::string(e.what()).rfind("bad.json", 0), 0u) << e.what();
    }
  }
}

// The check judges the spelling of the path; none of these files has to exist. It is stricter than
// staying below the root: Bonekit/./x and Bonekit//x would resolve inside it, yet they are
// refused, as are empty, absolute, backslashed and drive paths and those ending in a slash. The
// extension is optional.
TEST(SkeletonDataTest, PathsMustStayUnderTheAssetRoot) {
  struct Case {
    const char* path;
    bool safe;
  };
  const Case cases[] = {
      {"Bonekit/animal/chicken/bonekit_SkeletonData", true},
      {"Bonekit/animal/chicken/bonekit_SkeletonData.json", true},
      {"", false},
      {"/etc/passwd", false},
      {"Bonekit/../../secret", false},
      {"Bonekit/./x", false},
      {"Bonekit//x", false},
      {"Bonekit/x/", false},
      {"Bonekit\\x", false},
      {"C:/x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SkeletonData::SafePath(c.path), c.safe) << c.path;
}

// Points the process-wide asset root at a temporary directory for one test. The cache of parsed
// skeletons is shared too, so it is emptied on the way in and on the way out; otherwise a path
// loaded in one test could return its old copy in another.
class SkeletonLoadTest : public ::testing::Test {
 protected:
  // The old root is read in the initialiser list, before the body replaces it.
  SkeletonLoadTest() : oldRoot_(eng::Resources::Root()) {
    eng::Resources::SetRoot(dir.path());
    SkeletonData::ClearCache();
  }
  // The destructor body runs before the members are destroyed, so the asset root is switched back
  // while the temporary directory still exists.
  ~SkeletonLoadTest() override {
    eng::Resources::SetRoot(oldRoot_);
    SkeletonData::ClearCache();
  }
  // Creates the directories on the way and replaces a file that is already there. The stream is a
  // temporary that closes at the end of its statement, so the text is on disk before a following
  // Load reads it.
  void Write(const std::string& rel, const std::string& text) {
    const auto full = std::filesystem::path(dir.path()) / rel;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << text;
  }

  testing_support::LogCapture log;
  testing_support::TempDir dir;

 private:
  std::string oldRoot_;
};

TEST_F(SkeletonLoadTest, OneSharedCopyPerFileWithOrWithoutExtension) {
  Write("Bonekit/a/bonekit_SkeletonData.json", kGood);
  const auto first = SkeletonData::Load("Bonekit/a/bonekit_SkeletonData");
  ASSERT_NE(first, nullptr);
  // Comparing pointers, not contents, shows that both spellings lead to the same cached object.
  EXPECT_EQ(SkeletonData::Load("Bonekit/a/bonekit_SkeletonData.json"), first);
  // A changed file is not re-read: the parsed copy is kept for the whole run.
  Write("Bonekit/a/bonekit_SkeletonData.json", "{");
  // The file now holds text that does not parse, so a second read would return null instead of the
  // first copy.
  EXPECT_EQ(SkeletonData::Load("Bonekit/a/bonekit_SkeletonData"), first);
}

// The same path is tried while missing, then with a bad parent, then with good content. The last
// load succeeds without clearing the cache, so neither failure was kept.
TEST_F(SkeletonLoadTest, FailuresAreLoggedAndNotRemembered) {
  EXPECT_EQ(SkeletonData::Load("Bonekit/b/bonekit_SkeletonData"), nullptr);
  EXPECT_TRUE(log.ExpectError("skeleton not found: Bonekit/b/bonekit_SkeletonData"));
  Write("Bonekit/b/bonekit_SkeletonData.json", R"({"bones": [{"name": "a", "parent": "z"}]})");
  EXPECT_EQ(SkeletonData::Load("Bonekit/b/bonekit_SkeletonData"), nullptr);
  // The logged message joins the requested path, without the extension, to the place of the fault
  // inside the file.
  EXPECT_TRUE(log.ExpectError(
      "skeleton could not be read: Bonekit/b/bonekit_SkeletonData.bones[0]: parent 'z' is not an earlier bone"));
  Write("Bonekit/b/bonekit_SkeletonData.json", kGood);
  EXPECT_NE(SkeletonData::Load("Bonekit/b/bonekit_SkeletonData"), nullptr);

  // A valid skeleton is put exactly where the path would lead, so the null result comes from the
  // refusal and not from a missing file.
  Write("secret.json", kGood);
  EXPECT_EQ(SkeletonData::Load("Bonekit/../secret"), nullptr);
  EXPECT_TRUE(log.ExpectError("skeleton path refused: Bonekit/../secret"));
}

// The sprite is looked up under the slot's atlas, here the default "character", and must be
// written before the load because the size becomes part of the parsed data. The first slot takes
// 48 by 30 from the image; the second states its own size and keeps its width of 5.
TEST_F(SkeletonLoadTest, SlotWithoutSizeTakesTheSpritesOwnSize) {
  Write("sprites/character/part.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="30"></svg>)");
  Write("Bonekit/c.json", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "sprite": "part"},
                               {"name": "t", "bone": "a", "sprite": "part", "width": 5, "height": 6}]})");
  const auto d = SkeletonData::Load("Bonekit/c");
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->slots()[0].width, 48);
  EXPECT_FLOAT_EQ(d->slots()[0].height, 30);
  EXPECT_FLOAT_EQ(d->slots()[1].width, 5);
}

}  // namespace
