// Meshes, materials, renderers and their content form, without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/assets.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_file.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/font.h"
#include "engine/testing/scene_fixture.h"
#include "engine/tween/ease.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using MeshAndMaterial = testing::SceneFixture;

// The six made-in shapes are checked for size, validity and winding. An ASSERT failure on one
// shape returns from the whole test, so the shapes after it in the table are then not checked.
TEST_F(MeshAndMaterial, PrimitivesHaveTheirSizesAndFaceOutward) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  };
  const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
                        {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    Mesh* m = Mesh::GetPrimitive(c.type);
    ASSERT_NE(m, nullptr);
    // GetPrimitive gives callers the same shared mesh (later tests compare it by pointer), so an
    // edit through one user would show in the others; the read-only mark goes with that sharing.
    EXPECT_TRUE(m->readOnly());
    std::string error;
    EXPECT_TRUE(m->Validate(error)) << error;
    Vector3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    // Clockwise seen from the front: each face normal by the winding agrees with the vertex normals and, for the
    // closed shapes, points away from the centre.
    int wrong = 0;
    for (std::size_t i = 0; i < m->triangles.size(); i += 3) {
      Vector3 a = m->vertices[m->triangles[i]], b = m->vertices[m->triangles[i + 1]],
              d = m->vertices[m->triangles[i + 2]];
      // The cross product of the two edges points to the side from which the corners run
      // clockwise. For (0,0,0), (0,1,0), (1,1,0) it is (0,1,0) x (1,1,0) = (0,0,-1), a face
      // looking toward -z.
      Vector3 face = Vector3::Cross(b - a, d - a);
      Vector3 centroid = (a + b + d) / 3;
      // For a closed shape around the origin the triangle's centroid itself serves as the outward
      // direction. The plane and quad are flat, so a centroid would lie in the surface and its dot
      // product with the face normal would be about 0; they need a fixed direction instead.
      Vector3 outward = c.type == PrimitiveType::Plane  ? Vector3::up()
                        : c.type == PrimitiveType::Quad ? Vector3::back()
                                                        : centroid;
      // Using <= 0 also counts a triangle without area, because its cross product is the zero
      // vector. One bad triangle can add 2 to the count, once here and once for the vertex normal.
      wrong += Vector3::Dot(face, outward) <= 0;
      wrong += Vector3::Dot(face, m->normals[m->triangles[i]]) <= 0;
    }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::None), nullptr);
}

TEST_F(MeshAndMaterial, RecalculatedNormalsAndValidationOfMadeMeshes) {
  Mesh* m = Mesh::Create("Quad");
  // The corners run clockwise seen from -z, so the recalculated normal has to be (0,0,-1). Listing
  // them the other way round would flip it.
  m->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  m->triangles = {0, 1, 2, 0, 2, 3};
  m->RecalculateNormals();
  ASSERT_EQ(m->normals.size(), 4u);
  EXPECT_EQ(m->normals[0], Vector3(0, 0, -1));
  std::string error;
  EXPECT_TRUE(m->Validate(error));
  // The second argument is the sub-mesh index. Filling index 1 grows the mesh from one sub-mesh to
  // two and leaves the quad's own triangles in place; corner 9 then points past the four vertices,
  // and the message has to name it.
  m->SetTriangles({0, 1, 9}, 1);
  EXPECT_EQ(m->subMeshCount(), 2);
  EXPECT_FALSE(m->Validate(error));
  EXPECT_NE(error.find("9"), std::string::npos);
  m->uv = {{0, 0}};
  // Shrinking to one sub-mesh drops the triangle with index 9, so the fault left to report is the
  // uv list with one entry for four vertices.
  m->set_subMeshCount(1);
  EXPECT_FALSE(m->Validate(error));
  EXPECT_NE(error.find("uvs"), std::string::npos);
  // The vertex is written straight into the public list, with no call that tells the mesh about
  // it. The hash must therefore follow the present contents and not a value kept from an earlier
  // request.
  std::uint64_t before = m->ContentHash();
  m->vertices[0].x = 0.5f;
  EXPECT_NE(m->ContentHash(), before);
}

TEST_F(MeshAndMaterial, ShadersAreFoundByNameAndTheStandardLitOneIsAmongThem) {
  for (const char* name : {"Standard", "Universal Render Pipeline/Lit", "Unlit", "Transparent"})
    EXPECT_NE(Shader::Find(name), nullptr) << name;
  // An unknown name gives null here, while a material with an unknown shader name falls back to
  // the default shader. Callers of Find have to handle the null themselves.
  EXPECT_EQ(Shader::Find("No Such Shader"), nullptr);
  EXPECT_EQ(Shader::Find("Universal Render Pipeline/Lit")->lighting(), Shader::Lighting::Lit);
  EXPECT_TRUE(Shader::Find("Transparent")->transparent());
  EXPECT_FALSE(Shader::Find("Standard")->transparent());
}

