// Shaders and materials.
//
// A shader is one of a small built-in set, found by name:
//   "Standard", "Lit" and "Universal Render Pipeline/Lit"   lit, opaque (main colour "_Color"; the URP name uses
//                                                           "_BaseColor"); declares "_EmissionColor"
//   "Unlit", "Unlit/Color", "Universal Render Pipeline/Unlit"  unlit, opaque
//   "Transparent", "Transparent/Diffuse"                   lit, alpha-blended, drawn after opaque objects
//   "Unlit/Transparent"                                    unlit, alpha-blended
// Shader::Find answers null for any other name. Drawing uses the main colour (the shader's main property, else
// whichever of "_Color" / "_BaseColor" the material holds), plus "_EmissionColor" on lit shaders.
//
// A material is an asset (JSON in content) or made in code: a shader name plus named colours and floats:
//   {"type": "Material", "shader": "Standard", "colors": {"_Color": [1, 0, 0, 1], "_EmissionColor": "#000000"},
//    "floats": {"_Glossiness": 0.5}}
// A property exists when the material holds a value for it or its shader declares it (HasProperty). Reading an
// absent colour answers black (0, 0, 0, 0), as an unset property reads; the main colour defaults to white.
#pragma once

#include <boost/describe.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/registry.h"
#include "engine/core/math.h"

namespace engine {

/// Named colour properties of a material (a JSON object of colours in content).
struct NamedColors : std::map<std::string, Color> {};
/// Named float properties of a material (a JSON object of numbers in content).
struct NamedFloats : std::map<std::string, float> {};

template <> struct FieldCodec<NamedColors> { static void Read(const Json& j, NamedColors& v, LoadContext& ctx); };
template <> struct FieldCodec<NamedFloats> { static void Read(const Json& j, NamedFloats& v, LoadContext& ctx); };

class Shader final : public Object {
 public:
  enum class Lighting { Lit, Unlit };

  /// A built-in shader by name, or null.
  static Shader* Find(const std::string& name);
  /// The shader materials get when theirs is unknown ("Standard").
  static Shader* Default();
  /// Every built-in shader name.
  static std::vector<std::string> Names();

  Lighting lighting() const { return lighting_; }
  bool transparent() const { return transparent_; }
  /// Property read as the main colour ("_Color" or "_BaseColor").
  const std::string& mainColorProperty() const { return mainColor_; }
  /// Whether the shader itself declares this property.
  bool Declares(const std::string& property) const { return declared_.count(property) > 0; }

  std::string TypeName() const override { return "Shader"; }

  Shader(std::string name, Lighting lighting, bool transparent, std::string mainColor,
         std::set<std::string> declared);

 private:
  Lighting lighting_;
  bool transparent_;
  std::string mainColor_;
  std::set<std::string> declared_;
};

class Material : public Asset {
 public:
  /// @name Serialized fields
  ///@{
  std::string shader = "Standard";  ///< shader name (see Shader::Find)
  NamedColors colors;
  NamedFloats floats;
  ///@}

  Material() = default;
  /// A material of this shader (null: the default shader).
  explicit Material(const Shader* shader);

  /// A material made in code, owned by the render module for the process (released by the world reset of tests).
  static Material* Create(const std::string& shaderName = "Standard", const std::string& name = "New Material");
  static Material* Create(const Shader* shader, const std::string& name = "New Material");
  /// A copy owned by the render module: same shader and properties, named "<name> (Instance)".
  static Material* Instantiate(const Material& original);
  /// The white lit material drawn where a renderer has none.
  static Material* DefaultMaterial();

  /// The shader by name; the default shader when the name is unknown.
  Shader* GetShader() const;
  void SetShader(const Shader* s);

  /// @name The main colour (the shader's main property)
  ///@{
  Color color() const;
  void set_color(Color c);
  ///@}

  /// @name Properties by name
  ///@{
  bool HasProperty(const std::string& property) const;
  bool HasColor(const std::string& property) const { return colors.count(property) > 0; }
  /// The colour value; black (0, 0, 0, 0) when the material holds none (white for the main colour).
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color c);
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float v);
  /// Copies every property and the shader of another material.
  void CopyPropertiesFromMaterial(const Material& other);
  ///@}

  /// @name Shader keywords (stored; emission is always drawn)
  ///@{
  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  ///@}

  /// The colour actually drawn: main property, else "_Color" or "_BaseColor" held, else white.
  Color DrawColor() const;
  /// Emission drawn on lit shaders ("_EmissionColor", black when absent).
  Color DrawEmission() const;

  std::string TypeName() const override { return "Material"; }

  BOOST_DESCRIBE_CLASS(Material, (Asset), (shader, colors, floats), (), ())

 private:
  /// The property name that color() reads and writes.
  std::string MainColorName() const;

  std::set<std::string> keywords_;
  mutable std::string resolvedName_;
  mutable Shader* resolved_ = nullptr;
};

}  // namespace engine
