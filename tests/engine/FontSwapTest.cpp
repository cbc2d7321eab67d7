// The face swapped while the game runs (a page's small first face for the full one): texts are made
// again with the new face, and a face that would draw boxes is refused.
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/widgets/SceneInput.h"
#include "engine/widgets/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(FontSwap, TextsAreMadeAgainWithTheNewFaceAndBadFacesAreRefused) {
  testing_support::LogCapture log;
  testing_support::Harness h;
  eng::Node* title = h.CreateRoot("title");
  title->size = {700, 80};
  title->AddComponent<eng::Text>("实名认证 刘陈", 40);
  ASSERT_FALSE(h.Screenshot("font_swap_before").empty());
  eng::Renderer& r = h.window()->renderer();
  const eng::FontFace first = r.face();
  const auto before = r.stats();
  ASSERT_GT(before.textsCached, 0u);

  struct Case {
    const char* name;
    eng::FontFace face;
    const char* error;  // "" = taken
  };
  const Case cases[] = {
      {"missing file", {"/no/such/font.otf", 0}, "font not replaced: /no/such/font.otf: "},
      {"a face without Chinese",
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
       "font not replaced: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf has no glyph for U+91D1"},
      {"the full face", first, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = r.stats().textsMade;
    const bool taken = r.ReplaceFace(c.face);
    EXPECT_EQ(taken, !*c.error);
    if (taken) {
      EXPECT_EQ(r.stats().textsCached, 0u);  // the old face's texts are gone
      h.window()->Draw(eng::SceneInput::RootsOf(h.scene()));
      EXPECT_EQ(r.stats().textsMade, made + 1);  // made again with the new one
      EXPECT_TRUE(r.stats().whole);
    } else {
      EXPECT_TRUE(log.ExpectErrorContaining(c.error));
      EXPECT_EQ(r.face().file, first.file);  // the face in use stays
      EXPECT_EQ(r.stats().textsCached, before.textsCached);
      h.window()->Draw(eng::SceneInput::RootsOf(h.scene()));
      EXPECT_EQ(r.stats().textsMade, made);
    }
  }
}

}  // namespace
