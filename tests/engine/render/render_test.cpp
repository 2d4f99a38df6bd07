// Headless drawing: a known scene against its reference image, and the visible effect of each renderer feature.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "render_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const Color kBackground(0.1f, 0.1f, 0.15f);

// Adds a tagged main camera, looking slightly down at the origin from -z, and one light to the
// open display. The light matters only to lit materials.
class HeadlessRender : public render_test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    GameObject* go = Create("Main Camera");
    go->set_tag("MainCamera");
    cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackground;
    go->transform().set_position({0, 3, -7});
    go->transform().LookAt(Vector3(0, 0.5f, 0));
    GameObject* sun = Create("Sun");
    sun->transform().set_eulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
  }

  // The primitive comes with the shared default material, so it gets a fresh one here; colouring
  // the default would recolour every other object that uses it.
  GameObject* Shape(PrimitiveType type, Vector3 pos, Color color, const char* shader = "Standard") {
    GameObject* go = CreatePrimitive(type);
    go->transform().set_position(pos);
    Material* m = Material::Create(shader);
    m->set_color(color);
    go->GetComponent<MeshRenderer>()->set_sharedMaterial(m);
    return go;
  }

  // Steps one frame before taking the picture, so time also moves on by a frame; running particle
  // systems advance with each call.
  CapturedImage Frame() {
    StepFrames(1);
    return ScreenCapture::CaptureScreenshotAsImage();
  }

  // Screen points and PixelAt both count from the bottom-left, so no flip is needed here. The
  // world point must project inside the picture, because its pixel is looked up without a range
  // check.
  std::vector<int> ScreenPixel(const CapturedImage& img, Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return PixelAt(img, static_cast<int>(s.x), static_cast<int>(s.y));
  }

  // The background's 0.1 and 0.15 become about 26 and 38 on the 0..255 scale; the slack of 2
  // absorbs rounding.
  static bool IsBackground(const std::vector<int>& px) {
    return std::abs(px[0] - 26) <= 2 && std::abs(px[1] - 26) <= 2 && std::abs(px[2] - 38) <= 2;
  }

  static int CountNonBackground(const CapturedImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += !IsBackground(PixelAt(img, x, y));
    return n;
  }

  Camera* cam = nullptr;
};