TEST_F(MeshAndMaterial, MaterialColoursByPropertyName) {
  Material* m = Material::Create("Universal Render Pipeline/Lit");
  EXPECT_EQ(m->color(), Color::white());
  EXPECT_TRUE(m->HasProperty("_BaseColor"));
  EXPECT_TRUE(m->HasProperty("_EmissionColor"));
  // HasProperty is true for a colour the shader declares and also for one set on the material.
  // "_ShallowColor" is unknown to the Lit shader, so it is absent here and present after SetColor
  // below.
  EXPECT_FALSE(m->HasProperty("_ShallowColor"));
  m->set_color(Color(1, 0, 0));
  EXPECT_EQ(m->GetColor("_BaseColor"), Color(1, 0, 0));
  m->SetColor("_ShallowColor", Color(0, 1, 0, 0.5f));
  EXPECT_TRUE(m->HasProperty("_ShallowColor"));
  EXPECT_EQ(m->GetColor("_ShallowColor"), Color(0, 1, 0, 0.5f));
  // Reading a colour that was never set is no error: it gives transparent black, (0,0,0,0), not
  // the white of a new material's main colour.
  EXPECT_EQ(m->GetColor("_Missing"), Color(0, 0, 0, 0));

  // A Standard material whose content only gave "_BaseColor" still reads and draws that colour.
  Material* s = Material::Create("Standard");
  s->SetColor("_BaseColor", Color(0, 0, 1));
  EXPECT_EQ(s->color(), Color(0, 0, 1));
  EXPECT_EQ(s->DrawColor(), Color(0, 0, 1));
  EXPECT_FALSE(Material::Create("Unlit")->HasProperty("_EmissionColor"));

  // The copy owns its colours: turning it cyan leaves the source red. It also takes over colours
  // outside the shader's own properties, such as "_ShallowColor".
  Material* copy = Material::Instantiate(*m);
  copy->set_color(Color(0, 1, 1));
  EXPECT_EQ(m->color(), Color(1, 0, 0));
  EXPECT_EQ(copy->GetColor("_ShallowColor"), Color(0, 1, 0, 0.5f));
  // An unknown shader name draws with the default shader.
  copy->shader = "Nope";
  EXPECT_EQ(copy->GetShader(), Shader::Default());
}

// Adds a folder of content files to the scene fixture. SetUp makes it after the base has reset the
// scene, tests fill it through Write, and TearDown deletes it before the base cleans up.
class RenderContent : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The running test's name is part of the path, so two tests of this fixture do not write into
    // the same folder, even when they run in separate processes.
    dir = fs::temp_directory_path() /
          ("veltra_render_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A folder left by an interrupted run is no error here; Write then overwrites files of the
    // same name.
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    SceneFixture::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is therefore complete before the caller gets its path and loads it.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(RenderContent, AMaterialFileGivesShaderColoursAndFloats) {
  // Colours come in two forms. An array of three numbers gets alpha 1, so [1, 0, 0] reads as
  // (1,0,0,1). In the hex form the last pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  std::string path = Write("red.json", R"({"type": "Material", "shader": "Universal Render Pipeline/Lit",
    "colors": {"_BaseColor": [1, 0, 0], "_EmissionColor": "#00FF0080"}, "floats": {"_Smoothness": 0.25}})");
  auto* m = AssetDatabase::Load<Material>(path);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
  Color e = m->GetColor("_EmissionColor");
  EXPECT_FLOAT_EQ(e.g, 1);
  EXPECT_NEAR(e.a, 128 / 255.f, 1e-3f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Smoothness"), 0.25f);

  // "blue" is neither an array nor a hex colour. One bad value refuses the whole material, so the
  // caller gets null instead of a half-filled asset.
  std::string bad = Write("bad.json", R"({"type": "Material", "colors": {"_Color": "blue"}})");
  EXPECT_EQ(AssetDatabase::Load<Material>(bad), nullptr);
  EXPECT_TRUE(log.Contains("_Color")) << "the error names the property";
}

