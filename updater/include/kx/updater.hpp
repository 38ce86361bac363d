// Everything the updater module offers; callers include this one header.
#pragma once

#include <kx/updater/update_slots.hpp>
#include <kx/updater/version_compare.hpp>
#include <kx/updater/sha256_text.hpp>
#include <kx/updater/update_url.hpp>
#include <kx/updater/release_document.hpp>
#include <kx/updater/update_check.hpp>
#include <kx/updater/update_install.hpp>
#include <kx/updater/staged_copy.hpp>
