#include "engine/physics/contacts.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
// The same call may fail every frame; say it once (with its count at the end).
RepeatedLog repeatedErrors(LogLevel::Error);
}  // namespace


const ContactPoint& Collision::GetContact(int index) const {
  static const ContactPoint none;
  if (index < 0 || index >= contactCount()) {
    repeatedErrors.Write("Collision.GetContact: index " + std::to_string(index) + " outside the " +
               std::to_string(contactCount()) + " contact(s)");
    return none;
  }
  return contacts[static_cast<std::size_t>(index)];
}

}  // namespace engine