TEST_F(RenderContent, SceneObjectsGetPrimitivesMaterialsCamerasAndLines) {
  // The scene names this file as plain "blue.json", which is looked up in the content root and not
  // by a full path; it has to exist before the scene is loaded.
  Write("blue.json", R"({"type": "Material", "shader": "Unlit", "colors": {"_Color": [0, 0, 1]}})");
  std::string scene = Write("scene.json", R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 40, "rect": [0, 0, 1, 0.5], "clearFlags": "SolidColor"}]},
    {"name": "Box", "components": [{"type": "MeshFilter", "primitive": "Cube"},
      {"type": "MeshRenderer", "sharedMaterials": ["blue.json"]}]},
    {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]],
      "startWidth": 0.2}]},
    {"name": "Label", "components": [{"type": "TextMesh", "text": "Hi", "anchor": "MiddleCenter"}]}]})");
  std::string error;
  // What a scene names lies in the content folder.
  const std::string contentRoot = AssetDatabase::contentRoot();
  AssetDatabase::set_contentRoot(dir.string());
  const bool loaded = LoadSceneFile(scene, error);
  // The root is put back before the ASSERT on the result. A failing ASSERT returns at once and
  // would otherwise leave later tests with a root in a folder that TearDown has deleted.
  AssetDatabase::set_contentRoot(contentRoot);
  ASSERT_TRUE(loaded) << error;
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_EQ(cam->rect, Rect(0, 0, 1, 0.5f));
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  // The scene holds a single MeshRenderer, so a search by type can only find the box. A second one
  // in the scene text would make this lookup ambiguous.
  auto* box = FindObjectOfType<MeshRenderer>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->mesh(), Mesh::GetPrimitive(PrimitiveType::Cube));
  EXPECT_EQ(box->sharedMaterial()->color(), Color(0, 0, 1));
  auto* rope = FindObjectOfType<LineRenderer>();
  ASSERT_EQ(rope->positionCount(), 2);
  EXPECT_EQ(rope->GetPosition(1), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(rope->startWidth, 0.2f);
  EXPECT_EQ(FindObjectOfType<TextMesh>()->anchor, TextAnchor::MiddleCenter);

  // A copy keeps the shared material; its own instance leaves the original's alone.
  GameObject* copy = Instantiate(box->gameObject());
  auto* copyRenderer = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(copyRenderer->sharedMaterial(), box->sharedMaterial());
  // material() gives the copy's renderer its own instance on this first request, so the yellow
  // goes there. Writing through sharedMaterial() instead would recolour both boxes.
  copyRenderer->material()->set_color(Color(1, 1, 0));
  EXPECT_EQ(box->sharedMaterial()->color(), Color(0, 0, 1));
}

TEST_F(MeshAndMaterial, CreatedPrimitivesCarryAMeshAMaterialAndAMatchingCollider) {
  GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
  EXPECT_EQ(sphere->name(), "Sphere");
  EXPECT_EQ(sphere->GetComponent<MeshFilter>()->mesh(), Mesh::GetPrimitive(PrimitiveType::Sphere));
  // The default material is one shared object, compared by pointer. Changing its colour directly
  // would change other objects that show it.
  EXPECT_EQ(sphere->GetComponent<MeshRenderer>()->sharedMaterial(), Material::DefaultMaterial());
  EXPECT_NE(sphere->GetComponent<SphereCollider>(), nullptr);
  EXPECT_NE(CreatePrimitive(PrimitiveType::Cube)->GetComponent<BoxCollider>(), nullptr);
  EXPECT_NE(CreatePrimitive(PrimitiveType::Capsule)->GetComponent<CapsuleCollider>(), nullptr);
  EXPECT_NE(CreatePrimitive(PrimitiveType::Plane)->GetComponent<MeshCollider>(), nullptr);
  // Bounds follow the transform.
  sphere->transform().set_position({1, 2, 3});
  sphere->transform().set_localScale({2, 2, 2});
  // The unit sphere is 1 across, so a scale of 2 makes the world box 2 high, centred on the
  // position (1,2,3).
  Bounds b = sphere->GetComponent<MeshRenderer>()->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.size().y, 2, 1e-3f);
}

TEST_F(MeshAndMaterial, RendererMaterialsAreCopiedOncePerRendererAndSlot) {
  Material* a = Material::Create("Standard", "A");
  Material* b = Material::Create("Standard", "B");
  auto* r = Create("Two")->AddComponent<MeshRenderer>();
  r->sharedMaterials = {a, b};
  // materials() swaps the shared entries for copies and returns those, with " (Instance)" added to
  // the name. A second call must return the same pointers; copying again would lose changes made
  // to the first copies.
  std::vector<Material*> own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[1]->name(), "B (Instance)");
  EXPECT_EQ(r->materials(), own);
  EXPECT_EQ(r->sharedMaterial(), own[0]);  // the copy is what the renderer shows now
  // A material assigned afterwards is copied again on the next request.
  r->set_material(a);
  EXPECT_NE(r->material(), a);
  // Without any material the renderer shows, and copies, the default one.
  auto* bare = Create("Bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  // With an empty material list sharedMaterial() is null, yet drawing still gets one entry, the
  // default material. Code that wants to know what is shown has to ask DrawMaterials.
  EXPECT_EQ(bare->DrawMaterials(), std::vector<Material*>{Material::DefaultMaterial()});
  // The request copies the default material into this renderer before the colour is set. Without
  // that copy the red would land in the shared default.
  bare->material()->set_color(Color(1, 0, 0));
  EXPECT_EQ(Material::DefaultMaterial()->color(), Color::white());
}

