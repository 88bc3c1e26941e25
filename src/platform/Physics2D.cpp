// Placeholder until the physics lands.
#include "platform/Physics2D.h"

namespace eng {
struct Physics2D::Impl {};
Physics2D::Physics2D(Engine& engine) : impl_(new Impl), engine_(engine) {}
Physics2D::~Physics2D() {
    delete impl_;
}
void Physics2D::Step() {}
void Physics2D::Register(Collider2D*) {}
void Physics2D::Unregister(Collider2D*) {}
void Collider2D::OnEnable() {}
void Collider2D::OnDisable() {}
}  // namespace eng
