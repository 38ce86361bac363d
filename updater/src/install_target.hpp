// Which program an install replaces, decided before anything is downloaded.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "kx/updater/staged_copy.hpp"
#include "kx/updater/update_slots.hpp"

namespace kx {

// The program that executable updates: the one its record names when it is a staged copy in
// temporary, otherwise executable itself, whose file name must then pass the name rule
// (is_updatable_program_name). The reason in Turkish when it cannot be updated.
std::expected<InstallTarget, std::string> install_target(const std::filesystem::path& executable,
                                                         const std::filesystem::path& temporary);

// install_update as run by the program at executable, with temporary as its temporary folder.
InstallOutcome install_update_from(const UpdateInfo& info, const std::filesystem::path& executable,
                                   const std::filesystem::path& temporary);

}  // namespace kx