TEST_F(MeshAndMaterial, MaterialColourTweensMoveTheNamedProperty) {
  Material* m = Material::Create("Standard");
  // Emission may lie above 1. It falls from 2 to 0 in one second, so half a second gives 1; a
  // colour clamped to 0..1 on the way in would show 0.5 instead.
  m->SetColor("_EmissionColor", Color(2, 2, 2, 2));
  Tweens::MaterialColor(*m, "_EmissionColor", Color(0, 0, 0, 0), 1).SetEase(Ease::Linear);
  // Without a property name the tween moves the main colour. From white to red, green goes from 1
  // to 0 and stands at 0.5 halfway, while red stays 1.
  Tweens::MaterialColor(*m, Color(1, 0, 0), 1).SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_NEAR(m->GetColor("_EmissionColor").r, 1, 0.05f);
  EXPECT_NEAR(m->color().g, 0.5f, 0.05f);
  // Both tweens have the material as their target, so one call ends the two of them. The main
  // colour stays where it stood, and the fade below starts from there and moves alpha alone.
  EXPECT_EQ(Tweens::Kill(m), 2);
  Tweens::MaterialFade(*m, 0, 1);
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(m->color().a, 0);
  EXPECT_NEAR(m->color().r, 1, 0.05f);
}

TEST_F(MeshAndMaterial, LinePointsCanBeSetOnlyInsideTheList) {
  auto* line = Create("Line")->AddComponent<LineRenderer>();
  line->set_positionCount(2);
  line->SetPosition(1, {0, 1, 0});
  EXPECT_EQ(line->GetPosition(1), Vector3(0, 1, 0));
  // With two points the valid indexes are 0 and 1. Writing to 2 is logged and dropped; it does not
  // lengthen the list, which is the job of set_positionCount.
  line->SetPosition(2, {5, 5, 5});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_TRUE(log.Contains("out of bounds"));
  // Points now count as local to the object, so point 1 at (0,1,0) under an object at (10,0,0)
  // comes out at (10,1,0).
  line->useWorldSpace = false;
  line->transform().set_position({10, 0, 0});
  EXPECT_EQ(line->WorldPositions()[1], Vector3(10, 1, 0));
}

TEST(FontLayout, LinesAlignAndMissingCharactersOnlyAdvance) {
  ASSERT_TRUE(Font::Available());
  float one = Font::LineWidth("W", 10);
  EXPECT_GT(one, 5);
  // Widths simply add up and grow in step with the font size: two letters at size 10 are as wide
  // as one at size 20.
  EXPECT_NEAR(Font::LineWidth("WW", 10), 2 * one, 1e-3f);
  EXPECT_NEAR(Font::LineWidth("W", 20), 2 * one, 1e-3f);
  TextLayout l = Font::Layout("WW\nW", 10, 2);
  // The line break yields no glyph, so "WW\nW" gives three: 0 and 1 on the first line, 2 on the
  // second.
  ASSERT_EQ(l.glyphs.size(), 3u);
  EXPECT_NEAR(l.width, 2 * one, 1e-3f);
  EXPECT_NEAR(l.height, Font::LineHeight(10) + 10 * 1.164f, 0.2f);
  // Right-aligned: the second line's glyph ends where the first line ends.
  EXPECT_NEAR(l.glyphs[2].x1, l.glyphs[1].x1, 1e-3f);
  // y grows upward, with y0 the bottom and y1 the top of a glyph. The top of the second line has
  // to lie below the bottom of the first.
  EXPECT_LT(l.glyphs[2].y1, l.glyphs[0].y0);
  // The bytes are UTF-8 with one, two and three bytes per character. C3 A9 gives (3 << 6) + 0x29 =
  // 0xE9, and E3 81 82 gives 0x3042.
  EXPECT_EQ(Font::Decode("a\xC3\xA9\xE3\x81\x82"), (std::vector<char32_t>{U'a', U'\u00E9', U'\u3042'}));
  // The byte FF cannot occur in UTF-8, so it becomes the replacement character and decoding goes
  // on with the next byte. The literal is split because "b" is a hex digit and would otherwise be
  // read as part of the escape.
  EXPECT_EQ(Font::Decode("\xFF" "b"), (std::vector<char32_t>{0xFFFD, U'b'}));
  // Japanese is not in the font: it advances and draws nothing.
  EXPECT_TRUE(Font::Layout("\xE3\x81\x82", 10, 0).glyphs.empty());
}

}  // namespace
}  // namespace engine
