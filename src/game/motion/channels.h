#pragma once
// The properties the motions move, one small channel each: the target type, the value type, and how the
// value is read and written. Alpha channels write only the alpha, so red, green and blue are re-read
// every step and kept.

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_noise.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_mesh.h"

namespace game::motion {

struct LocalPositionChannel {
    using Target = vt::Transform;
    using Value = vt::Vec3;
    static Value Read(const Target& t) { return t.LocalPosition(); }
    static void Write(Target& t, Value v) { t.SetLocalPosition(v); }
};

struct PositionChannel {
    using Target = vt::Transform;
    using Value = vt::Vec3;
    static Value Read(const Target& t) { return t.Position(); }
    static void Write(Target& t, Value v) { t.SetPosition(v); }
};

struct LocalScaleChannel {
    using Target = vt::Transform;
    using Value = vt::Vec3;
    static Value Read(const Target& t) { return t.LocalScale(); }
    static void Write(Target& t, Value v) { t.SetLocalScale(v); }
};

struct LocalAnglesChannel {
    using Target = vt::Transform;
    using Value = vt::Vec3;
    static Value Read(const Target& t) { return t.LocalEulerAngles(); }
    static void Write(Target& t, Value v) { t.SetLocalEulerAngles(v); }
};

struct AnglesChannel {
    using Target = vt::Transform;
    using Value = vt::Vec3;
    static Value Read(const Target& t) { return t.EulerAngles(); }
    static void Write(Target& t, Value v) { t.SetEulerAngles(v); }
};

struct GraphicColorChannel {
    using Target = vt::Graphic;
    using Value = vt::Color;
    static Value Read(const Target& g) { return g.color; }
    static void Write(Target& g, Value v) { g.color = v; }
};

struct GraphicAlphaChannel {
    using Target = vt::Graphic;
    using Value = float;
    static Value Read(const Target& g) { return g.color.a; }
    static void Write(Target& g, Value v) { g.color.a = v; }
};

struct FillChannel {
    using Target = vt::Image;
    using Value = float;
    static Value Read(const Target& i) { return i.fillAmount; }
    static void Write(Target& i, Value v) { i.fillAmount = v; }
};

struct TextMeshAlphaChannel {
    using Target = vt::TextMesh;
    using Value = float;
    static Value Read(const Target& t) { return t.color.a; }
    static void Write(Target& t, Value v) { t.color.a = v; }
};

struct SpriteAlphaChannel {
    using Target = vt::SpriteRenderer;
    using Value = float;
    static Value Read(const Target& s) { return s.color.a; }
    static void Write(Target& s, Value v) { s.color.a = v; }
};

struct NoiseGainChannel {
    using Target = vt::CameraNoise;
    using Value = float;
    static Value Read(const Target& n) { return n.amplitudeGain; }
    static void Write(Target& n, Value v) { n.amplitudeGain = v; }
};

struct FieldOfViewChannel {
    using Target = vt::Camera;
    using Value = float;
    static Value Read(const Target& c) { return c.fieldOfView; }
    static void Write(Target& c, Value v) { c.fieldOfView = v; }
};

struct OrthographicSizeChannel {
    using Target = vt::Camera;
    using Value = float;
    static Value Read(const Target& c) { return c.orthographicSize; }
    static void Write(Target& c, Value v) { c.orthographicSize = v; }
};

struct AnimatorSpeedChannel {
    using Target = vt::Animator;
    using Value = float;
    static Value Read(const Target& a) { return a.speed; }
    static void Write(Target& a, Value v) { a.speed = v; }
};

struct BlendShapeChannel {
    using Target = vt::SkinnedMeshRenderer;
    using Value = float;
    static Value Read(const Target& m) { return m.GetBlendShapeWeight(0); }
    static void Write(Target& m, Value v) { m.SetBlendShapeWeight(0, v); }
};

// The colour the renderer shows, set on the renderer and never on the shared material, so one object's
// change stays its own. It starts from what is shown (the material's colour times the tint), and is
// written as it is, since a tint could never turn a red material blue; the glow follows the colour.
struct RendererColorChannel {
    using Target = vt::MeshRenderer;
    using Value = vt::Color;
    static Value Read(const Target& r) { return r.FinalColor(); }
    static void Write(Target& r, Value v) {
        r.colorOverride = v;
        r.emissionColor = v;
    }
};

}  // namespace game::motion