TEST_F(HeadlessRender, ASmallKnownSceneMatchesItsReferenceImage) {
  GameObject* ground = Shape(PrimitiveType::Plane, {0, 0, 0}, Color(0.6f, 0.6f, 0.6f));
  ground->transform().set_localScale({0.6f, 1, 0.6f});
  Shape(PrimitiveType::Cube, {-1.5f, 0.5f, 0}, Color(0.9f, 0.15f, 0.1f))->transform().set_eulerAngles({0, 30, 0});
  Shape(PrimitiveType::Sphere, {0, 0.6f, 1}, Color(0.2f, 0.8f, 0.3f))->transform().set_localScale({1.2f, 1.2f, 1.2f});
  Shape(PrimitiveType::Capsule, {1.6f, 1, 0}, Color(0.2f, 0.4f, 0.9f));
  Shape(PrimitiveType::Cylinder, {0.3f, 0.5f, -1.6f}, Color(1, 1, 1), "Unlit")
      ->transform()
      .set_localScale({0.5f, 0.25f, 0.5f});
  auto* line = Create("Line")->AddComponent<LineRenderer>();
  line->positions = {{-2, 2, 0}, {0, 2.6f, 0}, {2, 2.2f, 0}};
  line->startWidth = line->endWidth = 0.08f;
  line->startColor = Color(1, 0.9f, 0.1f);
  line->endColor = Color(1, 0.4f, 0.1f);
  GameObject* label = Create("Label");
  label->transform().set_position({0, 1.9f, 0});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "Veltra";
  text->fontSize = 40;
  text->characterSize = 0.1f;
  text->anchor = TextAnchor::MiddleCenter;

  CapturedImage img = Frame();
  const fs::path reference = fs::path(VELTRA_SOURCE_DIR) / "tests/engine/render/reference_scene.png";
  // With this variable set, the run writes a new reference and reports itself as skipped, so that
  // regenerating the picture never passes for a successful comparison.
  if (std::getenv("VELTRA_UPDATE_REFERENCE")) {
    ScreenCapture::WriteAllBytes(reference.string(), ScreenCapture::EncodeToPNG(img));
    GTEST_SKIP() << "reference written to " << reference;
  }
  std::ifstream in(reference, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int w = 0, h = 0, n = 0;
  // Four channels are asked for whatever the file holds, so the reference has the same byte layout
  // as img.rgba. A missing file leaves no bytes to decode, and the null result is caught below.
  unsigned char* ref = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  ASSERT_NE(ref, nullptr) << "no reference image at " << reference;
  ASSERT_EQ(w, img.width);
  ASSERT_EQ(h, img.height);
  long total = 0;
  int farOff = 0;
  // Alpha is left out of the comparison; only the three colour channels count.
  for (std::size_t i = 0; i < img.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(static_cast<int>(img.rgba[i + c]) - static_cast<int>(ref[i + c]));
      total += d;
      farOff += d > 40;
    }
  stbi_image_free(ref);
  double mean = static_cast<double>(total) / (img.width * img.height * 3);
  EXPECT_LT(mean, 1.5) << "mean channel difference";
  // The limit is 1152 of the 230400 channels. It catches what the mean hides: 2000 channels that
  // are off by 100 raise the mean by only 0.87 but fail here.
  EXPECT_LT(farOff, img.width * img.height * 3 / 200) << "channels far from the reference";
  // The drawn picture is kept only when a comparison failed, for viewing beside the reference. A
  // missing reference or a size mismatch returns earlier and leaves none.
  if (HasFailure())
    ScreenCapture::WriteAllBytes((fs::temp_directory_path() / "reference_scene.actual.png").string(),
                                 ScreenCapture::EncodeToPNG(img));
}

TEST_F(HeadlessRender, UnlitMaterialsShowTheirExactColourAndLitOnesAreShaded) {
  Shape(PrimitiveType::Cube, {-1, 0.5f, 0}, Color(1, 0, 0), "Unlit");
  Shape(PrimitiveType::Cube, {1, 0.5f, 0}, Color(1, 0, 0));
  CapturedImage img = Frame();
  // The point lies on the cube's top face, which the raised camera sees. Without lighting the
  // colour must arrive unchanged, hence the exact comparison.
  EXPECT_EQ(ScreenPixel(img, {-1, 1, -0.2f}), (std::vector<int>{255, 0, 0}));
  // The front face takes ambient plus the light at about 56 degrees: shaded, not flat.
  std::vector<int> lit = ScreenPixel(img, {1, 0.4f, -0.5f});
  EXPECT_NEAR(lit[0], 244, 6);
  // Lighting scales the material's colour, so a channel that is 0 in the material stays 0.
  EXPECT_EQ(lit[1], 0);
}

TEST_F(HeadlessRender, AMaterialInstanceRecoloursOnlyItsRenderer) {
  Material* shared = Material::Create("Unlit");
  shared->set_color(Color(1, 0, 0));
  GameObject* a = CreatePrimitive(PrimitiveType::Cube);
  GameObject* b = CreatePrimitive(PrimitiveType::Cube);
  a->transform().set_position({-1, 0.5f, 0});
  b->transform().set_position({1, 0.5f, 0});
  a->GetComponent<MeshRenderer>()->set_sharedMaterial(shared);
  b->GetComponent<MeshRenderer>()->set_sharedMaterial(shared);
  // This is the step that separates the two renderers. Until it runs, both point at the same
  // material, and a colour change would show on both cubes.
  Material* own = a->GetComponent<MeshRenderer>()->material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->name(), shared->name() + " (Instance)");
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->material(), own);  // made once
  own->set_color(Color(0, 0, 1));
  CapturedImage img = Frame();
  EXPECT_EQ(ScreenPixel(img, {-1, 1, -0.2f}), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(ScreenPixel(img, {1, 1, -0.2f}), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(shared->color(), Color(1, 0, 0));
}

TEST_F(HeadlessRender, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  GameObject* a = Shape(PrimitiveType::Cube, {-1, 0.5f, 0}, Color(1, 1, 1), "Unlit");
  GameObject* b = Shape(PrimitiveType::Cube, {1, 0.5f, 0}, Color(1, 1, 1), "Unlit");
  a->GetComponent<MeshRenderer>()->set_enabled(false);
  b->SetActive(false);
  CapturedImage img = Frame();
  EXPECT_TRUE(IsBackground(ScreenPixel(img, {-1, 0.5f, 0})));
  EXPECT_TRUE(IsBackground(ScreenPixel(img, {1, 0.5f, 0})));
  a->GetComponent<MeshRenderer>()->set_enabled(true);
  img = Frame();
  EXPECT_FALSE(IsBackground(ScreenPixel(img, {-1, 0.5f, 0})));
}

TEST_F(HeadlessRender, AMirroredObjectStillShowsItsOutside) {
  // Seen from inside, the far face would show, unlit by a light that falls on the near one.
  GameObject* box = Shape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(1, 0, 0));
  // One negative factor reverses the winding on screen, so culling has to be turned round to match
  // or the near faces vanish. The cube is symmetric and its front still faces the same way, so the
  // 244 of an unmirrored lit cube holds here too.
  box->transform().set_localScale({-1, 1, 1});
  CapturedImage img = Frame();
  EXPECT_NEAR(ScreenPixel(img, {0, 0.4f, -0.5f})[0], 244, 6);
}

