#pragma once

#include <optional>
#include <span>
#include <string_view>

// Resources linked into the program as data, for platforms without a
// resource section of their own. The build generates the table for each
// program from the files it embeds (cmake/EmbedResources.cmake).
struct TLinkedResource {
  std::string_view Name;
  std::string_view Data;
};

std::span<const TLinkedResource> LinkedResources();

std::optional<std::string_view> FindLinkedResource(std::string_view name);
