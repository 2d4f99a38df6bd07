/*
 * Turns shader names and named values into the colours that drawing reads. The shaders are built
 * together on first use and live until the program ends, so plain pointers to them can be handed
 * out and cached. A material stores just the shader's name and resolves it when asked. Materials
 * made in code sit in one owning list until a world reset empties it and restores the shared
 * default material.
 */
#include "engine/render/material.h"

#include "engine/content/json.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_ASSET(Material)

void FieldCodec<NamedColors>::Read(const Json& j, NamedColors& v, LoadContext& ctx) {
  if (!j.is_object()) detail::ThrowKind("an object of colours", j);
  // Content replaces the map instead of merging into it; a bad entry throws midway and leaves the
  // ones read before it.
  v.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    Color c;
    try {
      FieldCodec<Color>::Read(*it, c, ctx);
    } catch (const ContentError& e) {
      // The key is put in front so that the message tells which colour of the object was wrong.
      throw ContentError("'" + it.key() + "': " + e.what());
    }
    v[it.key()] = c;
  }
}

void FieldCodec<NamedFloats>::Read(const Json& j, NamedFloats& v, LoadContext& ctx) {
  if (!j.is_object()) detail::ThrowKind("an object of numbers", j);
  v.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it->is_number()) throw ContentError("'" + it.key() + "': expected a number");
    v[it.key()] = it->get<float>();
  }
}

namespace {

struct ShaderSet {
  std::vector<std::unique_ptr<Shader>> shaders;
  ShaderSet() {
    using L = Shader::Lighting;
    const std::set<std::string> lit = {"_Color", "_EmissionColor", "_MainTex", "_Glossiness", "_Metallic"};
    const std::set<std::string> urpLit = {"_BaseColor", "_EmissionColor", "_BaseMap", "_Smoothness", "_Metallic"};
    const std::set<std::string> unlit = {"_Color", "_MainTex"};
    const std::set<std::string> urpUnlit = {"_BaseColor", "_BaseMap"};
    // This entry must stay first, because Shader::Default takes the front of the list.
    Add("Standard", L::Lit, false, "_Color", lit);
    Add("Lit", L::Lit, false, "_Color", lit);
    Add("Universal Render Pipeline/Lit", L::Lit, false, "_BaseColor", urpLit);
    Add("Unlit", L::Unlit, false, "_Color", unlit);
    Add("Unlit/Color", L::Unlit, false, "_Color", unlit);
    Add("Universal Render Pipeline/Unlit", L::Unlit, false, "_BaseColor", urpUnlit);
    Add("Transparent", L::Lit, true, "_Color", lit);
    Add("Transparent/Diffuse", L::Lit, true, "_Color", lit);
    Add("Unlit/Transparent", L::Unlit, true, "_Color", unlit);
  }
  void Add(const char* name, Shader::Lighting l, bool transparent, const char* main, std::set<std::string> declared) {
    shaders.push_back(std::make_unique<Shader>(name, l, transparent, main, std::move(declared)));
  }
};

// Building inside a function lets static initialisers elsewhere ask for shaders without depending
// on initialisation order.
ShaderSet& Shaders() {
  static ShaderSet s;
  return s;
}

std::vector<std::unique_ptr<Material>>& MadeMaterials() {
  static std::vector<std::unique_ptr<Material>> made;
  return made;
}

const bool resetRegistered = [] {
  World::AddResetHandler([] {
    // This destroys the materials, so pointers from Create and Instantiate must not be used after
    // a reset.
    MadeMaterials().clear();
    // Code may have recoloured the shared default material through a renderer; start clean.
    Material* def = Material::DefaultMaterial();
    def->shader = Shader::Default()->name();
    def->colors.clear();
    def->floats.clear();
  });
  return true;
}();

// The list may move its unique_ptrs as it grows, but the materials stay put, so the returned
// pointer holds.
Material* Keep(std::unique_ptr<Material> m) {
  MadeMaterials().push_back(std::move(m));
  return MadeMaterials().back().get();
}

}  // namespace

Shader::Shader(std::string name, Lighting lighting, bool transparent, std::string mainColor,
               std::set<std::string> declared)
    : lighting_(lighting), transparent_(transparent), mainColor_(std::move(mainColor)), declared_(std::move(declared)) {
  set_name(std::move(name));
}

