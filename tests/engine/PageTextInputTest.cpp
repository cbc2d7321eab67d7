// Typing through the page's own input: the field a tap focused is where the page lays its input,
// and what the page queued (composed text, Backspace, Enter) reaches that field.
#include "engine/render/PageTextInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "tests/support/Harness.h"

namespace {

using eng::PageTextInput;

struct Form {
  eng::InputField* name = nullptr;
  eng::InputField* number = nullptr;
};

// Two fields on a panel, as the real-name form lays them out.
Form BuildForm(testing_support::Harness& h) {
  eng::Node* root = h.CreateRoot("form");
  root->size = {720, 1280};
  eng::Node* panel = root->CreateChild("Panel");
  panel->size = {620, 640};
  panel->localPosition = {0, 100, 0};
  const auto field = [&](const char* name, float y) {
    eng::Node* n = panel->CreateChild(name);
    n->size = {440, 72};
    n->localPosition = {0, y, 0};
    auto* f = n->AddComponent<eng::InputField>();
    f->textComponent = n->CreateChild("Text")->AddComponent<eng::Text>("", 28);
    return f;
  };
  Form form;
  form.name = field("txtName", 90);
  form.number = field("txtId", -10);
  form.number->contentType = eng::InputField::ContentType::Alphanumeric;
  return form;
}

TEST(PageTextInputTest, ThePagesInputFollowsTheFocusedFieldThroughTheLetterbox) {
  testing_support::Harness h;
  const Form form = BuildForm(h);
  std::vector<std::optional<PageTextInput::Place>> told;
  PageTextInput page([&](const std::optional<PageTextInput::Place>& p) { told.push_back(p); });

  page.Follow(&h.input(), 450, 800);
  EXPECT_TRUE(told.empty());  // nothing wants text: nothing to tell

  struct Case {
    const char* path;
    int width, height;  // the window (the canvas in CSS pixels)
    PageTextInput::Place place;
  };
  // 450 x 800 is the design at 0.625; 600 x 800 letterboxes it 75 px in from each side.
  const Case cases[] = {
      {"form/Panel/txtName", 450, 800, {87.5f, 258.75f, 275, 45, eng::InputField::ContentType::Standard}},
      {"form/Panel/txtId", 450, 800, {87.5f, 321.25f, 275, 45, eng::InputField::ContentType::Alphanumeric}},
      {"form/Panel/txtId", 600, 800, {162.5f, 321.25f, 275, 45, eng::InputField::ContentType::Alphanumeric}},
      {"form/Panel/txtId", 900, 1600, {175, 642.5f, 550, 90, eng::InputField::ContentType::Alphanumeric}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_TRUE(h.Click(c.path));
    told.clear();
    page.Follow(&h.input(), c.width, c.height);
    ASSERT_EQ(told.size(), 1u);
    ASSERT_TRUE(told[0].has_value());
    EXPECT_EQ(*told[0], c.place);
    page.Follow(&h.input(), c.width, c.height);
    EXPECT_EQ(told.size(), 1u);  // unchanged: not told again
  }
  // The edit ends (Enter): the page's input goes away.
  PageTextInput::Apply(h.input(), std::string(1, PageTextInput::kSubmit));
  EXPECT_FALSE(form.number->focused());
  told.clear();
  page.Follow(&h.input(), 900, 1600);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_FALSE(told[0].has_value());
  page.Follow(nullptr, 900, 1600);
  EXPECT_EQ(told.size(), 1u);
}

TEST(PageTextInputTest, QueuedTypingReachesTheFocusedField) {
  struct Case {
    const char* queued;
    const char* name;  // the name field's text afterwards
    bool stillFocused;
  };
  const Case cases[] = {
      {"张三", "张三", true},
      {"张三丰\b", "张三", true},
      {"李\b\b\b王五", "王五", true},  // more Backspaces than characters do no harm
      {"欧阳\n修", "欧阳", false},     // Enter ends the edit; what follows has no field
      {"a\tb\x01"
       "c",
       "abc", true},           // other control characters are no text
      {"\xe5\xbc", "", true},  // a cut character is dropped whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queued);
    testing_support::Harness h;
    const Form form = BuildForm(h);
    ASSERT_TRUE(h.Click("form/Panel/txtName"));
    PageTextInput::Apply(h.input(), c.queued);
    EXPECT_EQ(form.name->text(), c.name);
    EXPECT_EQ(form.name->focused(), c.stillFocused);
    EXPECT_EQ(form.number->text(), "");
  }
}

}  // namespace
