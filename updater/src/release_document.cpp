/*
 * Reads a release document from the release check and decides whether it offers an update. It must
 * not be a prerelease, and its tag must be newer than the running version. It needs exactly one
 * ZIP asset on an allowed host and a way to verify it: a readable digest on that asset, or a
 * single ".sha256" asset on an allowed host. Members are looked up by type, so a missing or
 * mistyped member counts as absent instead of throwing.
 */
#include "kx/updater/release_document.hpp"

#include "kx/text.hpp"
#include "kx/updater/sha256_text.hpp"
#include "kx/updater/update_url.hpp"
#include "kx/updater/version_compare.hpp"

namespace kx {

namespace {

// The member's string, or nothing when the value is not an object or the member not a string.
const std::string* string_member(const nlohmann::json& value, const char* name) {
    if (!value.is_object()) return nullptr;
    const auto it = value.find(name);
    if (it == value.end() || !it->is_string()) return nullptr;
    // The pointer points into value, so it stays valid only as long as that document does.
    return it->get_ptr<const std::string*>();
}

bool name_ends_with(const nlohmann::json& asset, std::string_view suffix) {
    const std::string* name = string_member(asset, "name");
    // The match is case-sensitive: an asset named "KX.ZIP" is not taken as a ZIP asset.
    return name != nullptr && name->ends_with(suffix);
}

// The one ZIP asset: the first object named "*.zip", provided no later element is named so too.
const nlohmann::json* find_zip_asset(const nlohmann::json& assets) {
    const nlohmann::json* zip = nullptr;
    for (const auto& asset : assets) {
        if (!name_ends_with(asset, ".zip")) continue;
        // A second match gives no asset at all, so two ZIPs yield no update rather than a guess
        // between them.
        if (zip != nullptr) return nullptr;
        zip = &asset;
    }
    return zip;
}

}  // namespace

std::string asset_download_url(const nlohmann::json& asset) {
    const std::string* url = string_member(asset, "browser_download_url");
    return url ? *url : std::string();
}

std::string asset_digest(const nlohmann::json& asset) {
    const std::string* digest = string_member(asset, "digest");
    if (!digest) return {};
    std::string_view text = *digest;
    // The prefix is cut only when it stands lower-case at the very start. An upper-case or
    // space-led prefix stays in the stored text, and parse_sha256_text strips it later, after
    // lowering.
    if (text.starts_with("sha256:")) text.remove_prefix(7);
    return to_lower_ascii(trim_white_space(text));
}

const nlohmann::json* find_sha256_asset(const nlohmann::json& assets) {
    const nlohmann::json* found = nullptr;
    for (const auto& asset : assets) {
        if (!name_ends_with(asset, ".sha256")) continue;
        if (found != nullptr) return nullptr;
        found = &asset;
    }
    return found;
}

std::optional<UpdateInfo> evaluate_release(const nlohmann::json& release,
                                           std::string_view current_version) {
    if (!release.is_object() || release.empty()) return std::nullopt;
    const auto prerelease = release.find("prerelease");
    // A prerelease member that is missing or not a boolean counts as false.
    if (prerelease != release.end() && prerelease->is_boolean() && prerelease->get<bool>()) {
        return std::nullopt;
    }
    const std::string* tag = string_member(release, "tag_name");
    if (!tag) return std::nullopt;
    UpdateInfo info;
    info.version = std::string(without_leading_v(*tag));
    // Tag "v5.8.0" against current "5.7.10" gives version "5.8.0", which is newer. A tag of only
    // "v" letters leaves an empty version and is refused.
    if (info.version.empty() || !is_newer_version(info.version, current_version)) {
        return std::nullopt;
    }

    const auto assets = release.find("assets");
    if (assets == release.end() || !assets->is_array() || assets->empty()) return std::nullopt;
    const nlohmann::json* zip = find_zip_asset(*assets);
    if (!zip) return std::nullopt;
    const nlohmann::json* sha256_file = find_sha256_asset(*assets);
    info.zip_url = asset_download_url(*zip);
    info.digest = asset_digest(*zip);
    info.sha256_url = sha256_file ? asset_download_url(*sha256_file) : std::string();

    // With a ".sha256" asset, the ZIP's digest may be empty, but when present it must be readable.
    // Without one, the ZIP's own digest is the only way to check the archive, so it must be
    // readable.
    if (info.zip_url.empty() || !is_allowed_update_url(info.zip_url)) return std::nullopt;
    const bool digest_readable = parse_sha256_text(info.digest).has_value();
    if (!info.sha256_url.empty()) {
        if (!is_allowed_update_url(info.sha256_url)) return std::nullopt;
        if (!info.digest.empty() && !digest_readable) return std::nullopt;
    } else if (!digest_readable) {
        return std::nullopt;
    }
    // The notes are optional; a missing or non-string body leaves them empty.
    if (const std::string* body = string_member(release, "body")) info.notes = *body;
    return info;
}

}  // namespace kx