Shader* Shader::Find(const std::string& name) {
  for (auto& s : Shaders().shaders)
    if (s->name() == name) return s.get();
  return nullptr;
}

Shader* Shader::Default() { return Shaders().shaders.front().get(); }

std::vector<std::string> Shader::Names() {
  std::vector<std::string> out;
  for (auto& s : Shaders().shaders) out.push_back(s->name());
  return out;
}

Material::Material(const Shader* s) : shader(s ? s->name() : Shader::Default()->name()) {}

// An unknown shader name is stored as given; GetShader falls back to the default when it is
// resolved.
Material* Material::Create(const std::string& shaderName, const std::string& name) {
  auto m = std::make_unique<Material>();
  m->shader = shaderName;
  m->set_name(name);
  return Keep(std::move(m));
}

Material* Material::Create(const Shader* s, const std::string& name) {
  auto m = std::make_unique<Material>(s);
  m->set_name(name);
  return Keep(std::move(m));
}

// Properties are copied by value, so recolouring the instance leaves the original alone.
// Instancing "Red (Instance)" appends the suffix a second time.
Material* Material::Instantiate(const Material& original) {
  auto m = std::make_unique<Material>();
  m->CopyPropertiesFromMaterial(original);
  m->set_name(original.name() + " (Instance)");
  return Keep(std::move(m));
}

Material* Material::DefaultMaterial() {
  static Material def;
  if (def.name().empty()) def.set_name("Default-Material");
  return &def;
}

// The shader field is public and can change without SetShader, so the cached pointer counts only
// while the name it came from still matches. An unknown name caches the default shader, which
// saves repeating the search.
Shader* Material::GetShader() const {
  if (!resolved_ || resolvedName_ != shader) {
    resolved_ = Shader::Find(shader);
    if (!resolved_) resolved_ = Shader::Default();
    resolvedName_ = shader;
  }
  return resolved_;
}

void Material::SetShader(const Shader* s) { shader = s ? s->name() : Shader::Default()->name(); }

// Reading, writing and drawing the main colour all go through this choice, so they agree on one
// entry. A "Standard" material holding just "_BaseColor" lacks "_Color", so "_BaseColor" is used;
// with neither held, the shader's own property is named.
std::string Material::MainColorName() const {
  const std::string& main = GetShader()->mainColorProperty();
  if (colors.count(main)) return main;
  for (const char* alias : {"_Color", "_BaseColor"})
    if (colors.count(alias)) return alias;
  return main;
}

Color Material::color() const { return GetColor(MainColorName()); }
void Material::set_color(Color c) { colors[MainColorName()] = c; }

bool Material::HasProperty(const std::string& property) const {
  return colors.count(property) || floats.count(property) || GetShader()->Declares(property);
}

Color Material::GetColor(const std::string& property) const {
  if (auto it = colors.find(property); it != colors.end()) return it->second;
  // With no colours held under "Standard", "_Color" reads white while "_EmissionColor" reads all
  // zeros.
  if (property == MainColorName()) return Color::white();
  return Color(0, 0, 0, 0);
}

void Material::SetColor(const std::string& property, Color c) { colors[property] = c; }

float Material::GetFloat(const std::string& property) const {
  auto it = floats.find(property);
  // Zero also comes back for a float that the shader declares but the material does not hold, so
  // HasProperty can be true here.
  return it == floats.end() ? 0.f : it->second;
}

void Material::SetFloat(const std::string& property, float v) { floats[property] = v; }

// The name is left alone, and so is the cached shader, since GetShader notices the changed shader
// name by itself.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  shader = other.shader;
  colors = other.colors;
  floats = other.floats;
  keywords_ = other.keywords_;
}

Color Material::DrawColor() const {
  auto it = colors.find(MainColorName());
  return it == colors.end() ? Color::white() : it->second;
}

// Absent emission is black, which adds no light, unlike the main colour, where white leaves the
// shading unchanged.
Color Material::DrawEmission() const {
  auto it = colors.find("_EmissionColor");
  return it == colors.end() ? Color(0, 0, 0, 0) : it->second;
}

}  // namespace engine
