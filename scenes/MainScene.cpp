/*
 * Assembles the main scene in code: background, road and store, the scrolling farm column, the
 * display, the screen shell and the tutorial. Build makes the fixed nodes at once, while repeated
 * things such as farms, animals, goods and cars are handed over as factory functions, to be called
 * with a parent when one is needed. A template typically gathers its widgets and passes them to
 * the component it adds last. Later siblings are drawn over earlier ones, so the order of creation
 * decides what covers what. Some node names are part of paths by which the tutorial finds its
 * widgets.
 */
#include "scenes/MainScene.h"

#include <string>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "farm/AniObj.h"
#include "farm/BonekitPlay.h"
#include "farm/CarObj.h"
#include "farm/Farm.h"
#include "farm/FarmScene.h"
#include "farm/FlyNum.h"
#include "farm/FlyReward.h"
#include "farm/GoodsObj.h"
#include "main/MainPage.h"
#include "scenes/GuideScene.h"
#include "scenes/MainPageScene.h"
#include "scenes/MainShell.h"
#include "services/WeChatUtil.h"

namespace {

const eng::Color kBrown = eng::Color::FromBytes(0x5a, 0x3a, 0x1e);
const eng::Color kCream = eng::Color::FromBytes(0xff, 0xf4, 0xdc);

// The parent owns the new node; the pointer returned is for wiring it up.
eng::Node* Child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size = {0, 0}) {
  eng::Node* n = parent->CreateChild(name);
  n->localPosition = {pos.x, pos.y, 0};
  n->size = size;
  return n;
}

// Pictures made here let taps through. The default atlas is "character", whereas ButtonWith
// defaults to "ui", so a sprite from the other atlas has to name it.
eng::Image* Sprite(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size,
                   const std::string& atlas = "character") {
  auto* img = Child(parent, name, pos, size)->AddComponent<eng::Image>(sprite, atlas);
  img->raycastTarget = false;
  return img;
}

eng::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                 int fontSize, eng::Color color = eng::Color::White()) {
  auto* t = Child(parent, name, pos, size)->AddComponent<eng::Text>(text, fontSize);
  t->color = color;
  return t;
}

eng::Button* ButtonWith(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& atlas = "ui") {
  eng::Node* n = Child(parent, name, pos, size);
  // Without a sprite name no Image is added, and the button is an unseen tap area of the given
  // size.
  if (!sprite.empty()) n->AddComponent<eng::Image>(sprite, atlas);
  return n->AddComponent<eng::Button>();
}

BonekitPlay* Skeleton(eng::Node* parent, const std::string& name, eng::Vec2 pos, const std::string& path = {}) {
  eng::Node* n = Child(parent, name, pos);
  auto* b = n->AddComponent<BonekitPlay>();
  // Without a path the skeleton stays unset, for whoever holds the component to choose.
  if (!path.empty()) b->SetSkeleton(path);
  return b;
}

// ---- Templates ----

AniObj* MakeAnimal(eng::Node& parent, Farm& farm) {
  eng::Node* n = Child(&parent, "AniObj(Clone)", {0, 0}, {0, 0});
  // The offsets and sizes below are in unscaled units: a tap area 170 wide measures about 105 in
  // the parent.
  n->localScale = {0.62f, 0.62f, 1};
  AniObjRefs refs;
  refs.shadow = &Sprite(n, "shadow", "shadow", {0, 2}, {130, 34})->node();
  refs.lubuW = Skeleton(n, "lubuW", {-70, 10}, "Bonekit/effect/lubu/bonekit_SkeletonData");
  refs.lubuR = Skeleton(n, "lubuR", {-70, 10}, "Bonekit/effect/lubu2/bonekit_SkeletonData");
  // aniW and aniR stand on the same point and aniR starts hidden, so switching between them
  // changes the look in place.
  refs.aniW = Skeleton(n, "aniW", {0, 0});
  refs.aniR = Skeleton(n, "aniR", {0, 0});
  refs.lubuW->node().SetActive(false);
  refs.lubuR->node().SetActive(false);
  refs.aniR->node().SetActive(false);
  // This area spans y -5 to 165, and the bubbles, 100 high and centred at 215, begin at 165, so a
  // tap on a bubble does not fall on the animal's own button.
  refs.btnExcited = ButtonWith(n, "btnExcited", "", {0, 80}, {170, 170});
  refs.starObj = &Sprite(n, "starObj", "ui_icon_xx_1", {0, 205}, {54, 54}, "ui")->node();
  refs.starObj->SetActive(false);
  // The two bubbles share one place and both start hidden; with both active, the red one would
  // cover the gold one.
  refs.btnGold = ButtonWith(n, "btnGold", "bubble_gold", {0, 215}, {100, 100}, "character");
  refs.btnRed = ButtonWith(n, "btnRed", "bubble_red", {0, 215}, {100, 100}, "character");
  refs.btnGold->node().SetActive(false);
  refs.btnRed->node().SetActive(false);
  return n->AddComponent<AniObj>(refs, farm);
}

