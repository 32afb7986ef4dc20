/*
 * Looks up a linked resource by exact name; the first match wins.
 */
#include "toolkit/LinkedResources.h"

std::optional<std::string_view> FindLinkedResource(std::string_view name) {
  for (const TLinkedResource& resource : LinkedResources()) {
    if (resource.Name == name) return resource.Data;
  }
  return std::nullopt;
}
