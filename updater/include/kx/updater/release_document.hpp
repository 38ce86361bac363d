// Deciding from the service's release document whether it offers a newer, installable release.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "kx/updater/update_slots.hpp"

namespace kx {

// The asset's "browser_download_url" string; empty when the value is not an object or the
// member is missing or not a string.
std::string asset_download_url(const nlohmann::json& asset);

// The asset's "digest" string with one leading "sha256:" (exactly these letters) removed,
// trimmed and ASCII lower-cased; empty when there is no such string.
std::string asset_digest(const nlohmann::json& asset);

// The one element of the assets array that is an object whose "name" ends in ".sha256"; none
// when there is no such element or more than one.
const nlohmann::json* find_sha256_asset(const nlohmann::json& assets);

// The release the document describes when it is one the program offers: an object that is not
// a prerelease, whose tag (leading v/V letters removed) is newer than current_version, with
// exactly one ".zip" asset from an allowed host and a digest that can be checked (on the asset,
// or an allowed ".sha256" asset beside it with no malformed digest on the archive). Nothing
// otherwise.
std::optional<UpdateInfo> evaluate_release(const nlohmann::json& release,
                                           std::string_view current_version);

}  // namespace kx