// Builds one farm with two faces, open and locked, stacked on the same spot. Both are left active
// here and reach Farm through its refs. Ground, fence and house hang on the farm node itself, so
// they show with either face. The names "Farm(Clone)", "activeObj", "btnEgg" and "btnUp" occur in
// GuideScene's paths and have to change together with them.
Farm* MakeFarm(eng::Node& parent, FarmScene& scene) {
  // At x -36 a farm 640 wide ends at 284, just short of the belt, whose left edge is at 318 - 32 =
  // 286.
  eng::Node* n = Child(&parent, "Farm(Clone)", {-36, 0}, {640, FarmScene::FarmHeight});
  // What a farm draws stays near its pen (the bubbles over its animals; a hatching egg flies under
  // the farm scene): a farm more than its own height out of sight is not walked by the renderer, so
  // a long row costs the farms in sight only.
  n->SetContentBounds(
      eng::Box{-320, -FarmScene::FarmHeight / 2, 320, FarmScene::FarmHeight / 2}.Grown(FarmScene::FarmHeight));
  FarmRefs f;
  f.farmImg1 = Sprite(n, "farmImg1", "farm_img_1", {0, 0}, {640, 300});
  f.farmImg2 = Sprite(n, "farmImg2", "farm_img_2", {0, -112}, {640, 76});
  Sprite(n, "fence", "farm_fence", {0, 150}, {640, 48});
  f.houseImg = Sprite(n, "houseImg", "fang_1", {-232, 40}, {170, 170});

  // Open face.
  f.activeObj = Child(n, "activeObj", {0, 0}, {640, FarmScene::FarmHeight});
  eng::Node* a = f.activeObj;
  // Lies on the house, and is drawn over it because activeObj is made after houseImg.
  f.txtType = Label(a, "txtType", "", {-232, 8}, {60, 40}, 30, kBrown);
  Sprite(a, "trough", "trough", {238, -72}, {120, 60});
  f.StartPos = Child(a, "StartPos", {-110, -78});
  f.End = Child(a, "End", {176, -78});
  f.AniContent = Child(a, "AniContent", {0, 0}, {286, 200});
  // The function itself is stored: no animal exists until it is called with a parent and a farm.
  f.aniObj = MakeAnimal;
  // x 320 is the farm's right edge, the side where the belt runs.
  f.chuanSong = Child(a, "chuanSong", {320, -80});
  f.eggPos = Child(a, "eggPos", {90, 10});  // the goods value rises in the open middle of the pen
  f.aniBornPos = Child(a, "aniBornPos", {-20, -78});
  eng::Node* info = Child(a, "info", {40, 128}, {420, 60});
  info->AddComponent<eng::Image>("ui_bg_tier", "ui")->color = {1, 1, 1, 0.85f};
  f.aniIcon = Sprite(info, "aniIcon", "ui_icon_dwtx_chicken_1", {-180, 0}, {64, 64});
  f.aniStarObj = &Sprite(info, "aniStarObj", "ui_icon_xx_1", {-156, -20}, {28, 28}, "ui")->node();
  f.aniNum = Label(info, "aniNum", "", {-110, 0}, {80, 44}, 26);
  f.inCome = Label(info, "inCome", "", {0, 0}, {140, 44}, 26);
  // The stars stand at x 100, 132 and 164. At a width of 30 the last ends at 179, inside the
  // plate's edge at 210.
  for (int i = 0; i < 3; ++i)
    f.stars.push_back(Sprite(info, "star" + std::to_string(i), "ui_icon_xx_2", {100.f + 32.f * i, 0}, {30, 30}, "ui"));
  f.btnUp = ButtonWith(a, "btnUp", "ui_btn_green", {232, 72}, {150, 62});
  f.txtUp = Label(&f.btnUp->node(), "txtUp", "", {0, 2}, {140, 50}, 24);
  // upAni and restIcon share the button's upper right corner; if both are active, the dot covers
  // the arrow.
  f.upAni = &Sprite(&f.btnUp->node(), "upAni", "ui_icon_up", {68, 24}, {36, 36}, "ui")->node();
  f.restIcon = &Sprite(&f.btnUp->node(), "restIcon", "ui_icon_reddot", {68, 24}, {28, 28}, "ui")->node();
  // In the same place as btnUp but its sibling, not its child, so it can show while the button is
  // hidden.
  f.maxObj = &Sprite(a, "maxObj", "ui_icon_max", {232, 72}, {70, 56}, "ui")->node();
  f.btnEgg = ButtonWith(a, "btnEgg", "egg", {-232, -90}, {76, 90}, "character");
  f.imgGantan = &Sprite(&f.btnEgg->node(), "imgGantan", "ui_icon_gantan", {34, 40}, {36, 36}, "ui")->node();
  eng::Node* prog = Child(a, "eggProg", {-232, -150}, {120, 22});
  prog->AddComponent<eng::Image>("ui_prog_bg", "ui");
  // 116 x 18 inside 120 x 22 leaves a border of 2 units. The text is made after the fill, so the
  // number is drawn over the bar.
  auto* fill = Sprite(prog, "fill", "ui_prog_green", {0, 0}, {116, 18}, "ui");
  f.eggProg = prog->AddComponent<eng::ProgressBar>(fill);
  f.eggProgTxt = Label(prog, "eggProgTxt", "", {0, 0}, {120, 22}, 18);
  f.feiDiePos = Child(a, "feiDiePos", {-20, 100});
  // Hangs on feiDiePos, so moving that node carries the effect along.
  f.eggBonekit = Skeleton(f.feiDiePos, "eggBonekit", {0, 0}, "Bonekit/effect/feidie/bonekit_SkeletonData");
  f.eggBonekit->node().SetActive(false);
  f.starBonekit = Skeleton(a, "starBonekit", {0, 0}, "Bonekit/effect/star/bonekit_SkeletonData");
  f.starBonekit->node().SetActive(false);
  f.starIcon = &Sprite(a, "starIcon", "star", {-20, 100}, {60, 60})->node();
  f.starIcon->SetActive(false);
  f.mask = Child(a, "mask", {0, 0});
  f.mask->SetActive(false);

  // Locked face.
  f.lockObj = Child(n, "lockObj", {0, 0}, {640, FarmScene::FarmHeight});
  eng::Node* l = f.lockObj;
  Sprite(l, "board", "farm_lock_board", {40, 0}, {380, 180});
  Sprite(l, "lock", "ui_icon_lock", {-120, 40}, {56, 56}, "ui");
  f.txtLockType = Label(l, "txtLockType", "", {40, 48}, {300, 44}, 30, kCream);
  f.txtCon = Label(l, "txtCon", "", {40, 6}, {320, 40}, 28, kCream);
  f.btnObj = Child(l, "btnObj", {40, -52}, {300, 80});
  // Both activation buttons take the same spot in btnObj; with both active, the ad button lies on
  // top.
  f.btnActive = ButtonWith(f.btnObj, "btnActive", "ui_btn_yellow", {0, 0}, {200, 70});
  Sprite(&f.btnActive->node(), "coin", "ui_icon_jb", {-64, 2}, {40, 40}, "ui");
  f.txtActCost = Label(&f.btnActive->node(), "txtActCost", "", {18, 2}, {130, 50}, 28, kBrown);
  f.btnAdActive = ButtonWith(f.btnObj, "btnAdActive", "ui_btn_ad", {0, 0}, {200, 70});
  f.txtFarm = Label(&f.btnAdActive->node(), "txtFarm", "", {14, 14}, {150, 34}, 22);
  // A child of btnObj, not of the ad button, so hiding that button leaves the time visible. Being
  // made last, it is drawn over both buttons.
  f.txtActiveTime = Label(f.btnObj, "txtActiveTime", "", {14, -12}, {150, 34}, 24);
  return n->AddComponent<Farm>(std::move(f), scene);
}