TEST_F(HeadlessRender, TransparentMaterialsBlendWithWhatIsBehind) {
  // A wide red wall behind the glass, so the sampled pixel blends with red and not with the
  // background.
  Shape(PrimitiveType::Cube, {0, 0.5f, 1}, Color(1, 0, 0), "Unlit")->transform().set_localScale({3, 3, 0.2f});
  GameObject* glass = Shape(PrimitiveType::Quad, {0, 1, -1}, Color(0, 0, 1, 0.5f), "Unlit/Transparent");
  Vector3 away = glass->transform().position() - cam->transform().position();
  glass->transform().LookAt(glass->transform().position() + away);  // its front (-z) toward the camera
  CapturedImage img = Frame();
  std::vector<int> px = ScreenPixel(img, {0, 1, -1});
  // Half of the wall's 255 red remains and half of the glass's 255 blue is added, about 128 each.
  EXPECT_NEAR(px[0], 128, 3);
  EXPECT_NEAR(px[2], 128, 3);
}

TEST_F(HeadlessRender, AnOutlineDrawsAShellAroundTheObjectUntilSwitchedOff) {
  GameObject* box = Shape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(1, 1, 1), "Unlit");
  auto* outline = box->AddComponent<Outline>();
  outline->OutlineColor = Color(0, 1, 0);
  outline->OutlineWidth = 6;
  // Just right of the cube's silhouette on screen.
  Vector3 edge = cam->WorldToScreenPoint({0.5f, 0.5f, -0.5f});
  // Three pixels past the cube's edge falls within an outline of width 6, and on plain background
  // once the outline is off.
  int x = static_cast<int>(edge.x) + 3, y = static_cast<int>(edge.y);
  CapturedImage img = Frame();
  EXPECT_EQ(PixelAt(img, x, y), (std::vector<int>{0, 255, 0}));
  outline->set_enabled(false);
  img = Frame();
  EXPECT_TRUE(IsBackground(PixelAt(img, x, y)));
}

// The line, the particles and the text take turns. Each is removed and the picture checked to be
// empty, so whatever the next part counts can come only from what it added.
TEST_F(HeadlessRender, LinesParticlesAndTextDrawWhereTheyAre) {
  auto* line = Create("Line")->AddComponent<LineRenderer>();
  line->positions = {{-3, 0, 0}, {3, 0, 0}};
  line->startWidth = line->endWidth = 0.3f;
  line->startColor = line->endColor = Color(1, 1, 0);
  CapturedImage img = Frame();
  EXPECT_EQ(ScreenPixel(img, {1, 0, 0}), (std::vector<int>{255, 255, 0}));
  line->positions.resize(1);  // one point draws nothing
  img = Frame();
  EXPECT_EQ(CountNonBackground(img), 0);
  line->set_enabled(false);

  GameObject* fx = Create("Sparks");
  fx->transform().set_position({0, 1, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->emission.burstCount = 40;
  ps->startSpeed = 1;
  ps->startSize = 0.3f;
  // One frame is enough: the system starts by itself and its burst of 40 comes at the start of the
  // cycle.
  img = Frame();
  EXPECT_GT(CountNonBackground(img), 50);
  // A plain Stop would let the living particles fly on, and the next picture would not be empty.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  img = Frame();
  EXPECT_EQ(CountNonBackground(img), 0);

  auto* text = Create("Label")->AddComponent<TextMesh>();
  text->text = "123";
  text->fontSize = 100;
  text->characterSize = 0.1f;
  text->anchor = TextAnchor::MiddleCenter;
  text->color = Color(1, 0, 1);
  img = Frame();
  int magenta = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      auto p = PixelAt(img, x, y);
      // The thresholds take solid letter pixels and leave out edges blended with the dark
      // background; a half-covered pixel has a red of only about 140.
      magenta += p[0] > 200 && p[1] < 40 && p[2] > 200;
    }
  EXPECT_GT(magenta, 30);
  text->text = "";
  img = Frame();
  EXPECT_EQ(CountNonBackground(img), 0);
}

TEST_F(HeadlessRender, ScreenSpaceImagesAreDrawnOnTopWithTheirFill) {
  // The white cube fills the middle of the picture, so white in the unfilled half of the bar
  // proves that nothing was drawn there.
  Shape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(1, 1, 1), "Unlit")->transform().set_localScale({10, 10, 1});
  GameObject* canvasGo = Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  GameObject* bar = Create("Bar", &canvasGo->transform());
  auto* rt = bar->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 40};
  auto* image = bar->AddComponent<Image>();
  image->color = Color(0, 0, 1);
  image->imageType = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  image->SetFillAmount(0.5f);
  CapturedImage img = Frame();
  // The centred bar spans x = 60 to 260 and its filled half ends at 160. The samples at 110 and
  // 210 therefore both lie inside the bar, one on each side of the fill's edge.
  int cx = kWidth / 2, cy = kHeight / 2;
  EXPECT_EQ(PixelAt(img, cx - 50, cy), (std::vector<int>{0, 0, 255}));  // filled left half
  EXPECT_EQ(PixelAt(img, cx + 50, cy), (std::vector<int>{255, 255, 255}));  // the cube shows through
}

