// The operating-system services of the platform module (no window system, no toolkit).
#pragma once

#include <kx/platform/environment.hpp>
#include <kx/platform/file_lock.hpp>
#include <kx/platform/files.hpp>
#include <kx/platform/font_files.hpp>
#include <kx/platform/known_folders.hpp>
#include <kx/platform/os_error.hpp>
#include <kx/platform/running_system.hpp>