GoodsObj* MakeGoods(eng::Node& parent, FarmScene& scene) {
  eng::Node* n = Child(&parent, "GoodsObj(Clone)", {0, 0}, {46, 46});
  Sprite(n, "img", "goods_box", {0, 0}, {46, 46});
  return n->AddComponent<GoodsObj>(scene);
}

// A plain node with a picture and no component of its own, so any movement has to come from the
// caller.
eng::Node* MakeCollector(eng::Node& parent) {
  eng::Node* n = Child(&parent, "Collector(Clone)", {0, 0}, {90, 90});
  Sprite(n, "img", "belt_collector", {0, 0}, {90, 90});
  return n;
}

// Both looks stand on the same point, and carW is the one shown at first. Their skeletons are not
// set here.
CarObj* MakeCar(eng::Node& parent, FarmScene& scene) {
  eng::Node* n = Child(&parent, "CarObj(Clone)", {0, 0}, {0, 0});
  n->localScale = {0.6f, 0.6f, 1};
  BonekitPlay* w = Skeleton(n, "carW", {0, 0});
  BonekitPlay* r = Skeleton(n, "carR", {0, 0});
  // The boosted look: a flame at the back and gold speed lines trailing it (white lines alone were
  // lost among the road's markings).
  Sprite(&r->node(), "flame", "car_flame", {-150, 48}, {110, 66});
  Sprite(&r->node(), "speed", "speed_lines", {-210, 86}, {150, 82})->color = eng::Color::FromBytes(0xff, 0xcc, 0x33);
  // Flame and speed lines are children of carR, so they hide and show with it.
  r->node().SetActive(false);
  // Hangs on the car node, so taps work with either look. At scale 0.6 the area measures 144 x 90
  // in the parent.
  eng::Button* btn = ButtonWith(n, "btnCar", "", {0, 70}, {240, 150});
  eng::Node* pos = Child(n, "pos", {0, 160});
  return n->AddComponent<CarObj>(w, r, btn, pos, scene);
}