TEST_F(HeadlessRender, AMeshMadeAtRunTimeIsDrawnAndABadOneIsReportedOnce) {
  Mesh* mesh = Mesh::Create("Tri");
  mesh->vertices = {{-1, 0, 0}, {0, 2, 0}, {1, 0, 0}};
  mesh->triangles = {0, 1, 2};
  GameObject* go = Create("Tri");
  go->AddComponent<MeshFilter>()->sharedMesh = mesh;
  Material* m = Material::Create("Unlit");
  m->set_color(Color(0, 1, 1));
  go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
  CapturedImage img = Frame();
  EXPECT_EQ(ScreenPixel(img, {0, 0.5f, 0}), (std::vector<int>{0, 255, 255}));
  // Edited in place: the renderer notices.
  mesh->vertices[1] = {0, -2, 0};
  // With the tip pointing down, the old order would face away from the camera. Swapping two
  // indices keeps the triangle facing it, so the empty pixel shows that the shape moved and not
  // that it was culled.
  mesh->triangles = {0, 2, 1};
  img = Frame();
  EXPECT_TRUE(IsBackground(ScreenPixel(img, {0, 0.5f, 0})));
  mesh->triangles = {0, 1, 7};
  // Index 7 is past the three vertices. The log is emptied first so that the count below covers
  // these three frames alone: one line in all, not one per frame.
  log.Clear();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(HeadlessRender, ACameraDrawsOnlyIntoItsViewportRectangle) {
  // The rectangles are fractions of the picture: this camera takes the left half, the second the
  // right. If clearing ignored them, one of the two sampled corners would show the other camera's
  // colour.
  cam->rect = Rect(0, 0, 0.5f, 1);
  GameObject* other = Create("Second");
  auto* second = other->AddComponent<Camera>();
  second->rect = Rect(0.5f, 0, 0.5f, 1);
  second->clearFlags = CameraClearFlags::SolidColor;
  second->backgroundColor = Color(0, 1, 0);
  second->depth = 5;
  CapturedImage img = Frame();
  EXPECT_TRUE(IsBackground(PixelAt(img, 10, 10)));
  EXPECT_EQ(PixelAt(img, kWidth - 10, 10), (std::vector<int>{0, 255, 0}));
}

TEST_F(HeadlessRender, NoGlContextIsMadeUntilThePictureIsTakenAndEachPictureShowsTheGameAsItIsThen) {
  GameObject* cube = Shape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(1, 0, 0), "Unlit");
  StepFrames(5);
  EXPECT_FALSE(Display::hasContext());
  CapturedImage img = Frame();
  EXPECT_TRUE(Display::hasContext());
  EXPECT_EQ(ScreenPixel(img, {0, 0.5f, 0}), (std::vector<int>{255, 0, 0}));
  cube->transform().set_position({0, 0.5f, 40});  // far behind: no stale frame may show it where it was
  StepFrames(2);
  // The capture is called directly after steps that drew nothing, so it has to draw the scene's
  // present state itself. The pixel sampled is where the cube used to be.
  img = ScreenCapture::CaptureScreenshotAsImage();
  EXPECT_TRUE(IsBackground(ScreenPixel(img, {0, 0.5f, 0})));

  // Asked to, a headless display draws every frame from the start.
  Display::Close();
  std::string error;
  DisplaySettings s;
  s.width = kWidth;
  s.height = kHeight;
  s.drawEveryFrame = true;
  ASSERT_TRUE(Display::Open(s, error)) << error;
  EXPECT_TRUE(Display::hasContext());
}

TEST_F(HeadlessRender, FramesRunWithoutDrawingOnceTheDisplayIsClosed) {
  Shape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(1, 1, 1));
  StepFrames(2);
  Display::Close();
  StepFrames(5);
  // Without a display, taking a picture throws instead of returning an empty image.
  EXPECT_THROW(ScreenCapture::CaptureScreenshotAsImage(), CaptureError);
  std::string error;
  DisplaySettings s;
  s.width = 64;
  s.height = 48;
  ASSERT_TRUE(Display::Open(s, error)) << error;
  CapturedImage img = Frame();  // meshes made in the old context are uploaded again
  EXPECT_EQ(img.width, 64);
  // The camera aims at the cube's centre, so the cube covers the middle of the picture, (32, 24),
  // and this pixel just below it.
  EXPECT_FALSE(IsBackground(PixelAt(img, 32, 20)));
}

}  // namespace
}  // namespace engine