// The three icons share one place left of the number, and FlyNum receives them separately to
// choose between them.
FlyNum* MakeFlyNum(eng::Node& parent) {
  eng::Node* n = Child(&parent, "FlyNum(Clone)", {0, 0}, {200, 50});
  eng::Node* egg = &Sprite(n, "egg", "goods_box", {-70, 0}, {40, 40})->node();
  eng::Node* gold = &Sprite(n, "gold", "ui_icon_jb", {-70, 0}, {44, 44}, "ui")->node();
  eng::Node* money = &Sprite(n, "money", "ui_icon_hb_1", {-70, 0}, {44, 44}, "ui")->node();
  auto* text = Label(n, "num", "", {20, 0}, {150, 50}, 34, eng::Color::FromBytes(0xff, 0xf3, 0x6b));
  // Left-aligned, so the number starts beside the icon whatever its length.
  text->align = eng::Text::Align::Left;
  return n->AddComponent<FlyNum>(egg, gold, money, text);
}

FlyReward* MakeFlyReward(eng::Node& parent) {
  eng::Node* n = Child(&parent, "FlyReward(Clone)", {0, 0}, {0, 0});
  std::vector<eng::Image*> items;
  // The five pictures start on a single point; spreading them is up to FlyReward.
  for (int i = 0; i < 5; ++i)
    items.push_back(Sprite(n, "item" + std::to_string(i), "ui_icon_hb_1", {0, 0}, {72, 72}, "ui"));
  return n->AddComponent<FlyReward>(items);
}

}  // namespace

// The scene owns what is built here. The pointers returned do not keep it alive and must not be
// used after the scene ends.
MainSceneObjects MainScene::Build(eng::Scene& scene) {
  // The managers come with the scene from the program's GameRoot, the save store loaded.
  eng::Node* root = scene.CreateRoot("main");
  root->size = {720, 1280};
  Sprite(root, "bg", "farm_bg", {0, 0}, {720, 1280});

  // The store and the vehicles' road, under the display.
  FarmSceneRefs fs;
  eng::Node* top = Child(root, "storeArea", {0, 430}, {720, 180});
  eng::Node* road = Child(top, "road", {0, -40}, {720, 100});
  Sprite(road, "roadImg", "car_road", {0, 0}, {720, 100});
  fs.roadContent = Child(road, "roadContent", {0, 0}, {720, 100});
  fs.carStart = Child(fs.roadContent, "carStart", {-230, -30});
  // 100 units past the road's right edge at 360, so the route ends beyond the side of the screen.
  // Cars head right, which is why the flame in MakeCar has a negative x.
  fs.carEnd = Child(fs.roadContent, "carEnd", {460, -30});
  fs.carObj = MakeCar;
  // Made after the road, so it is drawn over a car at carStart: x -230 lies within the store's
  // span of -342 to -182.
  fs.btnStore = ButtonWith(top, "btnStore", "store", {-262, 34}, {160, 140}, "character");
  eng::Node* storeInfo = Child(&fs.btnStore->node(), "info", {0, -44}, {170, 38});
  storeInfo->AddComponent<eng::Image>("ui_bg_level", "ui");
  fs.txtStoreLv = Label(storeInfo, "txtStoreLv", "", {-48, 0}, {70, 36}, 22);
  fs.txtStoreStock = Label(storeInfo, "txtStoreStock", "", {30, 0}, {90, 36}, 22);
  fs.storeIcon = &Sprite(&fs.btnStore->node(), "storeIcon", "ui_icon_up", {70, 60}, {40, 40}, "ui")->node();

  // The farm column.
  eng::Node* scroll = Child(root, "FarmScroll", {0, -130}, {720, 1020});
  fs.farmContent = Child(scroll, "farmContent", {0, 0}, {720, 0});
  fs.FarmScroll = scroll->AddComponent<eng::ScrollView>(fs.farmContent);
  fs.FarmObj = MakeFarm;
  // The background and the belt follow the row; they come first so the farms are drawn over the
  // background, and the belt after the farms so goods ride over their exit points.
  eng::Node* bg = Child(scroll, "farmBg", {0, 0}, {720, 50});
  fs.farmBg = bg->AddComponent<eng::Image>("", "ui");
  fs.farmBg->color = eng::Color::FromBytes(0x8c, 0xcc, 0x55);
  fs.farmBg->raycastTarget = false;
  // It was created after farmContent, so it must be moved to the front of the siblings to lie
  // beneath the farms.
  bg->SetAsFirstSibling();
  fs.belt = Child(scroll, "belt", {318, 0}, {64, 0});
  // Turned by 90 degrees, the picture's width runs along the belt and its height of 64 fills the
  // belt's width. A longer belt therefore needs a larger width here, not height.
  auto* beltImg = Sprite(fs.belt, "beltImg", "belt", {0, 0}, {0, 64});
  beltImg->node().localRotation = 90;
  fs.beltContent = Child(fs.belt, "beltContent", {0, 0});
  fs.goodsObj = MakeGoods;
  fs.collectorObj = MakeCollector;

  // The heads-up display, with the floating-reward layer above it.
  MainPage* page = MainPageScene::Build(*root, MakeFlyNum, MakeFlyReward);

  MainSceneObjects out;
  out.mainPage = page;
  // Taken before fs is moved away, so nothing reads fs after the handover. The button stands at
  // (-262, 430 + 34 = 464) in the root, and the tutorial copies that position for its sixth step.
  const eng::Node* storeButton = &fs.btnStore->node();
  out.farmScene = root->CreateChild("FarmScene")->AddComponent<FarmScene>(std::move(fs));
  // The display exists before the farm scene and is drawn over the farms, so the link is made
  // here, once both are there.
  out.farmScene->SetHud(page);
  // Screens, tips and the input mask, drawn above the display.
  root->CreateChild("WeChatUtil")->AddComponent<WeChatUtil>();
  // Has to run before the tutorial is built: that goes under the node "UI", and the result of the
  // path lookup is used at once.
  MainShell::Build(scene);
  // The tutorial covers the screens of both layers; tips and the mask stay above it.
  GuideScene::Build(*scene.FindByPath("UI"), {storeButton, &page->btnDraw->node()});
  return out;
}
